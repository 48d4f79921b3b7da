#pragma once

#include "app/dialog_support.h"
#include "app/main.h"
#include "app/termination.h"
#include "model/byte_image.h"
#include "model/parcel.h"
#include "model/parcel_support.h"
#include "model/price.h"
#include "model/price_fixture.h"
#include "platform/settings_file.h"
#include "support/modal_watch.h"
#include "support/test_files.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLocale>
#include <QMdiArea>
#include <QMenu>
#include <QTimer>

#include <functional>
#include <memory>

// The program's notation comes from the default locale when the main window is created.
class DefaultLocaleScope {
public:
    explicit DefaultLocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
    ~DefaultLocaleScope() { QLocale::setDefault(previous_); }

private:
    QLocale previous_;
};

// The whole program without its splash and event loop, in a private configuration
// folder, with a price list of November 2026 at hand.
class MainWindowTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        previousConfigHome_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QDir(folder.path()).filePath("config").toLocal8Bit());
        QDir().mkpath(QDir(folder.path()).filePath("config"));
        priceFile = file("november.plf");
        PriceFixture fixture;
        fixture.bounds = PriceFixture::TenthBounds();
        writeTextFile(priceFile, toBytes(fixture.Image()));
    }
    void TearDown() override {
        for (QTimer* watch : dialogWatchers_.findChildren<QTimer*>())
            if (watch->isActive())
                ADD_FAILURE() << "a dialog the test waited for never opened";
        qDeleteAll(dialogWatchers_.children());
        main.reset();
        clearTermination();
        qputenv("XDG_CONFIG_HOME", previousConfigHome_);
        DialogTest::TearDown();
    }

    static void clearTermination() {
        if (!TerminationRequested())
            return;
        // The request leaves Qt's quit flag set, so every later dialog would return at
        // once; only the application's loop clears it.
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
        ResetTermination();
    }

    static QByteArray toBytes(const std::vector<std::uint8_t>& bytes) {
        return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                          static_cast<qsizetype>(bytes.size()));
    }
    QString file(const QString& name) const { return QDir(folder.path()).filePath(name); }
    QString iniPath() const { return file("config/lumivant/lumivant.ini"); }
    // The recent-files menu items' captions, in their order.
    QStringList recentItems() const {
        QStringList texts;
        for (QAction* item : main->mnuFileRecentFiles->actions())
            if (!item->isSeparator())
                texts << item->text();
        return texts;
    }

    // A settings file for a returning user: Disclaimer suppressed, price list named.
    void writeSettings(const QByteArray& more = {}) {
        QDir().mkpath(file("config/lumivant"));
        writeTextFile(iniPath(), "[Disclaimer]\nShow Disclaimer=1\n[Price List]\nFile=" +
                                     priceFile.toUtf8() + "\n" + more);
    }
    void start() { main = createMainWindows(); }
    // Started with an unsaved parcel of two lines priced 1,000 and 150 per ct, the second
    // with a manual override of 180.
    void startWithTwoLines() {
        writeSettings();
        start();
        Parcel->New();
        Parcel->SetParcelWeight(10);
        Parcel->AddLine(LargeStone(2.5f, 1000, 3, 2, 1));
        TParcelStone manual = SmallStone(0.5f, 150, 2);
        manual.OverrideType = otManual;
        manual.Override = 180;
        Parcel->AddLine(manual);
    }

    // Acts on the next modal dialog as soon as it is up (a dialog run with exec()
    // blocks the test until then). The watch ends with the test.
    void onNextDialog(std::function<void(QDialog&)> action) {
        onNextModal<QDialog>(&dialogWatchers_, std::move(action));
    }

    QAction* command(const char* name) const { return main->command(name); }
    QString readSetting(const char* section, const char* key) const {
        return SettingsFile(iniPath()).readString(section, key, "<missing>");
    }

    QString priceFile;
    std::unique_ptr<TfrmMain> main;

private:
    QByteArray previousConfigHome_;
    QObject dialogWatchers_;
};
