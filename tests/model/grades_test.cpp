#include "model/errors.h"
#include "model/grades.h"

#include <gtest/gtest.h>

TEST(GradeLists, CodesAndRejects) {
    BuildGradeLists();
    EXPECT_EQ(ColourList.Count(), 11);
    EXPECT_EQ(PurityList.Count(), 12);
    EXPECT_EQ(ShapeList.Count(), 5);
    EXPECT_EQ(ColourGroupList.Count(), 4);
    EXPECT_EQ(PurityGroupList.Count(), 5);
    EXPECT_EQ(ShapeGroupList.Count(), 3);
    // One text, different codes in different lists.
    EXPECT_EQ(ShapeList.Strings(4), "Flats");
    EXPECT_EQ(ShapeGroupList.Strings(2), "Flats");
    EXPECT_EQ(ColourList.Strings(5), "I");
    EXPECT_EQ(PurityGroupList.Strings(3), "I");
    for (const TGradeList* list : {&ColourList, &PurityList, &ColourGroupList, &PurityGroupList})
        EXPECT_EQ(list->Strings(list->Count() - 1), "Rej");
    BuildGradeLists(); // building again does not append twice
    EXPECT_EQ(ColourList.Count(), 11);
}

TEST(GradeLists, OutOfRangeCodeRaisesListIndexError) {
    BuildGradeLists();
    try {
        (void)ColourList.Strings(11);
        FAIL() << "expected ListIndexError";
    } catch (const ListIndexError& e) {
        EXPECT_STREQ(e.what(), "List index (11) out of bounds");
    }
    EXPECT_THROW((void)PurityList.Strings(-1), ListIndexError);
}

TEST(GradeLists, CrossingBetweenDetailAndGroupKeepsTheGroup) {
    EXPECT_EQ(ColourGroupOf(4), 1); // H -> G-J
    EXPECT_EQ(FirstColourOf(1), 3); // G-J -> G
    EXPECT_EQ(PurityGroupOf(0), 0); // IF, VVS1, VVS2 are Clean
    EXPECT_EQ(PurityGroupOf(2), 0);
    EXPECT_EQ(PurityGroupOf(7), 2);  // SI3 is SI
    EXPECT_EQ(PurityGroupOf(11), 4); // Rej
    EXPECT_EQ(ColourGroupOf(10), 3);
    EXPECT_EQ(FirstPurityOf(3), 8); // I -> I1
    EXPECT_EQ(ShapeGroupOf(4), 2);
    EXPECT_EQ(FirstShapeOf(1), 2);
}
