#include "model/parcel.h"
#include "model/pricing.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

// Display order of the parcel's lines by up to two keys.

namespace {
// Merged grade keys: each group sits right after the last of its detailed members.
constexpr int shapeKeys[] = {0, 1, 3, 4, 6};
constexpr int shapeGroupKeys[] = {2, 5, 8};
constexpr int colourKeys[] = {0, 1, 2, 4, 5, 6, 7, 9, 10, 11, 13};
constexpr int colourGroupKeys[] = {3, 8, 12, 14};
constexpr int purityKeys[] = {0, 1, 2, 4, 5, 7, 8, 9, 11, 12, 13, 15};
constexpr int purityGroupKeys[] = {3, 6, 10, 14, 16};

template <size_t N> std::optional<int> keyAt(const int (&keys)[N], int code) {
    if (code < 0 || static_cast<size_t>(code) >= N)
        return std::nullopt;
    return keys[code];
}

// A grade's place on the merged scale. Grade fields run the other way (the greatest
// key first when ascending), hence the sign. A code outside its list (only from a
// damaged file) sorts after every grade.
template <size_t N, size_t M>
double gradeKey(const int (&detailed)[N], const int (&groups)[M], bool detail, int code) {
    const std::optional<int> key = detail ? keyAt(detailed, code) : keyAt(groups, code);
    return key ? -static_cast<double>(*key) : 1.0;
}

// Where a line goes on one field: lines are shown in ascending order of their keys.
// A value that is not a number (only from a damaged file) sorts as 0.
double sortKey(int32_t field, int32_t order, const TParcelStone& s) {
    double key = 0;
    switch (field) {
    case sfAvgWeight:
        key = static_cast<double>(s.AvgWeight);
        break;
    case sfWeight:
        key = static_cast<double>(s.Weight);
        break;
    case sfPricePerCt:
        key = static_cast<double>(s.PricePerCt);
        break;
    case sfStones:
        key = s.Stones;
        break;
    case sfPrice:
        key = static_cast<double>(SortLinePrice(s));
        break;
    case sfShape:
        key = gradeKey(shapeKeys, shapeGroupKeys, s.Detail, s.Shape);
        break;
    case sfColour:
        key = gradeKey(colourKeys, colourGroupKeys, s.Detail, s.Colour);
        break;
    case sfPurity:
        key = gradeKey(purityKeys, purityGroupKeys, s.Detail, s.Purity);
        break;
    default:
        return 0; // no field, or a code that names none
    }
    if (std::isnan(key))
        key = 0;
    return order == soDescending ? -key : key;
}

struct SortEntry {
    double primary;
    double secondary;
    int32_t index;
};
} // namespace

void TParcel::SetSortOrder(int32_t primary, int32_t primaryOrder, int32_t secondary,
                           int32_t secondaryOrder) {
    sortPrimary_ = primary;
    sortPrimaryOrder_ = primaryOrder;
    sortSecondary_ = secondary;
    sortSecondaryOrder_ = secondaryOrder;
    sortPending_ = true;
}

// A stable sort that moves a line only past lines it compares greater than, so
// ties keep the order the index had when the sort began.
void TParcel::Sort() {
    if (!sortPending_)
        return;
    const bool stale = sortIndex_.size() != lines_.size();
    if (stale || sortPrimary_ == sfNone) {
        // Without a primary key the index stays the stored order until the lines
        // change, so fetching every line does not rebuild it every time.
        if (stale || !indexIsStoredOrder_) {
            sortIndex_.resize(lines_.size());
            std::iota(sortIndex_.begin(), sortIndex_.end(), 0);
        }
        indexIsStoredOrder_ = true;
    }
    if (sortPrimary_ == sfNone)
        return;
    // Each line's two keys are worked out once; the sort then moves small entries.
    std::vector<SortEntry> entries;
    entries.reserve(sortIndex_.size());
    for (const int32_t index : sortIndex_) {
        const TParcelStone& line = lines_[static_cast<size_t>(index)];
        entries.push_back(
            {sortKey(sortPrimary_, sortPrimaryOrder_, line),
             sortSecondary_ == sfNone ? 0 : sortKey(sortSecondary_, sortSecondaryOrder_, line),
             index});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const SortEntry& a, const SortEntry& b) {
        return a.primary < b.primary || (a.primary == b.primary && a.secondary < b.secondary);
    });
    for (size_t i = 0; i < entries.size(); ++i)
        sortIndex_[i] = entries[i].index;
    indexIsStoredOrder_ = false;
    sortPending_ = false;
}

TSortedLine TParcel::GetSortedLine(int32_t position) {
    Sort();
    if (position < 0 || position >= LineCount() ||
        static_cast<size_t>(position) >= sortIndex_.size())
        throwRangeError();
    const int32_t index = sortIndex_[static_cast<size_t>(position)];
    return {index + 1, lines_[static_cast<size_t>(index)]};
}
