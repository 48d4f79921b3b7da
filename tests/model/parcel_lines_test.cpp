#include "model/errors.h"
#include "model/grades.h"
#include "model/parcel.h"
#include "parcel_support.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>

namespace {
void clearFlags(TParcel& p) {
    ParcelTestAccess::ClearFlags(p);
}
} // namespace

TEST(Parcel, CreatedParcelFollowsTheDefaultsUntilStarted) {
    const TPrice list;
    ExchangeSettings defaults;
    TParcel p(list, defaults);
    EXPECT_EQ(p.Version(), 0);
    EXPECT_TRUE(p.ListChanged);
    EXPECT_FALSE(p.SortPending());
    EXPECT_FALSE(p.Modified());
    EXPECT_EQ(p.Rate(), 0.0f);
    defaults.Rate = 7.5f;
    defaults.Symbol = "R";
    defaults.Conversion = 1;
    EXPECT_EQ(p.GetRate(), 7.5f);
    EXPECT_EQ(p.GetSymbol(), "R");
    EXPECT_EQ(p.GetConversion(), 1);

    p.New();
    defaults.Rate = 9.0f;
    defaults.Symbol = "Z";
    EXPECT_EQ(p.GetRate(), 7.5f) << "New copies the defaults";
    EXPECT_EQ(p.GetSymbol(), "R");
}

TEST(Parcel, ExchangeSetterEndsTheFallbackToTheDefaults) {
    const TPrice list;
    ExchangeSettings defaults{3.0f, "R"};
    TParcel p(list, defaults);
    p.SetRate(4.0f);
    defaults.Symbol = "Z";
    defaults.Rate = 5.0f;
    EXPECT_EQ(p.GetRate(), 4.0f);
    EXPECT_EQ(p.GetSymbol(), "R") << "the settings shown so far are kept";
    EXPECT_EQ(p.Version(), 0);
}

TEST(Parcel, NewStartsAnEmptyParcel) {
    auto bands = StandardBands();
    bands.Defaults.Symbol = "EUR";
    TParcel p(bands.Price(), bands.Defaults);
    StartParcel(p);
    p.AddLine(SmallStone(0.25f, 10));
    p.SetDescription("old");
    p.FileName = "old.lvx";
    p.SetSortOrder(sfWeight, soDescending, sfNone, soAscending);

    p.New();
    EXPECT_EQ(p.Version(), 5);
    EXPECT_EQ(p.LineCount(), 0);
    EXPECT_EQ(p.TotalPrice(), 0);
    EXPECT_EQ(p.TotalStones(), 0);
    EXPECT_EQ(p.TotalWeight(), 0);
    EXPECT_EQ(p.SmallSizeStones(1), 0);
    EXPECT_EQ(p.SmallSizePrice(1), 0.0f);
    EXPECT_EQ(p.Action(), paOffered);
    EXPECT_EQ(p.Description(), "");
    EXPECT_EQ(p.ParcelWeight(), 0);
    EXPECT_EQ(p.Symbol(), "EUR");
    EXPECT_EQ(p.GetFileName(), "Untitled");
    EXPECT_FALSE(p.Modified());
    EXPECT_TRUE(p.ListChanged);
    EXPECT_TRUE(p.SummaryChanged);
    EXPECT_TRUE(p.SortPending());
    EXPECT_EQ(p.SortPrimary(), sfWeight) << "sort settings survive New";
    EXPECT_EQ(p.Date(), std::floor(p.Date()));
    EXPECT_GT(p.Date(), 45000); // after 2023
    EXPECT_GE(p.Time(), 0);
    EXPECT_LT(p.Time(), 1);
}

