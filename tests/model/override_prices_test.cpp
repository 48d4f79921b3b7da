#include "model/errors.h"
#include "model/override_prices.h"
#include "parcel_checks.h"
#include "parcel_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// The lines with `change` applied where `chosen` says.
template <class Change>
std::vector<TParcelStone> Changed(std::vector<TParcelStone> lines, const std::vector<bool>& chosen,
                                  Change change) {
    for (size_t i = 0; i < lines.size(); ++i)
        if (chosen[i])
            lines[i] = change(lines[i]);
    return lines;
}

void ExpectLines(const TParcel& parcel, const std::vector<TParcelStone>& expected) {
    ASSERT_EQ(parcel.LineCount(), static_cast<int32_t>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(fields(parcel.GetLine(static_cast<int32_t>(i))), fields(expected[i])) << i;
}

void ClearFlags(TParcel& p) {
    ParcelTestAccess::ClearFlags(p);
}

// One line of each kind the dialogs tell apart, small and large stones mixed.
std::vector<TParcelStone> MixedLines() {
    return {
        SmallStone(0.5f, 1000, 2),                                     // no override
        WithOverride(LargeStone(2.5f, 1000, 3, 2, 1), otManual, 1500), // manual
        WithOverride(LargeStone(3.0f, 150, 4, 5, 2), otAuto, 200),     // automatic
        WithOverride(LargeStone(4.0f, 800, 1, 1, 0), otManual, 0),     // manual of 0
    };
}

void Fill(TParcel& parcel, const std::vector<TParcelStone>& lines) {
    StartParcel(parcel);
    for (const TParcelStone& line : lines)
        parcel.AddLine(line);
    ClearFlags(parcel);
}

using enum TAdjustment;

TEST(AdjustOverrides, WorkedFigures) {
    struct Case {
        const char* name;
        TParcelStone line; // 2 ct
        TAdjustment how;
        TAdjustLines which;
        double amount;
        float override;
        int16_t type;
        double totalPrice;
    } const cases[] = {
        {"manual +10 %", WithOverride(LargeStone(2, 1000), otManual, 1500), Percentage,
         TAdjustLines::Manual, 10, 1100, otAuto, 2200},
        {"-100 % is valued at the list price", WithOverride(LargeStone(2, 1000), otManual, 1500),
         Percentage, TAdjustLines::Manual, -100, 0, otAuto, 2000},
        {"absolute below the list price", LargeStone(2, 150), Absolute, TAdjustLines::Blank, -200,
         -50, otAuto, -100},
        {"absolute 0 on a blank line", LargeStone(2, 1000), Absolute, TAdjustLines::All, 0, 1000,
         otAuto, 2000},
        {"absolute 0 on a manual line", WithOverride(LargeStone(2, 1000), otManual, 1500), Absolute,
         TAdjustLines::All, 0, 1000, otAuto, 2000},
        {"absolute 0 on an automatic line", WithOverride(LargeStone(2, 150), otAuto, 99), Absolute,
         TAdjustLines::All, 0, 150, otAuto, 300},
        {"from the list price, not the override", WithOverride(LargeStone(2, 1000), otAuto, 1100),
         Percentage, TAdjustLines::Auto, 10, 1100, otAuto, 2200},
        {"reject by a percentage", SmallStone(2, 0), Percentage, TAdjustLines::Blank, 37.5, 0,
         otAuto, 0},
        {"reject by an amount", SmallStone(2, 0), Absolute, TAdjustLines::Blank, 25, 25, otAuto,
         50},
        {"manual of 0 is manual", WithOverride(LargeStone(2, 800), otManual, 0), Percentage,
         TAdjustLines::Manual, 2.5, 820, otAuto, 1640},
        {"manual of 0 is not blank", WithOverride(LargeStone(2, 800), otManual, 0), Percentage,
         TAdjustLines::Blank, 2.5, 0, otManual, 1600},
    };
    auto bands = StandardBands();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TParcel parcel(bands.Price(), bands.Defaults);
        Fill(parcel, {c.line});
        AdjustOverrides(parcel, c.how, c.which, c.amount);
        const TParcelStone line = parcel.GetLine(0);
        EXPECT_EQ(line.Override, c.override);
        EXPECT_EQ(line.OverrideType, c.type);
        EXPECT_EQ(line.PricePerCt, c.line.PricePerCt);
        EXPECT_EQ(parcel.TotalPrice(), c.totalPrice);
        ExpectSumsOfItsLines(parcel);
    }
}

