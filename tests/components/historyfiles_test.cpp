/*
 * Tests THistoryFiles, a recent-files list kept in one section of an ini file and shown as
 * numbered actions in a parent menu. Each test hands names in through UpdateList, or writes the
 * section directly and calls UpdateParentMenu, and then compares the raw stored keys with the menu
 * captions. The fixture makes real empty files in a temporary folder so that the existence check
 * has something to find. Prompts are scripted, so any message the component raises is recorded and
 * the tests can check it.
 */
#include "components/historyfiles.h"
#include "platform/settings_file.h"
#include "support/qt_printers.h"
#include "support/scoped_prompts.h"
#include "support/test_files.h"

#include <QAction>
#include <QMenu>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Section that stored() and store() read and write directly, so tests see the raw values and not
// what the component reports.
const QString kSection = "History Files";

// The recent-files list as the main window sets it up: ten names, file names
// only, missing files dropped, above the submenu's hidden separator.
class HistoryFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The menu's one action before anything is inserted; Position 0 puts the items above it,
        // and captions() lists it as the trailing "-".
        auto* hidden = menu.addSeparator();
        hidden->setVisible(false);
        history.SetMaxItems(10);
        history.SetShowFullPath(false);
        history.SetFileMustExist(true);
        history.SetIniFile(iniPath);
        history.SetParentMenu(&menu);
    }

    // Creates an empty file only if none exists, so calling it again with a name just rebuilds the
    // same path; the tests use this to build expected values.
    QString file(const QString& name) {
        const QString path = dir.filePath(name);
        if (!QFile::exists(path))
            writeTextFile(path, "");
        return path;
    }
    // Builds the path but creates no file, so the existence check rejects it.
    QString missing(const QString& name) const { return dir.filePath(name); }

    // Keys "1" to "12" as stored; "" for a missing key.
    QStringList stored() const {
        const SettingsFile ini(iniPath);
        QStringList values;
        // Reads two keys past the limit of 10: key "11" holds the spare name and key "12" shows
        // that nothing is written beyond it.
        for (int i = 1; i <= 12; ++i)
            values << ini.readString(kSection, QString::number(i), "");
        return values;
    }
    // Writes values from key "1" upward exactly as given, blanks included, without going through
    // the component.
    void store(const QStringList& values) {
        SettingsFile ini(iniPath);
        for (qsizetype i = 0; i < values.size(); ++i)
            ini.writeString(kSection, QString::number(i + 1), values[i]);
    }
    QStringList captions() const {
        QStringList result;
        // Separators, including the hidden one, show as "-", so captions() also checks where the
        // group sits.
        for (QAction* item : menu.actions())
            result << (item->isSeparator() ? "-" : item->text());
        return result;
    }
    // Hands in f1 .. fn in this order, so fn ends at key "1".
    void handInFiles(int n) {
        for (int i = 1; i <= n; ++i)
            history.UpdateList(file(QString("f%1.lvx").arg(i)));
    }

    // Declared before iniPath because members are initialised in declaration order and iniPath's
    // initialiser uses dir.
    QTemporaryDir dir;
    QString iniPath = dir.filePath("lumivant.ini");
    QMenu menu;
    // Declared after menu, so it is destroyed before the menu it inserted actions into.
    THistoryFiles history;
    ScopedScriptedPrompts prompts;
};

// With no stored names, sepBoth adds no separators: only the hidden one remains and nothing counts
// as inserted.
TEST_F(HistoryFilesTest, EmptySectionGivesNoItems) {
    history.SetSeparator(TSeparatorStyle::sepBoth);
    history.UpdateParentMenu();
    EXPECT_EQ(captions(), QStringList{"-"});
    EXPECT_EQ(history.InsertedCount(), 0);
    EXPECT_TRUE(prompts->asked().empty());
}

// A key holds one line: such a name would be stored cut or turned into another.
TEST_F(HistoryFilesTest, NameWithALineBreakStaysOutWithoutAMessage) {
    handInFiles(2);
    const QStringList before = stored();
    for (const char* name : {"a\nb.lvx", "a\rb.lvx", "a\r\nb.lvx"}) {
        SCOPED_TRACE(name);
        // Each name is a real file, so only the line break keeps it out; key values and menu stay
        // as they were after f1 and f2.
        history.UpdateList(file(name));
        EXPECT_EQ(stored(), before);
        EXPECT_EQ(captions(), (QStringList{"&1 f2.lvx", "&2 f1.lvx", "-"}));
    }
    EXPECT_TRUE(prompts->asked().empty());
}

