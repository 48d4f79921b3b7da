#pragma once

#include <array>
#include <cstdint>

// The 10-byte x87 extended-precision format, little-endian: a 64-bit significand
// with an explicit integer bit, then 15 bits of exponent (bias 16383) and the sign.
using Ext80Bytes = std::array<uint8_t, 10>;

// Every double, denormals included, has an exact extended form.
Ext80Bytes DoubleToExt80(double value);

// Rounds to the nearest double, ties to even; values beyond the double range
// become infinities or zeros. NaNs stay NaNs, keeping their sign.
double Ext80ToDouble(const Ext80Bytes& bytes);