TEST(Parcel, LinePriceAndLineValue) {
    auto bands = StandardBands();
    const struct {
        TParcelStone stone;
        double price;
        float value;
    } cases[] = {
        {SmallStone(0.25f, 10), 2, 2.5f}, // 2.5 rounds to even
        {SmallStone(0.75f, 10), 8, 7.5f},
        {SmallStone(0.35f, 10), 3, 3.5f}, // 0.3499999940... x 10
        {[] {
             auto s = SmallStone(1, 100);
             s.Override = -5;
             return s;
         }(),
         -5, -5.0f},
        {[] {
             auto s = SmallStone(1, 100);
             s.OverrideType = 1; // a type alone does not override
             return s;
         }(),
         100, 100.0f},
    };
    for (const auto& c : cases) {
        TParcel p(bands.Price(), bands.Defaults);
        StartParcel(p);
        p.AddLine(c.stone);
        EXPECT_EQ(p.TotalPrice(), c.price) << c.stone.Weight;
        const int band = bands.Price().BandIndex(c.stone.AvgWeight);
        EXPECT_EQ(p.SmallSizePrice(band), c.value) << c.stone.Weight;
        EXPECT_EQ(p.ShapeGroupPrice(0), c.value);
        EXPECT_EQ(p.PurityGroupPrice(0), c.value);
        EXPECT_EQ(p.ColourGroupPrice(0), c.value);
    }
}

TEST(Parcel, AddFilesEachLineUnderFourCategoriesOfItsBlock) {
    auto bands = StandardBands();
    TParcel p(bands.Price(), bands.Defaults);
    StartParcel(p);
    clearFlags(p);
    TParcelStone small = SmallStone(1.5f, 20, 3); // avg 0.5: band 4
    small.Colour = 2;
    small.Purity = 4;
    small.Shape = 1;
    p.AddLine(small);
    p.AddLine(LargeStone(3.5f, 100, 10, 11, 4)); // band 8, reject colour and purity

    EXPECT_EQ(p.LineCount(), 2);
    EXPECT_EQ(p.TotalStones(), 4);
    EXPECT_DOUBLE_EQ(p.TotalWeight(), 5.0);
    EXPECT_EQ(p.TotalPrice(), 380);
    EXPECT_EQ(p.SmallSizeStones(4), 3);
    EXPECT_EQ(p.SmallSizeWeight(4), 1.5f);
    EXPECT_EQ(p.ShapeGroupStones(1), 3);
    EXPECT_EQ(p.PurityGroupStones(4), 3);
    EXPECT_EQ(p.ColourGroupPrice(2), 30.0f);
    EXPECT_EQ(p.LargeSizeStones(1), 1);
    EXPECT_EQ(p.ShapeStones(4), 1);
    EXPECT_EQ(p.PurityStones(11), 1);
    EXPECT_EQ(p.ColourPrice(10), 350.0f);
    EXPECT_EQ(p.LargeSizeStones(0) + p.ShapeStones(0) + p.SmallSizeStones(0), 0);
    EXPECT_TRUE(p.Modified());
    EXPECT_TRUE(p.ListChanged);
    EXPECT_TRUE(p.SummaryChanged);
    EXPECT_TRUE(p.SortPending());
}

TEST(Parcel, SizeCategoryAtTheEdgesOfTheBlocks) {
    auto bands = StandardBands();
    const struct {
        TParcelStone stone;
        bool large;
        int category;
    } cases[] = {
        {LargeStone(2.0f, 1), true, 0},    // on the bound of band 7
        {LargeStone(1.996f, 1), true, 0},  // rounds up to it
        {LargeStone(40.0f, 1), true, 27},  // band 34
        {LargeStone(1.5f, 1), true, 0},    // a large stone below band 7
        {SmallStone(1.996f, 1), false, 6}, // a small stone that rounds into band 7
        {SmallStone(0.0f, 1), false, 0},
    };
    for (const auto& c : cases) {
        TParcel p(bands.Price(), bands.Defaults);
        StartParcel(p);
        p.AddLine(c.stone);
        EXPECT_EQ(c.large ? p.LargeSizeStones(c.category) : p.SmallSizeStones(c.category), 1)
            << c.stone.AvgWeight;
    }
}

