/*
 * Tests the main window's parcel and price list file commands, with every dialog answered in
 * advance through the queued prompts. Answers are taken in the order the commands ask: a Confirm
 * button, then a save or open path, or a cancel. Tests check what was asked, the parcel's lines,
 * name and modified flag, the files on disk, the stored settings and the Recent Files menu.
 * MainFilesTest starts the window once per test and points ParcelFileDir at the temporary folder,
 * so the parcel dialogs open there.
 */
#include "app/main_support.h"
#include "components/historyfiles.h"
#include "model/parcel_support.h"

#include <QFile>
#include <QFileInfo>
#include <QMenu>

#include <limits>
#include <sys/stat.h>

namespace {

// SetUp depends on the base SetUp creating the folder and prompts before settings are written and
// the window starts.
class MainFilesTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        writeSettings();
        start();
        // Setting this after start() makes the Open dialog's folder the test folder, which one
        // test checks.
        main->ParcelFileDir = folder.path().toStdString();
    }
    // An untitled parcel with one line, not saved.
    static void modifiedParcel() {
        // The global Parcel is restarted, so it is untitled; adding a line marks it modified,
        // which makes File New and File Open ask first.
        StartParcel(*Parcel);
        Parcel->AddLine(SmallStone(0.5f, 100));
    }
    // A saved parcel file with `lines` lines.
    QString parcelFile(const QString& name, int lines) const {
        TParcel parcel;
        StartParcel(parcel);
        for (int i = 0; i < lines; ++i)
            parcel.AddLine(SmallStone(0.25f * static_cast<float>(i + 1), 10));
        const QString path = file(name);
        // A failed save is recorded as a test failure but the path is still returned.
        EXPECT_TRUE(parcel.SaveToFile(path.toStdString()));
        return path;
    }
};

TEST_F(MainFilesTest, SaveQuestionBeforeNew) {
    struct Case {
        const char* name;
        std::vector<PromptButton> answers;
        bool saveAs; // after Yes, the Save As dialog answers with a new file
        int linesAfter;
        bool modifiedAfter;
    };
    const Case cases[] = {
        {"No gives the changes up", {PromptButton::No}, false, 0, false},
        {"Cancel keeps the parcel", {PromptButton::Cancel}, false, 1, true},
        {"Yes with a cancelled Save As stops", {PromptButton::Yes}, false, 1, true},
        {"Yes saves, then starts anew", {PromptButton::Yes}, true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        modifiedParcel();
        prompts->clearAsked();
        for (PromptButton b : c.answers)
            prompts->answerButton(b);
        // The case's index in the array makes each saved file name distinct, so one case's file
        // cannot satisfy another's existence check.
        const QString saved = file(QString("saved %1.lvx").arg(&c - cases));
        // An untitled parcel has no file, so Yes leads to a Save As dialog; a cancelled Save As
        // must stop File New with the parcel untouched.
        if (c.saveAs)
            prompts->answerFile(saved);
        else if (c.answers[0] == PromptButton::Yes)
            prompts->answerCancel();
        command("FileNew")->trigger();
        // In every case the question is asked once, whatever the answer.
        EXPECT_EQ(asked(PromptKind::Confirm), QStringList{"Parcel file has changed. Save File?"});
        EXPECT_EQ(Parcel->LineCount(), c.linesAfter);
        EXPECT_EQ(Parcel->Modified(), c.modifiedAfter);
        EXPECT_EQ(QFileInfo::exists(saved), c.saveAs);
    }
}

TEST_F(MainFilesTest, UnmodifiedParcelIsReplacedWithoutAQuestion) {
    const QString saved = parcelFile("two.lvx", 2);
    prompts->answerFile(saved);
    command("FileOpen")->trigger();
    EXPECT_TRUE(prompts->asked(PromptKind::Confirm).empty());
    EXPECT_EQ(Parcel->LineCount(), 2);
    const auto asked = prompts->asked(PromptKind::OpenFile);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].caption, "Open existing Parcel file");
    EXPECT_EQ(asked[0].file.filter, "Lumivant Files (*.lvx)|*.lvx");
    EXPECT_EQ(asked[0].file.folder, folder.path());
}

