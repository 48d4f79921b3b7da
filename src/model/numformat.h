#pragma once

#include "model/format_settings.h"
#include "model/rounding.h"

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

// Number texts in the locale's notation.
//
// Display rounding works on the number's own binary value, so a figure shows the
// value it was compared and priced by: an exact half goes away from zero (0.125
// shows 0.13), while a float or double just below a half rounds down (3.495f,
// held as 3.4949998..., shows 3.49; the double 1.005 shows 1.00).

// "%.Nn": `decimals` decimals, thousands separators.
std::string FormatNumber(double value, int decimals,
                         const FormatSettings& fs = CurrentFormatSettings());
std::string FormatNumber(float value, int decimals,
                         const FormatSettings& fs = CurrentFormatSettings());
std::string FormatNumber(std::int64_t value, int decimals,
                         const FormatSettings& fs = CurrentFormatSettings());

// "%.Nf": `decimals` decimals, no thousands separators.
std::string FormatFixed(double value, int decimals,
                        const FormatSettings& fs = CurrentFormatSettings());
std::string FormatFixed(float value, int decimals,
                        const FormatSettings& fs = CurrentFormatSettings());

// Integers of any width go to the exact integer form rather than to float or double.
template <std::integral T>
std::string FormatNumber(T value, int decimals,
                         const FormatSettings& fs = CurrentFormatSettings()) {
    return FormatNumber(static_cast<std::int64_t>(value), decimals, fs);
}

// How a typed number is read.
struct NumberInput {
    bool stripThousands = false; // remove every thousands separator first
    bool emptyIsZero = false;    // an empty text reads as 0
};

// Reads a number in the locale's notation (sign, digits, decimal separator,
// exponent; blanks around it allowed). ConvertError for anything else:
// "'%s' is not a valid floating point value".
double ParseFloat(std::string_view text, NumberInput how = {},
                  const FormatSettings& fs = CurrentFormatSettings());
// A signed 32-bit integer; ConvertError "'%s' is not a valid integer value".
std::int32_t ParseInteger(std::string_view text, NumberInput how = {},
                          const FormatSettings& fs = CurrentFormatSettings());
