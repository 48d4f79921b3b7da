/*
 * Tests the summary table that sorts a parcel's lines by size band, shape, purity or colour into
 * an upper and a lower block around one blank row, and the five figures each row shows. The
 * fixture builds the grade lists and starts a parcel priced from the standard bands. rows() asks
 * SummaryRows for one kind of table. rowsWithFigures finds the rows whose figures are not all
 * empty, and most tests use it to check where stones landed.
 */
#include "model/grades.h"
#include "model/notations.h"
#include "model/parcel.h"
#include "model/summary_table.h"
#include "parcel_support.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using Figures = std::array<std::string, 5>;

class SummaryTable : public ::testing::Test {
protected:
    void SetUp() override {
        BuildGradeLists();
        StartParcel(parcel);
    }
    std::vector<TSummaryRow> rows(TSummaryType kind, const FormatSettings& fs = FormatSettings()) {
        return SummaryRows(kind, parcel, bands.Price(), fs);
    }
    TestPriceList bands = StandardBands();
    // Members are initialised in declaration order, so bands is built first. Moving this member
    // above bands would read a price list that is not yet built.
    TParcel parcel{bands.Price(), bands.Defaults};
};

// Index of the rows that show figures, with the parcel's total weight as the base.
std::vector<size_t> rowsWithFigures(const std::vector<TSummaryRow>& rows, double total) {
    std::vector<size_t> found;
    // Indexes are 0-based, so data row 9 is index 8. A row counts only if at least one of its five
    // figures is non-empty.
    for (size_t i = 0; i < rows.size(); ++i)
        if (SummaryFigures(rows[i], total) != Figures{})
            found.push_back(i);
    return found;
}

} // namespace

TEST_F(SummaryTable, OneLargeStoneFillsOneSizeRowOfTheLowerBlock) {
    parcel.AddLine(LargeStone(2.0f, 500)); // band 7, line price 1,000
    const FormatSettings german = germanNotation();

    const auto size = rows(stSize, german);
    ASSERT_EQ(size.size(), 36u);
    // Data row 9, the first of the lower block.
    EXPECT_EQ(size[8].Label, "2,00");
    // The share is the line's weight over the parcel total, here 2.0 of 2.0, so 100,00. The fourth
    // figure is the price over the weight, 1,000 / 2.0 = 500.
    EXPECT_EQ(SummaryFigures(size[8], parcel.TotalWeight(), german),
              (Figures{"2,00", "100,00", "1", "500", "1.000"}));
    EXPECT_EQ(rowsWithFigures(size, parcel.TotalWeight()), std::vector<size_t>{8});
    for (size_t i = 0; i < size.size(); ++i)
        EXPECT_EQ(size[i].Label.empty(), i == 7) << "row " << i + 1;
}

