#include "model/errors.h"
#include "model/price.h"

#include <cmath>

TPrice* PriceList = nullptr;

int64_t RoundToHundredths(float weight) {
    // float x float is exact in double, so the only rounding is the final one.
    const double hundredths = static_cast<double>(weight) * static_cast<double>(100.0f);
    if (!(std::fabs(hundredths) < 9.2e18))
        throw InvalidOpError();
    return static_cast<int64_t>(std::nearbyint(hundredths)); // ties to even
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
