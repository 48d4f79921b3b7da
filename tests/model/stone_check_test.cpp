#include "model/errors.h"
#include "model/grades.h"
#include "model/numformat.h"
#include "model/price.h"
#include "model/price_fixture.h"
#include "model/stone_check.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Small bands start every 0.10 ct; large stones from 2.00 ct, bands 0.50 ct apart.
class StoneCheckTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { BuildGradeLists(); }

    void SetUp() override {
        PriceFixture fixture;
        fixture.bounds = PriceFixture::TenthAndHalfBounds();
        ASSERT_TRUE(price.LoadFromFile(folder.Write("list.plf", fixture.Image())));
    }

    StoneView check(const StoneEntry& entry, const TParcelStone& previous = {}) const {
        return CheckStone(entry, previous, &price, exchange, fs);
    }

    static StoneEntry entry(int calcType, std::string stones, std::string weight,
                            std::string average, bool detail = false) {
        StoneEntry e;
        e.CalcType = calcType;
        e.Stones = std::move(stones);
        e.Weight = std::move(weight);
        e.AvgWeight = std::move(average);
        e.Grades = {0, 0, 0};
        e.Detail = detail;
        return e;
    }

    static std::string failure(const StoneView& view) {
        try {
            if (view.Failure)
                std::rethrow_exception(view.Failure);
        } catch (const Error& e) {
            return e.what();
        }
        return "";
    }

    TempFolder folder;
    TPrice price;
    ExchangeSettings exchange;
    FormatSettings fs;
};

} // namespace

