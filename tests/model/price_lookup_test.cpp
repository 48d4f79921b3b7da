#include "model/errors.h"
#include "model/grades.h"
#include "model/message_capture.h"
#include "model/price.h"
#include "model/price_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// Small bounds placed for the rounding cases; large bands from 2.00 ct in steps of 0.50.
constexpr std::array<float, 7> smallBounds{0.00f, 0.05f, 0.10f, 0.13f, 0.20f, 0.38f, 0.50f};

class PriceLookup : public ::testing::Test {
protected:
    static void SetUpTestSuite() { BuildGradeLists(); }

    void SetUp() override {
        PriceFixture fixture;
        for (size_t i = 0; i < 35; ++i)
            fixture.bounds[i] = i < 7 ? smallBounds[i] : 2.0f + 0.5f * static_cast<float>(i - 7);
        ASSERT_TRUE(price.LoadFromFile(folder.Write("list.plf", fixture.Image())));
    }

    TempFolder folder;
    TPrice price;
};

TEST_F(PriceLookup, WeightsMeetBoundsAtWholeHundredths) {
    const struct {
        float weight;
        int band;
    } cases[] = {
        {-1.0f, 0},  {0.0f, 0},     {0.044f, 0},
        {0.046f, 1}, {0.125f, 2},                // 12.5 hundredths go to 12, below 0.13
        {0.13f, 3},  {0.374f, 4},   {0.375f, 5}, // 37.5 go to 38, reaching 0.38
        {1.994f, 6}, {1.995f, 7},                // just above 1.995 as a float: 200 hundredths
        {2.0f, 7},   {2.49f, 7},    {2.5f, 8},
        {15.5f, 34}, {5000.0f, 34},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(price.BandIndex(c.weight), c.band) << c.weight;
        EXPECT_EQ(price.IsLargeStone(c.weight), c.band >= 7) << c.weight;
        EXPECT_EQ(price.PricePerCarat(0, 0, c.weight, 0), PriceFixture::Price(c.band, 0, 0, 0))
            << c.weight;
    }
}

TEST_F(PriceLookup, CodesBeyondTheListsAndRejects) {
    const float small = 0.2f, large = 3.0f; // bands 4 and 9
    const struct {
        int shape, colour;
        float weight;
        int purity;
        int result;
        const char* message;
    } cases[] = {
        {3, 0, small, 0, -1, "Shape out of range for small stones"},
        {3, 4, small, 5, -1, "Shape out of range for small stones"},
        {2, 4, small, 0, -1, "Colour out of range for small stones"},
        {2, 0, small, 5, -1, "Purity out of range for small stones"},
        {5, 0, large, 0, -1, "Shape out of range for large stones"},
        {0, 11, large, 0, -1, "Colour out of range for large stones"},
        {0, 10, large, 12, -1, "Purity out of range for large stones"},
        {0, 3, small, 0, 0, nullptr},
        {0, 0, small, 4, 0, nullptr},
        {4, 10, large, 0, 0, nullptr},
        {4, 0, large, 11, 0, nullptr},
        {1, 2, small, 3, PriceFixture::Price(4, 1, 2, 3), nullptr},
        {4, 9, large, 10, PriceFixture::Price(9, 4, 9, 10), nullptr},
    };
    for (const auto& c : cases) {
        MessageCapture messages;
        EXPECT_EQ(price.PricePerCarat(c.shape, c.colour, c.weight, c.purity), c.result)
            << c.shape << " " << c.colour << " " << c.weight << " " << c.purity;
        ASSERT_EQ(messages.shown.size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(messages.shown[0].text, c.message);
        }
    }
}

TEST_F(PriceLookup, GridPriceHasNoRejectEntry) {
    const struct {
        int band, shape, colour, purity;
        const char* message;
    } cases[] = {
        {2, 3, 0, 0, "Shape out of range for small stones"},
        {2, 0, 3, 0, "Colour out of range for small stones"},
        {2, 0, 0, 4, "Purity out of range for small stones"},
        {10, 5, 0, 0, "Shape out of range for large stones"},
        {10, 0, 10, 0, "Colour out of range for large stones"},
        {10, 0, 0, 11, "Purity out of range for large stones"},
        // A band outside the table is judged by its kind before its cell is read.
        {-1, 3, 0, 0, "Shape out of range for small stones"},
        {35, 0, 10, 0, "Colour out of range for large stones"},
    };
    for (const auto& c : cases) {
        MessageCapture messages;
        EXPECT_EQ(price.GridPrice(c.band, c.shape, c.colour, c.purity), -1);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, c.message);
    }
}

