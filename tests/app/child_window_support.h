#pragma once

#include "app/dialog_support.h"
#include "app/mdichild.h"
#include "model/byte_image.h"
#include "model/parcel.h"
#include "model/price.h"
#include "model/price_fixture.h"
#include "platform/settings_file.h"
#include "support/test_files.h"

#include <QAction>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableWidget>

// A Price List or Summary window's surroundings without the main window: an MDI
// area, the View and Window commands, a settings file, a loaded price list
// (bands 0.10 ct apart) and a started parcel.
class ChildWindowTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        BuildGradeLists();
        ASSERT_TRUE(price.LoadFromFile(writePriceList("list.plf", PriceFixture::TenthBounds())));
        parcel.New();
        parcel.SetParcelWeight(100);
        view.setCheckable(true);
        view.setChecked(true);
        window.setCheckable(true);
        window.setVisible(false);
        area.resize(1200, 900);
        area.show();
    }

    std::string writePriceList(const QString& name, const std::array<float, 35>& bounds) {
        PriceFixture fixture;
        fixture.bounds = bounds;
        const std::vector<std::uint8_t> image = fixture.Image();
        const QString path = QDir(folder.path()).filePath(name);
        writeTextFile(path, QByteArray(reinterpret_cast<const char*>(image.data()),
                                       static_cast<qsizetype>(image.size())));
        return path.toStdString();
    }

    QString iniPath() const { return QDir(folder.path()).filePath("lumivant.ini"); }
    ChildWindowLinks links() {
        return {iniPath(), &view, &window, [this] { ++activations; }};
    }
    void store(const char* section, const char* key, int value) {
        SettingsFile(iniPath()).writeInt(section, key, value);
    }
    QString stored(const char* section, const char* key) const {
        return SettingsFile(iniPath()).readString(section, key, "<missing>");
    }
    // Closes by the close box; the window frees itself once the posted deletes run.
    static void closeByCloseBox(QMdiSubWindow* frame) {
        frame->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static QString cell(QTableWidget* grid, int row, int column) {
        const QTableWidgetItem* item = grid->item(row, column);
        return item ? item->text() : QString();
    }

    TPrice price;
    ExchangeSettings exchangeDefaults;
    TParcel parcel{price, exchangeDefaults};
    QMdiArea area;
    QAction view{"View"};
    QAction window{"Window"};
    int activations = 0;
};
