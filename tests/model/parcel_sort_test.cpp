#include "model/errors.h"
#include "model/grades.h"
#include "model/parcel.h"
#include "parcel_support.h"

#include <gtest/gtest.h>

#include <random>

namespace {
TParcelStone graded(bool detail, int16_t colour, int16_t purity, int16_t shape) {
    TParcelStone s = detail ? LargeStone(3.0f, 10) : SmallStone(0.5f, 10);
    s.Colour = colour;
    s.Purity = purity;
    s.Shape = shape;
    return s;
}

std::vector<int32_t> displayOrder(TParcel& p) {
    std::vector<int32_t> lineNos;
    for (int32_t i = 0; i < p.LineCount(); ++i)
        lineNos.push_back(p.GetSortedLine(i).LineNo);
    return lineNos;
}

// Every detailed and group code of one grade field, as display names in sorted order.
std::vector<std::string> sortedNames(int32_t field, int32_t order) {
    BuildGradeLists();
    const TGradeList& detailed = field == sfShape    ? ShapeList
                                 : field == sfColour ? ColourList
                                                     : PurityList;
    const TGradeList& groups = field == sfShape    ? ShapeGroupList
                               : field == sfColour ? ColourGroupList
                                                   : PurityGroupList;
    TParcel p;
    StartParcel(p);
    std::vector<std::string> names;
    for (bool detail : {true, false}) {
        const TGradeList& list = detail ? detailed : groups;
        for (int16_t code = 0; code < list.Count(); ++code) {
            TParcelStone s = graded(detail, 0, 0, 0);
            (field == sfShape ? s.Shape : field == sfColour ? s.Colour : s.Purity) = code;
            p.AddLine(s);
            names.push_back(list.Strings(code) + (detail ? "" : " (group)"));
        }
    }
    p.SetSortOrder(field, order, sfNone, soAscending);
    std::vector<std::string> sorted;
    for (int32_t lineNo : displayOrder(p))
        sorted.push_back(names[static_cast<size_t>(lineNo - 1)]);
    return sorted;
}
} // namespace

