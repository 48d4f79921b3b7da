/*
 * Checks that the parcel list, summary and price list windows show their figures whole at extreme
 * values. Labels must fit their text, table columns must fit their titles and cells, header rows
 * must wrap in narrow windows, and windows must open inside the visible part of the MDI area. The
 * fixture fills the shared `parcel` and `price` data, then opens windows through the open helpers,
 * which keep guarded pointers to the windows so TearDown can remove whichever are still alive.
 * Data changed after a window is open reaches it only through UpdateForm. The free assertion
 * helpers measure widget geometry with the same font metrics and alignment rules QLabel and
 * QHeaderView use.
 */
#include "app/child_window_support.h"
#include "app/locale_format.h"
#include "app/main_state.h"
#include "app/parcellist.h"
#include "app/pricelist.h"
#include "app/summary.h"
#include "app/updown.h"
#include "model/grades.h"
#include "model/parcel_list_texts.h"
#include "model/parcel_support.h"
#include "model/summary_table.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>

#include <random>

namespace {

// What the windows of a parcel show at the largest figures they are laid out for, and
// beyond, at the scale of the run (the suite runs once more at twice the scale).
class WholeFiguresTest : public ChildWindowTest {
protected:
    // The guarded pointers are null for any window a test already deleted, so only live windows
    // are removed. Deleting the widget each content sits in takes the content with it as a Qt
    // child.
    void TearDown() override {
        for (QWidget* content :
             {static_cast<QWidget*>(parcelList.data()), static_cast<QWidget*>(summary.data()),
              static_cast<QWidget*>(priceList.data())})
            if (content)
                delete content->parentWidget();
        ChildWindowTest::TearDown();
    }

    TfrmParcelList& openParcelList() {
        // Each call creates a new window over the fixture's parcel and state, parented to `area`,
        // and repoints the guard at it. Callers that reopen a window close the previous one first.
        parcelList = new TfrmParcelList(parcel, state, links(), &area);
        parcelList->subWindow()->show();
        return *parcelList;
    }
    TfrmSummary& openSummary() {
        summary = new TfrmSummary(parcel, price, links(), &area);
        summary->subWindow()->show();
        return *summary;
    }
    TfrmPriceList& openPriceList() {
        priceList = new TfrmPriceList(price, links(), &area);
        priceList->subWindow()->show();
        return *priceList;
    }

    // One line of `weight` ct in `stones` stones at `perCt` US$ a carat.
    void addLine(float weight, int stones, float perCt, int shape = 0) {
        // LargeStone is given the total weight and price per carat. The stone count and average
        // are set afterwards: 754,668.5 ct in 1,048,273 stones gives an average of about 0.72 ct.
        TParcelStone line = LargeStone(weight, perCt, 0, 0, static_cast<int16_t>(shape));
        line.Stones = stones;
        line.AvgWeight = weight / static_cast<float>(stones);
        parcel.AddLine(line);
    }

    // The examples folder's price list and parcel.
    void loadSample() {
        // The folder is found relative to the test sources, so the run does not depend on the
        // working directory.
        const QString examples = QStringLiteral(QT_TESTCASE_SOURCEDIR "/../examples/");
        ASSERT_TRUE(price.LoadFromFile((examples + "sample-2026-11.plf").toStdString()));
        ASSERT_TRUE(parcel.LoadFromFile((examples + "sample-parcel.lvx").toStdString()));
    }
    // `count` lines of every grade, of 0.05 to 20 ct in 1 to 5 stones at up to US$ 4,999 a
    // carat, a tenth of them overridden.
    void addRandomLines(int count) {
        // A fixed seed gives every run the same lines, so a failure can be reproduced.
        std::mt19937 random(11);
        // Returns 0 to `high` inclusive by taking the generator's value modulo high + 1. For
        // example, upTo(4) gives 0 to 4, so line.Stones below runs from 1 to 5.
        auto upTo = [&random](int high) {
            return static_cast<int>(random() % static_cast<unsigned>(high + 1));
        };
        for (int i = 0; i < count; ++i) {
            // About half the lines are large stones graded by the detailed lists. The rest are
            // small stones graded by the group lists, so every list's names reach the grid.
            const bool large = upTo(1) == 1;
            TParcelStone line =
                large ? LargeStone(1, 1, static_cast<int16_t>(upTo(ColourList.Count() - 1)),
                                   static_cast<int16_t>(upTo(PurityList.Count() - 1)),
                                   static_cast<int16_t>(upTo(ShapeList.Count() - 1)))
                      : SmallStone(1, 1);
            if (!large) {
                line.Colour = static_cast<int16_t>(upTo(ColourGroupList.Count() - 1));
                line.Purity = static_cast<int16_t>(upTo(PurityGroupList.Count() - 1));
                line.Shape = static_cast<int16_t>(upTo(ShapeGroupList.Count() - 1));
            }
            line.Stones = 1 + upTo(4);
            // Hundredths from 5 to 2000 give averages from 0.05 to 20.00 ct, and the weight
            // follows from them so the two stay consistent.
            line.AvgWeight = static_cast<float>(5 + upTo(1995)) / 100;
            line.Weight = line.AvgWeight * static_cast<float>(line.Stones);
            line.PricePerCt = static_cast<float>(upTo(4999));
            if (i % 10 == 0) {
                line.Override = static_cast<float>(1 + upTo(9998));
                line.OverrideType = 1;
            }
            parcel.AddLine(line);
        }
    }

