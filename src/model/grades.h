#pragma once

#include <string>
#include <vector>

// A fixed list of grade names; a grade code is a position in it.
class TGradeList {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    // Throws ListIndexError for a code outside 0 .. Count() - 1.
    const std::string& Strings(int code) const;
    void Add(std::string name) { items_.push_back(std::move(name)); }
    void Clear() { items_.clear(); }

private:
    std::vector<std::string> items_;
};

extern TGradeList ColourList;
extern TGradeList PurityList;
extern TGradeList ShapeList;
extern TGradeList ColourGroupList;
extern TGradeList PurityGroupList;
extern TGradeList ShapeGroupList;

// Empties the six lists and fills them with their entries in code order.
void BuildGradeLists();

// Group of a detailed code, and first detailed member of a group code.
int ColourGroupOf(int colour);
int PurityGroupOf(int purity);
int ShapeGroupOf(int shape);
int FirstColourOf(int colourGroup);
int FirstPurityOf(int purityGroup);
int FirstShapeOf(int shapeGroup);

// A grade's place on one scale for both kinds of list, where each group comes
// right after the last of its members; -1 for a code outside its list.
int MergedColourRank(int code, bool detail);
int MergedPurityRank(int code, bool detail);
int MergedShapeRank(int code, bool detail);

// The three grade codes of a stone; -1 where nothing is chosen.
struct GradeCodes {
    int Colour = -1;
    int Purity = -1;
    int Shape = -1;
    bool operator==(const GradeCodes&) const = default;
};

// Codes carried into the other kind of list: a group goes to its first member,
// a detailed grade to the group that holds it; -1 where there is no mapping.
GradeCodes CrossGrades(const GradeCodes& codes, bool toDetail);
