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
    struct Block {
        const char* name;
        int count;
        float (TParcel::*weight)(int) const;
        int32_t (TParcel::*stones)(int) const;
        float (TParcel::*price)(int) const;
    } const blocks[] = {
        {"large size", TParcel::LargeSizeCategories, &TParcel::LargeSizeWeight,
         &TParcel::LargeSizeStones, &TParcel::LargeSizePrice},
        {"shape", TParcel::ShapeCategories, &TParcel::ShapeWeight, &TParcel::ShapeStones,
         &TParcel::ShapePrice},
        {"purity", TParcel::PurityCategories, &TParcel::PurityWeight, &TParcel::PurityStones,
         &TParcel::PurityPrice},
        {"colour", TParcel::ColourCategories, &TParcel::ColourWeight, &TParcel::ColourStones,
         &TParcel::ColourPrice},
        {"small size", TParcel::SmallSizeCategories, &TParcel::SmallSizeWeight,
         &TParcel::SmallSizeStones, &TParcel::SmallSizePrice},
        {"shape group", TParcel::ShapeGroupCategories, &TParcel::ShapeGroupWeight,
         &TParcel::ShapeGroupStones, &TParcel::ShapeGroupPrice},
        {"purity group", TParcel::PurityGroupCategories, &TParcel::PurityGroupWeight,
         &TParcel::PurityGroupStones, &TParcel::PurityGroupPrice},
        {"colour group", TParcel::ColourGroupCategories, &TParcel::ColourGroupWeight,
         &TParcel::ColourGroupStones, &TParcel::ColourGroupPrice},
    };
    for (const Block& b : blocks)
        for (int i = 0; i < b.count; ++i) {
            SCOPED_TRACE(std::string(b.name) + " " + std::to_string(i));
            EXPECT_EQ((parcel.*b.weight)(i), (rebuilt.*b.weight)(i));
            EXPECT_EQ((parcel.*b.stones)(i), (rebuilt.*b.stones)(i));
            EXPECT_EQ((parcel.*b.price)(i), (rebuilt.*b.price)(i));
        }
}
