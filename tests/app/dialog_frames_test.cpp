#include "app/main_support.h"

#include <QTest>

namespace {

// Every dialog's title bar offers only the close box, and a window manager that draws
// minimise and maximise buttons anyway cannot hide the dialog behind its blocked owner
// or blow it up to the screen.
TEST_F(MainWindowTest, DialogsOfferOnlyTheCloseBoxAndStayInTheirNormalState) {
    writeSettings();
    start();
    const struct {
        const char* command;
        bool sizeable;
    } cases[] = {
        {"HelpDisclaimer", false},    {"ViewParcelInfo", false}, {"OptionExchangeRate", false},
        {"OptionDataPaths", true},    {"OptionSort", false},     {"CalcAdjustOverride", false},
        {"CalcClearOverride", false}, {"HelpAbout", false},
    };
    for (const auto& c : cases) {
        bool opened = false;
        onNextDialog([&](QDialog& dialog) {
            opened = true;
            const Qt::WindowFlags flags = dialog.windowFlags();
            EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog) << c.command;
            EXPECT_TRUE(flags & Qt::WindowCloseButtonHint) << c.command;
            EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                                  Qt::WindowContextHelpButtonHint))
                << c.command;
            EXPECT_EQ(dialog.minimumSize() != dialog.maximumSize(), c.sizeable) << c.command;
            const QSize size = dialog.size();
            for (Qt::WindowState state : {Qt::WindowMinimized, Qt::WindowMaximized}) {
                dialog.setWindowState(state);
                // The checks below say what the state came to.
                static_cast<void>(QTest::qWaitFor(
                    [&] { return dialog.windowState() == Qt::WindowNoState; }, kStateWaitMs));
                EXPECT_EQ(dialog.windowState(), Qt::WindowNoState) << c.command << " " << state;
                EXPECT_TRUE(dialog.isVisible()) << c.command << " " << state;
                EXPECT_EQ(dialog.size(), size) << c.command << " " << state;
            }
            dialog.reject();
        });
        command(c.command)->trigger();
        EXPECT_TRUE(opened) << c.command;
    }
}

} // namespace
