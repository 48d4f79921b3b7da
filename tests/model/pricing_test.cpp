#include "model/errors.h"
#include "model/grades.h"
#include "model/pricing.h"

#include <gtest/gtest.h>

#include <string>

namespace {
TParcelStone line(int16_t overrideType, float override) {
    TParcelStone s;
    s.Weight = 2;
    s.PricePerCt = 100;
    s.OverrideType = overrideType;
    s.Override = override;
    return s;
}
} // namespace

// Each reading of the override, over the lines on which they part company.
TEST(Pricing, EachRuleReadsTheOverrideItsOwnWay) {
    const struct {
        const char* name;
        int16_t type;
        float override;
        float counted, shown, sort, loaded;
    } cases[] = {
        {"no override", 0, 0, 100, 100, 100, 100},
        {"manual 1500", 1, 1500, 1500, 1500, 1500, 1500},
        {"automatic 1500", 2, 1500, 1500, 1500, 1500, 100},
        {"manual 0", 1, 0, 100, 100, 0, 0},
        {"automatic -5", 2, -5, -5, 100, -5, 100},
        {"stale value without a type", 0, 40, 40, 40, 100, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TParcelStone s = line(c.type, c.override);
        EXPECT_EQ(CountedPricePerCt(s), c.counted);
        EXPECT_EQ(ShownPricePerCt(s), c.shown);
        EXPECT_EQ(SortPricePerCt(s), c.sort);
        EXPECT_EQ(LoadedPricePerCt(s), c.loaded);
        EXPECT_EQ(CountedLineAmount(s), 2.0 * c.counted);
        EXPECT_EQ(ShownLineAmount(s), 2.0 * c.shown);
        EXPECT_EQ(SortLinePrice(s), 2.0f * c.sort);
    }
}

// 0.35 ct is held as 0.3499999940..., so the exact amount lies below 3.5 while
// the float value rounds up to it.
TEST(Pricing, LineAmountIsTheExactProduct) {
    TParcelStone s;
    s.Weight = 0.35f;
    s.PricePerCt = 10;
    EXPECT_LT(CountedLineAmount(s), 3.5);
    EXPECT_EQ(CountedLineAmount(s), static_cast<double>(0.35f) * 10.0);
    EXPECT_EQ(SortLinePrice(s), 3.5f);
}

TEST(Pricing, LocalAmountMultipliesOrDividesByTheRate) {
    EXPECT_EQ(LocalAmount(1000, 2, CurrencyPerDollar), 2000);
    // Only 0 multiplies: any other code, as a damaged or edited file may hold, divides.
    for (int32_t conversion : {1, 2, -1, 32767, INT32_MIN})
        EXPECT_EQ(LocalAmount(1000, 2, conversion), 500) << conversion;
    EXPECT_EQ(LocalAmount(1000, 0, CurrencyPerDollar), 0);
    try {
        LocalAmount(1000, 0, DollarPerCurrency);
        ADD_FAILURE() << "a rate of 0 divided";
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()), "Floating point division by zero");
    }
}
