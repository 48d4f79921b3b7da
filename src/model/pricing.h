#pragma once

#include "model/parcel_stone.h"

#include <cstdint>
#include <string>

// The prices of one parcel line, and its amounts in the local currency.
//
// Four places read a line's override, and they read it differently on purpose:
// stored files and printed reports have always shown these figures, so each
// reading keeps its own rule here and no window works one out for itself.

// What the totals, the category sums and the Calculator's check count: any
// override that is not 0, a negative one included. The test is on the value.
inline float CountedPricePerCt(const TParcelStone& line) {
    return line.Override != 0 ? line.Override : line.PricePerCt;
}

// What a row of the Parcel List or of the printed report shows: only an
// override above 0, so a negative override shows list prices in its row.
float ShownPricePerCt(const TParcelStone& line);
// Whether such a row prices the line by its override.
bool RowUsesOverride(const TParcelStone& line);

// What the Price sort key uses: the override whenever one was set (type not
// 0), even when it is 0, so such a line sorts as priced 0.
float SortPricePerCt(const TParcelStone& line);

// What the Calculator shows for a line loaded for editing: the override only
// when it was typed there (manual); an automatic override is not shown.
float LoadedPricePerCt(const TParcelStone& line);

// Weight x price per carat. Both factors are floats, so the product is exact
// in double; a caller that holds the line value as a float rounds it once.
inline double LineAmount(const TParcelStone& line, float pricePerCt) {
    return static_cast<double>(line.Weight) * static_cast<double>(pricePerCt);
}

// The amount the totals count: rounded to whole dollars for TotalPrice, to a
// float for the price sums.
inline double CountedLineAmount(const TParcelStone& line) {
    return LineAmount(line, CountedPricePerCt(line));
}
// The price a Parcel List or report row shows.
double ShownLineAmount(const TParcelStone& line);
// The Price sort key, held as a float.
float SortLinePrice(const TParcelStone& line);

enum TConversion : int32_t { CurrencyPerDollar = 0, DollarPerCurrency = 1 };

// How US$ amounts turn into the local currency: the program's defaults, and a
// parcel's own settings.
struct ExchangeSettings {
    float Rate = 1.0f;
    std::string Symbol = "$";
    int32_t Conversion = CurrencyPerDollar;
    bool operator==(const ExchangeSettings&) const = default;
};

// Whether a conversion code means "US$ / Currency" (local = US$ / rate). Only 0
// multiplies; any other code, also one from a damaged or hand-edited file, divides,
// so every window, dialog and the report read it alike.
inline bool DividesByRate(int32_t conversion) {
    return conversion != CurrencyPerDollar;
}

// A US$ amount in the local currency: x rate for "Currency / US$", / rate for
// "US$ / Currency", where a rate of 0 raises "Floating point division by zero".
double LocalAmount(double dollars, float rate, int32_t conversion);
inline double LocalAmount(double dollars, const ExchangeSettings& exchange) {
    return LocalAmount(dollars, exchange.Rate, exchange.Conversion);
}
