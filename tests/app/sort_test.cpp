/*
 * Checks the sort-options dialog against the MainWindowState it is built over. The tests cover its
 * caption, size and field layout, how the secondary groups follow the primary field, and what
 * reaches the state on leaving. Each test fills settings, builds a fresh dialog over it and drives
 * the buttons by object name. OK, by button or Return, writes the shown choices back; Cancel, Esc
 * and the close box leave settings as they were.
 */
#include "app/dialog_support.h"
#include "app/main_state.h"
#include "app/sort.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include <vector>

namespace {

class SortDialogTest : public DialogTest {
protected:
    // Radio buttons are found by group name plus index, so item("rbgPrimarySort", 3) looks for the
    // child named rbgPrimarySort3.
    QRadioButton* item(const char* group, int index) const {
        return dialog->findChild<QRadioButton*>(QString::fromLatin1(group) +
                                                QString::number(index));
    }
    // Index of the first checked item among the first count items of the group, or -1 when none of
    // them is checked.
    int selected(const char* group, int count) const {
        for (int i = 0; i < count; ++i)
            if (item(group, i)->isChecked())
                return i;
        return -1;
    }
    bool groupEnabled(const char* group) const {
        return dialog->findChild<QGroupBox*>(group)->isEnabled();
    }
    // The secondary items greyed on their own, whatever the state of their group.
    std::vector<int> disabledSecondaryItems() const {
        std::vector<int> items;
        auto* group = dialog->findChild<QGroupBox*>("rbgSecondarySort");
        // isEnabledTo(group) ignores whether the group box itself is enabled, so a greyed group
        // does not list all nine items; only items disabled on their own count.
        for (int i = 0; i < 9; ++i)
            if (!item("rbgSecondarySort", i)->isEnabledTo(group))
                items.push_back(i);
        return items;
    }

    // The six sort settings: screen, printer, primary field and order, secondary
    // field and order.
    static MainWindowState sortState(bool screen, bool printer, int primary, int primaryOrder,
                                     int secondary, int secondaryOrder) {
        MainWindowState state;
        state.SortScreen = screen;
        state.SortPrinter = printer;
        state.SortPrimary = primary;
        state.SortPrimaryOrder = primaryOrder;
        state.SortSecondary = secondary;
        state.SortSecondaryOrder = secondaryOrder;
        return state;
    }

