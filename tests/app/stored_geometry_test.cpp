#include "app/calculator.h"
#include "app/main_support.h"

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

} // namespace
