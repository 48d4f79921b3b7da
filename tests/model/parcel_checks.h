#pragma once

#include "model/parcel.h"
#include "parcel_support.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

inline TParcelStone WithOverride(TParcelStone stone, int16_t type, float override) {
    stone.OverrideType = type;
    stone.Override = override;
    return stone;
}

// Every field of a line, for comparisons that show both sides.
inline auto fields(const TParcelStone& s) {
    return std::tuple(s.Weight, s.Stones, s.AvgWeight, s.Colour, s.Purity, s.Shape, s.PricePerCt,
                      s.OverrideType, s.Override, s.CalcType, s.Detail);
}

// Totals and the 24 category sums of two parcels, compared exactly.
inline void ExpectSameSums(const TParcel& parcel, const TParcel& expected) {
    EXPECT_EQ(parcel.TotalPrice(), expected.TotalPrice());
    EXPECT_EQ(parcel.TotalStones(), expected.TotalStones());
    EXPECT_EQ(parcel.TotalWeight(), expected.TotalWeight());
    for (TSumKind kind : {TSumKind::Size, TSumKind::Shape, TSumKind::Purity, TSumKind::Colour})
        for (bool large : {false, true}) {
            const auto sums = parcel.Sums(kind, large);
            const auto wanted = expected.Sums(kind, large);
            ASSERT_EQ(sums.size(), wanted.size());
            for (size_t i = 0; i < sums.size(); ++i) {
                SCOPED_TRACE("kind " + std::to_string(static_cast<int>(kind)) +
                             (large ? " large " : " small ") + std::to_string(i));
                EXPECT_EQ(sums[i].Weight, wanted[i].Weight);
                EXPECT_EQ(sums[i].Stones, wanted[i].Stones);
                EXPECT_EQ(sums[i].Price, wanted[i].Price);
            }
        }
}

// Totals and the 24 category sums must be what a parcel built afresh from the
// same lines with the same price list holds. The fixtures use values that add
// up exactly in float.
inline void ExpectSumsOfItsLines(const TParcel& parcel) {
    TParcel rebuilt(parcel.PriceList(), parcel.DefaultExchange());
    StartParcel(rebuilt);
    for (int32_t i = 0; i < parcel.LineCount(); ++i)
        rebuilt.AddLine(parcel.GetLine(i));
    ExpectSameSums(parcel, rebuilt);
}
