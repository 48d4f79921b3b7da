#include "model/price.h"
#include "model/rounding.h"

TPrice* PriceList = nullptr;

int64_t RoundToHundredths(float weight) {
    // float x float is exact in double, so the only rounding is the final one.
    return RoundToInt64(static_cast<double>(weight) * static_cast<double>(100.0f));
}

int TPrice::BandIndex(float weight) const {
    const int64_t w = RoundToHundredths(weight);
    for (int i = 0; i < BandCount - 1; ++i)
        if (w < RoundToHundredths(Bounds[static_cast<size_t>(i + 1)]))
            return i;
    return BandCount - 1;
}

// Decided at 0.01 ct like the band lookup, so the grade lists a stone is entered
// with always match the grid that prices it.
bool TPrice::IsLargeStone(float weight) const {
    return RoundToHundredths(weight) >= RoundToHundredths(LargeBounds[SmallBands]);
}
