#include "app/calculator.h"
#include "app/main_support.h"
#include "model/parcel_support.h"
#include "platform/program_paths.h"
#include "support/ordinary_user.h"

#include <QFileInfo>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

#include <functional>
#include <optional>

#include <sys/stat.h>

namespace {

TEST_F(MainWindowTest, FirstStartShowsDisclaimerThenAsksForAPriceList) {
    QString disclaimerTitle;
    onNextDialog([&](QDialog& dialog) {
        disclaimerTitle = dialog.windowTitle();
        click(dialog, "btnOK");
    });
    prompts->answerFile(priceFile);
    start();

    EXPECT_EQ(disclaimerTitle, "Disclaimer");
    ASSERT_NE(frmCalculator, nullptr);
    const auto asked = prompts->asked(PromptKind::OpenFile);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].caption, "Open existing file");
    EXPECT_EQ(asked[0].file.filter, "Price List Files (*.plf)|*.plf");
    EXPECT_EQ(asked[0].file.folder, defaultDataDir());
    EXPECT_EQ(asked[0].file.defaultExtension, ".plf");

    EXPECT_EQ(main->windowTitle(), "Lumivant - November 2026");
    EXPECT_EQ(readSetting("Price List", "File"), priceFile); // stored at once
    // Without a stored size: room for the child windows at their default places
    // (1030 x 711), capped to the screen (800 x 600 offscreen) and centred on it.
    const QRect screen = main->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(main->frameGeometry()));
    EXPECT_EQ(main->frameGeometry().width(), screen.width());
    const QRect calculator = frmCalculator ? frmCalculator->subWindow()->geometry() : QRect();
    EXPECT_TRUE(main->mdiArea()->viewport()->rect().contains(calculator));
    EXPECT_FALSE(main->isMaximized());
    EXPECT_FALSE(main->ToolBar1->isHidden());
    EXPECT_FALSE(main->statusBar()->isHidden());
    EXPECT_TRUE(command("OptionPrintNoSummary")->isChecked());
    EXPECT_EQ(main->mdiArea()->subWindowList(), QList<QMdiSubWindow*>{frmCalculator->subWindow()});
    EXPECT_TRUE(main->MainTimer->isActive());
}

TEST_F(MainWindowTest, CancelledPriceListLeavesTheMonthOut) {
    QDir().mkpath(file("config/lumivant"));
    writeTextFile(iniPath(), "[Disclaimer]\nShow Disclaimer=1\n[Price List]\nFile=" +
                                 file("gone.plf").toUtf8() + "\n");
    prompts->answerCancel();
    start();
    EXPECT_EQ(prompts->asked(PromptKind::OpenFile).size(), 1u); // a vanished list is asked for
    EXPECT_EQ(main->windowTitle(), "Lumivant - ");
}

TEST_F(MainWindowTest, SettingsWrittenAtCloseAreReadAtTheNextStart) {
    writeSettings("[Lumivant]\nPrintSummary=7\nSortPrimary=3\nSortSecondaryOrder=1\n");
    start();
    EXPECT_TRUE(prompts->asked(PromptKind::OpenFile).empty());
    EXPECT_TRUE(command("OptionPrintNoSummary")->isChecked()); // 7 names no item
    EXPECT_EQ(Parcel->SortPrimary(), 3);
    EXPECT_EQ(Parcel->SortSecondaryOrder(), 1);

    command("OptionPrintAllSummary")->trigger();
    command("OptionShowToolbar")->trigger();
    main->resize(500, 300);
    main->move(40, 30);
    main->DefaultExchange.Rate = 7.35f;
    main->DefaultExchange.Symbol = "ZAR";
    main->PriceFileDir = file("prices").toStdString();
    ASSERT_TRUE(main->close());

    EXPECT_EQ(readSetting("Lumivant", "PrintSummary"), "2");
    EXPECT_EQ(readSetting("Lumivant", "ToolBar"), "0");
    EXPECT_EQ(readSetting("Lumivant", "MessageBar"), "1");
    EXPECT_EQ(readSetting("Lumivant", "Left"), "40");
    EXPECT_EQ(readSetting("Lumivant", "Width"), "500");
    EXPECT_EQ(readSetting("Lumivant", "SortPrimary"), "3");
    EXPECT_EQ(readSetting("Exchange Rate", "Rate"), "7.34999990463257");
    EXPECT_EQ(readSetting("Price List", "Show"), "0");

    main.reset();
    start();
    EXPECT_TRUE(command("OptionPrintAllSummary")->isChecked());
    EXPECT_EQ(main->PrintSummary, 2);
    EXPECT_TRUE(main->ToolBar1->isHidden());
    EXPECT_FALSE(command("OptionShowToolbar")->isChecked());
    EXPECT_EQ(main->pos(), QPoint(40, 30));
    EXPECT_EQ(main->DefaultExchange.Rate, 7.35f);
    EXPECT_EQ(main->DefaultExchange.Symbol, "ZAR");
    EXPECT_EQ(main->PriceFileDir, file("prices").toStdString());
    EXPECT_EQ(main->windowTitle(), "Lumivant - November 2026");
}

