#include "model/report_text.h"

#include "model/datetime.h"
#include "model/errors.h"
#include "model/grades.h"
#include "model/notations.h"
#include "model/parcel_list_texts.h"
#include "model/summary_table.h"
#include "parcel_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class ReportText : public ::testing::Test {
protected:
    void SetUp() override {
        BuildGradeLists();
        StartParcel(parcel);
        parcel.SetDate(EncodeDate(2026, 11, 3));
        parcel.SetTime(EncodeTime(14, 5, 0));
        parcel.SetDescription("Lot 7");
        parcel.SetSymbol(" R ");
        parcel.SetRate(2.0f);
        parcel.SetConversion(0);
    }

    TParcelStone Large(float weight, float pricePerCt, int stones = 1) {
        TParcelStone s = LargeStone(weight, pricePerCt, 4, 3, 2); // H VS1 Makeable 1
        s.Stones = stones;
        s.AvgWeight = weight / static_cast<float>(stones);
        return s;
    }

    TestPriceList bands = StandardBands();
    FormatSettings fs; // "," thousands, "." decimals, m/d/yyyy
    TParcel parcel{bands.Price(), bands.Defaults};
};

TEST(ReportSortOrder, Texts) {
    struct Case {
        ReportSort sort;
        const char* text;
    } cases[] = {
        {{false, sfPrice, soDescending, sfWeight, soAscending}, "None"}, // screen-only sort
        {{true, sfNone, soDescending, sfWeight, soAscending}, "None"},
        {{true, sfPrice, soDescending, sfWeight, soAscending}, "Price (D), Weight (A)"},
        {{true, sfColour, soAscending, sfNone, soDescending}, "Colour (A), None"},
        {{true, sfAvgWeight, 7, sfPurity, -1}, "Avg Wt (D), Purity (D)"}, // any order but 0 is (D)
        {{true, sfStones, soAscending, sfPricePerCt, soDescending}, "Stones (A), Price/Ct (D)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SortOrderText(c.sort), c.text);
    EXPECT_EQ(SortFieldName(0), "");
    EXPECT_EQ(SortFieldName(9), "");
    EXPECT_EQ(SortFieldName(2), "Shape");
}

TEST_F(ReportText, HeaderBlock) {
    parcel.AddLine(Large(101.5f, 1000));
    const ReportHeader h = MakeReportHeader(parcel, {true, sfPrice, soDescending, 0, 0}, fs);
    EXPECT_EQ(h.Description, "Lot 7");
    EXPECT_EQ(h.File, "Untitled");
    EXPECT_EQ(h.Date, "11/3/2026");
    EXPECT_EQ(h.Time, "2:05:00 PM");
    EXPECT_EQ(h.ParcelWeight, "100.00Ct");
    EXPECT_EQ(h.UnallocatedWeight, "-1.50Ct"); // the lines weigh more than declared
    EXPECT_EQ(h.SortOrder, "Price (D), None");
    EXPECT_EQ(h.ExchangeRate, "R2.00"); // symbol trimmed, two decimals
}

TEST_F(ReportText, TitlesAndFooterNameTheFile) {
    EXPECT_EQ(ReportJobTitle(parcel), "Lumivant - Untitled");
    EXPECT_EQ(ReportFooterText(parcel, 3), "Untitled - Page 3");
    EXPECT_EQ(ReportUnits(parcel)[10], "(R)");
    EXPECT_EQ(ReportUnits(parcel)[1], "(Ct)");
    EXPECT_EQ(ReportUnits(parcel)[0], "");
}

TEST_F(ReportText, RowCellsFollowTheOverrideRules) {
    struct Case {
        int16_t overrideType;
        float override;
        const char* overrideCell;
        const char* priceCell; // 2.5 ct
        const char* localCell; // rate 2, conversion 0
    } cases[] = {
        {0, 0, "", "2,500", "5,000"},
        {1, 1500, "1,500", "3,750", "7,500"},
        {2, 0, "0", "2,500", "5,000"},       // type set, override 0: list price
        {1, -200, "-200", "2,500", "5,000"}, // below 0: shown, not priced
    };
    for (const Case& c : cases) {
        TParcelStone s = Large(2.5f, 1000, 1200);
        s.OverrideType = c.overrideType;
        s.Override = c.override;
        const ReportCells cells = MakeReportRow(12, s, {2.0f, "$", 0}, fs);
        EXPECT_EQ(cells[0], "12");
        EXPECT_EQ(cells[1], "2.50");
        EXPECT_EQ(cells[2], "1200"); // stones without separators
        EXPECT_EQ(cells[3], "0.00");
        EXPECT_EQ(cells[4], "H  ");
        EXPECT_EQ(cells[5], "VS1");
        EXPECT_EQ(cells[6], "Make 1");
        EXPECT_EQ(cells[7], "1,000");
        EXPECT_EQ(cells[8], c.overrideCell);
        EXPECT_EQ(cells[9], c.priceCell);
        EXPECT_EQ(cells[10], c.localCell);
    }
}

TEST_F(ReportText, SmallStonesUseGroupNamesAndConversionOneDivides) {
    TParcelStone s = SmallStone(0.5f, 300, 10);
    s.Colour = 1; // G-J
    s.Purity = 2; // SI
    s.Shape = 2;  // Flats
    const ReportCells cells = MakeReportRow(1, s, {4.0f, "$", 1}, fs);
    EXPECT_EQ(cells[4], "G-J");
    EXPECT_EQ(cells[5], "SI");
    EXPECT_EQ(cells[6], "Flat");
    EXPECT_EQ(cells[9], "150");
    EXPECT_EQ(cells[10], "38"); // 150 / 4 = 37.5 rounds away from zero
    s.Shape = 3;
    EXPECT_THROW(MakeReportRow(1, s, {4.0f, "$", 1}, fs), ListIndexError);
}

TEST_F(ReportText, RowsInStoredOrSortedOrder) {
    parcel.AddLine(Large(1.0f, 100));
    parcel.AddLine(Large(3.0f, 100));
    parcel.AddLine(Large(2.0f, 100));
    parcel.SetSortOrder(sfWeight, soDescending, sfNone, soAscending);
    const ReportSort printer{true, sfWeight, soDescending, sfNone, soAscending};
    const ReportSort screenOnly{false, sfWeight, soDescending, sfNone, soAscending};
    std::vector<std::string> sorted, stored;
    for (int i = 0; i < 3; ++i) {
        const ReportCells a = ReportRowAt(parcel, printer, i, fs);
        const ReportCells b = ReportRowAt(parcel, screenOnly, i, fs);
        sorted.push_back(a[0] + ":" + a[1]);
        stored.push_back(b[0] + ":" + b[1]);
    }
    EXPECT_EQ(sorted, (std::vector<std::string>{"2:3.00", "3:2.00", "1:1.00"}));
    EXPECT_EQ(stored, (std::vector<std::string>{"1:1.00", "2:3.00", "3:2.00"}));
}

TEST_F(ReportText, TotalsLines) {
    TParcelStone a = Large(2.0f, 1000, 1000);
    TParcelStone b = Large(3.0f, 2000, 500);
    b.OverrideType = 1;
    b.Override = -100; // totals count any override that is not 0
    parcel.AddLine(a);
    parcel.AddLine(b);
    const ReportTotals t = MakeReportTotals(parcel, fs);
    EXPECT_EQ(t.Line1[1], "5.00");
    EXPECT_EQ(t.Line1[2], "1,500"); // stones with separators here
    EXPECT_EQ(t.Line1[3], "0.00");
    EXPECT_EQ(t.Line1[7], "$340"); // (2,000 - 300) / 5
    EXPECT_EQ(t.Line1[9], "$1,700");
    EXPECT_EQ(t.Line1[10], "R3,400");
    EXPECT_EQ(t.Line2[7], "R680");
    EXPECT_EQ(t.Line2[1], "");

    parcel.SetConversion(1);
    EXPECT_EQ(MakeReportTotals(parcel, fs).Line1[10], "R850");
    EXPECT_EQ(MakeReportTotals(parcel, fs).Line2[7], "R170");
}

TEST_F(ReportText, TotalsOfAParcelWithoutLinesLeaveTheQuotientsEmpty) {
    const ReportTotals t = MakeReportTotals(parcel, fs);
    EXPECT_EQ(t.Line1[1], "0.00");
    EXPECT_EQ(t.Line1[2], "0");
    EXPECT_EQ(t.Line1[3], "");
    EXPECT_EQ(t.Line1[7], "");
    EXPECT_EQ(t.Line2[7], "");
    EXPECT_EQ(t.Line1[9], "$0");
    EXPECT_EQ(t.Line1[10], "R0");
}

// Weights below 0 that nearly cancel out leave divisors so small that a printed
// summary's share or price per carat, held as floats, passes the float range.
TEST_F(ReportText, SummaryQuotientsBeyondTheFloatRangeAreEmpty) {
    const struct {
        TSummaryRow row;
        double total;
        SummaryFigureTexts shown;
    } cases[] = {
        {{false, "x", 1e-30f, 1, 1e10f}, 1e-30, {"0.00", "100.00", "1", "", "10,000,000,000"}},
        {{false, "x", 2.0f, 1, 100.0f}, 1e-300, {"2.00", "", "1", "50", "100"}},
        // The share fits a float, 100 times it does not.
        {{false, "x", 2.0f, 1, 100.0f}, 1e-37, {"2.00", "", "1", "50", "100"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReportSummaryFigures(c.row, c.total, fs), c.shown) << c.total;
}

TEST_F(ReportText, DecimalCommaLocale) {
    const FormatSettings comma = germanNotation();
    const ReportCells cells = MakeReportRow(1, Large(1234.5f, 1000), {2.0f, "$", 0}, comma);
    EXPECT_EQ(cells[1], "1.234,50");
    EXPECT_EQ(cells[9], "1.234.500");
}

// A weight or price just below a half shows rounded down wherever it is shown, as
// its band and price were found from that same value; an exact half goes up.
TEST_F(ReportText, HalvesRoundTheHeldValueInEveryView) {
    const struct {
        float weight;
        float pricePerCt;
        const char* weightText; // two decimals
        const char* perCtText;  // whole dollars
    } cases[] = {
        {3.495f, 2.5f, "3.49", "3"},         {-3.495f, 0.5f, "-3.49", "1"},
        {0.005f, 1.5f, "0.00", "2"},         {0.125f, 1000.5f, "0.13", "1,001"},
        {2.675f, 1e6f, "2.67", "1,000,000"}, {1.005f, 0, "1.00", "0"},
    };
    for (const auto& c : cases) {
        TParcelStone s = Large(c.weight, c.pricePerCt);
        s.AvgWeight = c.weight;
        const ReportCells row = MakeReportRow(1, s, {1.0f, "$", 0}, fs);
        EXPECT_EQ(row[1], c.weightText) << c.weight;
        EXPECT_EQ(row[3], c.weightText) << c.weight;
        EXPECT_EQ(row[7], c.perCtText) << c.weight;
        EXPECT_EQ(ParcelListCellText(s, 1, plcWeight, {}), c.weightText) << c.weight;
        EXPECT_EQ(ParcelListCellText(s, 1, plcAvgWt, {}), c.weightText) << c.weight;
        EXPECT_EQ(ParcelListCellText(s, 1, plcPricePerCt, {}), c.perCtText) << c.weight;
        const TSummaryRow summaryRow{false, "x", c.weight, 1, 0};
        if (c.weight > 0) {
            EXPECT_EQ(SummaryFigures(summaryRow, 100, fs)[0], c.weightText) << c.weight;
            EXPECT_EQ(ReportSummaryFigures(summaryRow, 100, fs)[0], c.weightText) << c.weight;
        }
        StartParcel(parcel);
        parcel.SetParcelWeight(c.weight);
        EXPECT_EQ(MakeReportHeader(parcel, {}, fs).ParcelWeight, c.weightText + std::string("Ct"));
    }
}

// Every code but 0 is "US$ / Currency" in the report and the Parcel List alike.
TEST_F(ReportText, AnyConversionButZeroDivides) {
    parcel.AddLine(Large(2.0f, 1000));
    const struct {
        int conversion;
        const char* local; // a row's and the totals' local price, rate 2
        const char* perCt; // the local price per carat
    } cases[] = {{0, "4,000", "2,000"},
                 {1, "1,000", "500"},
                 {2, "1,000", "500"},
                 {-1, "1,000", "500"},
                 {32767, "1,000", "500"}};
    for (const auto& c : cases) {
        parcel.SetConversion(c.conversion);
        const TParcelStone& line = parcel.GetLine(0);
        EXPECT_EQ(MakeReportRow(1, line, {2.0f, "$", c.conversion}, fs)[10], c.local)
            << c.conversion;
        const ReportTotals t = MakeReportTotals(parcel, fs);
        EXPECT_EQ(t.Line1[10], "R" + std::string(c.local)) << c.conversion;
        EXPECT_EQ(t.Line2[7], "R" + std::string(c.perCt)) << c.conversion;
        EXPECT_EQ(ParcelListCellText(line, 1, plcLocalPrice, {2.0f, "$", c.conversion}), c.local)
            << c.conversion;
        EXPECT_EQ(ParcelListHeaderTexts(parcel).LocalPrice, " R " + std::string(c.local))
            << c.conversion;
    }
}

// A stored date or time that is no date-time at all leaves its cell empty; the
// header's other values still show.
TEST_F(ReportText, DamagedDateOrTimeShowsEmpty) {
    const double damaged[] = {std::nan(""), -std::nan(""), 1e20, -1e20, INFINITY, 1e300};
    for (double value : damaged) {
        parcel.SetDate(value);
        parcel.SetTime(EncodeTime(14, 5, 0));
        ReportHeader h = MakeReportHeader(parcel, {}, fs);
        EXPECT_EQ(h.Date, "") << value;
        EXPECT_EQ(h.Time, "2:05:00 PM") << value;
        EXPECT_EQ(h.Description, "Lot 7") << value;
        parcel.SetDate(EncodeDate(2026, 11, 3));
        parcel.SetTime(value);
        h = MakeReportHeader(parcel, {}, fs);
        EXPECT_EQ(h.Date, "11/3/2026") << value;
        EXPECT_EQ(h.Time, "") << value;
    }
}

} // namespace
