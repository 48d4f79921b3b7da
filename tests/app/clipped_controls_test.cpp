#include "app/calculator.h"
#include "app/clipped_controls.h"
#include "app/main_support.h"
#include "app/parcellist.h"
#include "app/pricelist.h"
#include "app/splash.h"
#include "app/summary.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMdiSubWindow>

#include <cmath>

namespace {

// Every window of the program, in the fonts it is installed with, shows each control
// whole: no edge past its parent, no text cut short. The suite runs once more at twice
// the scale.
class ClippedControlsTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        writeSettings();
        start();
    }
};

TEST_F(ClippedControlsTest, ChildWindowsShowEveryControlWhole) {
    const struct {
        const char* command;
        std::function<QMdiSubWindow*()> window;
    } children[] = {
        {"WindowCalculator", [] { return frmCalculator->subWindow(); }},
        {"ViewPriceList", [] { return frmPriceList->subWindow(); }},
        {"ViewParcelList", [] { return frmParcelList->subWindow(); }},
        {"ViewSummary", [] { return frmSummary->subWindow(); }},
    };
    for (const auto& child : children) {
        command(child.command)->trigger();
        QMdiSubWindow* window = child.window();
        ASSERT_NE(window, nullptr) << child.command;
        EXPECT_EQ(clippedControls(*window), QStringList()) << child.command;
    }
    for (const char* mode : {"CalcMultipleStone", "CalcAverageWeight"}) {
        command(mode)->trigger();
        EXPECT_EQ(clippedControls(*frmCalculator->subWindow()), QStringList()) << mode;
    }
}

// Whether a line of a colour other than `inside` runs within `band` device pixels of the
// image's edge, looked for across the middle of each side.
struct DrawnEdges {
    bool left = false, right = false, top = false, bottom = false;
};

DrawnEdges drawnEdges(const QImage& image, int band) {
    const int width = image.width();
    const int height = image.height();
    const QRgb inside = image.pixel(width / 2, height / 2);
    DrawnEdges edges;
    for (int i = 0; i < band; ++i) {
        edges.left |= image.pixel(i, height / 2) != inside;
        edges.right |= image.pixel(width - 1 - i, height / 2) != inside;
        edges.top |= image.pixel(width / 2, i) != inside;
        edges.bottom |= image.pixel(width / 2, height - 1 - i) != inside;
    }
    return edges;
}

// The price boxes are white like the fields around them: each of their four edges must
// still be drawn in a colour of its own.
TEST_F(ClippedControlsTest, CalculatorPriceBoxesShowAllFourEdges) {
    for (const char* name : {"txtPricePerCt", "txtPrice", "txtLocalPrice"}) {
        const QImage image = child<QLabel>(*frmCalculator, name)->grab().toImage();
        // A one-point line may fall a device pixel short of the edge at a higher scale.
        const auto edges = drawnEdges(image, static_cast<int>(std::ceil(image.devicePixelRatio())));
        EXPECT_TRUE(edges.left) << name;
        EXPECT_TRUE(edges.right) << name;
        EXPECT_TRUE(edges.top) << name;
        EXPECT_TRUE(edges.bottom) << name;
    }
}

TEST_F(ClippedControlsTest, DialogsShowEveryControlWhole) {
    for (const char* name :
         {"ViewParcelInfo", "OptionSort", "OptionExchangeRate", "OptionDataPaths",
          "CalcAdjustOverride", "CalcClearOverride", "HelpAbout", "HelpDisclaimer"}) {
        QStringList clipped{"the dialog never opened"};
        onNextDialog([&](QDialog& dialog) {
            clipped = clippedControls(dialog);
            dialog.done(QDialog::Accepted);
        });
        command(name)->trigger();
        EXPECT_EQ(clipped, QStringList()) << name;
    }
}

TEST_F(ClippedControlsTest, SplashShowsEveryControlWhole) {
    command("HelpSplash")->trigger();
    TfrmSplash* splash = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<TfrmSplash*>(window); found && found->isVisible())
            splash = found;
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(clippedControls(*splash), QStringList());
    splash->close();
}

} // namespace
