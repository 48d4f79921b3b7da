/*
 * Tests drive a TfrmParcelList sub-window over the fixture's parcel and a MainWindowState,
 * checking its captions, figure labels, grid model, screen sort, double-click hand-over, timer
 * redraw, stored placement and scroll position. The fixture points the state's txtParcel at a
 * local line edit and records each text it receives, so a test can read which stored line number
 * the window handed on. open() builds the form in the MDI area, and the QPointer turns null once
 * closing destroys it. The grid does not follow the parcel by itself, so tests change the parcel
 * and then call UpdateForm or fire the timer.
 */
#include "app/child_window_support.h"
#include "app/main_state.h"
#include "app/parcellist.h"
#include "model/parcel_support.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>

namespace {

class ParcelListTest : public ChildWindowTest {
protected:
    void SetUp() override {
        ChildWindowTest::SetUp();
        // The form hands a chosen line's stored number on through txtParcel, so pointing it at
        // relay lets tests read that number without a main window.
        state.txtParcel = &relay;
        QObject::connect(&relay, &QLineEdit::textChanged,
                         [this](const QString& text) { relayed << text; });
    }
    void TearDown() override {
        // Skipped when closing has already destroyed the form, since the QPointer then reads null.
        if (list)
            delete list->subWindow();
        ChildWindowTest::TearDown();
    }

    TfrmParcelList& open() {
        // Each call builds a fresh form, so a test that reopens after closeWindow sees what the
        // form read back from the settings stored at close.
        list = new TfrmParcelList(parcel, state, links(), &area);
        list->subWindow()->show();
        return *list;
    }
    void closeWindow() { closeByCloseBox(list->subWindow()); }
    QTableView* grid() const { return list->findChild<QTableView*>("grdParcel"); }
    QString figure(const char* name) const { return list->findChild<QLabel*>(name)->text(); }
    QString cell(int row, int column) const {
        return grid()->model()->index(row, column).data().toString();
    }
    // Collects one column's texts from top to bottom in display order, which differs from stored
    // order once the screen sort is on.
    QStringList column(int c) const {
        QStringList texts;
        for (int row = 0; row < grid()->model()->rowCount(); ++row)
            texts << cell(row, c);
        return texts;
    }