TEST(Parcel, WithoutAPriceListEveryStoneIsInTheLastBand) {
    TParcel p;
    StartParcel(p);
    p.AddLine(SmallStone(0.25f, 10));
    p.AddLine(LargeStone(0.25f, 10));
    EXPECT_EQ(p.SmallSizeStones(6), 1);
    EXPECT_EQ(p.LargeSizeStones(27), 1);
}

TEST(Parcel, DeleteTakesOutExactlyWhatTheAddPutIn) {
    auto bands = StandardBands();
    TParcel p(bands.Price(), bands.Defaults);
    StartParcel(p);
    p.AddLine(SmallStone(0.35f, 10));
    const double price = p.TotalPrice();
    const float sum = p.SmallSizePrice(3);
    p.AddLine(SmallStone(0.1234f, 777.7f, 2));
    p.AddLine(LargeStone(2.0f, 123));

    // A new price list moves band 7 up: the large stone would now be small-sized,
    // yet its delete must empty the category its add filled.
    bands.Price().Bounds[7] = 5.0f;
    p.DeleteLine(2);
    EXPECT_EQ(p.LargeSizeStones(0), 0);
    EXPECT_EQ(p.LargeSizePrice(0), 0.0f);
    p.DeleteLine(1);
    EXPECT_EQ(p.LineCount(), 1);
    EXPECT_EQ(p.TotalStones(), 1);
    EXPECT_EQ(p.TotalPrice(), price);
    EXPECT_EQ(p.SmallSizePrice(3), sum);
    EXPECT_EQ(p.SmallSizeStones(1), 0);
    EXPECT_NEAR(p.SmallSizeWeight(1), 0.0f, 1e-6f);
}

TEST(Parcel, DeleteClosesTheGapInStoredOrder) {
    auto bands = StandardBands();
    TParcel p(bands.Price(), bands.Defaults);
    StartParcel(p);
    for (float w : {0.11f, 0.22f, 0.33f})
        p.AddLine(SmallStone(w, 1));
    clearFlags(p);
    p.DeleteLine(0);
    ASSERT_EQ(p.LineCount(), 2);
    EXPECT_EQ(p.GetLine(0).Weight, 0.22f);
    EXPECT_EQ(p.GetLine(1).Weight, 0.33f);
    EXPECT_TRUE(p.Modified());
    EXPECT_TRUE(p.ListChanged);
    EXPECT_TRUE(p.SummaryChanged);
    EXPECT_TRUE(p.SortPending());
}

TEST(Parcel, UpdateMovesALineFromTheSmallToTheLargeBlocks) {
    auto bands = StandardBands();
    TParcel p(bands.Price(), bands.Defaults);
    StartParcel(p);
    p.AddLine(SmallStone(0.5f, 10));
    p.AddLine(SmallStone(1.5f, 10));
    clearFlags(p);
    p.UpdateLine(1, LargeStone(3.0f, 50, 3, 5, 2));
    EXPECT_EQ(p.LineCount(), 2);
    EXPECT_EQ(p.SmallSizeStones(6), 0);
    EXPECT_EQ(p.SmallSizePrice(6), 0.0f);
    EXPECT_EQ(p.ShapeGroupStones(0), 1);
    EXPECT_EQ(p.LargeSizeStones(1), 1);
    EXPECT_EQ(p.ColourStones(3), 1);
    EXPECT_EQ(p.PurityPrice(5), 150.0f);
    EXPECT_EQ(p.TotalPrice(), 155);
    EXPECT_EQ(p.GetLine(1).Weight, 3.0f);
    EXPECT_TRUE(p.Modified());
    EXPECT_TRUE(p.ListChanged);
    EXPECT_TRUE(p.SummaryChanged);
    EXPECT_TRUE(p.SortPending());
}

