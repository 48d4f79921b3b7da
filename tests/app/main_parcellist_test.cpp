/*
 * Tests the main window's Parcel List child: its View and Window commands, its saved position
 * across closes and restarts, the sort dialog, and handing a chosen line to the Calculator.
 * MainParcelListTest writes default settings in SetUp, so each test calls start() only after any
 * extra setup. The list refreshes when its ParcelListTimer fires, which tests trigger directly
 * through fire(). Closed windows are removed only after deferred deletes run, so tests send those
 * before checking that frmParcelList is null.
 */
#include "app/calculator.h"
#include "app/main_support.h"
#include "app/parcellist.h"
#include "model/parcel_support.h"

#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableView>

#include <string_view>

namespace {

// Settings are written but the window is not started, so tests can prepare state before start().
class MainParcelListTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        writeSettings();
    }
    // A started parcel with lines of 1, 3 and 2 ct.
    static void threeLines() {
        // The weights 1, 3 and 2 are out of order on purpose, so a sorted list shows 3.00, 2.00,
        // 1.00 when descending.
        StartParcel(*Parcel);
        for (float weight : {1.0f, 3.0f, 2.0f})
            Parcel->AddLine(LargeStone(weight, 1000));
    }
    static QTableView* grid() { return frmParcelList->findChild<QTableView*>("grdParcel"); }
    // Column 1 of the grid's model holds each line's weight text.
    static QStringList weights() {
        QStringList texts;
        for (int row = 0; row < grid()->model()->rowCount(); ++row)
            texts << grid()->model()->index(row, 1).data().toString();
        return texts;
    }
    static void closeByItsBox() {
        frmParcelList->subWindow()->close();
        // Deferred deletes must run before frmParcelList reads as null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(MainParcelListTest, ViewAndWindowCommandsFollowTheWindow) {
    start();
    EXPECT_TRUE(command("ViewParcelList")->isEnabled());
    EXPECT_FALSE(command("WindowParcelList")->isVisible());

    command("ViewParcelList")->trigger();
    ASSERT_NE(frmParcelList, nullptr);
    EXPECT_TRUE(command("ViewParcelList")->isChecked());
    EXPECT_TRUE(command("WindowParcelList")->isVisible());
    // Activating the subwindow is what checks the Window command; being open only makes the
    // command visible.
    main->mdiArea()->setActiveSubWindow(frmParcelList->subWindow());
    EXPECT_TRUE(command("WindowParcelList")->isChecked());

    command("WindowCalculator")->trigger();
    EXPECT_FALSE(command("WindowParcelList")->isChecked());
    command("WindowParcelList")->trigger();
    EXPECT_EQ(main->mdiArea()->activeSubWindow(), frmParcelList->subWindow());
    EXPECT_TRUE(command("WindowParcelList")->isChecked());

    // Its close box: the settings are written and the commands go back.
    frmParcelList->subWindow()->move(44, 55);
    closeByItsBox();
    EXPECT_EQ(frmParcelList, nullptr);
    EXPECT_FALSE(command("ViewParcelList")->isChecked());
    EXPECT_FALSE(command("WindowParcelList")->isVisible());
    // The Left setting is written on close, and the next opening takes the window back to 44, 55.
    EXPECT_EQ(readSetting("Parcel List", "Left"), "44");

    // Unchecking the View command closes it the same way.
    command("ViewParcelList")->trigger();
    ASSERT_NE(frmParcelList, nullptr);
    EXPECT_EQ(frmParcelList->subWindow()->pos(), QPoint(44, 55));
    frmParcelList->subWindow()->move(66, 77);
    command("ViewParcelList")->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmParcelList, nullptr);
    EXPECT_FALSE(command("WindowParcelList")->isVisible());
    // Unchecking View stores the moved position just as the close box does.
    EXPECT_EQ(readSetting("Parcel List", "Top"), "77");
}

TEST_F(MainParcelListTest, OpenAtExitMeansOpenAtTheNextStart) {
    start();
    command("ViewParcelList")->trigger();
    ASSERT_NE(frmParcelList, nullptr);
    // A QPointer turns null if the timer is deleted, so the check below passes whether the timer
    // was stopped or destroyed.
    QPointer<QTimer> timer = frmParcelList->ParcelListTimer;
    frmParcelList->subWindow()->move(12, 34);
    ASSERT_TRUE(main->close());
    EXPECT_EQ(readSetting("Parcel List", "Show"), "1");
    EXPECT_EQ(readSetting("Parcel List", "Left"), "12");
    // Widths fitted to the parcel are fitted anew at the next opening.
    EXPECT_EQ(readSetting("Parcel List", "GridColWidth0"), "<missing>");
    // The list's timer must not keep running once the main window has closed.
    EXPECT_TRUE(timer.isNull() || !timer->isActive());

    main.reset();
    start();
    ASSERT_NE(frmParcelList, nullptr);
    EXPECT_TRUE(command("ViewParcelList")->isChecked());
    EXPECT_EQ(frmParcelList->subWindow()->pos(), QPoint(12, 34));
}