TEST(AdjustOverrides, EachApplyToItemChoosesExactlyItsLines) {
    struct Case {
        TAdjustLines which;
        std::vector<bool> changed;
    } const cases[] = {
        {TAdjustLines::All, {true, true, true, true}},
        {TAdjustLines::Blank, {true, false, false, false}},
        {TAdjustLines::Manual, {false, true, false, true}},
        {TAdjustLines::Auto, {false, false, true, false}},
    };
    auto bands = StandardBands();
    const std::vector<TParcelStone> lines = MixedLines();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.which));
        TParcel parcel(bands.Price(), bands.Defaults);
        Fill(parcel, lines);
        AdjustOverrides(parcel, Absolute, c.which, 10);
        ExpectLines(parcel, Changed(lines, c.changed, [](const TParcelStone& s) {
                        return WithOverride(s, otAuto, s.PricePerCt + 10);
                    }));
        EXPECT_TRUE(parcel.Modified());
        EXPECT_TRUE(parcel.ListChanged);
        EXPECT_TRUE(parcel.SummaryChanged);
        EXPECT_TRUE(parcel.SortPending());
        ExpectSumsOfItsLines(parcel);
    }
}

TEST(AdjustOverrides, OnlyAPercentageBelowMinusHundredIsRefused) {
    struct Case {
        TAdjustment how;
        double amount;
        bool refused;
    } const cases[] = {
        {Percentage, -100.5, true}, {Percentage, -100, false}, {Percentage, 1e6, false},
        {Absolute, -100.5, false},  {Absolute, -1e6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(AdjustAmountRefusal(c.how, c.amount).value_or(""),
                  c.refused ? "Amount may not be less than -100 when using Percentage." : "");
    }
}

TEST(AdjustOverrides, AnOverrideBeyondItsRangeChangesNoLine) {
    auto bands = StandardBands();
    // The reject line is rewritten before the priced one fails: its override does not fit
    // a float, or its line price does not fit the totals.
    const std::vector<TParcelStone> lines = {SmallStone(1, 0), LargeStone(2.5f, 1000)};
    for (double amount : {1e37, 1e300}) {
        SCOPED_TRACE(amount);
        TParcel parcel(bands.Price(), bands.Defaults);
        Fill(parcel, lines);
        const double total = parcel.TotalPrice();
        EXPECT_THROW(AdjustOverrides(parcel, Percentage, TAdjustLines::All, amount), Error);
        ExpectLines(parcel, lines);
        EXPECT_EQ(parcel.TotalPrice(), total);
        ExpectSumsOfItsLines(parcel);
    }

    // A line without weight has no price to overflow, but its override must still be one
    // that a saved parcel loads back.
    const std::vector<TParcelStone> weightless = {SmallStone(0, 100)};
    TParcel parcel(bands.Price(), bands.Defaults);
    Fill(parcel, weightless);
    EXPECT_THROW(AdjustOverrides(parcel, Absolute, TAdjustLines::All, 1e17), RangeError);
    ExpectLines(parcel, weightless);
    AdjustOverrides(parcel, Absolute, TAdjustLines::All, 9e16);
    EXPECT_EQ(parcel.GetLine(0).Override, static_cast<float>(9e16 + 100));
}

// A command's totals and sums are exactly those of its lines rewritten one by one,
// also for lines filed under another price list's bounds, which it files anew.
TEST(OverrideRules, ACommandFilesLinesAsUpdatingThemOneByOne) {
    const std::vector<TParcelStone> lines = {
        SmallStone(0.37f, 1234.56f, 3),
        WithOverride(LargeStone(2.63f, 987.65f, 3, 2, 1), otManual, 1500.3f),
        WithOverride(LargeStone(3.17f, 151.1f, 4, 5, 2), otAuto, 200.7f),
        SmallStone(1.49f, 333.3f, 7),
        LargeStone(2.01f, 4444.4f, 1, 1, 0),
    };
    for (const bool moved : {false, true}) {
        SCOPED_TRACE(moved);
        auto bands = StandardBands();
        TParcel batch;
        TParcel single;
        Fill(batch, lines);
        Fill(single, lines);
        if (moved) { // the 0.37 and 2.63 ct lines move up a band
            bands.Price().Bounds[4] = 0.35f;
            bands.Price().Bounds[8] = 2.5f;
        }
        AdjustOverrides(batch, Percentage, TAdjustLines::All, 7.3);
        for (int32_t i = 0; i < single.LineCount(); ++i)
            single.UpdateLine(i, AdjustStone(single.GetLine(i), Percentage, 7.3));
        ExpectSameSums(batch, single);
        for (int32_t i = 0; i < batch.LineCount(); ++i)
            EXPECT_EQ(fields(batch.GetLine(i)), fields(single.GetLine(i))) << i;
        // Each line leaves the category it was filed under last.
        while (batch.LineCount() > 0)
            batch.DeleteLine(0);
        for (TSumKind kind : {TSumKind::Size, TSumKind::Shape, TSumKind::Purity, TSumKind::Colour})
            for (bool large : {false, true})
                for (const TCategorySum& sum : batch.Sums(kind, large))
                    EXPECT_EQ(sum.Stones, 0);
    }
}

TEST(ClearOverrides, EachItemClearsExactlyItsLines) {
    struct Case {
        TClearLines which;
        std::vector<bool> cleared;
    } const cases[] = {
        {TClearLines::All, {true, true, true, true}},
        {TClearLines::Manual, {false, true, false, true}},
        {TClearLines::Auto, {false, false, true, false}},
    };
    auto bands = StandardBands();
    const std::vector<TParcelStone> lines = MixedLines();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.which));
        TParcel parcel(bands.Price(), bands.Defaults);
        Fill(parcel, lines);
        ClearOverrides(parcel, c.which);
        ExpectLines(parcel, Changed(lines, c.cleared, [](const TParcelStone& s) {
                        return WithOverride(s, otNone, 0);
                    }));
        ExpectSumsOfItsLines(parcel);
    }
}

TEST(ClearOverrides, ClearingAllRewritesLinesWithoutOverridesToo) {
    auto bands = StandardBands();
    struct Case {
        TClearLines which;
        bool modified;
    } const cases[] = {
        {TClearLines::All, true}, {TClearLines::Manual, false}, {TClearLines::Auto, false}};
    for (const Case& c : cases) {
        TParcel parcel(bands.Price(), bands.Defaults);
        Fill(parcel, {SmallStone(0.5f, 1000), LargeStone(3, 150)});
        ClearOverrides(parcel, c.which);
        EXPECT_EQ(parcel.Modified(), c.modified) << static_cast<int>(c.which);
    }
}

TEST(OverrideRules, AParcelWithoutLinesStaysAsItWas) {
    TParcel parcel;
    StartParcel(parcel);
    ClearFlags(parcel);
    AdjustOverrides(parcel, Percentage, TAdjustLines::All, 10);
    ClearOverrides(parcel, TClearLines::All);
    EXPECT_EQ(parcel.LineCount(), 0);
    EXPECT_FALSE(parcel.Modified());
    EXPECT_EQ(parcel.TotalPrice(), 0);
}
} // namespace
