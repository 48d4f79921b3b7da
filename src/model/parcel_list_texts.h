#pragma once

#include "model/parcel.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// What the Parcel List shows of the parcel, as texts in the current notation.
// Nothing here raises: a figure that cannot be worked out (a divisor of 0, a quotient
// beyond the float range, a grade code outside its list) is an empty text.

// The eight figures above the rows; all empty for a parcel without stones.
struct ParcelListHeader {
    std::string UnallocWt;
    std::string Weight;
    std::string Stones;
    std::string AvgWt;
    std::string PricePerCt;
    std::string LocalPricePerCt;
    std::string Price;
    std::string LocalPrice;
    // The declared weight is below the captured weight.
    bool UnallocNegative = false;
};

ParcelListHeader ParcelListHeaderTexts(const TParcel& parcel);

enum TParcelListColumn : int {
    plcLineNo,
    plcWeight,
    plcStones,
    plcAvgWt,
    plcColour,
    plcPurity,
    plcShape,
    plcPricePerCt,
    plcOverride,
    plcPrice,
    plcLocalPrice,
    plcColumnCount
};

// The text of one cell of a line row; `lineNo` is the line's stored position + 1, the
// local price is worked out with `exchange`.
std::string ParcelListCellText(const TParcelStone& line, int32_t lineNo, int column,
                               const ExchangeSettings& exchange);

// The cells among which the widest of each column lies: for "#" the last line number; for
// each figure column the cells of its lowest and highest figures (of one sign, a larger
// figure never has a shorter text), found in two passes over the lines. A figure that is no
// number is passed over, as the parcel holds none. The name columns have none: any of their
// names may show.
std::array<std::vector<std::string>, plcColumnCount> ParcelListWidestCells(const TParcel& parcel);
