#include "model/format_settings.h"
#include "model/grades.h"
#include "model/parcel_list_texts.h"
#include "parcel_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

class ParcelListTextsTest : public ::testing::Test {
protected:
    void SetUp() override {
        CurrentFormatSettings() = FormatSettings{};
        BuildGradeLists();
        StartParcel(parcel);
    }
    void TearDown() override { CurrentFormatSettings() = FormatSettings{}; }

    TestPriceList bands = StandardBands();
    TParcel parcel{bands.Price(), bands.Defaults};
};

TEST_F(ParcelListTextsTest, EmptyParcelHasNoFigures) {
    const ParcelListHeader h = ParcelListHeaderTexts(parcel);
    for (const std::string& text : {h.UnallocWt, h.Weight, h.Stones, h.AvgWt, h.PricePerCt,
                                    h.LocalPricePerCt, h.Price, h.LocalPrice})
        EXPECT_EQ(text, "");
    EXPECT_FALSE(h.UnallocNegative);
}

TEST_F(ParcelListTextsTest, HeaderFigures) {
    parcel.SetParcelWeight(10);
    parcel.SetSymbol("R");
    parcel.SetRate(2);
    parcel.AddLine(LargeStone(3.0f, 1000));
    parcel.AddLine(SmallStone(0.5f, 200, 2));
    const ParcelListHeader h = ParcelListHeaderTexts(parcel);
    EXPECT_EQ(h.UnallocWt, "6.50");
    EXPECT_FALSE(h.UnallocNegative);
    EXPECT_EQ(h.Weight, "3.50");
    EXPECT_EQ(h.Stones, "3");
    EXPECT_EQ(h.AvgWt, "1.17");
    EXPECT_EQ(h.PricePerCt, "$886"); // 3,100 / 3.5
    EXPECT_EQ(h.LocalPricePerCt, "R1,771");
    EXPECT_EQ(h.Price, "$3,100");
    EXPECT_EQ(h.LocalPrice, "R6,200");

    // Conversion 1 divides; the symbol is never part of a format.
    parcel.SetConversion(1);
    parcel.SetSymbol("%d");
    const ParcelListHeader divided = ParcelListHeaderTexts(parcel);
    EXPECT_EQ(divided.LocalPricePerCt, "%d443");
    EXPECT_EQ(divided.LocalPrice, "%d1,550");
}

TEST_F(ParcelListTextsTest, UnallocatedWeightIsNegativeOnlyBelowZero) {
    parcel.AddLine(LargeStone(3.0f, 1000));
    const struct {
        double declared;
        const char* text;
        bool negative;
    } cases[] = {{2.5, "-0.50", true}, {3.0, "0.00", false}, {3.25, "0.25", false}};
    for (const auto& c : cases) {
        parcel.SetParcelWeight(c.declared);
        const ParcelListHeader h = ParcelListHeaderTexts(parcel);
        EXPECT_EQ(h.UnallocWt, c.text) << c.declared;
        EXPECT_EQ(h.UnallocNegative, c.negative) << c.declared;
    }
}

// A row counts an override only above 0; the totals above the rows count any but 0.
TEST_F(ParcelListTextsTest, OverrideInRowsAndTotals) {
    const struct {
        float override;
        const char* overrideCell;
        const char* priceCell;
        const char* totalPrice;
    } cases[] = {{1500, "1,500", "3,000", "$3,000"},
                 {0, "", "2,000", "$2,000"},
                 {-50, "", "2,000", "$-100"}};
    for (const auto& c : cases) {
        StartParcel(parcel);
        TParcelStone line = LargeStone(2.0f, 1000);
        line.Override = c.override;
        line.OverrideType = 1;
        parcel.AddLine(line);
        const ExchangeSettings exchange{2, "$", 0};
        EXPECT_EQ(ParcelListCellText(line, 1, plcPricePerCt, exchange), "1,000") << c.override;
        EXPECT_EQ(ParcelListCellText(line, 1, plcOverride, exchange), c.overrideCell);
        EXPECT_EQ(ParcelListCellText(line, 1, plcPrice, exchange), c.priceCell);
        EXPECT_EQ(ParcelListHeaderTexts(parcel).Price, c.totalPrice) << c.override;
    }
}