TEST_F(HistoryFilesTest, EleventhNameGoesToTheSpareAndComesIntoViewWhenAFileGoes) {
    // Keys "1".."11" hold f11 down to f1 and key "12" stays blank; the menu shows 10 items plus
    // the hidden separator, so there are 11 captions.
    handInFiles(11);
    QStringList expected;
    for (int i = 11; i >= 1; --i)
        expected << file(QString("f%1.lvx").arg(i));
    EXPECT_EQ(stored(), expected + QStringList{""});
    const QStringList shown = captions();
    ASSERT_EQ(shown.size(), 11);
    EXPECT_EQ(shown.first(), "&1 f11.lvx");
    EXPECT_EQ(shown[9], "&10 f2.lvx");
    EXPECT_EQ(shown.last(), "-");

    // f11 is at key "1" and f10 at key "2", so f9 sits at key "3".
    QFile::remove(file("f9.lvx")); // key "3"
    // Rebuilding drops the missing f9, the names below close up, and f1 comes out of the spare to
    // become item 10, which leaves key "11" blank.
    history.UpdateParentMenu();
    expected.removeAt(2);
    EXPECT_EQ(stored(), expected + QStringList({"", ""}));
    EXPECT_EQ(captions()[2], "&3 f8.lvx");
    EXPECT_EQ(captions()[9], "&10 f1.lvx");
}

TEST_F(HistoryFilesTest, NameHandedInAgainMovesToTheHeadAndLeavesTheSpare) {
    handInFiles(11);
    const QStringList before = stored();
    // before[4] is f7 at key "5"; it moves to key "1", keys "1".."4" shift down one, and key "11"
    // keeps f1.
    history.UpdateList(before[4]);
    QStringList expected = before;
    expected.move(4, 0);
    EXPECT_EQ(stored(), expected);
    EXPECT_EQ(stored()[10], before[10]);

    // The spare's own name comes back to key "1", pushing key "10" into the spare.
    history.UpdateList(before[10]);
    // f1 goes to key "1", the old keys "1".."10" follow it, and its old copy in the spare is
    // dropped, so key "12" stays blank.
    EXPECT_EQ(stored(), QStringList{before[10]} + expected.mid(0, 10) + QStringList{""});
}

TEST_F(HistoryFilesTest, OnlyAsciiLettersMatchWithoutCase) {
    // On a case-sensitive file system both spellings exist as separate files, so only the list's
    // own comparison decides what matches.
    const QString upper = file("Parcel.LVX");
    const QString accented = file("\u00C9t\u00E9.lvx"); // Été
    history.UpdateList(upper);
    history.UpdateList(accented);
    const QString lower = file("parcel.lvx");
    const QString accentedLower = file("\u00E9t\u00E9.lvx"); // été
    // "parcel.lvx" matches "Parcel.LVX" and replaces it, but "été" does not match "Été" because É
    // is not an ASCII letter; the list becomes été, parcel, Été.
    history.UpdateList(lower);
    history.UpdateList(accentedLower);
    EXPECT_EQ(stored().mid(0, 4), (QStringList{accentedLower, lower, accented, ""}));
}

TEST_F(HistoryFilesTest, BlankValuesAreNotCarriedOver) {
    // Key "2" holds only spaces in quotes and key "3" is empty; when the list is rewritten both
    // are dropped, and a and b close up behind c.
    store({file("a.lvx"), "\"   \"", "", file("b.lvx")});
    history.UpdateList(file("c.lvx"));
    EXPECT_EQ(stored().mid(0, 4), (QStringList{file("c.lvx"), file("a.lvx"), file("b.lvx"), ""}));
}

TEST_F(HistoryFilesTest, NewNameOfAMissingFileIsDroppedAndTheSpareIsLost) {
    handInFiles(11);
    const QStringList before = stored();
    // The missing file is not stored, but the list is still rewritten with just its first 10
    // names, so f1 in the spare is lost.
    history.UpdateList(missing("gone.lvx"));
    QStringList expected = before.mid(0, 10);
    EXPECT_EQ(stored(), expected + QStringList({"", ""}));
    EXPECT_EQ(captions().size(), 11);
}

TEST_F(HistoryFilesTest, NameWithoutFolderTakesTheLocalPath) {
    // With the existence check off, a name with no folder is stored as given while no local path
    // is set.
    history.SetFileMustExist(false);
    history.UpdateList("bare.lvx");
    EXPECT_EQ(stored()[0], "bare.lvx");

    // From here on a name with no folder gets the local path in front; names with a slash path or
    // a drive-and-backslash path are kept as typed.
    history.SetLocalPath(dir.path() + "/");
    history.SetShowFullPath(true);
    history.UpdateList("local.lvx");
    history.UpdateList("/elsewhere/other.lvx");
    history.UpdateList("C:\\Lumv Data\\win.lvx");
    EXPECT_EQ(stored().mid(0, 4), (QStringList{"C:\\Lumv Data\\win.lvx", "/elsewhere/other.lvx",
                                               dir.path() + "/local.lvx", "bare.lvx"}));
    // Even with full paths shown, the name under the local path is shown as its file name only.
    EXPECT_EQ(captions(), (QStringList{"&1 C:\\Lumv Data\\win.lvx", "&2 /elsewhere/other.lvx",
                                       "&3 local.lvx", "&4 bare.lvx", "-"}));

    history.SetShowFullPath(false);
    history.SetShowNumber(false);
    history.UpdateParentMenu();
    // With numbering and full paths off, every caption is the bare file name, including the one
    // taken from the backslash path.
    EXPECT_EQ(captions(), (QStringList{"win.lvx", "other.lvx", "local.lvx", "bare.lvx", "-"}));
}