// Each mode derives the quantity it does not take; the texts written back are
// those the fields show afterwards, and an unset text is left as typed.
TEST_F(StoneCheckTest, EachModeDerivesTheMissingQuantity) {
    const struct {
        const char* name;
        int mode;
        const char *stones, *weight, *average;
        std::optional<std::string> stonesText, weightText, averageText;
        int32_t stoneCount;
        float weightValue, averageValue;
        bool valid;
    } cases[] = {
        {"single, thousands",
         ctSingleStone,
         "1",
         "1234.5",
         "",
         {},
         "1,234.50",
         "1,234.50",
         1,
         1234.5f,
         1234.5f,
         true},
        {"single, rounded average",
         ctSingleStone,
         "1",
         "1.238",
         "",
         {},
         "1.24",
         "1.24",
         1,
         1.238f,
         1.24f,
         true},
        {"single, no weight", ctSingleStone, "1", "", "7", {}, {}, "", 1, 0, 0, false},
        {"multiple, unrounded average",
         ctMultipleStone,
         "3",
         "1",
         "",
         {},
         "1.00",
         "0.33",
         3,
         1,
         1.0f / 3.0f,
         true},
        {"multiple, no stones", ctMultipleStone, "", "1", "5", {}, "1.00", "", 0, 1, 0, false},
        {"average, 2.5 to even", ctAverageWeight, "", "10", "4", "2", "10.00", {}, 2, 10, 4, true},
        {"average, 3.5 to even", ctAverageWeight, "", "14", "4", "4", "14.00", {}, 4, 14, 4, true},
        {"average, no average", ctAverageWeight, "9", "10", "", "", "10.00", {}, 0, 10, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const StoneView view = check(entry(c.mode, c.stones, c.weight, c.average, true));
        EXPECT_FALSE(view.Failure);
        EXPECT_EQ(view.StonesText, c.stonesText);
        EXPECT_EQ(view.WeightText, c.weightText);
        EXPECT_EQ(view.AvgWeightText, c.averageText);
        EXPECT_EQ(view.Stone.Stones, c.stoneCount);
        EXPECT_EQ(view.Stone.Weight, c.weightValue);
        EXPECT_EQ(view.Stone.AvgWeight, c.averageValue);
        EXPECT_EQ(view.AddAllowed, c.valid);
        EXPECT_EQ(view.Priced, c.valid);
        if (!c.valid) {
            EXPECT_EQ(view.PriceText, "");
        }
    }
}

TEST_F(StoneCheckTest, ValidStoneIsPricedByOverrideOrList) {
    const int perCt = PriceFixture::Price(6, 0, 0, 0); // 1 ct is in the last small band
    const std::string listPrice = "$ " + FormatNumber(perCt, 0, fs);
    const struct {
        const char* override;
        int16_t type;
        std::string price;
    } cases[] = {{"", 0, listPrice}, {"0", 1, listPrice}, {"1000", 1, "$ 1,000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.override);
        StoneEntry e = entry(ctSingleStone, "1", "1", "");
        e.Override = c.override;
        const StoneView view = check(e);
        EXPECT_EQ(view.Stone.OverrideType, c.type);
        EXPECT_EQ(view.Stone.PricePerCt, static_cast<float>(perCt));
        EXPECT_EQ(view.PricePerCtText, listPrice);
        EXPECT_EQ(view.PriceText, c.price);
        EXPECT_EQ(view.Stone.CalcType, ctSingleStone);
        EXPECT_FALSE(view.Stone.Detail);
    }

    StoneEntry reject = entry(ctSingleStone, "1", "0.5", "");
    reject.Grades = {3, 4, 0}; // colour group Rej, purity group Rej
    const StoneView rejected = check(reject);
    EXPECT_EQ(rejected.AddAllowed, true);
    EXPECT_EQ(rejected.PricePerCtText, "$ 0");
    EXPECT_EQ(rejected.PriceText, "$ 0");
}

TEST_F(StoneCheckTest, LocalPriceFollowsTheExchangeSettings) {
    exchange = {2, "R%", DollarPerCurrency};
    StoneEntry e = entry(ctSingleStone, "1", "1", "");
    e.Override = "1000";
    EXPECT_EQ(check(e).LocalPriceText, "R% 500");
    exchange.Conversion = CurrencyPerDollar;
    EXPECT_EQ(check(e).LocalPriceText, "R% 2,000");

    // A rate of 0 stops the check after the US$ texts, before Add is decided.
    exchange = {0, "R", DollarPerCurrency};
    const StoneView view = check(e);
    EXPECT_EQ(failure(view), "Floating point division by zero");
    EXPECT_EQ(view.PriceText, "$ 1,000");
    EXPECT_FALSE(view.LocalPriceText);
    EXPECT_FALSE(view.AddAllowed);
    EXPECT_FALSE(view.Priced);
}

TEST_F(StoneCheckTest, GradesFollowTheListsAcrossTheLargeStoneBound) {
    StoneEntry e = entry(ctSingleStone, "1", "2", "");
    e.Grades = {1, 4, -1}; // G-J, Rej, no shape
    const StoneView large = check(e);
    EXPECT_TRUE(large.ListsChanged);
    EXPECT_TRUE(large.Detail);
    EXPECT_EQ(large.Selected, (GradeCodes{3, 11, -1})); // G, Rej, nothing
    EXPECT_EQ(large.Stone.Colour, 3);
    EXPECT_TRUE(large.Stone.Detail);
    EXPECT_EQ(large.AddAllowed, false);

    e.Detail = true;
    e.Weight = "1.99";
    e.Grades = {5, 11, 4}; // I, Rej, Flats
    const StoneView small = check(e);
    EXPECT_FALSE(small.Detail);
    EXPECT_EQ(small.Selected, (GradeCodes{1, 4, 2})); // G-J, Rej, Flats
    EXPECT_EQ(small.AddAllowed, true);

    // Without an average the lists, the mode and the kind stay as the last check left them.
    TParcelStone previous = small.Stone;
    previous.CalcType = ctAverageWeight;
    e.Detail = false;
    const StoneView none = check(entry(ctMultipleStone, "", "2", ""), previous);
    EXPECT_FALSE(none.ListsChanged);
    EXPECT_FALSE(none.Selected);
    EXPECT_EQ(none.Stone.CalcType, ctAverageWeight);
    EXPECT_FALSE(none.Stone.Detail);
}

TEST_F(StoneCheckTest, ReadsAndWritesTheLocalesSeparators) {
    fs.ThousandSeparator = ".";
    fs.DecimalSeparator = ",";
    StoneEntry e = entry(ctSingleStone, "1", "1.234,5", "", true);
    e.Override = "1.500";
    const StoneView view = check(e);
    EXPECT_FALSE(view.Failure);
    EXPECT_EQ(view.WeightText, "1.234,50");
    EXPECT_EQ(view.AvgWeightText, "1.234,50");
    EXPECT_EQ(view.Stone.AvgWeight, 1234.5f);
    EXPECT_EQ(view.Stone.Override, 1500.0f);
    EXPECT_EQ(view.PriceText, "$ 1.851.750");

    TParcelStone line = view.Stone;
    line.Override = 1500.5f;
    EXPECT_EQ(ShowLine(line, true, &price, exchange, fs).OverrideText, "1500,5");
}

// The fields read before the one that cannot be read are kept; nothing after it is.
// The check names the field that stopped it, and a number too large for its field
// says so.
TEST_F(StoneCheckTest, AFieldThatCannotBeReadStopsTheCheck) {
    TParcelStone previous;
    previous.Weight = 9;
    previous.PricePerCt = 77;
    const std::string digits42(42, '9'), digits400(400, '9');
    const struct {
        const char *stones, *weight, *override;
        std::string message;
        EntryField field;
        float weightKept;
    } cases[] = {
        {"1", "1.2.3", "", "'1.2.3' is not a valid floating point value", EntryField::Weight, 9},
        {"1", "-5", "", "'-5' is not a valid floating point value", EntryField::Weight, 9},
        {"1a", "2", "", "'1a' is not a valid integer value", EntryField::Stones, 2},
        {"1", "2", "99999999999", "Override is too large.", EntryField::Override, 2},
        {"1", "2", "1.5", "'1.5' is not a valid integer value", EntryField::Override, 2},
        {"99999999999999999999", "2", "", "Stones is too large.", EntryField::Stones, 2},
        {"1", digits42.c_str(), "", "Weight is too large.", EntryField::Weight, 9},
        {"1", "99999999999999999999", "", "Weight is too large.", EntryField::Weight, 9},
        {"1", digits400.c_str(), "", "Weight is too large.", EntryField::Weight, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        StoneEntry e = entry(ctMultipleStone, c.stones, c.weight, "");
        e.Override = c.override;
        const StoneView view = check(e, previous);
        EXPECT_EQ(failure(view), c.message);
        EXPECT_EQ(view.FailedField, c.field);
        EXPECT_EQ(view.Stone.Weight, c.weightKept);
        EXPECT_EQ(view.Stone.PricePerCt, 77.0f);
        EXPECT_FALSE(view.AvgWeightText);
        EXPECT_FALSE(view.PriceText);
        EXPECT_FALSE(view.AddAllowed);
    }

    // More stones than a line holds, or a line worth more than can be counted, also
    // at the list price when an override prices it: the weight is too large.
    const struct {
        const char *weight, *avg, *override;
    } entries[] = {{"2147483647", "1", ""},
                   {"3e9", "1", ""},
                   {"90000000000000000", "1e16", ""},
                   {"9e15", "9e14", ""},
                   {"9e15", "9e14", "1"}};
    for (const auto& [weight, avg, override] : entries) {
        SCOPED_TRACE(std::string(weight) + " " + override);
        StoneEntry e = entry(ctAverageWeight, "", weight, avg);
        e.Override = override;
        const StoneView huge = check(e);
        EXPECT_EQ(failure(huge), "Weight is too large.");
        EXPECT_EQ(huge.FailedField, EntryField::Weight);
        EXPECT_FALSE(huge.WeightText); // the field keeps what was typed
    }
    const StoneView avg = check(entry(ctAverageWeight, "", "1", digits42));
    EXPECT_EQ(failure(avg), "Average weight is too large.");
    EXPECT_EQ(avg.FailedField, EntryField::AvgWeight);
}

TEST_F(StoneCheckTest, ALoadedLineShowsItsStoredPriceAndOverride) {
    TParcelStone line;
    line.Stones = 2;
    line.Weight = 1;
    line.AvgWeight = 0.5f;
    line.PricePerCt = 400;
    line.Colour = 1;
    const struct {
        int16_t type;
        float override;
        std::string overrideText, price;
    } cases[] = {{0, 0, "", "$ 400"},
                 {1, 1500, "1500", "$ 1,500"},
                 {1, 0, "0", "$ 0"},
                 {2, 900, "", "$ 400"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.overrideText + c.price);
        line.OverrideType = c.type;
        line.Override = c.override;
        const StoneView view = ShowLine(line, true, &price, exchange, fs);
        EXPECT_EQ(view.OverrideText, c.overrideText);
        EXPECT_EQ(view.PriceText, c.price);
        EXPECT_EQ(view.PricePerCtText, "$ 400");
        EXPECT_EQ(view.StonesText, "2");
        EXPECT_EQ(view.AvgWeightText, "0.50");
        EXPECT_TRUE(view.ListsChanged);
        EXPECT_FALSE(view.AddAllowed); // loading decides nothing about Add and Update
        EXPECT_EQ(view.Stone.OverrideType, c.type);
    }

    // Group codes on a large stone show as their first members.
    line.Weight = line.AvgWeight = 3;
    const StoneView stale = ShowLine(line, false, &price, exchange, fs);
    EXPECT_TRUE(stale.Detail);
    EXPECT_EQ(stale.Selected, (GradeCodes{3, 0, 0}));
    EXPECT_EQ(stale.Stone.Colour, 1);
}

TEST_F(StoneCheckTest, ColourLetterPicksTheGroupOfASmallStone) {
    const struct {
        char typed, small, large;
    } cases[] = {{'d', 'D', 'd'}, {'F', 'D', 'F'}, {'h', 'G', 'h'}, {'J', 'G', 'J'},
                 {'l', 'K', 'l'}, {'M', 'K', 'M'}, {'r', 'r', 'r'}, {'x', 'x', 'x'}};
    for (const auto& c : cases) {
        EXPECT_EQ(ColourSearchLetter(c.typed, false), c.small) << c.typed;
        EXPECT_EQ(ColourSearchLetter(c.typed, true), c.large) << c.typed;
    }
    EXPECT_TRUE(EntryIsLargeStone("2", &price, fs));
    EXPECT_FALSE(EntryIsLargeStone("", &price, fs));
    EXPECT_THROW(EntryIsLargeStone("x", &price, fs), InputError);
}
