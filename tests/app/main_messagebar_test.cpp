#include "app/main_support.h"

#include <QEnterEvent>
#include <QLabel>
#include <QStatusBar>
#include <QStatusTipEvent>

namespace {

const QString NoListNote =
    "No price list loaded: stones are priced at 0. Use File > Open Price List.";

class MainMessageBarTest : public MainWindowTest {
protected:
    QString bar() const { return main->statusBar()->currentMessage(); }
    // The note as the user sees it: there, and not covered by a hint.
    QString shownNote() const {
        auto* note = main->statusBar()->findChild<QLabel*>("lblMessageNote");
        return note && note->isVisible() ? note->text() : QString();
    }
    // The pointer enters, then leaves a control.
    static void enter(QWidget& control) {
        const QPointF inside(1, 1);
        QEnterEvent event(inside, inside, control.mapToGlobal(inside));
        QCoreApplication::sendEvent(&control, &event);
    }
    static void leave(QWidget& control) {
        QEvent event(QEvent::Leave);
        QCoreApplication::sendEvent(&control, &event);
    }
};

TEST_F(MainMessageBarTest, NoPriceListIsSaidUntilOneLoads) {
    QDir().mkpath(file("config/lumivant"));
    writeTextFile(iniPath(), "[Disclaimer]\nShow Disclaimer=1\n");
    prompts->answerCancel();
    start();
    EXPECT_EQ(main->windowTitle(), "Lumivant - ");
    EXPECT_EQ(shownNote(), NoListNote);

    // A hint covers the note for as long as it shows.
    QStatusTipEvent hint("Start a new parcel file");
    QCoreApplication::sendEvent(main.get(), &hint);
    EXPECT_EQ(bar(), "Start a new parcel file");
    EXPECT_EQ(shownNote(), "");
    QStatusTipEvent gone{QString()};
    QCoreApplication::sendEvent(main.get(), &gone);
    EXPECT_EQ(shownNote(), NoListNote);

    // A file that is no price list loads nothing.
    const QString notAList = file("not-a-list.plf");
    writeTextFile(notAList, QByteArray(100, '\0'));
    prompts->answerFile(notAList);
    command("FileOpenPriceList")->trigger();
    EXPECT_EQ(shownNote(), NoListNote);

    prompts->answerFile(priceFile);
    command("FileOpenPriceList")->trigger();
    EXPECT_EQ(main->windowTitle(), "Lumivant - November 2026");
    EXPECT_EQ(shownNote(), "");
}

TEST_F(MainMessageBarTest, ListLoadedAtStartNeedsNoNote) {
    writeSettings();
    start();
    EXPECT_EQ(shownNote(), "");
}

// The dialogs' long hints reach the main window's bar while they are open; nothing is
// left there once they close, whichever way.
TEST_F(MainMessageBarTest, DialogHintsShowInTheMainWindowsBar) {
    writeSettings();
    start();
    const struct {
        const char* command;
        const char* control;
        const char* hint;
        const char* closeWith;
    } cases[] = {
        {"CalcAdjustOverride", "btnOk", "Apply override to parcel", "btnCancel"},
        {"CalcClearOverride", "btnOk", "Clear parcel overrides", "btnOk"},
        {"OptionExchangeRate", "edtSymbol", "Currency symbol for local currency", "btnCancel"},
    };
    for (const auto& c : cases) {
        QString shown = "the dialog never opened", afterLeaving, whileHovered;
        onNextDialog([&](QDialog& dialog) {
            auto* control = child(dialog, c.control);
            shown = control->statusTip();
            enter(*control);
            whileHovered = bar();
            leave(*control);
            afterLeaving = bar();
            enter(*control); // closed with the pointer still on a control
            click(dialog, c.closeWith);
        });
        command(c.command)->trigger();
        EXPECT_EQ(shown, c.hint) << c.command;
        EXPECT_EQ(whileHovered, c.hint) << c.command;
        EXPECT_EQ(afterLeaving, "") << c.command;
        EXPECT_EQ(bar(), "") << c.command;
    }
}

} // namespace
