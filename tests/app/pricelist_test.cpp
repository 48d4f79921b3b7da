/*
 * Tests drive a TfrmPriceList over the fixture's price list: first opening, the weight and shape
 * arrows and the shape change between bands 6 and 7, locale notation, refreshing from another
 * list, an empty list, stones sent from the calculator, and stored positions that have no grid.
 * openAt writes band and shape to the "Price List" settings before opening, so the form starts
 * from them. close goes through the close box, which is the path that stores Weight, Shape and
 * Width and clears frmPriceList. priceText formats the fixture's price with no decimals, as the
 * grid shows it.
 */
#include "app/child_window_support.h"
#include "app/pricelist.h"
#include "app/updown.h"
#include "model/numformat.h"
#include "model/price.h"

#include <QLabel>
#include <QMdiSubWindow>
#include <QScrollBar>

namespace {

class PriceListWindow : public ChildWindowTest {
protected:
    TfrmPriceList& open() {
        list = new TfrmPriceList(price, links(), &area);
        list->subWindow()->show();
        return *list;
    }
    void close() { closeByCloseBox(list->subWindow()); }
    QString label(const char* name) { return child<QLabel>(*list, name)->text(); }
    UpDownArrows* arrows(const char* name) { return child<UpDownArrows>(*list, name); }
    QTableWidget* grid() { return child<QTableWidget>(*list, "grdLargePrices"); }
    // Column 0 holds colour names, so titles start at column 1 and hidden columns are skipped.
    QStringList visibleTitles() {
        QStringList titles;
        for (int c = 1; c < grid()->columnCount(); ++c)
            if (!grid()->isColumnHidden(c))
                titles << grid()->horizontalHeaderItem(c)->text();
        return titles;
    }
    QStringList colourNames() {
        QStringList names;
        for (int r = 0; r < grid()->rowCount(); ++r)
            names << cell(grid(), r, 0);
        return names;
    }
    void openAt(int band, int shape) {
        store("Price List", "Weight", band);
        store("Price List", "Shape", shape);
        open();
    }

    TfrmPriceList* list = nullptr;
};

// The fixture's price for a band, shape, colour and purity, with no decimals.
QString priceText(int band, int shape, int colour, int purity) {
    return QString::fromStdString(
        FormatNumber(PriceFixture::Price(band, shape, colour, purity), 0));
}

} // namespace