TEST(Parcel, BadIndexesAndCodesChangeNothing) {
    auto bands = StandardBands();
    TParcel p(bands.Price(), bands.Defaults);
    StartParcel(p);
    p.AddLine(SmallStone(0.5f, 10));
    clearFlags(p);
    TParcelStone badShape = SmallStone(0.5f, 1);
    badShape.Shape = 3; // beyond the shape groups
    TParcelStone badColour = LargeStone(3.0f, 1, 11);
    TParcelStone negative = LargeStone(3.0f, 1, 0, -1);

    EXPECT_THROW(p.DeleteLine(1), RangeError);
    EXPECT_THROW(p.DeleteLine(-1), RangeError);
    EXPECT_THROW(p.UpdateLine(1, SmallStone(1, 1)), RangeError);
    EXPECT_THROW(p.UpdateLine(0, badShape), RangeError);
    EXPECT_THROW(p.AddLine(badShape), RangeError);
    EXPECT_THROW(p.AddLine(badColour), RangeError);
    EXPECT_THROW(p.AddLine(negative), RangeError);
    EXPECT_THROW((void)p.GetLine(-1), RangeError);
    EXPECT_THROW((void)p.SmallSizeWeight(7), RangeError);
    EXPECT_THROW((void)p.ColourGroupStones(-1), RangeError);
    EXPECT_THROW((void)p.LargeSizePrice(28), RangeError);

    EXPECT_EQ(p.LineCount(), 1);
    EXPECT_EQ(p.TotalPrice(), 5);
    EXPECT_EQ(p.GetLine(0).Weight, 0.5f);
    EXPECT_FALSE(p.Modified());
    EXPECT_FALSE(p.ListChanged);
    EXPECT_FALSE(p.SummaryChanged);
    EXPECT_FALSE(p.SortPending());
    EXPECT_EQ(p.GetLine(1).Stones, 0) << "past the last line: a zeroed line";
    EXPECT_EQ(p.GetLine(1).Weight, 0.0f);
}

TEST(Parcel, UnroundableAmountsAreInvalidOperations) {
    auto bands = StandardBands();
    TParcel p(bands.Price(), bands.Defaults);
    StartParcel(p);
    EXPECT_THROW(p.AddLine(SmallStone(NAN, 1)), InvalidOpError);
    EXPECT_THROW(p.AddLine(SmallStone(1e30f, 1e30f)), InvalidOpError);
    EXPECT_THROW(p.AddLine(SmallStone(9.3e9f, 1e9f)), InvalidOpError);
    EXPECT_EQ(p.LineCount(), 0);

    // Just below the 64-bit limit a price still rounds, exactly.
    p.AddLine(SmallStone(9.21e9f, 1e9f));
    EXPECT_EQ(p.TotalPrice(), static_cast<double>(9.21e9f) * 1e9);
}

TEST(Parcel, StonesOverflowLeavesEverythingConsistent) {
    auto bands = StandardBands();
    TParcel p(bands.Price(), bands.Defaults);
    StartParcel(p);
    p.AddLine(
        SmallStone(static_cast<float>(INT_MAX) * 0.01f, 1, INT_MAX)); // average 0.01 ct: band 0
    const float weightSum = p.SmallSizeWeight(0);
    EXPECT_THROW(p.AddLine(SmallStone(0.01f, 1, 1)), OverflowError);
    EXPECT_EQ(p.LineCount(), 1);
    EXPECT_EQ(p.TotalStones(), INT_MAX);
    EXPECT_EQ(p.SmallSizeStones(0), INT_MAX);
    EXPECT_EQ(p.SmallSizeWeight(0), weightSum);

    p.AddLine(SmallStone(0.05f, 1, -5));
    const double totalWeight = p.TotalWeight();
    // Taking out -5 stones is fine, putting in +10 overflows: the update is refused whole.
    EXPECT_THROW(p.UpdateLine(1, SmallStone(0.5f, 1, 10)), OverflowError);
    EXPECT_EQ(p.TotalStones(), INT_MAX - 5);
    EXPECT_EQ(p.SmallSizeStones(0), INT_MAX - 5);
    EXPECT_EQ(p.SmallSizeStones(4), 0);
    EXPECT_EQ(p.ShapeGroupStones(0), INT_MAX - 5);
    EXPECT_EQ(p.TotalWeight(), totalWeight);
    EXPECT_EQ(p.GetLine(1).Stones, -5);
}