    // The dialog shows this state when built and the tests read it back after leaving, to see what
    // was written.
    MainWindowState settings;
    // Assigning a new dialog deletes the one before.
    std::unique_ptr<TfrmSort> dialog;
};

TEST_F(SortDialogTest, LayoutAndCaption) {
    dialog = std::make_unique<TfrmSort>(settings, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Sort Options");
    EXPECT_EQ(dialog->size(), QSize(246, 343)); // wide enough for "Price/Ct"
    const char* fields[] = {"None",     "Avg Wt", "Shape",  "Weight", "Colour",
                            "Price/Ct", "Stones", "Purity", "Price"};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(item("rbgPrimarySort", i)->text(), fields[i]);
        EXPECT_EQ(item("rbgSecondarySort", i)->text(), fields[i]);
    }
    // Three columns filled row by row.
    EXPECT_EQ(item("rbgPrimarySort", 1)->y(), item("rbgPrimarySort", 0)->y());
    // Item 1 lies right of item 0 on the same row and item 3 starts the next row under item 0,
    // which holds only for three items per row.
    EXPECT_GT(item("rbgPrimarySort", 1)->x(), item("rbgPrimarySort", 0)->x());
    EXPECT_EQ(item("rbgPrimarySort", 3)->x(), item("rbgPrimarySort", 0)->x());
    EXPECT_GT(item("rbgPrimarySort", 3)->y(), item("rbgPrimarySort", 0)->y());
}

TEST_F(SortDialogTest, SecondaryStaysApartFromPrimary) {
    struct Case {
        const char* what;
        MainWindowState stored;
        std::vector<int> primaryClicks;
        bool secondaryEnabled;
        std::vector<int> disabledItems;
        int secondary;
    };
    // For "new primary equal to secondary" the stored secondary 4 is taken by clicking primary 4,
    // so secondary item 4 greys and the selection falls back to 0; clicking primary 2 instead
    // keeps 4. A primary of None greys both secondary groups but keeps their selection.
    const Case cases[] = {
        {"stored none", sortState(false, false, 0, 0, 5, 1), {}, false, {}, 5},
        {"none, then Weight", sortState(false, false, 0, 0, 5, 1), {3}, true, {3}, 5},
        {"new primary equal to secondary", sortState(false, false, 3, 0, 4, 0), {4}, true, {4}, 0},
        {"other primary keeps secondary", sortState(false, false, 3, 0, 4, 0), {2}, true, {2}, 4},
        {"back to none keeps selection", sortState(false, false, 3, 0, 4, 1), {0}, false, {}, 4},
        {"same primary again", sortState(false, false, 3, 0, 4, 0), {3}, true, {3}, 4},
        {"stored secondary equal", sortState(false, false, 3, 0, 3, 0), {}, true, {3}, 3},
        {"none, Weight, Colour", sortState(false, false, 0, 0, 0, 0), {3, 4}, true, {4}, 0},
        {"out of range shows None", sortState(false, false, 12, 7, -2, 9), {}, false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the dialog is built, since the dialog is expected to show the stored state
        // from the start.
        settings = c.stored;
        dialog = std::make_unique<TfrmSort>(settings, nullptr);
        for (int click : c.primaryClicks)
            item("rbgPrimarySort", click)->click();
        EXPECT_EQ(groupEnabled("rbgSecondarySort"), c.secondaryEnabled);
        EXPECT_EQ(groupEnabled("rbgSecondaryOrder"), c.secondaryEnabled);
        // Only the secondary item matching the current primary is greyed, and none while the
        // primary is None.
        EXPECT_EQ(disabledSecondaryItems(), c.disabledItems);
        EXPECT_EQ(selected("rbgSecondarySort", 9), c.secondary);
    }
}

TEST_F(SortDialogTest, OkWritesWhatIsShownEvenFromGreyedGroups) {
    // Stored: screen on, printer off, primary 3 with order 1, secondary 4 with order 1.
    settings = sortState(true, false, 3, 1, 4, 1);
    dialog = std::make_unique<TfrmSort>(settings, nullptr);
    // Shown and activated so the Return key below reaches the dialog as a user's key press would.
    showActive(*dialog);
    EXPECT_TRUE(dialog->findChild<QCheckBox*>("cbgDisplaySort0")->isChecked());
    EXPECT_EQ(selected("rbgPrimaryOrder", 2), 1);
    dialog->findChild<QCheckBox*>("cbgDisplaySort0")->click();
    dialog->findChild<QCheckBox*>("cbgDisplaySort1")->click();
    // Primary None greys the secondary groups, yet their shown choices 4 and 1 must still be
    // written.
    item("rbgPrimarySort", 0)->click();
    QTest::keyClick(dialog.get(), Qt::Key_Return);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(settings.SortScreen);
    EXPECT_TRUE(settings.SortPrinter);
    EXPECT_EQ(settings.SortPrimary, 0);
    EXPECT_EQ(settings.SortPrimaryOrder, 1);
    EXPECT_EQ(settings.SortSecondary, 4);
    EXPECT_EQ(settings.SortSecondaryOrder, 1);

    // Values only an edited settings file holds come back as shown.
    settings = sortState(false, false, 12, 7, -2, 9);
    dialog = std::make_unique<TfrmSort>(settings, nullptr);
    dialog->findChild<QPushButton*>("btnOk")->click();
    // Out-of-range stored values show as the first item of each group, so OK writes 0 for all
    // four.
    EXPECT_EQ(settings.SortPrimary, 0);
    EXPECT_EQ(settings.SortPrimaryOrder, 0);
    EXPECT_EQ(settings.SortSecondary, 0);
    EXPECT_EQ(settings.SortSecondaryOrder, 0);
}

TEST_F(SortDialogTest, CancelEscAndCloseBoxWriteNothing) {
    const MainWindowState stored = sortState(true, true, 3, 1, 4, 1);
    // Three ways to leave without OK: the Cancel button, the Esc key and closing the window.
    const std::function<void(TfrmSort&)> ways[] = {
        [](TfrmSort& d) { d.findChild<QPushButton*>("btnCancel")->click(); },
        [](TfrmSort& d) { QTest::keyClick(&d, Qt::Key_Escape); },
        [](TfrmSort& d) { d.close(); },
    };
    for (const auto& leave : ways) {
        settings = stored;
        dialog = std::make_unique<TfrmSort>(settings, nullptr);
        showActive(*dialog);
        dialog->findChild<QCheckBox*>("cbgDisplaySort0")->click();
        item("rbgPrimarySort", 4)->click();
        item("rbgSecondaryOrder", 0)->click();
        leave(*dialog);
        // Each way hides the dialog with a Rejected result, and the changes made above do not
        // reach settings.
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
        EXPECT_TRUE(settings.SortScreen);
        EXPECT_EQ(settings.SortPrimary, 3);
        EXPECT_EQ(settings.SortSecondary, 4);
        EXPECT_EQ(settings.SortSecondaryOrder, 1);
    }
}

} // namespace