TEST_F(MainFilesTest, UntitledParcelOpenAnswerYesSavesFirst) {
    modifiedParcel();
    const QString other = parcelFile("other.lvx", 3);
    prompts->answerButton(PromptButton::Yes);
    // The Save As answer lacks an extension and is saved as first.lvx. The second queued path then
    // answers the Open dialog.
    prompts->answerFile(file("first")); // typed without extension
    prompts->answerFile(other);
    command("FileOpen")->trigger();
    EXPECT_TRUE(QFileInfo::exists(file("first.lvx")));
    EXPECT_EQ(Parcel->LineCount(), 3);
    EXPECT_EQ(Parcel->FileName, other.toStdString());
    // The Recent Files menu lists the newest file first and numbers its entries with accelerator
    // keys.
    EXPECT_EQ(recentItems(), (QStringList{"&1 other.lvx", "&2 first.lvx"}));
}

TEST_F(MainFilesTest, SaveAsOverwriteLoop) {
    const QString existing = parcelFile("existing.lvx", 2);
    const QByteArray before = readTextFile(existing);
    modifiedParcel();

    // No asks for another name; Cancel then stops with nothing written.
    prompts->answerFile(existing);
    // Each No leads to another Save As dialog, which is why a second path and button are queued.
    prompts->answerButton(PromptButton::No);
    prompts->answerFile(existing);
    prompts->answerButton(PromptButton::Cancel);
    command("FileSaveAs")->trigger();
    EXPECT_EQ(prompts->asked(PromptKind::SaveFile).size(), 2u);
    EXPECT_EQ(asked(PromptKind::Confirm), (QStringList{"File already exists. Overwrite File?",
                                                       "File already exists. Overwrite File?"}));
    // Neither round wrote the file, and the parcel stays untitled and modified with nothing added
    // to Recent Files.
    EXPECT_EQ(readTextFile(existing), before);
    EXPECT_EQ(Parcel->GetFileName(), "Untitled");
    EXPECT_TRUE(Parcel->Modified());
    EXPECT_TRUE(recentItems().isEmpty());

    prompts->answerFile(existing);
    prompts->answerButton(PromptButton::Yes);
    command("FileSaveAs")->trigger();
    EXPECT_NE(readTextFile(existing), before);
    EXPECT_EQ(Parcel->FileName, existing.toStdString());
    EXPECT_FALSE(Parcel->Modified());
    EXPECT_EQ(recentItems(), QStringList{"&1 existing.lvx"});
    const auto dialogs = prompts->asked(PromptKind::SaveFile);
    EXPECT_EQ(dialogs.back().caption, "Save file as");
    EXPECT_EQ(dialogs.back().file.defaultExtension, ".lvx");

    // Save now goes to the parcel's own file without asking.
    Parcel->AddLine(SmallStone(1.0f, 5));
    main->MainTimerTimer(); // Save is enabled while the parcel is modified
    prompts->clearAsked();
    command("FileSave")->trigger();
    EXPECT_TRUE(prompts->asked().empty());
    TParcel reread;
    ASSERT_TRUE(reread.LoadFromFile(existing.toStdString()));
    // The saved parcel had one line; AddLine made two, and the reread file shows that Save wrote
    // it.
    EXPECT_EQ(reread.LineCount(), 2);
}