TEST(Parcel, FirstLineOfAParcelWithoutWeightAsksForTheInformation) {
    auto bands = StandardBands();
    TParcel p(bands.Price(), bands.Defaults);
    int asked = 0;
    p.ParcelInfoRequest = [&] { ++asked; }; // cancelled: nothing entered
    p.AddLine(SmallStone(0.5f, 10));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(p.Version(), 5) << "a new parcel was started";
    EXPECT_EQ(p.LineCount(), 0);
    EXPECT_FALSE(p.Modified());

    p.ParcelInfoRequest = [&] {
        ++asked;
        p.SetDescription("from the dialog");
        p.SetParcelWeight(12.5);
    };
    p.AddLine(SmallStone(0.5f, 10));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(p.LineCount(), 1);
    EXPECT_EQ(p.Description(), "from the dialog");
    p.AddLine(SmallStone(0.5f, 10));
    EXPECT_EQ(asked, 2) << "a declared weight is asked for once";
    EXPECT_EQ(p.LineCount(), 2);

    TParcel withoutRequest(bands.Price(), bands.Defaults);
    withoutRequest.AddLine(SmallStone(0.5f, 10));
    EXPECT_EQ(withoutRequest.LineCount(), 0);
}

TEST(Parcel, SettersRaiseFlagsOnlyOnChange) {
    TParcel p;
    p.New();
    clearFlags(p);
    p.SetRate(p.Rate());
    p.SetSymbol(p.Symbol());
    p.SetDescription("");
    p.SetParcelWeight(0);
    p.SetAction(p.Action());
    EXPECT_FALSE(p.Modified());
    EXPECT_FALSE(p.ListChanged);

    p.SetDescription("Lot 7");
    EXPECT_TRUE(p.Modified());
    EXPECT_FALSE(p.ListChanged);

    const struct {
        const char* name;
        std::function<void(TParcel&)> set;
        bool listChanged;
    } setters[] = {
        {"SetDate", [](TParcel& q) { q.SetDate(45000); }, false},
        {"SetTime", [](TParcel& q) { q.SetTime(0.5); }, false},
        {"SetSeller", [](TParcel& q) { q.SetSeller("S"); }, false},
        {"SetOrigin", [](TParcel& q) { q.SetOrigin("O"); }, false},
        {"SetAction", [](TParcel& q) { q.SetAction(2); }, false},
        {"SetConversion", [](TParcel& q) { q.SetConversion(1); }, true},
        {"SetRate", [](TParcel& q) { q.SetRate(2.5f); }, true},
        {"SetSymbol", [](TParcel& q) { q.SetSymbol("\u00A3"); }, true},
        {"SetParcelWeight", [](TParcel& q) { q.SetParcelWeight(1.5); }, true},
    };
    for (const auto& s : setters) {
        clearFlags(p);
        s.set(p);
        EXPECT_TRUE(p.Modified()) << s.name;
        EXPECT_EQ(p.ListChanged, s.listChanged) << s.name;
        EXPECT_FALSE(p.SummaryChanged) << s.name;
        EXPECT_FALSE(p.SortPending()) << s.name;
    }
    EXPECT_EQ(p.GetRate(), 2.5f);
    EXPECT_EQ(p.GetConversion(), 1);
    EXPECT_EQ(p.Version(), 5);
}