TEST_F(PriceLookup, NegativeCodesAndBandsOutsideTheirRangeAreRangeErrors) {
    const std::function<void()> calls[] = {
        [&] { price.PricePerCarat(-1, 0, 0.2f, 0); },
        [&] { price.PricePerCarat(0, -1, 3.0f, 0); },
        [&] { price.PricePerCarat(0, 0, 3.0f, -1); },
        [&] { price.GridPrice(-1, 0, 0, 0); },
        [&] { price.GridPrice(35, 0, 0, 0); },
        [&] { price.GridPrice(8, 0, -2, 0); },
        [&] { price.RecoveryPercent(35, 0); },
        [&] { price.RecoveryWeight(-1, 0); },
        [&] { price.FirstStoneWeight(3, 3); }, // shape beyond the small grid
        [&] { price.SecondStoneWeight(10, 5); },
        [&] { price.BandBound(35); },
        [&] { price.BandBound(-1); },
        [&] { price.SmallBandBound(7); },
        [&] { price.LargeBandBound(6); },
        [&] { price.LargeBandBound(35); },
    };
    for (size_t i = 0; i < std::size(calls); ++i)
        EXPECT_THROW(calls[i](), RangeError) << "call " << i;
}

TEST_F(PriceLookup, WeightsThatCannotBeRoundedAreInvalidOperations) {
    EXPECT_EQ(price.BandIndex(9.21e16f), 34) << "9.21e18 hundredths still fit in 64 bits";
    EXPECT_THROW(price.BandIndex(1e17f), InvalidOpError);
    EXPECT_THROW(price.PricePerCarat(0, 0, std::nanf(""), 0), InvalidOpError);
}

TEST_F(PriceLookup, BoundsThatFallKeepTheStoneOnTheGridItWasGradedFor) {
    PriceFixture fixture;
    fixture.bounds = PriceFixture::TenthBounds(); // band 7 from 0.70 ct
    fixture.bounds[8] = 0.30f;                    // band 8 lower than band 7
    TPrice falling;
    ASSERT_TRUE(falling.LoadFromFile(folder.Write("falling.plf", fixture.Image())));
    // 0.65 ct reaches band 8's bound but not the first large one: a small stone,
    // priced from the small grid with group codes.
    EXPECT_FALSE(falling.IsLargeStone(0.65f));
    EXPECT_EQ(falling.PricePerCarat(2, 2, 0.65f, 3), PriceFixture::Price(6, 2, 2, 3));
    EXPECT_EQ(falling.BandIndex(0.65f), 6);
    EXPECT_EQ(falling.PricePerCarat(4, 9, 0.8f, 10), PriceFixture::Price(8, 4, 9, 10));
}

TEST(PriceLookupEmpty, BeforeAnyLoadEveryWeightIsALargeStoneAtPriceZero) {
    BuildGradeLists();
    TPrice empty;
    for (const float w : {0.0f, 0.5f, 1000.0f}) {
        EXPECT_EQ(empty.BandIndex(w), 34);
        EXPECT_TRUE(empty.IsLargeStone(w));
        EXPECT_EQ(empty.PricePerCarat(4, 9, w, 10), 0);
        EXPECT_EQ(empty.PricePerCarat(0, 10, w, 0), 0);
    }
    MessageCapture messages;
    EXPECT_EQ(empty.PricePerCarat(0, 0, 1.0f, 12), -1);
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST(PriceNames, NamesAndCountsOfTheGradeLists) {
    BuildGradeLists();
    TPrice price;
    EXPECT_EQ(price.ColourCount(), 11);
    EXPECT_EQ(price.PurityCount(), 12);
    EXPECT_EQ(price.ShapeCount(), 5);
    EXPECT_EQ(price.ColourGroupCount(), 4);
    EXPECT_EQ(price.PurityGroupCount(), 5);
    EXPECT_EQ(price.ShapeGroupCount(), 3);
    EXPECT_EQ(price.ColourName(10), "Rej");
    EXPECT_EQ(price.PurityName(7), "SI3");
    EXPECT_EQ(price.ShapeName(4), "Flats");
    EXPECT_EQ(price.ColourGroupName(1), "G-J");
    EXPECT_EQ(price.PurityGroupName(3), "I");
    EXPECT_EQ(price.ShapeGroupName(2), "Flats");
    EXPECT_EQ(price.SmallBandCount(), 7);
    EXPECT_EQ(price.LargeBandCount(), 28);
    try {
        price.ShapeGroupName(3);
        ADD_FAILURE() << "no error";
    } catch (const ListIndexError& e) {
        EXPECT_STREQ(e.what(), "List index (3) out of bounds");
    }
    EXPECT_THROW(price.ColourName(-1), ListIndexError);
}

} // namespace

TEST_F(PriceLookup, TheBandTableOfALoadAgreesWithTheBandLookup) {
    const TPrice::RoundedBounds table = price.RoundBounds(true);
    ASSERT_FALSE(table.Bands.empty());
    for (int w = -5; w < 4000; ++w) {
        const float weight = static_cast<float>(w) / 100.0f + (w % 3 == 0 ? 0.004f : 0.0f);
        EXPECT_EQ(TPrice::BandIn(table, weight), price.BandIndex(weight)) << weight;
    }
}