    MainWindowState state;
    // Only changes are recorded, so this starting text never shows up in relayed.
    QLineEdit relay{"0"};
    // Every change of the relay's text, as the main window hands it on.
    QStringList relayed;
    QPointer<TfrmParcelList> list;
};

TEST_F(ParcelListTest, EmptyParcelShowsTitlesOnly) {
    parcel.FileName = "/data/empty.lvx";
    open();
    // A file name is set, yet with no lines nothing follows the dash.
    EXPECT_EQ(list->windowTitle(), "Parcel List - ");
    EXPECT_EQ(list->subWindow()->windowTitle(), "Parcel List - ");
    // Each figure label is blank rather than showing zero.
    for (const char* name : {"lblUnallocWt", "lblWeight", "lblStones", "lblAvgWt", "lblPricePerCt",
                             "lblLocalPricePerCt", "lblPrice", "lblLocalPrice"})
        EXPECT_EQ(figure(name), "") << name;
    EXPECT_EQ(grid()->model()->rowCount(), 0);
    // The 11 columns and the header are there even with no rows.
    EXPECT_EQ(grid()->model()->columnCount(), 11);
    EXPECT_EQ(grid()->model()->headerData(10, Qt::Horizontal).toString(), "Local Price");
    EXPECT_TRUE(grid()->horizontalHeader()->isVisible());
}

TEST_F(ParcelListTest, FiguresCaptionAndRows) {
    parcel.SetParcelWeight(3.5);
    parcel.AddLine(LargeStone(2.5f, 1000, 1, 3, 1));
    parcel.AddLine(SmallStone(0.5f, 300, 2));
    open();
    EXPECT_EQ(list->windowTitle(), "Parcel List - Untitled");
    // 3.00 is the captured 2.5 + 0.5 ct, and 0.50 is the declared 3.5 less that.
    EXPECT_EQ(figure("lblWeight"), "3.00");
    EXPECT_EQ(figure("lblUnallocWt"), "0.50");
    // 2.5 × 1000 + 0.5 × 300 gives 2,500 + 150 = $2,650, matching column 9 below.
    EXPECT_EQ(figure("lblPrice"), "$2,650");
    EXPECT_EQ(figure("lblLocalPrice"), "$2,650");
    ASSERT_EQ(grid()->model()->rowCount(), 2);
    EXPECT_EQ(column(4), (QStringList{"E", "D-F"}));
    EXPECT_EQ(column(9), (QStringList{"2,500", "150"}));

    // Red exactly while the declared weight is below the captured one.
    const QColor normal = QApplication::palette().color(QPalette::WindowText);
    auto unallocColour = [&] {
        return list->findChild<QLabel*>("lblUnallocWt")->palette().color(QPalette::WindowText);
    };
    EXPECT_EQ(unallocColour(), normal);
    // Declared 2.5 against 3.0 captured gives -0.50 in red; at 3.0 it is 0.00 in the normal
    // colour, so equal weights do not count as short.
    for (const auto& [declared, text, colour] :
         {std::tuple{2.5, "-0.50", QColor(Qt::red)}, std::tuple{3.0, "0.00", normal}}) {
        parcel.SetParcelWeight(declared);
        list->UpdateForm();
        EXPECT_EQ(figure("lblUnallocWt"), text);
        EXPECT_EQ(unallocColour(), colour) << declared;
    }
}

TEST_F(ParcelListTest, CellsAlignAndTheNumberColumnHasTheButtonColour) {
    parcel.AddLine(LargeStone(2.5f, 1000));
    open();
    const QAbstractItemModel* model = grid()->model();
    auto alignment = [&](int c) {
        return model->index(0, c).data(Qt::TextAlignmentRole).value<Qt::Alignment>() &
               Qt::AlignHorizontal_Mask;
    };
    EXPECT_EQ(alignment(0), Qt::AlignRight);
    EXPECT_EQ(alignment(4), Qt::AlignHCenter);
    EXPECT_EQ(alignment(6), Qt::AlignLeft);
    EXPECT_EQ(alignment(10), Qt::AlignRight);
    // Only the "#" column gets a background, and no cell is editable.
    EXPECT_EQ(model->index(0, 0).data(Qt::BackgroundRole).value<QBrush>().color(),
              QApplication::palette().button().color());
    EXPECT_FALSE(model->index(0, 1).data(Qt::BackgroundRole).isValid());
    EXPECT_FALSE(model->flags(model->index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_EQ(grid()->verticalHeader()->defaultSectionSize(), 18);
}

TEST_F(ParcelListTest, ModelPassesTheItemModelTester) {
    QStringList problems;
    // A captureless lambda is needed to convert to QtMessageHandler, so it reaches the list
    // through this static pointer.
    static QStringList* sink = nullptr;
    sink = &problems;
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext&, const QString& message) {
            // In Warning mode the tester reports each problem as a warning, so everything above
            // info is collected.
            if (type != QtDebugMsg && type != QtInfoMsg)
                *sink << message;
        });
    open();
    QAbstractItemModelTester tester(grid()->model(),
                                    QAbstractItemModelTester::FailureReportingMode::Warning);
    // Adding lines, turning on the screen sort, deleting a line and New each put a different
    // change through UpdateForm while the tester watches the model.
    for (int i = 0; i < 5; ++i)
        parcel.AddLine(SmallStone(0.1f * static_cast<float>(i + 1), 100));
    list->UpdateForm();
    state.SortScreen = true;
    parcel.SetSortOrder(sfWeight, soDescending, sfNone, soAscending);
    list->UpdateForm();
    parcel.DeleteLine(0);
    list->UpdateForm();
    parcel.New();
    list->UpdateForm();
    // Restored before the check so a failure still leaves logging normal for later tests.
    qInstallMessageHandler(previous);
    EXPECT_EQ(problems, QStringList());
}

// The "#" column always shows the line's place in the stored order.
TEST_F(ParcelListTest, RowsFollowTheScreenSort) {
    for (float weight : {1.0f, 3.0f, 2.0f})
        parcel.AddLine(LargeStone(weight, 1000));
    parcel.SetSortOrder(sfWeight, soDescending, sfNone, soAscending);
    open();
    // The sort order is set but the screen sort is off, so rows stay in stored order.
    EXPECT_EQ(column(0), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(column(1), (QStringList{"1.00", "3.00", "2.00"}));

    state.SortScreen = true;
    list->UpdateForm();
    // Descending weights 3, 2, 1 were stored second, third and first, hence "#" reads 2, 3, 1.
    EXPECT_EQ(column(0), (QStringList{"2", "3", "1"}));
    EXPECT_EQ(column(1), (QStringList{"3.00", "2.00", "1.00"}));
}

TEST_F(ParcelListTest, DoubleClickHandsTheTopRowOfTheSelectionOver) {
    open();
    list->grdParcelDblClick();
    // With no line rows a double-click hands nothing on.
    EXPECT_EQ(relayed, QStringList()); // no line rows

    for (float weight : {1.0f, 3.0f, 2.0f, 4.0f})
        parcel.AddLine(LargeStone(weight, 1000));
    parcel.SetSortOrder(sfWeight, soDescending, sfNone, soAscending);
    state.SortScreen = true;
    list->UpdateForm();
    QItemSelectionModel* selection = grid()->selectionModel();
    const QAbstractItemModel* model = grid()->model();
    // Rows 1 to 3 and columns 2 to 5 are selected; only the top row counts.
    selection->select(QItemSelection(model->index(1, 2), model->index(3, 5)),
                      QItemSelectionModel::ClearAndSelect);
    list->grdParcelDblClick();
    EXPECT_EQ(relayed, QStringList{"2"}); // row 1 shows the 3.00 ct line, stored second
    // The selection becomes the whole of row 1, its 11 cells.
    EXPECT_EQ(selection->selectedIndexes().size(), 11);
    EXPECT_TRUE(selection->isRowSelected(1));

    // A real double-click on a row.
    const QRect row3 = grid()->visualRect(model->index(3, 4));
    // The click first makes row 3 current; it shows the 1.00 ct line, stored first, so "1"
    // follows.
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, row3.center());
    QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, row3.center());
    EXPECT_EQ(relayed, (QStringList{"2", "1"}));
}

