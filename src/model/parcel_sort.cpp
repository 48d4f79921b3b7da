#include "model/parcel.h"
#include "model/pricing.h"

#include <algorithm>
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

template <typename T> int compareValues(T a, T b) {
    return a > b ? 1 : (a < b ? -1 : 0);
}

// Grade fields run the other way: the greatest key first when ascending.
// A code outside its list has no key and compares as equal.
int compareKeys(std::optional<int> a, std::optional<int> b) {
    if (!a || !b)
        return 0;
    return compareValues(*b, *a);
}
} // namespace

void TParcel::SetSortOrder(int32_t primary, int32_t primaryOrder, int32_t secondary,
                           int32_t secondaryOrder) {
    sortPrimary_ = primary;
    sortPrimaryOrder_ = primaryOrder;
    sortSecondary_ = secondary;
    sortSecondaryOrder_ = secondaryOrder;
    sortPending_ = true;
}

int TParcel::compareField(int32_t field, const TParcelStone& a, const TParcelStone& b) const {
    switch (field) {
    case sfAvgWeight:
        return compareValues(a.AvgWeight, b.AvgWeight);
    case sfWeight:
        return compareValues(a.Weight, b.Weight);
    case sfPricePerCt:
        return compareValues(a.PricePerCt, b.PricePerCt);
    case sfStones:
        return compareValues(a.Stones, b.Stones);
    case sfPrice:
        return compareValues(SortLinePrice(a), SortLinePrice(b));
    case sfShape:
        return compareKeys(a.Detail ? keyAt(shapeKeys, a.Shape) : keyAt(shapeGroupKeys, a.Shape),
                           b.Detail ? keyAt(shapeKeys, b.Shape) : keyAt(shapeGroupKeys, b.Shape));
    case sfColour:
        return compareKeys(
            a.Detail ? keyAt(colourKeys, a.Colour) : keyAt(colourGroupKeys, a.Colour),
            b.Detail ? keyAt(colourKeys, b.Colour) : keyAt(colourGroupKeys, b.Colour));
    case sfPurity:
        return compareKeys(
            a.Detail ? keyAt(purityKeys, a.Purity) : keyAt(purityGroupKeys, a.Purity),
            b.Detail ? keyAt(purityKeys, b.Purity) : keyAt(purityGroupKeys, b.Purity));
    default:
        return 0; // no field, or a code that names none
    }
}

int TParcel::compareSecondary(int32_t a, int32_t b) const {
    const int c = compareField(sortSecondary_, lines_[static_cast<size_t>(a)],
                               lines_[static_cast<size_t>(b)]);
    return sortSecondaryOrder_ == soDescending ? -c : c;
}

int TParcel::compareLines(int32_t a, int32_t b) const {
    const int c =
        compareField(sortPrimary_, lines_[static_cast<size_t>(a)], lines_[static_cast<size_t>(b)]);
    if (c == 0)
        return compareSecondary(a, b);
    return sortPrimaryOrder_ == soDescending ? -c : c;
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
    std::stable_sort(sortIndex_.begin(), sortIndex_.end(),
                     [this](int32_t a, int32_t b) { return compareLines(a, b) < 0; });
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