TEST_F(HistoryFilesTest, SeparatorsAroundTheItemsFromPosition) {
    // "Above" is placed before the hidden separator, so Position 1 inserts the group after it.
    menu.insertAction(menu.actions().first(), new QAction("Above", &menu));
    history.SetPosition(1);
    history.SetSeparator(TSeparatorStyle::sepBoth);
    history.UpdateList(file("a.lvx"));
    history.UpdateList(file("b.lvx"));
    EXPECT_EQ(captions(), (QStringList{"Above", "-", "&1 b.lvx", "&2 a.lvx", "-", "-"}));
    // Four inserted actions: the top separator, two items and the bottom separator; the hidden
    // separator is not counted.
    EXPECT_EQ(history.InsertedCount(), 4);

    history.SetSeparator(TSeparatorStyle::sepTop);
    history.UpdateParentMenu();
    EXPECT_EQ(captions(), (QStringList{"Above", "-", "&1 b.lvx", "&2 a.lvx", "-"}));
    // ClearMenu removes only what the component inserted, leaving "Above" and the hidden
    // separator, and empties ItemNames.
    history.ClearMenu(&menu);
    EXPECT_EQ(captions(), (QStringList{"Above", "-"}));
    EXPECT_TRUE(history.ItemNames().isEmpty());
}

TEST_F(HistoryFilesTest, SortedListIsNumberedAlphabetically) {
    // Sorting ignores case, so Alpha comes first although it was handed in second, and the numbers
    // follow the sorted order.
    history.SetSorted(true);
    history.UpdateList(file("beta.lvx"));
    history.UpdateList(file("Alpha.lvx"));
    history.UpdateList(file("gamma.lvx"));
    EXPECT_EQ(captions(), (QStringList{"&1 Alpha.lvx", "&2 beta.lvx", "&3 gamma.lvx", "-"}));
}

TEST_F(HistoryFilesTest, ClickReportsTheItemsOwnStoredName) {
    history.SetFileMustExist(false);
    store({"/p/one.lvx", "", "/p/Three & Co.lvx"});
    // Key "2" is empty, so only two items are built; the second keeps its key number 3 in both its
    // caption and its data.
    history.UpdateParentMenu();
    QStringList clicked;
    history.OnClickHistoryItem = [&](THistoryFiles* sender, QAction* item, const QString& name) {
        EXPECT_EQ(sender, &history);
        clicked << QString("%1:%2").arg(item->data().toInt()).arg(name);
    };
    const QList<QAction*> items = menu.actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[1]->text(), "&3 Three & Co.lvx");
    items[1]->trigger();
    items[0]->trigger();
    // Each click reports the action's stored key number and the full stored name, not the caption.
    EXPECT_EQ(clicked, (QStringList{"3:/p/Three & Co.lvx", "1:/p/one.lvx"}));
}

TEST_F(HistoryFilesTest, CreateEventSeesEachItemAsInserted) {
    QStringList created;
    history.OnCreateItem = [&](THistoryFiles*, QAction* item, const QString& name) {
        // By the time the handler runs, the action already has its numbered caption and the name
        // is the full stored path.
        created << item->text() + "|" + name;
    };
    history.UpdateList(file("a.lvx"));
    EXPECT_EQ(created, QStringList{"&1 a.lvx|" + file("a.lvx")});
}

TEST_F(HistoryFilesTest, MenuAndPositionErrorsAreShown) {
    // The menu holds one action, so 5 is out of range: a message is shown and Position is reset to
    // 0.
    history.SetPosition(5);
    EXPECT_EQ(history.Position(), 0);
    history.SetParentMenu(nullptr);
    // With no menu attached, the value is taken as given.
    history.SetPosition(5);
    EXPECT_EQ(history.Position(), 5);
    // Without a menu the name is still stored; only the menu update fails, and it reports an
    // error.
    history.UpdateList(file("a.lvx"));
    EXPECT_EQ(stored()[0], file("a.lvx"));

    const auto messages = prompts->asked(PromptKind::Message);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, "Position out of range");
    EXPECT_EQ(messages[1].text, "ParentMenu not assigned");
    EXPECT_EQ(messages[1].icon, MessageIcon::Error);

    // A menu with fewer items than Position pulls it back.
    history.SetParentMenu(&menu);
    // The menu has one action, so the held Position of 5 is pulled back to 1.
    EXPECT_EQ(history.Position(), 1);
}
} // namespace
