#include "app/calculator.h"
#include "app/main_support.h"
#include "app/parcellist.h"
#include "app/pricelist.h"
#include "app/summary.h"

#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QScreen>

namespace {

struct HostileGeometry {
    const char* name;
    const char* values; // Top, Left, Height and Width lines of one section
};

// Damaged or hand-edited sizes and positions open every window within the screen's
// available area, instead of allocating a window of gigabytes.
TEST_F(MainWindowTest, HostileStoredGeometryOpensWithinTheScreen) {
    const HostileGeometry cases[] = {
        {"largest values",
         "Top=2147483647\nLeft=2147483647\nHeight=2147483647\nWidth=2147483647\n"},
        {"smallest values",
         "Top=-2147483648\nLeft=-2147483648\nHeight=-2147483648\nWidth=-2147483648\n"},
        {"far away", "Top=90000\nLeft=-90000\nHeight=300\nWidth=400\n"},
        {"zero size", "Top=10\nLeft=10\nHeight=0\nWidth=0\n"},
    };
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const HostileGeometry& c : cases) {
        writeSettings(QByteArray("[Lumivant]\n") + c.values + "[Calculator]\n" + c.values);
        start();
        EXPECT_TRUE(screen.contains(main->frameGeometry())) << c.name;
        EXPECT_FALSE(main->size().isEmpty()) << c.name;
        ASSERT_NE(frmCalculator, nullptr);
        const QRect calculator = frmCalculator->subWindow()->geometry();
        EXPECT_TRUE(QRect(QPoint(0, 0), screen.size()).contains(calculator)) << c.name;
        EXPECT_FALSE(calculator.size().isEmpty()) << c.name;
        main.reset();
    }
}

struct StartPath {
    const char* name;
    bool disclaimer;
    bool maximised;
    int height; // stored client height; too low a one grows at the first start
};

// Started and closed without being moved, the main window stores the place it was read
// from: the frame's place (offscreen windows have a 2-pixel frame), not the client area's,
// and for a maximised window the place it comes back to. Three starts show any creep.
TEST_F(MainWindowTest, UnmovedMainWindowKeepsItsStoredPlaceOverStarts) {
    const StartPath paths[] = {
        {"plain", false, false, 400},
        {"Disclaimer", true, false, 400},
        {"maximised", false, true, 400},
        {"Disclaimer, maximised", true, true, 400},
        {"grown for the Calculator", false, false, 200},
        {"Disclaimer, grown for the Calculator", true, false, 200},
    };
    for (const StartPath& path : paths) {
        QDir().mkpath(file("config/lumivant"));
        writeTextFile(
            iniPath(),
            QByteArray("[Disclaimer]\nShow Disclaimer=") + (path.disclaimer ? "0" : "1") +
                "\n[Price List]\nFile=" + priceFile.toUtf8() +
                "\n[Lumivant]\nTop=40\nLeft=98\nHeight=" + QByteArray::number(path.height) +
                "\nWidth=600\nWindow State=" + (path.maximised ? "1" : "0") + "\n");
        QString firstHeight;
        for (int run = 1; run <= 3; ++run) {
            if (path.disclaimer)
                onNextDialog([&](QDialog& dialog) { click(dialog, "btnOK"); });
            start();
            EXPECT_EQ(main->isMaximized(), path.maximised) << path.name;
            ASSERT_TRUE(main->close()) << path.name;
            main.reset();
            EXPECT_EQ(readSetting("Lumivant", "Top"), "40") << path.name << ", start " << run;
            EXPECT_EQ(readSetting("Lumivant", "Left"), "98") << path.name << ", start " << run;
            EXPECT_EQ(readSetting("Lumivant", "Width"), "600") << path.name << ", start " << run;
            if (run == 1)
                firstHeight = readSetting("Lumivant", "Height");
            EXPECT_EQ(readSetting("Lumivant", "Height"), firstHeight)
                << path.name << ", start " << run;
        }
        if (path.height == 400) {
            EXPECT_EQ(firstHeight, "400") << path.name;
        } else if (!path.maximised) {
            EXPECT_GT(firstHeight.toInt(), path.height) << path.name;
        }
    }
}

struct ChildCase {
    const char* name;
    const char* view; // none: the Calculator, open for the whole run
    QMdiSubWindow* (*frame)();
};

// Closed while maximised, a child window opens maximised again, and restored it stands
// where it stood before it was maximised, not where it stood maximised.
TEST_F(MainWindowTest, MaximisedChildWindowsReopenAtTheirNormalPlace) {
    const ChildCase cases[] = {
        {"Calculator", nullptr, [] { return frmCalculator->subWindow(); }},
        {"Price List", "ViewPriceList", [] { return frmPriceList->subWindow(); }},
        {"Parcel List", "ViewParcelList", [] { return frmParcelList->subWindow(); }},
        {"Summary", "ViewSummary", [] { return frmSummary->subWindow(); }},
    };
    for (const ChildCase& c : cases) {
        writeSettings();
        start();
        if (c.view)
            command(c.view)->trigger();
        QMdiSubWindow* frame = c.frame();
        const QRect normal(QPoint(30, 20),
                           (frame->size() - QSize(40, 30)).expandedTo(frame->minimumSizeHint()));
        frame->setGeometry(normal);
        frame->showMaximized();
        ASSERT_NE(frame->geometry(), normal) << c.name;
        // The Calculator's place is stored when the main window closes.
        if (c.view) {
            command(c.view)->trigger();
            command(c.view)->trigger();
        } else {
            ASSERT_TRUE(main->close());
            main.reset();
            start();
        }
        frame = c.frame();
        EXPECT_TRUE(frame->isMaximized()) << c.name;
        frame->showNormal();
        EXPECT_EQ(frame->geometry(), normal) << c.name;
        main.reset();
    }
}

} // namespace
