#include "app/main_support.h"

#include <QTest>

namespace {

// A fixed dialog's title bar offers only the close box, and a window manager that draws
// minimise and maximise buttons anyway cannot hide the dialog behind its blocked owner
// or blow it up to the screen. Data Paths is sizeable: it offers the maximise box and
// stays maximised, but does not stay minimised either.
TEST_F(MainWindowTest, DialogFramesAndTheStatesTheyKeep) {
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
        SCOPED_TRACE(c.command);
        bool opened = false;
        onNextDialog([&](QDialog& dialog) {
            opened = true;
            const Qt::WindowFlags flags = dialog.windowFlags();
            EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
            EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
            EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowContextHelpButtonHint));
            EXPECT_EQ(flags.testFlag(Qt::WindowMaximizeButtonHint), c.sizeable);
            EXPECT_EQ(dialog.minimumSize() != dialog.maximumSize(), c.sizeable);
            const QSize size = dialog.size();
            dialog.setWindowState(Qt::WindowMinimized);
            QTRY_COMPARE_WITH_TIMEOUT(dialog.windowState(), Qt::WindowNoState, kStateWaitMs);
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_EQ(dialog.size(), size);

            dialog.setWindowState(Qt::WindowMaximized);
            if (c.sizeable) {
                // A change the dialog would undo comes from a queued call; let it run.
                QCoreApplication::processEvents();
                EXPECT_EQ(dialog.windowState(), Qt::WindowMaximized);
            } else {
                QTRY_COMPARE_WITH_TIMEOUT(dialog.windowState(), Qt::WindowNoState, kStateWaitMs);
                EXPECT_EQ(dialog.size(), size);
            }
            EXPECT_TRUE(dialog.isVisible());
            dialog.reject();
        });
        command(c.command)->trigger();
        EXPECT_TRUE(opened);
    }
}

} // namespace
