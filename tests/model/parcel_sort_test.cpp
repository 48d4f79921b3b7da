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
    TParcel p(bands.Price(), bands.Defaults);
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
    TParcel p(bands.Price(), bands.Defaults);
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
    TParcel p(bands.Price(), bands.Defaults);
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
    TParcel p(bands.Price(), bands.Defaults);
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
    TParcel p(bands.Price(), bands.Defaults);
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
    TParcel p(bands.Price(), bands.Defaults);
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
    TParcel p(bands.Price(), bands.Defaults);
    StartParcel(p);
    for (int stones : {1, 3, 2})
        p.AddLine(SmallStone(0.5f, 10, stones));
    p.SetSortOrder(99, soAscending, sfStones, soAscending);
    EXPECT_EQ(displayOrder(p), (std::vector<int32_t>{1, 3, 2}));
    p.SetSortOrder(-4, soAscending, 42, soAscending);
    EXPECT_EQ(displayOrder(p), (std::vector<int32_t>{1, 3, 2}));
}

// The field comparisons written out again from the lines: natural direction for
// the figures, reversed for the grades, whose merged keys are listed here.
int compareField(int32_t field, const TParcelStone& a, const TParcelStone& b) {
    const auto cmp = [](double x, double y) { return x > y ? 1 : (x < y ? -1 : 0); };
    static const int shape[2][5] = {{2, 5, 8}, {0, 1, 3, 4, 6}};
    static const int colour[2][11] = {{3, 8, 12, 14}, {0, 1, 2, 4, 5, 6, 7, 9, 10, 11, 13}};
    static const int purity[2][12] = {{3, 6, 10, 14, 16}, {0, 1, 2, 4, 5, 7, 8, 9, 11, 12, 13, 15}};
    const auto price = [](const TParcelStone& s) {
        return static_cast<float>(
            static_cast<double>(s.OverrideType == 0 ? s.PricePerCt : s.Override) *
            static_cast<double>(s.Weight));
    };
    switch (field) {
    case sfAvgWeight:
        return cmp(a.AvgWeight, b.AvgWeight);
    case sfShape:
        return -cmp(shape[a.Detail][a.Shape], shape[b.Detail][b.Shape]);
    case sfWeight:
        return cmp(a.Weight, b.Weight);
    case sfColour:
        return -cmp(colour[a.Detail][a.Colour], colour[b.Detail][b.Colour]);
    case sfPricePerCt:
        return cmp(a.PricePerCt, b.PricePerCt);
    case sfStones:
        return cmp(a.Stones, b.Stones);
    case sfPurity:
        return -cmp(purity[a.Detail][a.Purity], purity[b.Detail][b.Purity]);
    case sfPrice:
        return cmp(price(a), price(b));
    default:
        return 0;
    }
}

// The display order must be exactly that of a bubble sort that swaps on
// "greater", started from the previous order, for every pair of fields and
// orders. Few distinct values make many ties; signed values, -0 and a typed
// override of 0 check the keys around zero.
TEST(ParcelSort, SameOrderAsTheBubbleSortForEveryFieldAndOrder) {
    auto bands = StandardBands();
    std::mt19937 random(7);
    const auto pick = [&random](std::initializer_list<float> values) {
        return *(values.begin() + random() % values.size());
    };
    TParcel p(bands.Price(), bands.Defaults);
    StartParcel(p);
    constexpr int32_t lineCount = 120;
    for (int i = 0; i < lineCount; ++i) {
        const bool detail = random() % 2 == 0;
        TParcelStone s = detail ? LargeStone(pick({2.0f, 3.5f, 1e6f}), 10)
                                : SmallStone(pick({0.1f, 0.3f, 1e-6f}), 10);
        s.Stones = static_cast<int32_t>(random() % 4) - 1;
        s.Colour = static_cast<int16_t>(random() % (detail ? 11 : 4));
        s.Purity = static_cast<int16_t>(random() % (detail ? 12 : 5));
        s.Shape = static_cast<int16_t>(random() % (detail ? 5 : 3));
        s.PricePerCt = pick({0.0f, -0.0f, 3.0f, 2500.5f, -7.0f});
        s.OverrideType = static_cast<int16_t>(random() % 3);
        s.Override = pick({0.0f, -0.0f, 2.0f, -2.0f, 3.0f});
        p.AddLine(s);
    }
    std::vector<int32_t> expected(lineCount);
    for (int32_t i = 0; i < lineCount; ++i)
        expected[static_cast<size_t>(i)] = i;
    // 9 names no field; order 7 sorts as ascending.
    for (int32_t primary = 1; primary <= 9; ++primary)
        for (int32_t secondary = 0; secondary <= 9; ++secondary)
            for (const auto& [order, secondaryOrder] :
                 {std::pair{0, 0}, std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1},
                  std::pair{7, 7}}) {
                const auto compare = [&](int32_t a, int32_t b) {
                    const TParcelStone& x = p.Lines()[static_cast<size_t>(a)];
                    const TParcelStone& y = p.Lines()[static_cast<size_t>(b)];
                    const int c = compareField(primary, x, y);
                    if (c != 0)
                        return order == 1 ? -c : c;
                    const int s = compareField(secondary, x, y);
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
                for (int32_t i = 0; i < lineCount; ++i)
                    actual.push_back(p.GetSortedLine(i).LineNo - 1);
                ASSERT_EQ(actual, expected)
                    << "primary " << primary << " order " << order << " secondary " << secondary
                    << " order " << secondaryOrder;
            }
}
