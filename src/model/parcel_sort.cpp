#include "model/grades.h"
#include "model/parcel.h"
#include "model/pricing.h"
#include "model/radix_sort.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>

// Display order of the parcel's lines by up to two keys.
//
// Each field's value becomes an unsigned 32-bit key that orders exactly as the
// field's comparison does, with a descending order folded in. A stable sort by
// the secondary key and then by the primary key, from the index's starting
// order, gives the order of a bubble sort that swaps only on "greater".

namespace {
constexpr uint32_t SignBit = 0x80000000u;

// A value that is not a number (only from a damaged file) sorts as 0, and -0 as 0.
uint32_t floatKey(float value) {
    if (std::isnan(value) || value == 0)
        value = 0;
    const auto bits = std::bit_cast<uint32_t>(value);
    return (bits & SignBit) != 0 ? ~bits : bits | SignBit;
}

uint32_t intKey(int32_t value) {
    return static_cast<uint32_t>(value) ^ SignBit;
}

// The keys of one grade field, by kind of list and code. Grade fields run the
// other way (the greatest merged rank first when ascending); a code outside its
// list (only from a damaged file) sorts after every grade.
class GradeKeys {
public:
    explicit GradeKeys(int (*rank)(int, bool)) {
        int top = 0;
        for (const bool detail : {false, true})
            for (int code = 0; rank(code, detail) >= 0; ++code)
                top = std::max(top, rank(code, detail));
        outside_ = static_cast<uint32_t>(top + 1);
        for (const bool detail : {false, true})
            for (int code = 0; rank(code, detail) >= 0; ++code)
                keys_[detail].push_back(static_cast<uint32_t>(top - rank(code, detail)));
    }
    uint32_t operator()(bool detail, int16_t code) const {
        const std::vector<uint32_t>& keys = keys_[detail];
        return code >= 0 && static_cast<size_t>(code) < keys.size()
                   ? keys[static_cast<size_t>(code)]
                   : outside_;
    }

private:
    std::vector<uint32_t> keys_[2];
    uint32_t outside_ = 0;
};

template <typename KeyOf>
void fillKeys(std::vector<uint32_t>& keys, const std::vector<TParcelStone>& lines, KeyOf keyOf,
              bool descending) {
    const uint32_t flip = descending ? ~uint32_t{0} : 0;
    keys.resize(lines.size());
    for (size_t i = 0; i < lines.size(); ++i)
        keys[i] = keyOf(lines[i]) ^ flip;
}

// One field's key for every line, in stored order. Only the order value 1
// reverses; a field code that names no field leaves all lines equal.
std::vector<uint32_t> fieldKeys(const std::vector<TParcelStone>& lines, int32_t field,
                                int32_t order) {
    std::vector<uint32_t> keys;
    const auto fill = [&](auto keyOf) { fillKeys(keys, lines, keyOf, order == soDescending); };
    const auto grade = [&](const GradeKeys& table, int16_t TParcelStone::*code) {
        fill([&table, code](const TParcelStone& s) { return table(s.Detail, s.*code); });
    };
    switch (field) {
    case sfAvgWeight:
        fill([](const TParcelStone& s) { return floatKey(s.AvgWeight); });
        break;
    case sfWeight:
        fill([](const TParcelStone& s) { return floatKey(s.Weight); });
        break;
    case sfPricePerCt:
        fill([](const TParcelStone& s) { return floatKey(s.PricePerCt); });
        break;
    case sfStones:
        fill([](const TParcelStone& s) { return intKey(s.Stones); });
        break;
    case sfPrice:
        fill([](const TParcelStone& s) { return floatKey(SortLinePrice(s)); });
        break;
    case sfShape:
        grade(GradeKeys(MergedShapeRank), &TParcelStone::Shape);
        break;
    case sfColour:
        grade(GradeKeys(MergedColourRank), &TParcelStone::Colour);
        break;
    case sfPurity:
        grade(GradeKeys(MergedPurityRank), &TParcelStone::Purity);
        break;
    default:
        keys.assign(lines.size(), 0);
        break;
    }
    return keys;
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
    StableSortByKey(sortIndex_, fieldKeys(lines_, sortSecondary_, sortSecondaryOrder_));
    StableSortByKey(sortIndex_, fieldKeys(lines_, sortPrimary_, sortPrimaryOrder_));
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