// A damaged price list must not cost the user the settings stored after its name.
TEST_F(MainWindowTest, UnreadablePriceListIsReportedAndTheOtherSettingsStillApply) {
    writeSettings("[Exchange Rate]\nRate=2.5\nSymbol=R\nConversion=1\n"
                  "[Lumivant]\nPrintSummary=2\nSortPrimary=3\n");
    writeTextFile(priceFile, "short");
    start();
    EXPECT_EQ(prompts->asked(PromptKind::Error).size(), 1u);
    EXPECT_EQ(main->DefaultExchange.Rate, 2.5f);
    EXPECT_EQ(main->DefaultExchange.Symbol, "R");
    EXPECT_TRUE(command("OptionPrintAllSummary")->isChecked());
    EXPECT_EQ(Parcel->SortPrimary(), 3);
    EXPECT_EQ(main->windowTitle(), "Lumivant - ");

    ASSERT_TRUE(main->close());
    EXPECT_EQ(readSetting("Exchange Rate", "Rate"), "2.5");
    EXPECT_EQ(readSetting("Exchange Rate", "Symbol"), "R");
    EXPECT_EQ(readSetting("Exchange Rate", "Conversion"), "1");
    EXPECT_EQ(readSetting("Lumivant", "PrintSummary"), "2");
    EXPECT_EQ(readSetting("Lumivant", "SortPrimary"), "3");
}

// A NUL byte (a crash can leave a tail of zeros) must not cost the keys around it.
TEST_F(MainWindowTest, SettingsFileWithNulBytesIsReportedOnceAndKeepsItsValues) {
    writeSettings(QByteArray("[Exchange Rate]\nRate=7.5\0\nSymbol=R\n\0\0\0", 38));
    start();
    EXPECT_EQ(asked(PromptKind::Message).size(), 1);
    EXPECT_EQ(main->DefaultExchange.Rate, 7.5f);
    EXPECT_EQ(main->DefaultExchange.Symbol, "R");
    ASSERT_TRUE(main->close());
    EXPECT_EQ(asked(PromptKind::Message).size(), 1);
    EXPECT_TRUE(prompts->asked(PromptKind::Error).empty());
    EXPECT_FALSE(readTextFile(iniPath()).contains('\0'));
    EXPECT_EQ(readSetting("Exchange Rate", "Rate"), "7.5");
    EXPECT_EQ(readSetting("Exchange Rate", "Symbol"), "R");
}

// One warning box and one error-log line that say why the settings file is not used,
// and the path as it was before.
void expectReportedOnceAndUntouched(const ScriptedPrompts& prompts, const QString& path,
                                    const QString& why, const struct stat& before) {
    EXPECT_TRUE(prompts.asked(PromptKind::Error).empty());
    const std::vector<AskedPrompt> messages = prompts.asked(PromptKind::Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].icon, MessageIcon::Warning);
    EXPECT_TRUE(messages[0].text.startsWith("The settings file " + path + " " + why))
        << messages[0].text.toStdString();
    const QByteArray log = readTextFile(errorLogPath());
    EXPECT_EQ(log.count('\n'), 1) << log.toStdString();
    EXPECT_TRUE(log.contains(why.toUtf8())) << log.toStdString();

    struct stat after {};
    ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_size, before.st_size);
}