TEST(ParcelSort, WithoutAPrimaryKeyTheStoredOrderIsShown) {
    auto bands = StandardBands();
    TParcel p;
    StartParcel(p);
    EXPECT_THROW((void)p.GetSortedLine(0), RangeError);
    for (float w : {0.9f, 0.1f, 0.5f})
        p.AddLine(SmallStone(w, 1));
    EXPECT_EQ(displayOrder(p), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(p.GetSortedLine(1).Stone.Weight, 0.1f);
    EXPECT_THROW((void)p.GetSortedLine(3), RangeError);
    EXPECT_THROW((void)p.GetSortedLine(-1), RangeError);
}

TEST(ParcelSort, GradeFieldsMergeGroupsAfterTheirMembers) {
    auto bands = StandardBands();
    const std::vector<std::string> shapes = {"Flats (group)", "Flats",      "Makeables (group)",
                                             "Makeable 2",    "Makeable 1", "Sawables (group)",
                                             "Sawable 2",     "Sawable 1"};
    EXPECT_EQ(sortedNames(sfShape, soAscending), shapes);
    EXPECT_EQ(sortedNames(sfShape, soDescending),
              std::vector<std::string>(shapes.rbegin(), shapes.rend()));
    EXPECT_EQ(
        sortedNames(sfColour, soAscending),
        (std::vector<std::string>{"Rej (group)", "Rej", "K-M (group)", "M", "L", "K", "G-J (group)",
                                  "J", "I", "H", "G", "D-F (group)", "F", "E", "D"}));
    const std::vector<std::string> purities = {
        "Rej (group)", "Rej",           "I (group)", "I3",   "I2",         "I1",
        "SI (group)",  "SI3",           "SI2",       "SI1",  "VS (group)", "VS2",
        "VS1",         "Clean (group)", "VVS2",      "VVS1", "IF"};
    EXPECT_EQ(sortedNames(sfPurity, soAscending), purities);
    EXPECT_EQ(sortedNames(sfPurity, soDescending),
              std::vector<std::string>(purities.rbegin(), purities.rend()));
}

TEST(ParcelSort, ColourOfLargeAndSmallStones) {
    auto bands = StandardBands();
    TParcel p;
    StartParcel(p);
    p.AddLine(graded(true, 0, 0, 0));  // D
    p.AddLine(graded(true, 2, 0, 0));  // F
    p.AddLine(graded(true, 3, 0, 0));  // G
    p.AddLine(graded(false, 0, 0, 0)); // D-F
    p.SetSortOrder(sfColour, soAscending, sfNone, soAscending);
    EXPECT_EQ(displayOrder(p), (std::vector<int32_t>{3, 4, 2, 1}));
    p.SetSortOrder(sfColour, soDescending, sfNone, soAscending);
    EXPECT_EQ(displayOrder(p), (std::vector<int32_t>{1, 2, 4, 3}));
}

TEST(ParcelSort, SecondaryKeyBreaksTiesAndEqualLinesKeepTheirOrder) {
    auto bands = StandardBands();
    TParcel p;
    StartParcel(p);
    p.AddLine(SmallStone(0.5f, 10, 1));
    p.AddLine(SmallStone(0.9f, 10, 3));
    p.AddLine(SmallStone(0.5f, 10, 2));
    p.AddLine(SmallStone(0.5f, 10, 1));
    p.SetSortOrder(sfWeight, soDescending, sfNone, soAscending);
    EXPECT_EQ(displayOrder(p), (std::vector<int32_t>{2, 1, 3, 4}));
    p.SetSortOrder(sfWeight, soDescending, sfStones, soDescending);
    EXPECT_EQ(displayOrder(p), (std::vector<int32_t>{2, 3, 1, 4}));
    // An order code other than 1 sorts ascending.
    p.SetSortOrder(sfWeight, 7, sfStones, 7);
    EXPECT_EQ(displayOrder(p), (std::vector<int32_t>{1, 4, 3, 2}));
}

TEST(ParcelSort, TiesKeepThePreviousDisplayOrderUntilLinesAreAddedOrDeleted) {
    auto bands = StandardBands();
    TParcel p;
    StartParcel(p);
    for (int stones : {1, 2, 1, 2})
        p.AddLine(SmallStone(0.5f, 10, stones));
    p.SetSortOrder(sfStones, soDescending, sfNone, soAscending);
    EXPECT_EQ(displayOrder(p), (std::vector<int32_t>{2, 4, 1, 3}));
    // Now by weight, all equal: the stones order stays.
    p.SetSortOrder(sfWeight, soAscending, sfNone, soAscending);
    EXPECT_EQ(displayOrder(p), (std::vector<int32_t>{2, 4, 1, 3}));
    // An update keeps it too.
    p.UpdateLine(0, SmallStone(0.5f, 10, 5));
    EXPECT_EQ(displayOrder(p), (std::vector<int32_t>{2, 4, 1, 3}));
    // After an add, ties fall back to stored order.
    p.AddLine(SmallStone(0.5f, 10, 1));
    EXPECT_EQ(displayOrder(p), (std::vector<int32_t>{1, 2, 3, 4, 5}));
}

TEST(ParcelSort, PriceKeysAndOverrides) {
    auto bands = StandardBands();
    TParcel p;
    StartParcel(p);
    TParcelStone typedZero = SmallStone(1.0f, 500);
    typedZero.OverrideType = 1; // override 0 with a type: sorts by price as 0
    TParcelStone overridden = SmallStone(1.0f, 100);
    overridden.OverrideType = 2;
    overridden.Override = 300;
    p.AddLine(typedZero);
    p.AddLine(overridden);
    p.AddLine(SmallStone(1.0f, 200));
    p.SetSortOrder(sfPrice, soAscending, sfNone, soAscending);
    EXPECT_EQ(displayOrder(p), (std::vector<int32_t>{1, 3, 2}));
    p.SetSortOrder(sfPricePerCt, soAscending, sfNone, soAscending);
    EXPECT_EQ(displayOrder(p), (std::vector<int32_t>{2, 3, 1}));
}

TEST(ParcelSort, SortRunsOncePerChangeAndOnEverySetSortOrder) {
    auto bands = StandardBands();
    TParcel p;
    StartParcel(p);
    p.AddLine(SmallStone(0.2f, 1));
    p.AddLine(SmallStone(0.1f, 1));
    p.SetSortOrder(sfWeight, soAscending, sfNone, soAscending);
    EXPECT_EQ(p.GetSortedLine(0).LineNo, 2);
    EXPECT_FALSE(p.SortPending());
    p.SetSortOrder(sfWeight, soAscending, sfNone, soAscending);
    EXPECT_TRUE(p.SortPending());
    p.SetSortOrder(sfNone, soAscending, sfNone, soAscending);
    EXPECT_EQ(p.GetSortedLine(0).LineNo, 1);
    EXPECT_TRUE(p.SortPending()) << "no primary key: the order is never settled";
}

TEST(ParcelSort, UnknownFieldCodesCompareEqual) {
    auto bands = StandardBands();
    TParcel p;
    StartParcel(p);
    for (int stones : {1, 3, 2})
        p.AddLine(SmallStone(0.5f, 10, stones));
    p.SetSortOrder(99, soAscending, sfStones, soAscending);
    EXPECT_EQ(displayOrder(p), (std::vector<int32_t>{1, 3, 2}));
    p.SetSortOrder(-4, soAscending, 42, soAscending);
    EXPECT_EQ(displayOrder(p), (std::vector<int32_t>{1, 3, 2}));
}

// The display order must be exactly that of a bubble sort that swaps on
// "greater", started from the previous order.
TEST(ParcelSort, SameOrderAsTheBubbleSort) {
    auto bands = StandardBands();
    std::mt19937 random(7);
    TParcel p;
    StartParcel(p);
    for (int i = 0; i < 300; ++i) {
        const bool detail = random() % 2 == 0;
        TParcelStone s = detail ? LargeStone(2.0f + static_cast<float>(random() % 3), 10)
                                : SmallStone(0.1f * static_cast<float>(1 + random() % 3), 10);
        s.Stones = static_cast<int32_t>(random() % 3);
        s.Colour = static_cast<int16_t>(random() % (detail ? 11 : 4));
        s.Purity = static_cast<int16_t>(random() % (detail ? 12 : 5));
        s.Shape = static_cast<int16_t>(random() % (detail ? 5 : 3));
        s.PricePerCt = static_cast<float>(random() % 4);
        s.OverrideType = static_cast<int16_t>(random() % 2);
        s.Override = static_cast<float>(random() % 3);
        p.AddLine(s);
    }
    std::vector<int32_t> expected(300);
    for (int32_t i = 0; i < 300; ++i)
        expected[static_cast<size_t>(i)] = i;
    for (int32_t primary = 1; primary <= 8; ++primary) {
        const int32_t secondary = (primary * 3) % 9;
        const int32_t order = primary % 2;
        const int32_t secondaryOrder = primary % 3 == 0 ? 1 : 0;
        // The field comparisons, written out again from the lines.
        const auto field = [](int32_t f, const TParcelStone& a, const TParcelStone& b) {
            const auto cmp = [](double x, double y) { return x > y ? 1 : (x < y ? -1 : 0); };
            static const int shape[2][5] = {{2, 5, 8, 0, 0}, {0, 1, 3, 4, 6}};
            static const int colour[2][11] = {{3, 8, 12, 14}, {0, 1, 2, 4, 5, 6, 7, 9, 10, 11, 13}};
            static const int purity[2][12] = {{3, 6, 10, 14, 16},
                                              {0, 1, 2, 4, 5, 7, 8, 9, 11, 12, 13, 15}};
            const auto price = [](const TParcelStone& s) {
                return static_cast<float>((s.OverrideType == 0 ? s.PricePerCt : s.Override) *
                                          s.Weight);
            };
            switch (f) {
            case 1:
                return cmp(a.AvgWeight, b.AvgWeight);
            case 2:
                return -cmp(shape[a.Detail][a.Shape], shape[b.Detail][b.Shape]);
            case 3:
                return cmp(a.Weight, b.Weight);
            case 4:
                return -cmp(colour[a.Detail][a.Colour], colour[b.Detail][b.Colour]);
            case 5:
                return cmp(a.PricePerCt, b.PricePerCt);
            case 6:
                return cmp(a.Stones, b.Stones);
            case 7:
                return -cmp(purity[a.Detail][a.Purity], purity[b.Detail][b.Purity]);
            case 8:
                return cmp(price(a), price(b));
            default:
                return 0;
            }
        };
        const auto compare = [&](int32_t a, int32_t b) {
            const TParcelStone& x = p.Lines()[static_cast<size_t>(a)];
            const TParcelStone& y = p.Lines()[static_cast<size_t>(b)];
            const int c = field(primary, x, y);
            if (c != 0)
                return order == 1 ? -c : c;
            const int s = field(secondary, x, y);
            return secondaryOrder == 1 ? -s : s;
        };
        for (size_t pass = 0; pass + 1 < expected.size(); ++pass) {
            bool swapped = false;
            for (size_t j = 0; j + 1 < expected.size() - pass; ++j)
                if (compare(expected[j], expected[j + 1]) > 0) {
                    std::swap(expected[j], expected[j + 1]);
                    swapped = true;
                }
            if (!swapped)
                break;
        }
        p.SetSortOrder(primary, order, secondary, secondaryOrder);
        std::vector<int32_t> actual;
        for (int32_t i = 0; i < 300; ++i)
            actual.push_back(p.GetSortedLine(i).LineNo - 1);
        ASSERT_EQ(actual, expected) << "primary " << primary << " secondary " << secondary;
    }
}
