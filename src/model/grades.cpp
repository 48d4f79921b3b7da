#include "model/grades.h"

#include "model/errors.h"

TGradeList ColourList;
TGradeList PurityList;
TGradeList ShapeList;
TGradeList ColourGroupList;
TGradeList PurityGroupList;
TGradeList ShapeGroupList;

const std::string& TGradeList::Strings(int code) const {
    if (code < 0 || code >= Count())
        throw ListIndexError(code);
    return items_[static_cast<size_t>(code)];
}

namespace {
void fill(TGradeList& list, std::initializer_list<const char*> names) {
    list.Clear();
    for (const char* name : names)
        list.Add(name);
}

// Detailed code -> group code, per kind; the groups cover consecutive runs.
constexpr int colourGroup[] = {0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 3};
constexpr int purityGroup[] = {0, 0, 0, 1, 1, 2, 2, 2, 3, 3, 3, 4};
constexpr int shapeGroup[] = {0, 0, 1, 1, 2};
constexpr int firstColour[] = {0, 3, 7, 10};
constexpr int firstPurity[] = {0, 3, 5, 8, 11};
constexpr int firstShape[] = {0, 2, 4};

template <size_t N> int lookup(const int (&table)[N], int code) {
    if (code < 0 || static_cast<size_t>(code) >= N)
        throw RangeError("Range check error");
    return table[code];
}

// A detailed grade moves up one place for each group before it; a group takes
// the place after its last member, the one before the next group's first.
template <size_t N, size_t M>
int mergedRank(const int (&groupOf)[N], const int (&firstOf)[M], int code, bool detail) {
    if (code < 0)
        return -1;
    const auto c = static_cast<size_t>(code);
    if (detail)
        return c < N ? code + groupOf[c] : -1;
    if (c >= M)
        return -1;
    const int lastMember = (c + 1 < M ? firstOf[c + 1] : static_cast<int>(N)) - 1;
    return lastMember + code + 1;
}
} // namespace

void BuildGradeLists() {
    fill(ColourList, {"D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "Rej"});
    fill(PurityList,
         {"IF", "VVS1", "VVS2", "VS1", "VS2", "SI1", "SI2", "SI3", "I1", "I2", "I3", "Rej"});
    fill(ShapeList, {"Sawable 1", "Sawable 2", "Makeable 1", "Makeable 2", "Flats"});
    fill(ColourGroupList, {"D-F", "G-J", "K-M", "Rej"});
    fill(PurityGroupList, {"Clean", "VS", "SI", "I", "Rej"});
    fill(ShapeGroupList, {"Sawables", "Makeables", "Flats"});
}

int ColourGroupOf(int colour) {
    return lookup(colourGroup, colour);
}
int PurityGroupOf(int purity) {
    return lookup(purityGroup, purity);
}
int ShapeGroupOf(int shape) {
    return lookup(shapeGroup, shape);
}
int FirstColourOf(int colourGroup) {
    return lookup(firstColour, colourGroup);
}
int FirstPurityOf(int purityGroup) {
    return lookup(firstPurity, purityGroup);
}
int FirstShapeOf(int shapeGroup) {
    return lookup(firstShape, shapeGroup);
}

int MergedColourRank(int code, bool detail) {
    return mergedRank(colourGroup, firstColour, code, detail);
}
int MergedPurityRank(int code, bool detail) {
    return mergedRank(purityGroup, firstPurity, code, detail);
}
int MergedShapeRank(int code, bool detail) {
    return mergedRank(shapeGroup, firstShape, code, detail);
}

namespace {
int cross(int code, bool toDetail, int (*groupOf)(int), int (*firstOf)(int),
          const TGradeList& groups, const TGradeList& detailed) {
    const TGradeList& from = toDetail ? groups : detailed;
    if (code < 0 || code >= from.Count())
        return -1;
    return toDetail ? firstOf(code) : groupOf(code);
}
} // namespace

GradeCodes CrossGrades(const GradeCodes& codes, bool toDetail) {
    return {
        cross(codes.Colour, toDetail, ColourGroupOf, FirstColourOf, ColourGroupList, ColourList),
        cross(codes.Purity, toDetail, PurityGroupOf, FirstPurityOf, PurityGroupList, PurityList),
        cross(codes.Shape, toDetail, ShapeGroupOf, FirstShapeOf, ShapeGroupList, ShapeList)};
}