TEST_F(ParcelListTextsTest, RowCells) {
    const TParcelStone large = LargeStone(2.345f, 1234.5f, 1, 3, 1);
    const TParcelStone small = SmallStone(0.9f, 300, 3);
    const ExchangeSettings multiply{7.5f, "$", 0};
    const ExchangeSettings divide{4, "$", 1};
    const struct {
        const TParcelStone& line;
        int column;
        ExchangeSettings exchange;
        const char* text;
    } cases[] = {
        {large, plcLineNo, multiply, "17"},
        {large, plcWeight, multiply, "2.35"}, // halves away from zero
        {small, plcStones, multiply, "3"},
        {small, plcAvgWt, multiply, "0.30"},
        {large, plcColour, multiply, "E"},
        {large, plcPurity, multiply, "VS1"},
        {large, plcShape, multiply, "Sawable 2"},
        {small, plcColour, multiply, "D-F"},
        {small, plcPurity, multiply, "Clean"},
        {small, plcShape, multiply, "Sawables"},
        {large, plcPricePerCt, multiply, "1,235"},
        {large, plcPrice, multiply, "2,895"},                    // 2,894.9025
        {large, plcLocalPrice, multiply, "21,712"},              // no symbol
        {large, plcLocalPrice, divide, "724"},                   // 2,894.9 / 4
        {large, plcLocalPrice, ExchangeSettings{0, "$", 1}, ""}, // nothing to divide by
        {large, plcColumnCount, multiply, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParcelListCellText(c.line, 17, c.column, c.exchange), c.text) << c.column;
}

// Only a damaged file gives such lines: they show empty figures, never a failure.
TEST_F(ParcelListTextsTest, FiguresThatCannotBeWorkedOutAreEmpty) {
    TParcelStone weightless = SmallStone(0, 100, 4);
    weightless.AvgWeight = 0;
    parcel.AddLine(weightless);
    const ParcelListHeader h = ParcelListHeaderTexts(parcel);
    EXPECT_EQ(h.Stones, "4");
    EXPECT_EQ(h.AvgWt, "0.00");
    EXPECT_EQ(h.PricePerCt, "");
    EXPECT_EQ(h.LocalPricePerCt, "");
    EXPECT_EQ(h.Price, "$0");

    // Weights below 0 that nearly cancel out: the price per carat, and at the highest rate
    // its local price, pass the float range.
    const struct {
        float tiny;
        const char *perCt, *localPerCt;
    } cancelled[] = {{0x1p-100f, "", ""},
                     {0x1p-62f, "$21,267,647,932,558,653,966,460,912,964,485,513,216", ""}};
    for (const auto& c : cancelled) {
        SCOPED_TRACE(c.tiny);
        StartParcel(parcel);
        parcel.SetRate(1e6f);
        parcel.AddLine(LargeStone(0x1p40f, 0x1p22f));
        parcel.AddLine(LargeStone(-0x1p40f, 0));
        parcel.AddLine(LargeStone(c.tiny, 0));
        const ParcelListHeader tiny = ParcelListHeaderTexts(parcel);
        EXPECT_EQ(tiny.PricePerCt, c.perCt);
        EXPECT_EQ(tiny.LocalPricePerCt, c.localPerCt);
        EXPECT_EQ(tiny.Price, "$4,611,686,018,427,387,904");
    }

    TParcelStone strange = LargeStone(1, 100);
    strange.Colour = 11;
    strange.Purity = -1;
    strange.Shape = 5;
    for (int column : {plcColour, plcPurity, plcShape})
        EXPECT_EQ(ParcelListCellText(strange, 1, column, {}), "") << column;
}

// The column widths follow these cells, so the longest text of every column is among them.
TEST_F(ParcelListTextsTest, WidestCellsHoldTheLongestTextOfEveryColumn) {
    EXPECT_EQ(ParcelListWidestCells(parcel),
              (std::array<std::vector<std::string>, plcColumnCount>{}));

    std::mt19937 random(7);
    auto between = [&random](int low, int high) {
        return low + static_cast<int>(random() % static_cast<unsigned>(high - low + 1));
    };
    for (int i = 0; i < 400; ++i) {
        // Magnitudes of every length, a few negative (only a damaged file holds them).
        const float scale = static_cast<float>(std::pow(10.0, between(-2, 5)));
        TParcelStone line = SmallStone(scale * static_cast<float>(between(1, 999)) / 10,
                                       static_cast<float>(between(-50, 99999)), between(1, 5));
        if (i % 37 == 0)
            line.Weight = -line.Weight;
        line.Override = static_cast<float>(between(-3, 3) * between(0, 200000));
        line.OverrideType = line.Override != 0 ? 1 : 0;
        parcel.AddLine(line);
    }
    for (const ExchangeSettings& exchange :
         {ExchangeSettings{0.25f, "R", 1}, ExchangeSettings{18.5f, "R", 0}}) {
        parcel.SetRate(exchange.Rate);
        parcel.SetConversion(exchange.Conversion);
        const auto widest = ParcelListWidestCells(parcel);
        for (int column = 0; column < plcColumnCount; ++column) {
            size_t longest = 0;
            for (int32_t i = 0; i < parcel.LineCount(); ++i)
                longest = std::max(
                    longest, ParcelListCellText(parcel.GetLine(i), i + 1, column, exchange).size());
            size_t picked = 0;
            for (const std::string& text : widest[static_cast<size_t>(column)])
                picked = std::max(picked, text.size());
            const bool nameColumn =
                column == plcColour || column == plcPurity || column == plcShape;
            EXPECT_EQ(picked, nameColumn ? 0 : longest) << column << " at rate " << exchange.Rate;
        }
        EXPECT_EQ(widest[plcLineNo], std::vector<std::string>{"400"});
    }
}

TEST_F(ParcelListTextsTest, WidestCellsOfLowestAndHighestFigures) {
    TParcelStone negative = SmallStone(-2, 100);
    parcel.AddLine(negative);
    TParcelStone overridden = LargeStone(1234.5f, 10);
    overridden.Override = 1500;
    overridden.OverrideType = 1;
    parcel.AddLine(overridden);
    TParcelStone belowZero = LargeStone(1, 10);
    belowZero.Override = -99999;
    belowZero.OverrideType = 1;
    parcel.AddLine(belowZero);
    const auto widest = ParcelListWidestCells(parcel);
    EXPECT_EQ(widest[plcWeight], (std::vector<std::string>{"-2.00", "1,234.50"}));
    // A row shows an override only above 0.
    EXPECT_EQ(widest[plcOverride], (std::vector<std::string>{"1,500", "1,500"}));
    EXPECT_EQ(widest[plcPrice], (std::vector<std::string>{"-200", "1,851,750"}));
    EXPECT_EQ(widest[plcLineNo], std::vector<std::string>{"3"});
}

} // namespace
