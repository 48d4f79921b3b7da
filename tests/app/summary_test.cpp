/*
 * Checks the parcel summary child window, built over the fixture's parcel and price list inside
 * its MDI area. The tests cover the rows each summary kind lays out, the figures filled from the
 * parcel, and how the window stores and restores its kind and place. Figures follow the parcel
 * through SummeryTimer, whose firing refreshes the grid and clears parcel.SummaryChanged. Kind
 * buttons refresh the figures too, but rebuild the rows only for another kind. Closing through the
 * close box stores kind, window state and place, and the next open reads them back.
 */
#include "app/child_window_support.h"
#include "app/summary.h"
#include "model/parcel.h"
#include "model/summary_table.h"

#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

class SummaryWindow : public ChildWindowTest {
protected:
    // Creating the window is enough for it to become frmSummary; its sub-window is then shown.
    TfrmSummary& open() {
        summary = new TfrmSummary(parcel, price, links(), &area);
        summary->subWindow()->show();
        return *summary;
    }
    void close() { closeByCloseBox(summary->subWindow()); }
    QTableWidget* grid() { return child<QTableWidget>(*summary, "grdSummary"); }
    QString caption() { return summary->subWindow()->windowTitle(); }
    // Rows (from 0) that show any figure.
    std::vector<int> rowsWithFigures() {
        std::vector<int> rows;
        // Column 0 holds the row label; only columns 1 to 5 hold figures.
        for (int r = 0; r < grid()->rowCount(); ++r)
            for (int c = 1; c <= 5; ++c)
                if (!cell(grid(), r, c).isEmpty()) {
                    rows.push_back(r);
                    break;
                }
        return rows;
    }
    QStringList figures(int row) {
        QStringList texts;
        for (int c = 1; c <= 5; ++c)
            texts << cell(grid(), row, c);
        return texts;
    }
    // A large stone of 2.50 ct (band 25) priced 400 per ct.
    void addLine() {
        TParcelStone stone;
        // One stone, so its weight and average weight are both 2.5.
        stone.Weight = stone.AvgWeight = 2.5f;
        stone.Stones = 1;
        stone.PricePerCt = 400;
        stone.Detail = true;
        parcel.AddLine(stone);
    }

    TfrmSummary* summary = nullptr;
};

} // namespace

TEST_F(SummaryWindow, OpensOnAnEmptyParcelWithTheStoredKindsLabels) {
    store("Summary", "Summary", stPurity);
    open();
    EXPECT_EQ(frmSummary, summary);
    EXPECT_EQ(caption(), "Parcel Summary by Purity");
    ASSERT_EQ(grid()->rowCount(), 18);
    EXPECT_EQ(cell(grid(), 0, 0), "Clean");
    EXPECT_EQ(cell(grid(), 17, 0), "Rej");
    EXPECT_TRUE(rowsWithFigures().empty());
    EXPECT_TRUE(window.isVisible());
    // At (600, 400) where the screen is wide enough; the test screen may not be. The
    // default width grows to show every column whole.
    EXPECT_EQ(summary->subWindow()->height(), 311);
    EXPECT_GE(summary->subWindow()->width(), 430);
    // A scroll maximum of 0 means every column fits without horizontal scrolling.
    EXPECT_EQ(grid()->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(summary->subWindow()->y(), 400);
    EXPECT_TRUE(summary->SummeryTimer->isActive());
    EXPECT_EQ(summary->SummeryTimer->interval(), 1000);
    close();
}

TEST_F(SummaryWindow, FiguresFollowTheParcelWithinATick) {
    const QString empty = QDir(folder.path()).filePath("empty.lvx");
    {
        // A blank parcel saved first gives a file whose loading empties the parcel.
        TParcel blank;
        blank.New();
        ASSERT_TRUE(blank.SaveToFile(empty.toStdString()));
    }
    const struct {
        const char* how;
        std::function<void()> emptyIt;
    } cases[] = {
        {"new parcel", [&] { parcel.New(); }},
        {"empty parcel loaded", [&] { parcel.LoadFromFile(empty.toStdString()); }},
        {"last line deleted", [&] { parcel.DeleteLine(0); }},
    };
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // Each round refills the parcel, so every case's emptying step starts from one line.
        parcel.SetParcelWeight(100);
        addLine();
        fire(*summary->SummeryTimer);
        EXPECT_FALSE(parcel.SummaryChanged);
        // 8 + 25 - 7 is row 26, the row whose figures and label are checked below.
        EXPECT_EQ(rowsWithFigures(), std::vector<int>{8 + 25 - 7});
        EXPECT_EQ(figures(26), (QStringList{"2.50", "100.00", "1", "400", "1,000"}));

        c.emptyIt();
        fire(*summary->SummeryTimer);
        EXPECT_TRUE(rowsWithFigures().empty());
        // Emptying clears only the figures; the label column stays.
        EXPECT_EQ(cell(grid(), 26, 0), "2.50");
    }
    close();
}