TEST_F(ParcelListTest, TimerRedrawsOnceTheListChanged) {
    open();
    EXPECT_TRUE(parcel.ListChanged); // creating redraws without clearing the flag
    // Interval in milliseconds.
    EXPECT_EQ(list->ParcelListTimer->interval(), 1000);
    fire(*list->ParcelListTimer);
    EXPECT_FALSE(parcel.ListChanged);

    parcel.AddLine(LargeStone(2.0f, 1000));
    // Until the timer fires, an added line does not reach the grid.
    EXPECT_EQ(grid()->model()->rowCount(), 0);
    fire(*list->ParcelListTimer);
    EXPECT_EQ(grid()->model()->rowCount(), 1);
    EXPECT_FALSE(parcel.ListChanged);
    EXPECT_EQ(list->windowTitle(), "Parcel List - Untitled");

    parcel.DeleteLine(0);
    fire(*list->ParcelListTimer);
    EXPECT_EQ(grid()->model()->rowCount(), 0);
    // The caption's name part goes again once no lines are left.
    EXPECT_EQ(list->windowTitle(), "Parcel List - ");
}

TEST_F(ParcelListTest, ClosingAndOpeningAgainKeepsPlacementAndWidths) {
    open();
    // Without a stored size: the form's place and height, and at least its width, grown
    // where the header needs it to stand on one row.
    const QRect first = list->subWindow()->geometry();
    // The top-left, height and minimum width are the form's own values without stored ones.
    EXPECT_EQ(first.topLeft(), QPoint(100, 100));
    EXPECT_EQ(first.height(), 284);
    EXPECT_GE(first.width(), 627);
    EXPECT_EQ(child<QLabel>(*list, "lblLocalPrice")->y(), child<QLabel>(*list, "lblPrice")->y());
    // Without stored widths, at least the form's widths.
    const int defaults[] = {30, 45, 40, 45, 40, 43, 60, 52, 55, 80, 80};
    for (int c = 0; c < 11; ++c)
        EXPECT_GE(grid()->horizontalHeader()->sectionSize(c), defaults[c]) << c;

    // The geometry and column widths set here are what closing must store and reopening restore.
    list->subWindow()->setGeometry(20, 30, 500, 250);
    for (int c = 0; c < 11; ++c)
        grid()->horizontalHeader()->resizeSection(c, 20 + c);
    closeWindow();
    EXPECT_TRUE(list.isNull());
    SettingsFile file(iniPath());
    // Column 10 was resized to 20 + 10 = 30.
    EXPECT_EQ(file.readString("Parcel List", "GridColWidth10", ""), "30");
    EXPECT_EQ(file.readString("Parcel List", "Window State", ""), "0");

    open();
    EXPECT_EQ(list->subWindow()->geometry(), QRect(20, 30, 500, 250));
    for (int c = 0; c < 11; ++c)
        EXPECT_EQ(grid()->horizontalHeader()->sectionSize(c), 20 + c) << c;

    // Closed maximised: it comes back maximised, and restores to where it was.
    list->subWindow()->showMaximized();
    closeWindow();
    open();
    EXPECT_TRUE(list->subWindow()->isMaximized());
    list->subWindow()->showNormal();
    EXPECT_EQ(list->subWindow()->geometry(), QRect(20, 30, 500, 250));
}