// Cancel still hands the settings to the parcel and makes the list redraw.
TEST_F(MainParcelListTest, SortDialogHandsItsSettingsOverEitherWay) {
    start();
    threeLines();
    command("ViewParcelList")->trigger();
    // Firing the timer redraws the list and clears ListChanged, so only the dialog can set it
    // again.
    fire(*frmParcelList->ParcelListTimer);
    ASSERT_FALSE(Parcel->ListChanged);

    main->SortPrimary = sfWeight; // as a stored setting would have it
    onNextDialog([&](QDialog& dialog) { click(dialog, "btnCancel"); });
    command("OptionSort")->trigger();
    EXPECT_EQ(Parcel->SortPrimary(), sfWeight);
    // Even on Cancel the dialog passes the sort settings to the parcel and marks the list for
    // redraw, but it leaves SortScreen off.
    EXPECT_TRUE(Parcel->ListChanged);
    EXPECT_FALSE(main->SortScreen);

    onNextDialog([&](QDialog& dialog) {
        // The first check box turns SortScreen on, and the second primary order button selects
        // descending.
        click(dialog, "cbgDisplaySort0");
        click(dialog, "rbgPrimaryOrder1");
        click(dialog, "btnOk");
    });
    command("OptionSort")->trigger();
    EXPECT_TRUE(main->SortScreen);
    EXPECT_EQ(main->SortPrimaryOrder, soDescending);
    fire(*frmParcelList->ParcelListTimer);
    // After the timer redraws, descending by weight puts 3.00 first.
    EXPECT_EQ(weights(), (QStringList{"3.00", "2.00", "1.00"}));
}

TEST_F(MainParcelListTest, DoubleClickEditsTheLineInTheCalculator) {
    start();
    threeLines();
    command("ViewParcelList")->trigger();
    QWidget& calculator = *frmCalculator;
    // A single click before the double click selects the row the double click then acts on.
    auto doubleClickRow = [](int row) {
        const QRect cell = grid()->visualRect(grid()->model()->index(row, 2));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
    };
    doubleClickRow(1);
    // Row 1 holds the 3 ct line, so the parcel line number shows 2 and the Calculator offers
    // Update.
    EXPECT_EQ(main->txtParcel->text(), "2");
    EXPECT_TRUE(child<QPushButton>(calculator, "btnUpdate")->isVisible());
    EXPECT_EQ(text(calculator, "txtWeight"), "3.00");

    // The line already being edited is not loaded again over the user's changes.
    type(calculator, "txtWeight", "9");
    doubleClickRow(1);
    EXPECT_EQ(text(calculator, "txtWeight"), "9");
    doubleClickRow(2);
    EXPECT_EQ(text(calculator, "txtWeight"), "2.00");
}

// However the line is chosen, the Calculator that takes it comes to the front with the
// keyboard in its first open field, also from an icon.
TEST_F(MainParcelListTest, ChosenLineBringsTheCalculatorForward) {
    start();
    threeLines();
    ASSERT_TRUE(activate(*main));
    command("ViewParcelList")->trigger();
    QMdiSubWindow* calculator = frmCalculator->subWindow();
    // The keypad Enter key needs KeypadModifier to count as the keypad key rather than Return.
    const auto pressOnRow = [](Qt::Key key) {
        return [key](int row) {
            grid()->setCurrentIndex(grid()->model()->index(row, 3));
            grid()->setFocus();
            QTest::keyClick(grid(), key,
                            key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        };
    };
    const struct {
        const char* name;
        std::function<void(int)> choose;
        bool minimised;
    } cases[] = {
        {"double-click",
         [](int row) {
             const QRect cell = grid()->visualRect(grid()->model()->index(row, 2));
             QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
             QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
         },
         false},
        {"Return", pressOnRow(Qt::Key_Return), false},
        {"keypad Enter", pressOnRow(Qt::Key_Enter), true},
        {"the line already edited", pressOnRow(Qt::Key_Return), true},
    };
    // The row cycles 1, 2, 0, while the last case keeps row 0 to choose the line already being
    // edited.
    int row = 0;
    for (const auto& c : cases) {
        if (c.minimised)
            calculator->showMinimized();
        command("WindowParcelList")->trigger();
        ASSERT_EQ(main->mdiArea()->activeSubWindow(), frmParcelList->subWindow()) << c.name;
        if (std::string_view(c.name) != "the line already edited")
            row = (row + 1) % 3;
        c.choose(row);
        EXPECT_EQ(main->txtParcel->text(), QString::number(row + 1)) << c.name;
        EXPECT_EQ(main->mdiArea()->activeSubWindow(), calculator) << c.name;
        EXPECT_FALSE(calculator->isMinimized()) << c.name;
        EXPECT_TRUE(command("WindowCalculator")->isChecked()) << c.name;
        // Focus lands in the Calculator's first open field, txtWeight, even when it was minimised.
        EXPECT_EQ(focusName(), "txtWeight") << c.name;
    }
}

TEST_F(MainParcelListTest, EnterOnAnEmptyListLeavesTheCalculatorBehind) {
    start();
    ASSERT_TRUE(activate(*main));
    command("ViewParcelList")->trigger();
    command("WindowParcelList")->trigger();
    grid()->setFocus();
    // With no lines, Return chooses nothing: the parcel number stays 0 and the Parcel List stays
    // active.
    QTest::keyClick(grid(), Qt::Key_Return);
    EXPECT_EQ(main->txtParcel->text(), "0");
    EXPECT_EQ(main->mdiArea()->activeSubWindow(), frmParcelList->subWindow());
}

TEST_F(MainParcelListTest, SaveAsShowsTheNewNameAtOnce) {
    start();
    threeLines();
    command("ViewParcelList")->trigger();
    const QString path = file("saved.lvx");
    prompts->answerFile(path);
    command("FileSaveAs")->trigger();
    // The subwindow's title takes the new path as soon as Save As finishes, without waiting for
    // the timer.
    EXPECT_EQ(frmParcelList->windowTitle(), "Parcel List - " + path);
}

} // namespace