TEST_F(SummaryWindow, KindButtonsRebuildOnlyForAnotherKind) {
    open();
    // With the timer stopped, only the buttons can refresh the grid.
    summary->SummeryTimer->stop();
    const QTableWidgetItem* label = grid()->item(26, 0);
    addLine();
    ASSERT_TRUE(rowsWithFigures().empty());

    click(*summary, "btnSize");
    // The same label item means clicking the kind already shown rebuilt no rows, though the
    // figures were refreshed.
    EXPECT_EQ(grid()->item(26, 0), label);
    EXPECT_EQ(rowsWithFigures(), std::vector<int>{26});
    EXPECT_TRUE(parcel.SummaryChanged); // only the timer clears it

    click(*summary, "btnShape");
    EXPECT_EQ(caption(), "Parcel Summary by Shape");
    EXPECT_EQ(grid()->rowCount(), 9);
    EXPECT_EQ(rowsWithFigures(), std::vector<int>{4}); // "Sawable 1"
    // Column 0 is at least as wide as the label "Makeable 1" needs.
    EXPECT_GE(grid()->columnWidth(0), QFontMetrics(grid()->font()).horizontalAdvance("Makeable 1"));
    click(*summary, "btnColour");
    EXPECT_EQ(summary->SummaryType(), stColour);
    EXPECT_EQ(rowsWithFigures(), std::vector<int>{5}); // "D"
    close();
}

// A number that names no kind is kept as stored until a button is clicked; -1 is the
// number before any kind is applied, so the laid-out rows stay.
TEST_F(SummaryWindow, StoredKindsWithoutRowsAreKeptAsStored) {
    const struct {
        int kind;
        int rows;
    } cases[] = {{-1, 4}, {7, 0}, {99, 0}};
    // The parcel has a line, yet no row shows figures for these kinds.
    addLine();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        store("Summary", "Summary", c.kind);
        open();
        EXPECT_EQ(static_cast<int>(summary->SummaryType()), c.kind);
        EXPECT_EQ(grid()->rowCount(), c.rows);
        EXPECT_EQ(caption(), "Parcel Summary by Size");
        EXPECT_TRUE(rowsWithFigures().empty());
        close();
        // Closing stores the kind number back unchanged, even one that names no kind.
        EXPECT_EQ(stored("Summary", "Summary"), QString::number(c.kind));
    }
    open();
    click(*summary, "btnPurity");
    EXPECT_EQ(grid()->rowCount(), 18);
    EXPECT_EQ(caption(), "Parcel Summary by Purity");
    close();
    // Clicking Purity replaces the unknown kind, and 2 is then stored.
    EXPECT_EQ(stored("Summary", "Summary"), "2");
}

TEST_F(SummaryWindow, ReopensMaximisedWithItsKindAndPlace) {
    store("Summary", "Top", 20);
    store("Summary", "Left", 30);
    open();
    click(*summary, "btnColour");
    summary->subWindow()->showMaximized();
    close();
    // Closing clears frmSummary, unchecks the view command and hides the fixture's window.
    EXPECT_EQ(frmSummary, nullptr);
    EXPECT_FALSE(view.isChecked());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(stored("Summary", "Window State"), "1");
    EXPECT_EQ(stored("Summary", "Top"), "20");

    open();
    EXPECT_TRUE(summary->subWindow()->isMaximized());
    EXPECT_EQ(summary->SummaryType(), stColour);
    EXPECT_EQ(caption(), "Parcel Summary by Colour");
    const int defaultWidth = summary->subWindow()->sizeHint().width();
    summary->subWindow()->showNormal();
    // Restored, the window stands at the stored Left 30 and Top 20 with height 311 and the default
    // width, at least 430.
    EXPECT_EQ(summary->subWindow()->geometry(), QRect(30, 20, std::max(430, defaultWidth), 311));
    close();
    EXPECT_EQ(stored("Summary", "Window State"), "0");
}

TEST_F(SummaryWindow, SizeLabelsFollowAnotherPriceList) {
    std::array<float, 35> bounds = PriceFixture::TenthBounds();
    // Doubling every bound moves each size label, for example 0.10 to 0.20 in row 1.
    for (float& b : bounds)
        b *= 2;
    open();
    ASSERT_EQ(cell(grid(), 1, 0), "0.10");
    ASSERT_TRUE(price.LoadFromFile(writePriceList("other.plf", bounds)));
    summary->RefreshSizeLabels();
    EXPECT_EQ(cell(grid(), 1, 0), "0.20");
    EXPECT_EQ(cell(grid(), 35, 0), "6.80");
    EXPECT_EQ(cell(grid(), 7, 0), "");
    close();
}

// Top far above, Left far right and a huge width must still open in view: left and top at least 0,
// width under 100000.
TEST_F(SummaryWindow, HostileStoredPlaceStillOpensInView) {
    store("Summary", "Top", -2000000000);
    store("Summary", "Left", 2000000000);
    store("Summary", "Width", 2000000000);
    open();
    const QRect shown = summary->subWindow()->geometry();
    EXPECT_GE(shown.left(), 0);
    EXPECT_GE(shown.top(), 0);
    EXPECT_LT(shown.width(), 100000);
    close();
}