TEST_F(MainFilesTest, RecentFileItemReopensTheParcel) {
    const QString saved = parcelFile("recent.lvx", 4);
    prompts->answerFile(saved);
    command("FileOpen")->trigger();
    // Emptying the parcel first shows that the menu item, not leftover state, brings back the four
    // lines.
    Parcel->New();
    ASSERT_EQ(recentItems(), QStringList{"&1 recent.lvx"});

    main->mnuFileRecentFiles->actions().first()->trigger();
    EXPECT_EQ(Parcel->LineCount(), 4);
    EXPECT_EQ(Parcel->FileName, saved.toStdString());

    // A file that has gone since does nothing.
    Parcel->New();
    QFile::remove(saved);
    // The handler is called with the removed path directly; it loads nothing and shows no error
    // box.
    main->HistoryFilesClickHistoryItem(saved);
    EXPECT_EQ(Parcel->LineCount(), 0);
    EXPECT_TRUE(prompts->asked(PromptKind::Error).empty());
}

// An empty submenu that has been opened once never opens again on X11: it cannot be
// opened while empty, and opens as soon as a file is in it.
TEST_F(MainFilesTest, RecentFilesOpensOnlyWithFilesInIt) {
    QAction* recent = main->mnuFileRecentFiles->menuAction();
    EXPECT_FALSE(recent->isEnabled());
    modifiedParcel();
    Parcel->SetParcelWeight(5);
    const QString saved = file("saved.lvx");
    prompts->answerFile(saved);
    command("FileSaveAs")->trigger();
    EXPECT_EQ(recentItems(), QStringList{"&1 saved.lvx"});
    EXPECT_TRUE(recent->isEnabled());

    QFile::remove(saved);
    // Refreshing the menu drops entries whose file no longer exists, and with none left the
    // submenu is disabled again.
    main->HistoryFiles->UpdateParentMenu();
    EXPECT_TRUE(recentItems().isEmpty());
    EXPECT_FALSE(recent->isEnabled());
}

TEST_F(MainFilesTest, RecentFilesSurviveARestart) {
    prompts->answerFile(parcelFile("kept.lvx", 1));
    command("FileOpen")->trigger();
    // Closing writes the recent list into the settings that the next start() reads back.
    ASSERT_TRUE(main->close());
    main.reset();
    start();
    EXPECT_EQ(recentItems(), QStringList{"&1 kept.lvx"});
}

TEST_F(MainFilesTest, OpenPriceListStoresTheChoiceAtOnce) {
    PriceFixture fixture;
    // The Price List dialog's folder comes from PriceFileDir, and the chosen file is written to
    // the settings at once.
    fixture.dateCode = 2703;
    fixture.bounds = PriceFixture::TenthBounds();
    const QString march = file("march.plf");
    writeTextFile(march, toBytes(fixture.Image()));
    main->PriceFileDir = file("lists").toStdString();

    prompts->answerFile(march);
    command("FileOpenPriceList")->trigger();
    // The date code 2703 is shown in the title as March 2027.
    EXPECT_EQ(main->windowTitle(), "Lumivant - March 2027");
    EXPECT_EQ(readSetting("Price List", "File"), march);
    EXPECT_EQ(prompts->asked(PromptKind::OpenFile).back().file.folder, file("lists"));

    // A cancelled dialog leaves the loaded list and the title as they were.
    prompts->answerCancel();
    command("FileOpenPriceList")->trigger();
    EXPECT_EQ(main->windowTitle(), "Lumivant - March 2027");
}

TEST_F(MainFilesTest, FailedLoadIsReportedAndNotRecorded) {
    const QString broken = file("broken.lvx");
    // Three bytes are too short to be a parcel, so the load fails; the path gets an error box and
    // is not added to Recent Files.
    writeTextFile(broken, "LVX");
    prompts->answerFile(broken);
    command("FileOpen")->trigger();
    EXPECT_EQ(prompts->asked(PromptKind::Error).size(), 1u);
    EXPECT_TRUE(recentItems().isEmpty());
}