TEST_F(PriceListWindow, FirstOpeningShowsTheMakeablesOfBandOne) {
    open();
    EXPECT_EQ(frmPriceList, list);
    // At least the form's size, and as much as the whole grid of the largest band needs.
    EXPECT_EQ(list->subWindow()->pos(), QPoint(100, 100));
    EXPECT_GE(list->subWindow()->width(), 518);
    EXPECT_GE(list->subWindow()->height(), 334);
    // Kept to compare with the width stored on close.
    const QString width = QString::number(list->subWindow()->width());
    EXPECT_EQ(list->subWindow()->windowTitle(),
              "Price List - " + QString::fromStdString(price.FileName));
    EXPECT_EQ(label("edtWeight"), "0.10");
    EXPECT_EQ(label("edtShape"), "Makeables");
    EXPECT_EQ(visibleTitles(), (QStringList{"Clean", "VS", "SI", "I"}));
    EXPECT_EQ(colourNames(), (QStringList{"D-F", "G-J", "K-M"}));
    // Row 2 is colour 2 and column 4 is purity 3; each grid column is one past its purity.
    EXPECT_EQ(cell(grid(), 2, 4), priceText(1, 1, 2, 3));
    EXPECT_EQ(label("lblRecPerc"), "11%");
    EXPECT_EQ(label("lblRecWt"), "10.11ct");
    EXPECT_EQ(label("lblStone1"), "20.11ct");
    EXPECT_EQ(label("lblStone2"), "30.11ct");
    EXPECT_EQ(arrows("spnShape")->maximum(), 2);
    // The whole grid fits, so no scroll bars show.
    EXPECT_FALSE(grid()->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(grid()->verticalScrollBar()->isVisible());
    EXPECT_TRUE(window.isVisible());

    close();
    EXPECT_EQ(frmPriceList, nullptr);
    EXPECT_FALSE(view.isChecked());
    EXPECT_FALSE(window.isVisible());
    // Band and shape are stored as numbers, so band one with Makeables stores 1 and 1.
    EXPECT_EQ(stored("Price List", "Weight"), "1");
    EXPECT_EQ(stored("Price List", "Shape"), "1");
    EXPECT_EQ(stored("Price List", "Width"), width);
}

// At band 6 the shape is a group number; stepping up to band 7 turns groups 0, 1 and 2 into shapes
// 0, 2 and 4, and stepping back gives the group again.
TEST_F(PriceListWindow, CrossingBetweenBandsSixAndSevenTranslatesTheShape) {
    const struct {
        int group;
        QString groupName;
        int shape;
        QString shapeName;
    } cases[] = {
        {0, "Sawables", 0, "Sawable 1"},
        {1, "Makeables", 2, "Makeable 1"},
        {2, "Flats", 4, "Flats"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group);
        openAt(6, c.group);
        arrows("spnWeight")->stepUp();
        EXPECT_EQ(list->band(), 7);
        EXPECT_EQ(list->shape(), c.shape);
        EXPECT_EQ(arrows("spnShape")->position(), c.shape);
        EXPECT_EQ(label("edtShape"), c.shapeName);
        EXPECT_EQ(label("edtWeight"), "0.70");
        // Band 7 has 10 colour rows and 11 purity columns, against 4 columns at band 6.
        EXPECT_EQ(grid()->rowCount(), 10);
        EXPECT_EQ(visibleTitles().size(), 11);
        EXPECT_EQ(cell(grid(), 9, 11), priceText(7, c.shape, 9, 10));

        arrows("spnWeight")->stepDown();
        EXPECT_EQ(list->band(), 6);
        EXPECT_EQ(list->shape(), c.group);
        EXPECT_EQ(label("edtShape"), c.groupName);
        EXPECT_EQ(visibleTitles().size(), 4);
        close();
    }
    // The other member of a group comes back as the group's first member.
    openAt(7, 3);
    arrows("spnWeight")->stepDown();
    EXPECT_EQ(label("edtShape"), "Makeables");
    arrows("spnWeight")->stepUp();
    EXPECT_EQ(label("edtShape"), "Makeable 1");
    close();
}

TEST_F(PriceListWindow, ArrowsStopAtTheirLimits) {
    // Band 34 is the top band and shape 4 the top shape, so stepping beyond them changes nothing.
    openAt(34, 4);
    arrows("spnWeight")->stepUp();
    EXPECT_EQ(list->band(), 34);
    EXPECT_EQ(label("edtWeight"), "3.40");
    // The shape arrows count down: up lowers the shape.
    arrows("spnShape")->stepDown();
    EXPECT_EQ(list->shape(), 4);
    arrows("spnShape")->stepUp();
    EXPECT_EQ(list->shape(), 3);
    EXPECT_EQ(label("edtShape"), "Makeable 2");
    EXPECT_EQ(cell(grid(), 0, 1), priceText(34, 3, 0, 0));
    close();

    // At band 0 and shape 0, stepping lower keeps both at zero.
    openAt(0, 0);
    arrows("spnWeight")->stepDown();
    arrows("spnShape")->stepUp();
    EXPECT_EQ(list->band(), 0);
    EXPECT_EQ(list->shape(), 0);
    arrows("spnWeight")->stepUp();
    EXPECT_EQ(list->band(), 1);
    EXPECT_EQ(label("edtWeight"), "0.10");
    close();
}

TEST_F(PriceListWindow, FiguresInTheLocalesNotationAndAPairWithoutASecondStone) {
    CurrentFormatSettings().DecimalSeparator = ",";
    CurrentFormatSettings().ThousandSeparator = ".";
    price.Table.SmallCells[1][1].RecoveryWeight = 1234;
    price.Table.SmallCells[1][1].SecondStoneWeight = 0;
    price.Table.SmallCells[1][1].Prices[0][0] = 12345;
    open();
    // A recovery weight of 1234 shows as 12,34 ct with the comma set as decimal separator.
    EXPECT_EQ(label("lblRecWt"), "12,34ct");
    // A second stone weight of zero leaves its label blank.
    EXPECT_EQ(label("lblStone2"), "");
    EXPECT_EQ(cell(grid(), 0, 1), "12.345");
    // Wide enough for the whole price, where the others keep their width.
    EXPECT_GE(grid()->columnWidth(1), QFontMetrics(grid()->font()).horizontalAdvance("12.345"));
    EXPECT_EQ(grid()->columnWidth(4), 40);
    EXPECT_EQ(label("edtWeight"), "0,10");
    close();
}

TEST_F(PriceListWindow, AnotherListRefreshesGridAndFiguresButNotTheBound) {
    open();
    std::array<float, 35> bounds = PriceFixture::TenthBounds();
    for (float& b : bounds)
        b *= 2;
    ASSERT_TRUE(price.LoadFromFile(writePriceList("other.plf", bounds)));
    price.Table.SmallCells[1][1].Prices[1][2] = 77;
    price.Table.SmallCells[1][1].RecoveryPercent = 55;
    list->RefreshList();
    EXPECT_EQ(cell(grid(), 1, 3), "77");
    EXPECT_EQ(label("lblRecPerc"), "55%");
    // The bound label keeps band one's old 0.10 until a step reads the doubled bounds: band two's
    // 0.20 becomes 0.40.
    EXPECT_EQ(label("edtWeight"), "0.10");
    arrows("spnWeight")->stepUp();
    EXPECT_EQ(label("edtWeight"), "0.40");
    close();
}

TEST_F(PriceListWindow, WithoutAListEverythingIsZero) {
    price = TPrice();
    open();
    EXPECT_EQ(list->subWindow()->windowTitle(), "Price List - ");
    EXPECT_EQ(label("edtWeight"), "0.00");
    EXPECT_EQ(label("lblRecPerc"), "0%");
    EXPECT_EQ(label("lblRecWt"), "0.00ct");
    EXPECT_EQ(label("lblStone2"), "");
    EXPECT_EQ(cell(grid(), 2, 4), "0");
    close();
}

TEST_F(PriceListWindow, StonesFromTheCalculatorSelectTheirCell) {
    open();
    const struct {
        int colour, purity;
        float weight;
        int shape;
        int band;
        QString shapeName;
        int row, column; // -1: nothing selected
    } cases[] = {
        {1, 2, 0.35f, 2, 3, "Flats", 1, 3},         {4, 7, 2.55f, 3, 25, "Makeable 2", 4, 8},
        {10, 0, 2.55f, 0, 25, "Sawable 1", -1, -1}, // reject colour
        {0, 4, 0.35f, 1, 3, "Makeables", -1, -1},   // reject purity group
        {9, 10, 3.4f, 4, 34, "Flats", 9, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.weight);
        // The weight picks the band: 0.35 to band 3, 2.55 to 25, 3.4 to 34.
        list->ShowStone(c.colour, c.purity, c.weight, c.shape);
        EXPECT_EQ(list->band(), c.band);
        EXPECT_EQ(arrows("spnWeight")->position(), c.band);
        EXPECT_EQ(label("edtShape"), c.shapeName);
        EXPECT_EQ(grid()->currentRow(), c.row);
        EXPECT_EQ(grid()->currentColumn(), c.column);
        EXPECT_EQ(grid()->selectedItems().size(), c.row < 0 ? 0 : 1);
        // The band and shape's prices show even when no cell is selected.
        EXPECT_EQ(cell(grid(), 0, 1), priceText(c.band, c.shape, 0, 0));
    }
    close();
}

TEST_F(PriceListWindow, StoredBandOrShapeWithoutAGridOpensAtTheDefaults) {
    const struct {
        int band, shape;
        int openedBand, openedShape;
    } cases[] = {
        {35, 0, 1, 1}, {-1, 0, 1, 1}, {3, 3, 1, 1}, {10, 5, 1, 1}, {10, -1, 1, 1}, {10, 4, 10, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.band << "/" << c.shape);
        openAt(c.band, c.shape);
        EXPECT_EQ(list->band(), c.openedBand);
        EXPECT_EQ(list->shape(), c.openedShape);
        EXPECT_EQ(arrows("spnShape")->position(), c.openedShape);
        close();
    }
    // Falling back to the defaults raises no error prompt.
    EXPECT_TRUE(prompts->asked(PromptKind::Error).empty());
}