// A settings path the program cannot use is said once, in a plain box with one OK
// button and one line of the error log; the program runs on its defaults and leaves
// the path as it found it.
TEST_F(MainWindowTest, UnusableSettingsPathIsReportedOnceAndLeftAlone) {
    const QByteArray stored = "[Disclaimer]\nShow Disclaimer=1\n[Lumivant]\nTop=7\n";
    const struct {
        const char* kind;
        std::function<bool(const QString&)> make;
        const char* why;
        bool ordinaryUser = false;
    } cases[] = {
        {"folder", [](const QString& path) { return QDir().mkdir(path); }, "is not a regular file"},
        {"file beyond the limit",
         [](const QString& path) {
             QFile file(path);
             return file.open(QIODevice::WriteOnly) && file.resize(kSettingsFileLimit + 1);
         },
         "is too large"},
        {"file whose reads fail",
         [](const QString& path) { return QFile::link("/proc/self/mem", path); },
         "cannot be read ("},
        {"link that leads to itself", [](const QString& path) { return QFile::link(path, path); },
         "cannot be read ("},
        {"file of mode 000",
         [&](const QString& path) {
             writeTextFile(path, stored);
             return QFile::setPermissions(path, {});
         },
         "cannot be read (", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        QDir(file("config")).removeRecursively();
        QFile::remove(errorLogPath());
        QDir().mkpath(file("config/lumivant"));
        ASSERT_TRUE(c.make(iniPath()));
        struct stat before {};
        ASSERT_EQ(::lstat(QFile::encodeName(iniPath()).constData(), &before), 0);
        prompts->clearAsked();
        onNextDialog([&](QDialog& dialog) { click(dialog, "btnOK"); }); // the Disclaimer
        prompts->answerFile(priceFile);
        {
            std::optional<OrdinaryUserRights> ordinary;
            if (c.ordinaryUser)
                ordinary.emplace();
            start();
            EXPECT_EQ(main->windowTitle(), "Lumivant - November 2026");
            ASSERT_TRUE(main->close());
            main.reset();
        }
        expectReportedOnceAndUntouched(*prompts, iniPath(), c.why, before);
        if (c.ordinaryUser) {
            QFile::setPermissions(iniPath(), QFile::ReadOwner | QFile::WriteOwner);
            EXPECT_EQ(readTextFile(iniPath()), stored);
        }
    }
}

// A settings file made unusable while the program runs (its mode changed, reads that
// fail) is left as it is by every later write; the first says so as the start would,
// once, and the others say nothing.
TEST_F(MainWindowTest, SettingsFileMadeUnusableLaterIsReportedOnceAndLeftAlone) {
    const struct {
        const char* kind;
        std::function<bool(const QString&)> spoil;
        const char* why;
    } cases[] = {
        {"mode changed to 000", [](const QString& path) { return QFile::setPermissions(path, {}); },
         "cannot be read (Permission denied)"},
        {"reads that fail",
         [](const QString& path) {
             return QFile::remove(path) && QFile::link("/proc/self/mem", path);
         },
         "cannot be read (Input/output error)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        QFile::remove(iniPath());
        QFile::remove(errorLogPath());
        writeSettings();
        prompts->clearAsked();
        start();
        ASSERT_TRUE(c.spoil(iniPath()));
        struct stat before {};
        ASSERT_EQ(::lstat(QFile::encodeName(iniPath()).constData(), &before), 0);
        {
            const OrdinaryUserRights ordinary;
            prompts->answerFile(priceFile);
            command("FileOpenPriceList")->trigger(); // stores the list's name at once
            EXPECT_EQ(asked(PromptKind::Message).size(), 1);
            ASSERT_TRUE(main->close());
            main.reset();
        }
        expectReportedOnceAndUntouched(*prompts, iniPath(), c.why, before);
        EXPECT_EQ(asked(PromptKind::Message),
                  QStringList{"The settings file " + iniPath() + " " + c.why +
                              "; the program runs on its defaults and leaves it as it is."});
    }
}

TEST_F(MainWindowTest, CancelledCloseKeepsRunningAndWritesNothing) {
    writeSettings();
    start();
    Parcel->New();
    Parcel->SetParcelWeight(5);
    const QByteArray before = readTextFile(iniPath());
    prompts->answerButton(PromptButton::Cancel);
    EXPECT_FALSE(main->close());
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(readTextFile(iniPath()), before);
    EXPECT_EQ(asked(PromptKind::Confirm), QStringList{"Parcel file has changed. Save File?"});
    EXPECT_EQ(prompts->asked(PromptKind::Beep).size(), 1u);
}

TEST_F(MainWindowTest, RefusedDisclaimerEndsWithoutClosingSteps) {
    onNextDialog([&](QDialog& dialog) { click(dialog, "btnCancel"); });
    prompts->answerFile(priceFile);
    start();
    EXPECT_TRUE(TerminationRequested());
    // The rest of the start still ran; the list chosen there is stored.
    EXPECT_EQ(readSetting("Price List", "File"), priceFile);
    EXPECT_NE(frmCalculator, nullptr);
    EXPECT_EQ(readSetting("Lumivant", "Top"), "<missing>");
}

// "I Don't Agree" asks the close question about a modified parcel; its Cancel keeps
// the program running with the Disclaimer closed.
TEST_F(MainWindowTest, DisagreeingAsksToSaveAModifiedParcelFirst) {
    const struct {
        PromptButton answer;
        bool ends;
        bool saved;
    } cases[] = {{PromptButton::Cancel, false, false},
                 {PromptButton::No, true, false},
                 {PromptButton::Yes, true, true}};
    const QString parcelFile = file("named.lvx");
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        startWithTwoLines();
        Parcel->FileName = parcelFile.toStdString();
        QFile::remove(parcelFile);
        prompts->clearAsked();
        prompts->answerButton(c.answer);
        bool disclaimerShown = false;
        onNextDialog([&](QDialog& dialog) {
            disclaimerShown = dialog.windowTitle() == "Disclaimer";
            click(dialog, "btnCancel");
        });
        command("HelpDisclaimer")->trigger();

        EXPECT_TRUE(disclaimerShown);
        EXPECT_EQ(asked(PromptKind::Confirm), QStringList{"Parcel file has changed. Save File?"});
        EXPECT_EQ(TerminationRequested(), c.ends);
        EXPECT_EQ(QFileInfo::exists(parcelFile), c.saved);
        EXPECT_EQ(Parcel->Modified(), !c.saved);
        // The box is stored as it stood; ending skips the closing steps as before.
        EXPECT_EQ(readSetting("Disclaimer", "Show Disclaimer"), QString("1"));
        EXPECT_EQ(readSetting("Lumivant", "Top"), QString("<missing>"));
        EXPECT_TRUE(main->isVisible());
        main.reset();
        clearTermination();
    }
}

TEST_F(MainWindowTest, DisagreeingWithAnUnmodifiedParcelEndsWithoutAQuestion) {
    writeSettings();
    start();
    onNextDialog([&](QDialog& dialog) { click(dialog, "btnCancel"); });
    command("HelpDisclaimer")->trigger();
    EXPECT_TRUE(TerminationRequested());
    EXPECT_TRUE(asked(PromptKind::Confirm).isEmpty());
}

TEST_F(MainWindowTest, MainTimerFollowsTheParcel) {
    writeSettings();
    start();
    EXPECT_EQ(main->MainTimer->interval(), 1000);
    Parcel->New();
    fire(*main->MainTimer);
    EXPECT_FALSE(command("FileSaveAs")->isEnabled());
    EXPECT_FALSE(command("FileSave")->isEnabled());
    EXPECT_FALSE(command("FilePrint")->isEnabled());

    Parcel->SetParcelWeight(2.5);
    main->MainTimerTimer();
    EXPECT_TRUE(command("FileSaveAs")->isEnabled());
    EXPECT_TRUE(command("FilePrint")->isEnabled()); // a declared weight is enough
    EXPECT_TRUE(command("FileSave")->isEnabled());
    ParcelTestAccess::SetModified(*Parcel, false);
    main->MainTimerTimer();
    EXPECT_FALSE(command("FileSave")->isEnabled());
}

TEST_F(MainWindowTest, ModeAndWindowCommandsShareOneCheckGroup) {
    writeSettings();
    start();
    for (const char* mode : {"CalcSingleStone", "CalcMultipleStone", "CalcAverageWeight"})
        EXPECT_FALSE(command(mode)->isChecked()) << mode;

    command("CalcMultipleStone")->trigger();
    EXPECT_EQ(frmCalculator->calcType(), 1);
    command("CalcMultipleStone")->trigger(); // choosing it again keeps it checked
    EXPECT_TRUE(command("CalcMultipleStone")->isChecked());
    command("CalcAverageWeight")->trigger();
    EXPECT_FALSE(command("CalcMultipleStone")->isChecked());

    main->checkWindowCalculator(); // the Calculator became active
    EXPECT_TRUE(command("WindowCalculator")->isChecked());
    EXPECT_FALSE(command("CalcAverageWeight")->isChecked());
    EXPECT_TRUE(command("OptionPrintNoSummary")->isChecked()); // not in that group
}

// A Window command finds its window however it was lost: minimised to an icon, or left
// outside a main window that shrank.
TEST_F(MainWindowTest, WindowCommandRestoresRevealsAndFocusesItsWindow) {
    writeSettings();
    start();
    ASSERT_TRUE(activate(*main));
    QMdiSubWindow* calculator = frmCalculator->subWindow();
    const QSize room = main->mdiArea()->viewport()->size();
    const struct {
        const char* name;
        std::function<void()> lose;
    } cases[] = {
        {"minimised", [&] { calculator->showMinimized(); }},
        {"outside", [&] { calculator->move(room.width() + 40, room.height() + 40); }},
    };
    for (const auto& c : cases) {
        c.lose();
        main->menuBar()->setFocus();
        command("WindowCalculator")->trigger();
        EXPECT_FALSE(calculator->isMinimized()) << c.name;
        EXPECT_TRUE(QRect(QPoint(0, 0), room).contains(calculator->geometry())) << c.name;
        EXPECT_EQ(main->mdiArea()->activeSubWindow(), calculator) << c.name;
        EXPECT_TRUE(calculator->isAncestorOf(QApplication::focusWidget())) << c.name;
    }
}

TEST_F(MainWindowTest, ClearAfterAddOptionsReachTheCalculator) {
    writeSettings();
    start();
    command("OptionClearAll")->trigger();
    EXPECT_EQ(frmCalculator->clearMode(), 3);
    EXPECT_TRUE(command("OptionClearAll")->isChecked());
    main->checkClearAfterAddItem(1);
    EXPECT_TRUE(command("OptionClearWeight")->isChecked());
    EXPECT_FALSE(command("OptionClearAll")->isChecked());
}

TEST_F(MainWindowTest, CommandsCarryCaptionsHintsAndTags) {
    writeSettings();
    start();
    struct Case {
        const char* name;
        const char* caption;
        const char* toolTip;
        const char* statusTip;
        int tag;
    };
    const Case cases[] = {
        {"FileNew", "&New...", "New", "Start a new parcel file", 0},
        {"OptionClearWeight", "Clear &Weight", "Clear Weight", "Clar the weight field", 1},
        {"CalcAverageWeight", "Average &Weight Calculator", "Average",
         "Select average weight calculator", 2},
        {"HelpContents", "&Contents", "Help Contents", "Help Contents", 0},
        {"OptionPrintAllSummary", "Print &All Summaries", "All Summaries", "Print all summaries",
         2},
    };
    for (const Case& c : cases) {
        QAction* action = command(c.name);
        ASSERT_NE(action, nullptr) << c.name;
        EXPECT_EQ(action->text(), c.caption);
        EXPECT_EQ(action->toolTip(), c.toolTip);
        EXPECT_EQ(action->statusTip(), c.statusTip);
        EXPECT_EQ(action->data().toInt(), c.tag) << c.name;
    }
    EXPECT_EQ(command("FileOpen")->shortcut(), QKeySequence("Ctrl+O"));
    EXPECT_EQ(command("HelpSplash")->statusTip(), "");
    EXPECT_EQ(main->command(Command::FileOpenPriceList)->objectName(), "FileOpenPriceList");
    // A mistyped name fails where it is used, not later through a null action.
    EXPECT_THROW(main->command("FileOpne"), std::invalid_argument);
    EXPECT_EQ(main->findChild<QLineEdit*>("txtParcel")->text(), "0");
    EXPECT_TRUE(main->txtParcel->isHidden());
}

} // namespace
