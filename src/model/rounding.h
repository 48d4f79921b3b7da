#pragma once

#include <cstdint>

// Nearest integer, exact halves to the even neighbour.
double RoundHalfEven(double value);
// The same as a 64-bit integer. Every double below 2^63 in magnitude fits;
// NaN or anything beyond raises InvalidOpError.
std::int64_t RoundToInt64(double value);

// Below this magnitude RoundToInt64 cannot fail.
constexpr double SmallRoundable = 0x1p51;
// RoundToInt64 for |value| < SmallRoundable, without a library call: adding and
// taking away 1.5 x 2^52 leaves no bits below the units, so the addition itself
// rounds, in the same mode as nearbyint.
inline std::int64_t RoundSmallToInt64(double value) {
    constexpr double shift = 0x1.8p52;
    return static_cast<std::int64_t>((value + shift) - shift);
}