    MainWindowState state;
    QPointer<TfrmParcelList> parcelList;
    QPointer<TfrmSummary> summary;
    QPointer<TfrmPriceList> priceList;
};

// Whether a label shows its whole text: the text's advance within the room QLabel
// leaves it inside its frame, and a line's height.
::testing::AssertionResult showsWhole(const QLabel& label) {
    // This repeats QLabel's own layout so the test measures what is drawn. A framed label with a
    // negative indent indents by half an 'x': if 'x' advances 7 pixels, the indent is 3.
    const QFontMetrics metrics = label.fontMetrics();
    QRect room = label.contentsRect();
    int indent = label.indent();
    if (indent < 0 && label.frameWidth() > 0)
        indent = metrics.horizontalAdvance(QLatin1Char('x')) / 2;
    // The indent takes room only when the text is aligned to a side. A centred label keeps its
    // full width.
    if (indent > 0 && (label.alignment() & (Qt::AlignLeft | Qt::AlignRight)))
        room.setWidth(room.width() - indent);
    const int needed = metrics.horizontalAdvance(label.text());
    // Two pixels of height slack are allowed so a label exactly one line tall is not failed on
    // rounding.
    if (needed <= room.width() && metrics.height() <= room.height() + 2)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << label.objectName().toStdString() << " \"" << label.text().toStdString() << "\" needs "
           << needed << "x" << metrics.height() << " in " << room.width() << "x" << room.height();
}

// The figures of a row, left to right, each beside the one before it.
::testing::AssertionResult sideBySide(const std::vector<QLabel*>& figures) {
    // QRect::right() is inclusive, so a label starting on the previous one's last pixel counts as
    // overlapping.
    for (size_t i = 1; i < figures.size(); ++i)
        if (figures[i]->geometry().left() <= figures[i - 1]->geometry().right())
            return ::testing::AssertionFailure()
                   << figures[i]->objectName().toStdString() << " overlaps "
                   << figures[i - 1]->objectName().toStdString();
    return ::testing::AssertionSuccess();
}

TEST_F(WholeFiguresTest, ParcelListHeaderShowsEveryFigureWhole) {
    const struct {
        const char* name;
        float weight;
        int stones;
        float perCt;
        double declared;
        const char* symbol;
        float rate;
        const char* unalloc;
        const char* weightText;
        const char* stonesText;
    } cases[] = {
        {"a large parcel", 754668.5f, 1048273, 10000, 1'000'000, "$", 1, "245,331.50", "754,668.50",
         "1048273"},
        {"the largest totals", 10'000'000, 100'000'000, 10000, 0, "$", 1, "-10,000,000.00",
         "10,000,000.00", "100000000"},
        {"a local currency beyond them", 10'000'000, 100'000'000, 10000, 20'000'000, "ZAR", 18.5f,
         "10,000,000.00", "10,000,000.00", "100000000"},
    };
    openParcelList();
    const char* const names[] = {"lblUnallocWt",       "lblWeight", "lblStones",    "lblAvgWt",
                                 "lblLocalPricePerCt", "lblPrice",  "lblLocalPrice"};
    for (const auto& c : cases) {
        // Each case starts from an empty parcel, so only its single line is counted. The declared
        // weight is set last, which makes the unallocated figure follow from it.
        parcel.New();
        parcel.SetParcelWeight(1);
        parcel.SetSymbol(c.symbol);
        parcel.SetRate(c.rate);
        addLine(c.weight, c.stones, c.perCt);
        parcel.SetParcelWeight(c.declared);
        parcelList->UpdateForm();
        // The prices are compared with the model's own header texts rather than fixed strings.
        // Only the last case's price is pinned, at the end of the test.
        const ParcelListHeader texts = ParcelListHeaderTexts(parcel);
        auto figure = [&](const char* name) { return child<QLabel>(*parcelList, name); };
        EXPECT_EQ(figure("lblUnallocWt")->text(), QString(c.unalloc)) << c.name;
        EXPECT_EQ(figure("lblWeight")->text(), QString(c.weightText)) << c.name;
        EXPECT_EQ(figure("lblStones")->text(), QString(c.stonesText)) << c.name;
        EXPECT_EQ(figure("lblPrice")->text(), QString::fromStdString(texts.Price)) << c.name;
        EXPECT_EQ(figure("lblLocalPrice")->text(), QString::fromStdString(texts.LocalPrice))
            << c.name;
        // The figures are collected in left-to-right order for sideBySide. The captions are
        // checked for fit but not for order.
        std::vector<QLabel*> row;
        for (const char* name : names) {
            row.push_back(figure(name));
            EXPECT_TRUE(showsWhole(*figure(name))) << c.name;
        }
        for (const char* caption :
             {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7"})
            EXPECT_TRUE(showsWhole(*figure(caption))) << c.name;
        EXPECT_TRUE(sideBySide(row)) << c.name;
        // The window widens for its header while the area has room.
        EXPECT_LE(figure("lblLocalPrice")->geometry().right(), parcelList->width()) << c.name;
    }
    // After the last case, 10,000,000 ct at US$ 10,000 a carat comes to 1e11, which the header
    // shows in full to the dollar.
    EXPECT_EQ(child<QLabel>(*parcelList, "lblPrice")->text(), "$100,000,000,000");
}

TEST_F(WholeFiguresTest, NegativeUnallocatedWeightIsDrawnRed) {
    // The declared weights below give this 20.23 ct line a positive, negative, zero, negative,
    // then positive remainder.
    addLine(20.23f, 1, 1000);
    openParcelList();
    QLabel* unalloc = child<QLabel>(*parcelList, "lblUnallocWt");
    // Non-negative figures are expected back in the application's normal text colour, not just in
    // some colour other than red.
    const QColor normal = QApplication::palette().color(QPalette::WindowText);
    // The label is rendered into an image and scanned for a strongly red pixel. This checks what
    // is drawn as well as the palette.
    auto drawsRed = [unalloc] {
        const QImage image = unalloc->grab().toImage();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (const QColor pixel = image.pixelColor(x, y);
                    pixel.red() > 160 && pixel.green() < 100 && pixel.blue() < 100)
                    return true;
        return false;
    };
    // The sign changes between redraws, both ways.
    for (const auto& [declared, text, red] :
         {std::tuple{25.0, "4.77", false}, std::tuple{20.0, "-0.23", true},
          std::tuple{20.23, "0.00", false}, std::tuple{1.0, "-19.23", true},
          std::tuple{100.0, "79.77", false}}) {
        parcel.SetParcelWeight(declared);
        parcelList->UpdateForm();
        EXPECT_EQ(unalloc->text(), QString(text));
        EXPECT_EQ(unalloc->palette().color(unalloc->foregroundRole()),
                  red ? QColor(Qt::red) : normal)
            << declared;
        EXPECT_EQ(drawsRed(), red) << declared;
    }
}

// A grid column shows its title and every cell it holds whole, as Qt measures them.
::testing::AssertionResult columnsShowWhole(QTableView& grid) {
    // Hidden columns are skipped. A column fails if its current width is below both Qt's title
    // hint and its cell hint.
    const QHeaderView* titles = grid.horizontalHeader();
    // QTableView's override of sizeHintForColumn is protected, so it is reached through the public
    // base class. That hint measures only the rows currently in view.
    QAbstractItemView& cells = grid;
    for (int c = 0; c < grid.model()->columnCount(); ++c) {
        if (grid.isColumnHidden(c))
            continue;
        const int width = titles->sectionSize(c);
        const int needed = std::max(titles->sectionSizeHint(c), cells.sizeHintForColumn(c));
        if (needed > width)
            return ::testing::AssertionFailure()
                   << "column " << c << " is " << width << " wide, needs " << needed;
    }
    return ::testing::AssertionSuccess();
}

TEST_F(WholeFiguresTest, ParcelListColumnsShowTitlesNamesAndFiguresWhole) {
    // Row 0 carries the largest totals. The loop below adds lines that cycle through every grade
    // name.
    addLine(10'000'000, 100'000'000, 10000);
    parcel.SetParcelWeight(20'000'000);
    // Every name of every grade list, detailed and grouped.
    for (int code = 0; code < 12; ++code) {
        // Each code adds a large line on the detailed lists with a US$ 1,000,000 override and a
        // small line on the group lists. The modulo wraps codes past a list's length back to its
        // start.
        TParcelStone line = LargeStone(1, 1000, static_cast<int16_t>(code % ColourList.Count()),
                                       static_cast<int16_t>(code % PurityList.Count()),
                                       static_cast<int16_t>(code % ShapeList.Count()));
        line.Override = 1'000'000;
        line.OverrideType = 1;
        parcel.AddLine(line);
        TParcelStone small = SmallStone(0.05f, 100);
        small.Colour = static_cast<int16_t>(code % ColourGroupList.Count());
        small.Purity = static_cast<int16_t>(code % PurityGroupList.Count());
        small.Shape = static_cast<int16_t>(code % ShapeGroupList.Count());
        parcel.AddLine(small);
    }
    openParcelList();
    auto* grid = child<QTableView>(*parcelList, "grdParcel");
    EXPECT_TRUE(columnsShowWhole(*grid));
    // The row's price is held as a float: the one nearest 1e11, shown to the dollar.
    EXPECT_EQ(grid->model()->index(0, 9).data().toString(), "99,999,997,952");
}

// The part of the MDI area that the screen shows.
QRect visiblePart(const QMdiArea& area) {
    // The screen's available rectangle is mapped into viewport coordinates and cut down to the
    // viewport. The result is empty when none of the area is on screen.
    const QWidget* viewport = area.viewport();
    const QRect screen = viewport->screen()->availableGeometry();
    return viewport->rect() & QRect(viewport->mapFromGlobal(screen.topLeft()), screen.size());
}

// Every title and every cell text of `grid` within its column, by the font's metrics
// against the section's size, and every column within the viewport.
::testing::AssertionResult everyCellFits(QTableView& grid) {
    const QHeaderView* titles = grid.horizontalHeader();
    const QFontMetrics metrics = grid.fontMetrics();
    // A cell's text keeps the style's margin on each side; one pixel is the grid line.
    const int margins =
        2 * (grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1) + 1;
    const QAbstractItemModel* model = grid.model();
    for (int c = 0; c < model->columnCount(); ++c) {
        const int width = titles->sectionSize(c);
        const QString title = model->headerData(c, Qt::Horizontal).toString();
        if (titles->sectionSizeHint(c) > width)
            return ::testing::AssertionFailure() << "title \"" << title.toStdString() << "\" needs "
                                                 << titles->sectionSizeHint(c) << " in " << width;
        // A text already measured in this column is not measured again, which keeps 100,000 rows
        // with many repeated figures quick. Unlike columnsShowWhole, every row is checked, not
        // just those in view.
        QSet<QString> measured;
        for (int row = 0; row < model->rowCount(); ++row) {
            const QString text = model->index(row, c).data().toString();
            if (measured.contains(text))
                continue;
            measured.insert(text);
            if (const int needed = metrics.horizontalAdvance(text) + margins; needed > width)
                return ::testing::AssertionFailure()
                       << "\"" << text.toStdString() << "\" in row " << row << " needs " << needed
                       << " in column " << c << " of " << width;
        }
    }
    // The header's total length must also fit the viewport, so no column lies beyond the right
    // edge.
    if (titles->length() > grid.viewport()->width())
        return ::testing::AssertionFailure() << "the columns need " << titles->length()
                                             << ", the viewport has " << grid.viewport()->width();
    return ::testing::AssertionSuccess();
}

TEST_F(WholeFiguresTest, ParcelListAtItsDefaultSizeShowsEveryColumnWhole) {
    // The test screen is narrower than the area of a first start: the window starts at
    // the area's left edge, at its default size.
    store("Parcel List", "Left", 0);
    store("Parcel List", "Top", 0);
    // `before` runs ahead of opening the window and `after` runs once it is open. This covers both
    // a window sized for its data at opening and one refitted by UpdateForm.
    const struct {
        const char* name;
        std::function<void()> before;
        std::function<void()> after;
    } cases[] = {
        {"the sample parcel", [this] { loadSample(); }, {}},
        {"100,000 lines", [this] { addRandomLines(100'000); }, {}},
        {"100,000 lines added to an open window",
         {},
         [this] {
             addRandomLines(100'000);
             parcelList->UpdateForm();
         }},
    };
    for (const auto& c : cases) {
        parcel.New();
        parcel.SetParcelWeight(100);
        if (c.before)
            c.before();
        openParcelList();
        if (c.after)
            c.after();
        auto* grid = child<QTableView>(*parcelList, "grdParcel");
        // Enough rows are needed for the vertical scroll bar to appear, since the columns must fit
        // beside it.
        ASSERT_GT(grid->model()->rowCount(), 10) << c.name;
        // The rows need the vertical scroll bar, beside which every column fits.
        QTRY_VERIFY_WITH_TIMEOUT(grid->verticalScrollBar()->isVisible(), kStateWaitMs);
        EXPECT_TRUE(everyCellFits(*grid)) << c.name;
        EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0) << c.name;
        EXPECT_TRUE(visiblePart(area).contains(parcelList->subWindow()->geometry())) << c.name;
        closeByCloseBox(parcelList->subWindow());
        // Fitted widths must not be written when the window closes. Only widths the user set are
        // stored, as a later test shows.
        for (int column = 0; column < 11; ++column)
            EXPECT_EQ(stored("Parcel List", qPrintable(QString("GridColWidth%1").arg(column))),
                      "<missing>")
                << c.name;
        // The stored window width is cleared so the next case opens at the default size again
        // rather than the one just saved.
        SettingsFile(iniPath()).writeString("Parcel List", "Width", "");
    }
}

TEST_F(WholeFiguresTest, ParcelListWiderThanTheVisibleAreaScrollsItsColumns) {
    addRandomLines(1000);
    // An area this narrow cannot hold every column, so the window is expected to end at the
    // visible part's right edge and scroll its columns.
    area.resize(560, 400);
    openParcelList();
    QMdiSubWindow* frame = parcelList->subWindow();
    EXPECT_EQ(frame->geometry().right(), visiblePart(area).right());
    auto* grid = child<QTableView>(*parcelList, "grdParcel");
    QTRY_VERIFY_WITH_TIMEOUT(grid->horizontalScrollBar()->maximum() > 0, kStateWaitMs);
}

// A window at the place it was given for want of a stored one moves left rather than hide
// columns; a window the user moved stays where the user put it.
TEST_F(WholeFiguresTest, ParcelListWithoutAStoredPlaceMovesLeftToShowEveryColumn) {
    addRandomLines(1000);
    store("Parcel List", "Left", 0);
    store("Parcel List", "Top", 0);
    openParcelList();
    // A first opening with room to spare measures the width at which every column shows. Clearing
    // the stored place afterwards makes the next opening behave as though no place were stored.
    const int needed = parcelList->subWindow()->width();
    closeByCloseBox(parcelList->subWindow());
    for (const char* key : {"Left", "Top", "Width", "Height"})
        SettingsFile(iniPath()).writeString("Parcel List", key, "");
    // Room for every column from a little way in, not from the given place; on a screen
    // too narrow for them all, the window moves to the visible part's left edge.
    area.resize(needed + 40, area.height());
    const QRect visible = visiblePart(area);
    // The assertion makes sure the window cannot fit starting 100 pixels in, so only moving left
    // can show all the columns.
    ASSERT_LT(visible.right() - 100, needed);

    openParcelList();
    QMdiSubWindow* frame = parcelList->subWindow();
    auto* grid = child<QTableView>(*parcelList, "grdParcel");
    QTRY_VERIFY_WITH_TIMEOUT(grid->verticalScrollBar()->isVisible(), kStateWaitMs);
    // The window's right edge meets the visible part's right edge unless that would put its left
    // edge past the visible part's left. For example, with a visible part from 0 to 939 and a
    // needed width of 900, x is 40.
    EXPECT_EQ(frame->x(), std::max(visible.left(), visible.right() + 1 - needed));
    if (needed <= visible.width()) {
        EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0);
        EXPECT_TRUE(visible.contains(frame->geometry()));
    }

    // Once the user has moved the window, refitting for a much wider figure must leave it where
    // the user put it.
    frame->move(30, frame->y());
    addLine(9999999.0f, 1, 999999999.0f);
    parcelList->UpdateForm();
    EXPECT_EQ(frame->x(), 30);
}

TEST_F(WholeFiguresTest, LineNumberColumnGrowsWithTheParcelUnlessTheUserSizedIt) {
    // A stored width for column 10 marks that column as user-sized, so it must survive refits and
    // closing.
    store("Parcel List", "GridColWidth10", 123);
    openParcelList();
    auto* grid = child<QTableView>(*parcelList, "grdParcel");
    QHeaderView* titles = grid->horizontalHeader();
    int lines = 0;
    int previousWidth = titles->sectionSize(0);
    for (int count : {9, 10, 1000, 100'000}) {
        // `lines` carries over from one count to the next, so the parcel grows to 9, 10, 1,000 and
        // then 100,000 lines in total.
        for (; lines < count; ++lines)
            addLine(0.5f, 1, 100);
        parcelList->UpdateForm();
        // The hint only measures rows in view, so the view is scrolled to the bottom to bring the
        // longest line numbers into the check.
        grid->scrollToBottom();
        EXPECT_TRUE(columnsShowWhole(*grid)) << count;
        EXPECT_GE(titles->sectionSize(0), previousWidth) << count;
        previousWidth = titles->sectionSize(0);
    }
    EXPECT_EQ(grid->model()->index(99'999, 0).data().toString(), "100000");

    // Widths the user sets are the user's; the fitted ones are not stored.
    titles->resizeSection(0, 20);
    titles->resizeSection(6, 33);
    addLine(0.5f, 1, 100);
    parcelList->UpdateForm();
    EXPECT_EQ(titles->sectionSize(0), 20);
    closeByCloseBox(parcelList->subWindow());
    EXPECT_EQ(stored("Parcel List", "GridColWidth0"), "20");
    EXPECT_EQ(stored("Parcel List", "GridColWidth6"), "33");
    EXPECT_EQ(stored("Parcel List", "GridColWidth1"), "<missing>");
    EXPECT_EQ(stored("Parcel List", "GridColWidth10"), "123");

    openParcelList();
    grid = child<QTableView>(*parcelList, "grdParcel");
    EXPECT_EQ(grid->horizontalHeader()->sectionSize(0), 20);
    EXPECT_EQ(grid->horizontalHeader()->sectionSize(6), 33);
    EXPECT_EQ(grid->horizontalHeader()->sectionSize(10), 123);
    // Emptying the parcel and refreshing must not overwrite the user's width for column 10.
    parcel.New();
    parcelList->UpdateForm();
    closeByCloseBox(parcelList->subWindow());
    EXPECT_EQ(stored("Parcel List", "GridColWidth10"), "123");
}

TEST_F(WholeFiguresTest, SummaryColumnsShowTitlesLabelsAndFiguresWhole) {
    addLine(10'000'000, 100'000'000, 10000, 1);
    parcel.SetParcelWeight(20'000'000);
    openSummary();
    auto* grid = child<QTableWidget>(*summary, "grdSummary");
    // Each button regroups the summary. Every grouping must fit its columns without a horizontal
    // scroll bar.
    for (const char* kind : {"btnSize", "btnShape", "btnPurity", "btnColour"}) {
        click(*summary, kind);
        EXPECT_TRUE(columnsShowWhole(*grid)) << kind;
        // The default size shows every column without scrolling.
        EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0) << kind;
    }
    // The grouping by shape is shown again so the row below is read from it.
    click(*summary, "btnShape");
    QStringList row;
    for (int c = 0; c <= 5; ++c)
        row << cell(grid, 5, c);
    // The price sum is a float: the one nearest 1e11, shown to the dollar.
    EXPECT_EQ(row, (QStringList{"Sawable 2", "10,000,000.00", "100.00", "100000000", "10,000",
                                "99,999,997,952"}));
}

TEST_F(WholeFiguresTest, PriceListDefaultSizeShowsTheWholeGridOfEveryBand) {
    // Six-digit prices and long recovery figures somewhere in the list.
    for (auto& band : price.Table.LargeCells)
        for (auto& cell : band) {
            // Every band gets a six-digit price in one cell. The recovery and stone weights are
            // held in hundredths, since 9,999,999 is shown as "99999.99ct".
            cell.Prices[9][10] = 999'999;
            cell.RecoveryWeight = 99'999'99;
            cell.FirstStoneWeight = cell.SecondStoneWeight = 12'345'67;
        }
    price.Table.SmallCells[3][1].Prices[2][3] = 888'888;
    openPriceList();
    auto* grid = child<QTableWidget>(*priceList, "grdLargePrices");
    auto* arrows = child<UpDownArrows>(*priceList, "spnWeight");
    // The arrows start at position 0 and are stepped down once. The band is then asserted to be 0,
    // so stepping below the first band leaves it there.
    arrows->setPosition(0);
    arrows->stepDown();
    for (int band = 0; band < 35; ++band) {
        if (band > 0)
            arrows->stepUp();
        ASSERT_EQ(priceList->band(), band);
        EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0) << band;
        EXPECT_EQ(grid->verticalScrollBar()->maximum(), 0) << band;
        EXPECT_TRUE(columnsShowWhole(*grid)) << band;
        std::vector<QLabel*> figures;
        for (const char* name :
             {"edtWeight", "edtShape", "lblRecPerc", "lblRecWt", "lblStone1", "lblStone2"}) {
            figures.push_back(child<QLabel>(*priceList, name));
            EXPECT_TRUE(showsWhole(*figures.back())) << band;
        }
        EXPECT_TRUE(sideBySide(figures)) << band;
    }
    EXPECT_EQ(child<QLabel>(*priceList, "lblRecWt")->text(), "99999.99ct");
}

// Controls of one window that share no pixel, each inside `window` and above `below`.
::testing::AssertionResult apartAndInside(const std::vector<QWidget*>& controls,
                                          const QWidget& window, const QWidget& below) {
    std::vector<QRect> places;
    for (QWidget* control : controls) {
        // Each control's place is mapped into window coordinates so controls with different
        // parents can be compared.
        const QRect place(control->mapTo(&window, QPoint(0, 0)), control->size());
        const std::string name = control->objectName().toStdString();
        if (!window.rect().contains(place))
            return ::testing::AssertionFailure() << name << " reaches out of the window";
        // A control whose bottom row reaches the top of `below` counts as reaching into it.
        if (place.bottom() >= below.mapTo(&window, QPoint(0, 0)).y())
            return ::testing::AssertionFailure() << name << " reaches into the grid";
        // Each control is compared with every earlier one, and the first overlap found is
        // reported.
        for (size_t i = 0; i < places.size(); ++i)
            if (places[i].intersects(place))
                return ::testing::AssertionFailure()
                       << name << " overlaps " << controls[i]->objectName().toStdString();
        places.push_back(place);
    }
    return ::testing::AssertionSuccess();
}

TEST_F(WholeFiguresTest, HeaderFiguresGoOnToAFurtherRowInANarrowWindow) {
    addLine(10'000'000, 100'000'000, 10000);
    parcel.SetParcelWeight(20'000'000);
    parcel.SetSymbol("ZAR");
    parcel.SetRate(18.5f);
    const struct {
        const char* name;
        int areaWidth;
        // Each width is applied to the window in order, after it opens at its default size.
        std::vector<int> userWidths; // as the user sizes the window in turn
        bool oneRow;
    } cases[] = {
        {"a wide area", 1200, {}, true},
        {"a narrow area", 480, {}, false},
        {"narrowed by the user", 1200, {420}, false},
        {"widened again", 1200, {420, 1100}, true},
    };
    for (const auto& c : cases) {
        area.resize(c.areaWidth, 600);
        openParcelList();
        for (const int width : c.userWidths)
            parcelList->subWindow()->resize(width, parcelList->subWindow()->height());
        // Pending resize and layout events are handled before positions are read.
        QCoreApplication::processEvents();
        std::vector<QWidget*> header;
        for (const char* name :
             {"Label1", "lblUnallocWt", "Label2", "lblWeight", "Label3", "lblStones", "Label4",
              "lblAvgWt", "Label5", "lblPricePerCt", "lblLocalPricePerCt", "Label6", "lblPrice",
              "Label7", "lblLocalPrice"}) {
            auto* label = child<QLabel>(*parcelList, name);
            EXPECT_TRUE(showsWhole(*label)) << c.name;
            header.push_back(label);
        }
        auto* grid = child<QTableView>(*parcelList, "grdParcel");
        EXPECT_TRUE(apartAndInside(header, *parcelList, *grid)) << c.name;
        EXPECT_GT(grid->viewport()->height(), 0) << c.name;
        EXPECT_LE(parcelList->subWindow()->geometry().right(), area.viewport()->width()) << c.name;
        // The header counts as one row when the last figure shares a y position with the first
        // figure. Label1 is a caption and is not used for this.
        EXPECT_EQ(header.back()->y() == header[1]->y(), c.oneRow) << c.name;
        // The window is deleted and the deferred deletions flushed, so each case opens a fresh
        // window at the new area width. The guard then reads null, so TearDown skips this window.
        delete parcelList->parentWidget();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Where a caption's text begins and ends inside the window, as QLabel draws it.
std::pair<int, int> textExtent(QLabel& caption) {
    const int width = caption.fontMetrics().horizontalAdvance(caption.text());
    const QRect room = caption.contentsRect();
    // For example, 60 pixels of text in a 100-pixel room starting at 0 begins at 20 when centred,
    // at 40 when right-aligned, and at 0 otherwise.
    const int left = caption.alignment() & Qt::AlignHCenter
                         ? room.left() + (room.width() - width) / 2
                     : caption.alignment() & Qt::AlignRight ? room.right() + 1 - width
                                                            : room.left();
    // The position is mapped to the top-level window so captions under different parents share one
    // coordinate space.
    const int x = caption.mapTo(caption.window(), QPoint(left, 0)).x();
    return {x, x + width};
}

TEST_F(WholeFiguresTest, ParcelListCaptionsStandClearOfEachOther) {
    const QLocale german(QLocale::German, QLocale::Germany);
    openParcelList();
    for (const bool inGerman : {false, true}) {
        // German format settings change group and decimal separators, which changes figure widths
        // and can move the captions.
        CurrentFormatSettings() = inGerman ? formatSettingsFromLocale(german) : FormatSettings();
        for (const float weight : {0.0f, 20.23f, 754'668.5f, 10'000'000.0f}) {
            parcel.New();
            parcel.SetParcelWeight(100);
            if (weight > 0)
                addLine(weight, 1 + static_cast<int>(weight), 10000);
            parcelList->UpdateForm();
            QLabel* before = nullptr;
            for (const char* name :
                 {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7"}) {
                QLabel* caption = child<QLabel>(*parcelList, name);
                // Captions less than 5 pixels apart vertically are taken to be on the same row.
                // Each must then begin at least 8 pixels after the previous caption's text ends.
                if (before && std::abs(before->y() - caption->y()) < 5) {
                    EXPECT_GE(textExtent(*caption).first, textExtent(*before).second + 8)
                        << before->text().toStdString() << " " << caption->text().toStdString()
                        << " at " << weight << (inGerman ? " in German" : "");
                }
                before = caption;
            }
        }
    }
}

TEST_F(WholeFiguresTest, PriceListFiguresGoOnToAFurtherRowInANarrowWindow) {
    for (auto& band : price.Table.LargeCells)
        for (auto& cell : band)
            cell.RecoveryWeight = cell.FirstStoneWeight = cell.SecondStoneWeight = 99'999'99;
    // An area this narrow forces the figures to wrap onto further rows.
    area.resize(300, 400);
    openPriceList();
    priceList->ShowStone(0, 0, 2.05f, 0);
    // The form lets a caption touch the figure below it; captions and figures each
    // stand apart.
    std::vector<QWidget*> captions, figures;
    // Captions and figures are checked in separate groups because the form lets a caption touch
    // the figure beneath it.
    for (const char* name : {"Label1", "Label2", "Label3", "Label5", "Label4"}) {
        captions.push_back(child<QLabel>(*priceList, name));
        EXPECT_TRUE(showsWhole(*child<QLabel>(*priceList, name)));
    }
    for (const char* name : {"edtWeight", "spnWeight", "edtShape", "spnShape", "lblRecPerc",
                             "lblRecWt", "lblStone1", "lblStone2"}) {
        // Not every figure is a QLabel. Only those that are get checked for whole text, while all
        // of them are checked for overlap.
        figures.push_back(priceList->findChild<QWidget*>(name));
        if (auto* label = qobject_cast<QLabel*>(figures.back())) {
            EXPECT_TRUE(showsWhole(*label));
        }
    }
    EXPECT_EQ(child<QLabel>(*priceList, "lblStone2")->text(), "99999.99ct");
    auto* grid = child<QTableWidget>(*priceList, "grdLargePrices");
    EXPECT_TRUE(apartAndInside(captions, *priceList, *grid));
    EXPECT_TRUE(apartAndInside(figures, *priceList, *grid));
    EXPECT_GT(grid->height(), 0);
    // The last figure sitting lower than the first shows that the figures wrapped onto another
    // row.
    EXPECT_GT(figures.back()->y(), figures.front()->y());
}

TEST_F(WholeFiguresTest, WindowsWithoutAStoredPlaceOpenInsideTheVisibleArea) {
    // The area reaches past the screen's edges.
    area.move(-40, -30);
    area.resize(3000, 2000);
    const QRect visible = visiblePart(area);
    ASSERT_FALSE(visible.isEmpty());
    openSummary();
    openPriceList();
    openParcelList();
    for (QMdiSubWindow* frame :
         {summary->subWindow(), priceList->subWindow(), parcelList->subWindow()})
        EXPECT_TRUE(visible.contains(frame->geometry()))
            << frame->windowTitle().toStdString() << " at " << frame->x() << "," << frame->y();
    // The summary must not start left of the visible part, where its left edge would be hidden.
    EXPECT_GE(summary->subWindow()->x(), visible.x());

    // A stored place is kept, also outside the visible part.
    closeByCloseBox(summary->subWindow());
    // A stored place at (10, 5) lies above and left of where the visible part begins, yet it must
    // be kept as stored.
    store("Summary", "Left", 10);
    store("Summary", "Top", 5);
    openSummary();
    EXPECT_EQ(summary->subWindow()->pos(), QPoint(10, 5));
    EXPECT_FALSE(visible.contains(summary->subWindow()->geometry()));
}

TEST_F(WholeFiguresTest, DefaultSizesGrownForTheirContentStayInsideANarrowArea) {
    addLine(10'000'000, 100'000'000, 10000, 1);
    // Windows made larger for wide figures must still shrink or move to fit inside this small
    // area's visible part.
    area.resize(450, 300);
    openSummary();
    openPriceList();
    for (QMdiSubWindow* frame : {summary->subWindow(), priceList->subWindow()})
        EXPECT_TRUE(visiblePart(area).contains(frame->geometry()))
            << frame->windowTitle().toStdString();
}

} // namespace