TEST_F(ParcelListTest, AParcelReadOrStartedShowsItsFirstLineAndTheCurrentRowStaysInView) {
    const std::string large = QDir(folder.path()).filePath("large.lvx").toStdString();
    const std::string small = QDir(folder.path()).filePath("small.lvx").toStdString();
    // 2000 lines make the large file scroll far; the small one has 40 lines and a declared weight
    // of 100.
    for (int i = 0; i < 2000; ++i)
        parcel.AddLine(LargeStone(1.0f + static_cast<float>(i % 7), 1000));
    ASSERT_TRUE(parcel.SaveToFile(large));
    parcel.New();
    parcel.SetParcelWeight(100);
    for (int i = 0; i < 40; ++i)
        parcel.AddLine(LargeStone(1.0f + static_cast<float>(i), 1000));
    ASSERT_TRUE(parcel.SaveToFile(small));

    open();
    list->subWindow()->resize(400, 300);
    QTableView* table = grid();
    auto atTheEnd = [table] {
        table->scrollToBottom();
        table->horizontalScrollBar()->setValue(table->horizontalScrollBar()->maximum());
    };
    auto showsLineOneAndColumnZero = [table] {
        return table->rowAt(0) == 0 && table->columnAt(0) == 0 &&
               table->verticalScrollBar()->value() == 0 &&
               table->horizontalScrollBar()->value() == 0;
    };
    auto inView = [table](int row) {
        return table->viewport()->rect().intersects(
            table->visualRect(table->model()->index(row, 0)));
    };
    // Each pass loads the large file, scrolls to the far corner, then loads the named file, so the
    // view must return to line one and column zero even when the same file is read again.
    for (const std::string& name : {large, small}) {
        ASSERT_TRUE(parcel.LoadFromFile(large));
        list->UpdateForm();
        // Polls until the horizontal scroll bar has range, so scrolling to the end really moves
        // the view.
        QTRY_VERIFY_WITH_TIMEOUT(table->horizontalScrollBar()->maximum() > 0, kStateWaitMs);
        atTheEnd();
        ASSERT_GT(table->rowAt(0), 0);
        ASSERT_TRUE(parcel.LoadFromFile(name));
        list->UpdateForm();
        EXPECT_TRUE(showsLineOneAndColumnZero()) << name << ": row " << table->rowAt(0);
    }
    // A new parcel, and its first lines.
    atTheEnd();
    // The list is scrolled away before New, and lines added by a later UpdateForm still show from
    // line one.
    parcel.New();
    parcel.SetParcelWeight(100);
    list->UpdateForm();
    for (int i = 0; i < 30; ++i)
        parcel.AddLine(LargeStone(1, 1000));
    list->UpdateForm();
    EXPECT_TRUE(showsLineOneAndColumnZero());

    // The row the user is at stays current and in view after a line above it goes, and
    // the last row takes its place when it was the last.
    ASSERT_TRUE(parcel.LoadFromFile(small));
    list->UpdateForm();
    for (const auto& [row, lineToDelete, expected] :
         {std::tuple{25, 1, 25}, std::tuple{1, 1, 1}, std::tuple{37, 37, 36}}) {
        table->setCurrentIndex(table->model()->index(row, 3));
        // Scrolled away first, so keeping the row in view has to come from UpdateForm.
        table->scrollToTop();
        parcel.DeleteLine(lineToDelete);
        list->UpdateForm();
        EXPECT_EQ(table->currentIndex().row(), expected) << row;
        EXPECT_EQ(table->currentIndex().column(), 3) << row;
        EXPECT_TRUE(inView(expected)) << row;
    }
    // Without a current row, a line added stays where the user scrolled.
    table->selectionModel()->clearCurrentIndex();
    table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum() / 2);
    const int scrolled = table->verticalScrollBar()->value();
    ASSERT_GT(scrolled, 0);
    parcel.AddLine(LargeStone(1, 1000));
    list->UpdateForm();
    EXPECT_EQ(table->verticalScrollBar()->value(), scrolled);

    // A save right after an edit, before the list redrew, leaves the user where they were.
    table->setCurrentIndex(table->model()->index(30, 3));
    // Delete and save both happen before UpdateForm runs, and row 30 must still stay current.
    parcel.DeleteLine(0);
    ASSERT_TRUE(parcel.SaveToFile(small));
    list->UpdateForm();
    EXPECT_EQ(table->currentIndex().row(), 30);
    EXPECT_TRUE(inView(30));
}

} // namespace
