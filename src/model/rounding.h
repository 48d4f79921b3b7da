#pragma once

#include <cstdint>

// Nearest integer, exact halves to the even neighbour.
double RoundHalfEven(double value);
// The same as a 64-bit integer. Every double below 2^63 in magnitude fits;
// NaN or anything beyond raises InvalidOpError.
std::int64_t RoundToInt64(double value);
