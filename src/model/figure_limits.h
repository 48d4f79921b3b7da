#pragma once

#include "model/format_settings.h"
#include "model/parcel_stone.h"
#include "model/pricing.h"

#include <cmath>
#include <optional>
#include <string>

// The largest figures the program takes in, typed or stored. Within them every
// total, category sum and local amount of a parcel of up to 2^31 lines stays
// finite, also as the float the windows and the report hold.

// Weights in hundredths of a carat and line amounts in whole dollars are rounded
// to 64-bit integers, so both stay below 2^63. A price per carat is held to the
// limit of a weight, which keeps the price per carat of a parcel or a category,
// a quotient of sums, far inside the float range at any rate, as long as the
// weights are not below 0.
constexpr double HundredthsLimit = 0x1p63;

// A weight (ct) or price per carat (US$) whose hundredths stay below 2^63; NaN does not.
inline bool HundredthsFit(double value) {
    return std::fabs(value) * 100 < HundredthsLimit;
}

// An amount in whole US$ below 2^63; NaN does not.
inline bool AmountFits(double amount) {
    return std::fabs(amount) < HundredthsLimit;
}

// Whether the parcel can hold a line: its weights and prices per carat fit, and
// so do its amounts at the list price and at the override. Inline: a load checks
// every line.
inline bool StoredLineFits(const TParcelStone& line) {
    // Weights below 2^32 ct and prices below 2^31 US$ per ct fit with every
    // product; that settles nearly every line in four comparisons.
    if (std::fabs(line.Weight) < 0x1p32f && std::fabs(line.AvgWeight) < 0x1p32f &&
        std::fabs(line.PricePerCt) < 0x1p31f && std::fabs(line.Override) < 0x1p31f)
        return true;
    return HundredthsFit(line.Weight) && HundredthsFit(line.AvgWeight) &&
           HundredthsFit(line.PricePerCt) && HundredthsFit(line.Override) &&
           AmountFits(LineAmount(line, line.PricePerCt)) &&
           AmountFits(LineAmount(line, line.Override));
}

// Why StoredLineFits refuses a line, naming the figure ("Override is not a finite
// number."); nothing for a line that fits.
std::optional<std::string> StoredLineFault(const TParcelStone& line);

// The exchange rates the program takes, wherever a rate comes from. Rates are
// shown with four decimals, so a smaller rate would show as 0.0000; the weakest
// currencies trade below a million to the US$.
constexpr float LowestRate = 0.0001f;
constexpr float HighestRate = 1000000.0f;

enum class RateFault {
    None,
    NotAboveZero, // also a rate that is no number
    OutOfRange,   // above 0, outside LowestRate to HighestRate
};
RateFault CheckRate(float rate);
inline bool IsRate(float rate) {
    return CheckRate(rate) == RateFault::None;
}

// "0.0001 and 1,000,000", the bounds in the notation of `fs`.
std::string RateBoundsText(const FormatSettings& fs = CurrentFormatSettings());
