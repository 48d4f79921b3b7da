#include "model/errors.h"
#include "model/price.h"
#include "model/rounding.h"

#include <algorithm>

TPrice* PriceList = nullptr;

int64_t RoundToHundredths(float weight) {
    return RoundToInt64(HundredthsOf(weight));
}

int TPrice::BandIndex(float weight) const {
    return BandIn(RoundBounds(), weight);
}

TPrice::RoundedBounds TPrice::RoundBounds(bool manyLookups) const {
    RoundedBounds rounded;
    for (size_t i = 1; i < Bounds.size(); ++i) {
        try {
            rounded.Hundredths[i] = RoundToHundredths(Bounds[i]);
        } catch (const InvalidOpError&) {
            rounded.Unroundable[i] = true;
        }
    }
    const auto from = rounded.Hundredths.begin() + 1;
    rounded.Rising = std::find(rounded.Unroundable.begin(), rounded.Unroundable.end(), true) ==
                         rounded.Unroundable.end() &&
                     std::is_sorted(from, rounded.Hundredths.end());
    // Every weight from 0 to the last bound maps straight to its band.
    constexpr int64_t largestTable = 1 << 20;
    const int64_t last = rounded.Hundredths.back();
    if (manyLookups && rounded.Rising && last >= 0 && last < largestTable) {
        rounded.Bands.resize(static_cast<size_t>(last) + 1);
        // Band b from its bound to the next; a bound below 0 counts from 0.
        const auto at = [&rounded](size_t band) {
            return rounded.Bands.begin() + std::max<int64_t>(rounded.Hundredths[band], 0);
        };
        for (size_t band = 0; band + 1 < rounded.Hundredths.size(); ++band)
            std::fill(band == 0 ? rounded.Bands.begin() : at(band), at(band + 1),
                      static_cast<int8_t>(band));
        rounded.Bands.back() = BandCount - 1;
    }
    return rounded;
}

// The first band whose successor lies above the weight; band 0's own bound is not consulted.
int TPrice::BandIn(const RoundedBounds& bounds, float weight) {
    return BandAt(bounds, RoundToHundredths(weight));
}

int TPrice::bandBeyondTable(const RoundedBounds& bounds, int64_t w) {
    if (bounds.Rising) {
        // The first bound above the weight, found by halving when the bounds rise.
        const auto from = bounds.Hundredths.begin() + 1;
        return static_cast<int>(std::upper_bound(from, bounds.Hundredths.end(), w) - from);
    }
    for (size_t i = 1; i < static_cast<size_t>(BandCount); ++i) {
        if (bounds.Unroundable[i])
            throw InvalidOpError();
        if (w < bounds.Hundredths[i])
            return static_cast<int>(i - 1);
    }
    return BandCount - 1;
}

// Decided at 0.01 ct like the band lookup, so the grade lists a stone is entered
// with always match the grid that prices it.
bool TPrice::IsLargeStone(float weight) const {
    return RoundToHundredths(weight) >= RoundToHundredths(LargeBounds[SmallBands]);
}