TEST_F(SummaryTable, EveryKindHasItsBlocksAroundTheBlankRow) {
    const struct {
        TSummaryType kind;
        size_t rows;
        size_t blank; // data row number, from 1
        std::string first, lastOfUpper, firstOfLower, last;
        std::string title;
    } cases[] = {
        {stSize, 36, 8, "0.00", "1.00", "2.00", "29.00", "Parcel Summary by Size"},
        {stShape, 9, 4, "Sawables", "Flats", "Sawable 1", "Flats", "Parcel Summary by Shape"},
        {stPurity, 18, 6, "Clean", "Rej", "IF", "Rej", "Parcel Summary by Purity"},
        {stColour, 16, 5, "D-F", "Rej", "D", "Rej", "Parcel Summary by Colour"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const auto r = rows(c.kind);
        ASSERT_EQ(r.size(), c.rows);
        // The blank position is counted from 1, hence i + 1. So r[blank - 2] and r[blank] are the
        // rows just above and just below it.
        for (size_t i = 0; i < r.size(); ++i)
            EXPECT_EQ(r[i].Blank, i + 1 == c.blank) << "row " << i + 1;
        EXPECT_EQ(r[c.blank - 1].Label, "");
        EXPECT_EQ(r.front().Label, c.first);
        EXPECT_EQ(r[c.blank - 2].Label, c.lastOfUpper);
        EXPECT_EQ(r[c.blank].Label, c.firstOfLower);
        EXPECT_EQ(r.back().Label, c.last);
        EXPECT_EQ(SummaryTitle(c.kind), c.title);
    }
    // Values below, inside and past the range of kinds give no rows and an empty title.
    for (int other : {-1, 4, 7}) {
        EXPECT_TRUE(rows(static_cast<TSummaryType>(other)).empty());
        EXPECT_EQ(SummaryTitle(static_cast<TSummaryType>(other)), "");
    }
}

TEST(SummaryFigures, OnlyAWeightOfExactlyZeroHidesTheFigures) {
    const struct {
        TSummaryRow row;
        double total;
        Figures shown;
    } cases[] = {
        // Stones and price left over by lines that cancel in weight.
        {{false, "x", 0.0f, 2, -200.0f}, 4.0, {}},
        {{false, "x", -0.0f, 0, 10.0f}, 4.0, {}},
        // A residue of float subtraction still counts.
        {{false, "x", 1e-7f, 0, 0.0f}, 4.0, {"0.00", "0.00", "0", "0", "0"}},
        {{false, "x", -1.5f, -1, -150.0f}, 3.0, {"-1.50", "-50.00", "-1", "100", "-150"}},
        {{false, "x", 2.5f, 3, 2500.5f}, 10.0, {"2.50", "25.00", "3", "1,000", "2,501"}},
        // Lines of no weight in total give no share.
        {{false, "x", 1.0f, 1, 100.0f}, 0.0, {"1.00", "", "1", "100", "100"}},
        {{true, "", 0.0f, 0, 0.0f}, 4.0, {}},
    };
    // Weight alone decides. A weight of zero or negative zero hides the stones and price too,
    // while 1e-7 still shows zeros. With weight -1.5, total 3 and price -150, the share is -50.00
    // and the price per weight is -150 / -1.5 = 100. For 2500.5 / 2.5 the shown value is 1,000,
    // and the total rounds to 2,501.
    for (const auto& c : cases)
        EXPECT_EQ(SummaryFigures(c.row, c.total), c.shown) << c.row.Weight;
}

TEST_F(SummaryTable, SmallStonesOnlyShowInTheUpperBlocks) {
    TParcelStone small = SmallStone(1.5f, 20, 3); // avg 0.5: band 4
    small.Colour = 1;
    small.Purity = 4; // "Rej"
    small.Shape = 2;
    parcel.AddLine(small);
    parcel.AddLine(SmallStone(0.25f, 40)); // band 2, "D-F", "Clean", "Sawables"

    const struct {
        TSummaryType kind;
        std::vector<size_t> rowsShown;
    } cases[] = {
        {stSize, {2, 4}},
        {stShape, {0, 2}},
        {stPurity, {0, 4}},
        {stColour, {0, 1}},
    };
    // Every shown index lies above the blank row of its kind (rows 8, 4, 6 and 5, counted from 1),
    // so small stones never reach a lower block.
    for (const auto& c : cases)
        EXPECT_EQ(rowsWithFigures(rows(c.kind), parcel.TotalWeight()), c.rowsShown) << c.kind;
    EXPECT_EQ(rows(stPurity)[4].Label, "Rej");
    // The reject stone weighs 1.5 of 1.75 in all, a share of 85.71. Its value is 1.5 × 20 = 30.
    EXPECT_EQ(SummaryFigures(rows(stPurity)[4], parcel.TotalWeight()),
              (Figures{"1.50", "85.71", "3", "20", "30"}));
}

TEST_F(SummaryTable, RejectGradesOfLargeStonesFillTheirRejRows) {
    parcel.AddLine(LargeStone(3.5f, 100, 10, 11, 4)); // band 8

    const auto purity = rows(stPurity);
    const auto colour = rows(stColour);
    // Indexes 17 and 15 are the last rows of the purity and colour tables, the lower blocks' Rej
    // rows. Band 8 sits at index 9, one below band 7.
    EXPECT_EQ(rowsWithFigures(purity, parcel.TotalWeight()), std::vector<size_t>{17});
    EXPECT_EQ(rowsWithFigures(colour, parcel.TotalWeight()), std::vector<size_t>{15});
    EXPECT_EQ(purity[17].Label, "Rej");
    EXPECT_EQ(colour[15].Label, "Rej");
    EXPECT_EQ(rowsWithFigures(rows(stSize), parcel.TotalWeight()), std::vector<size_t>{9});
}

TEST(SummaryRows, BandLabelsBeforeAnyPriceListAreZero) {
    BuildGradeLists();
    TPrice none;
    TParcel parcel;
    for (const TSummaryRow& row : SummaryRows(stSize, parcel, none, FormatSettings()))
        EXPECT_EQ(row.Label, row.Blank ? "" : "0.00");
}
