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

// Totals and the 24 category sums must be what a parcel built afresh from the
// same lines holds. The fixtures use values that add up exactly in float.
inline void ExpectSumsOfItsLines(const TParcel& parcel) {
    TParcel rebuilt;
    StartParcel(rebuilt);
    for (int32_t i = 0; i < parcel.LineCount(); ++i)
        rebuilt.AddLine(parcel.GetLine(i));
    EXPECT_EQ(parcel.TotalPrice(), rebuilt.TotalPrice());
    EXPECT_EQ(parcel.TotalStones(), rebuilt.TotalStones());
    EXPECT_EQ(parcel.TotalWeight(), rebuilt.TotalWeight());
    for (TSumKind kind : {TSumKind::Size, TSumKind::Shape, TSumKind::Purity, TSumKind::Colour})
        for (bool large : {false, true}) {
            const auto sums = parcel.Sums(kind, large);
            const auto expected = rebuilt.Sums(kind, large);
            ASSERT_EQ(sums.size(), expected.size());
            for (size_t i = 0; i < sums.size(); ++i) {
                SCOPED_TRACE("kind " + std::to_string(static_cast<int>(kind)) +
                             (large ? " large " : " small ") + std::to_string(i));
                EXPECT_EQ(sums[i].Weight, expected[i].Weight);
                EXPECT_EQ(sums[i].Stones, expected[i].Stones);
                EXPECT_EQ(sums[i].Price, expected[i].Price);
            }
        }
}