// A FIFO would block File > Open and a device never end it: both commands refuse
// such a path at once, naming it, and the open parcel and price list stay.
TEST_F(MainFilesTest, PathsThatAreNoRegularFileAreRefusedAndNothingChanges) {
    const QString kept = parcelFile("kept.lvx", 3);
    prompts->answerFile(kept);
    command("FileOpen")->trigger();
    ASSERT_EQ(Parcel->LineCount(), 3);
    const QString caption = main->windowTitle();
    const QString listFile = readSetting("Price List", "File");
    const QString fifo = file("pipe.lvx");
    // mkfifo creates a named pipe; /dev/zero below is a device. Neither is a regular file.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    size_t errors = 0;
    for (const char* command_ : {"FileOpen", "FileOpenPriceList"})
        for (const QString& path : {fifo, QStringLiteral("/dev/zero")}) {
            SCOPED_TRACE(std::string(command_) + " " + path.toStdString());
            prompts->answerFile(path);
            command(command_)->trigger();
            // Each of the four command and path pairs adds exactly one error box, so the count is
            // 1, 2, 3 and 4 in turn.
            ASSERT_EQ(prompts->asked(PromptKind::Error).size(), ++errors);
            EXPECT_TRUE(prompts->asked(PromptKind::Error)
                            .back()
                            .text.startsWith("File access denied: \"" + path +
                                             "\" is not a regular file.\n"))
                << prompts->asked(PromptKind::Error).back().text.toStdString();
            EXPECT_EQ(Parcel->LineCount(), 3);
            EXPECT_EQ(Parcel->GetFileName(), kept.toStdString());
            EXPECT_EQ(main->windowTitle(), caption);
            EXPECT_EQ(readSetting("Price List", "File"), listFile);
        }
    // Only kept.lvx, opened before the loop, is in the recent list.
    EXPECT_EQ(recentItems().size(), 1);
}

// What the user sees of a damaged file: one error box that names the file, and
// where in it; a price list stays as loaded, a parcel keeps its lines before the damage.
TEST_F(MainFilesTest, DamagedFilesAreNamedInTheErrorBox) {
    PriceFixture fixture;
    fixture.bounds = PriceFixture::TenthBounds();
    const QString good = file("good.plf");
    writeTextFile(good, toBytes(fixture.Image()));
    prompts->answerFile(good);
    command("FileOpenPriceList")->trigger();
    const QString caption = main->windowTitle();

    fixture.dateCode = 2703;
    // An infinite bound for band 20 makes the whole list rejected, and the message names that
    // band.
    fixture.bounds[20] = std::numeric_limits<float>::infinity();
    const QString damagedList = file("damaged.plf");
    writeTextFile(damagedList, toBytes(fixture.Image()));
    prompts->answerFile(damagedList);
    command("FileOpenPriceList")->trigger();
    ASSERT_EQ(prompts->asked(PromptKind::Error).size(), 1u);
    EXPECT_TRUE(prompts->asked(PromptKind::Error)[0].text.startsWith(
        "Price List file " + damagedList +
        " is damaged: the lower bound of band 20 is not a finite number.\n"));
    EXPECT_EQ(main->windowTitle(), caption);
    // The stored price list file is still the good one, and the title still shows its date.
    EXPECT_EQ(readSetting("Price List", "File"), good);

    TParcel parcel;
    StartParcel(parcel);
    for (int i = 0; i < 12; ++i)
        parcel.AddLine(SmallStone(0.25f, 10));
    const QString damagedParcel = file("damaged.lvx");
    ASSERT_TRUE(parcel.SaveToFile(damagedParcel.toStdString()));
    {
        QFile bytes(damagedParcel);
        ASSERT_TRUE(bytes.open(QIODevice::ReadWrite));
        bytes.seek(210 + 11 * 36 + 12); // line 12's colour
        bytes.write(QByteArray("\x63\x00", 2));
    }
    prompts->answerFile(damagedParcel);
    command("FileOpen")->trigger();
    ASSERT_EQ(prompts->asked(PromptKind::Error).size(), 2u);
    EXPECT_TRUE(prompts->asked(PromptKind::Error)[1].text.startsWith("line 12 of " + damagedParcel +
                                                                     ": Range check error.\n"));
    EXPECT_EQ(Parcel->LineCount(), 11);
}

} // namespace
