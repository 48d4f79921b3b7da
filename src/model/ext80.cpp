#include "model/ext80.h"

#include <bit>
#include <cstddef>
#include <limits>

namespace {
constexpr int doubleBias = 1023;
constexpr int extBias = 16383;
constexpr uint64_t fractionMask = (uint64_t{1} << 52) - 1;
constexpr uint64_t integerBit = uint64_t{1} << 63;

Ext80Bytes pack(bool negative, int exponent, uint64_t significand) {
    Ext80Bytes out{};
    for (int i = 0; i < 8; ++i)
        out[static_cast<size_t>(i)] = static_cast<uint8_t>(significand >> (8 * i));
    const unsigned top = (negative ? 0x8000u : 0u) | (static_cast<unsigned>(exponent) & 0x7FFFu);
    out[8] = static_cast<uint8_t>(top);
    out[9] = static_cast<uint8_t>(top >> 8);
    return out;
}

double withSign(bool negative, uint64_t bits) {
    return std::bit_cast<double>(bits | (negative ? integerBit : 0));
}

// Drops the low `shift` bits of `value`, rounding to nearest with ties to even.
uint64_t roundShift(uint64_t value, int shift) {
    if (shift == 0)
        return value;
    if (shift > 64)
        return 0;
    const uint64_t kept = shift == 64 ? 0 : value >> shift;
    const uint64_t rest = shift == 64 ? value : value & ((uint64_t{1} << shift) - 1);
    const uint64_t half = uint64_t{1} << (shift - 1);
    return (rest > half || (rest == half && (kept & 1))) ? kept + 1 : kept;
}
} // namespace

Ext80Bytes DoubleToExt80(double value) {
    const uint64_t bits = std::bit_cast<uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const int exponent = static_cast<int>((bits >> 52) & 0x7FF);
    const uint64_t fraction = bits & fractionMask;

    if (exponent == 0x7FF) {
        if (fraction == 0)
            return pack(negative, 0x7FFF, integerBit);
        return pack(negative, 0x7FFF, integerBit | (uint64_t{1} << 62) | (fraction << 11));
    }
    if (exponent == 0) {
        if (fraction == 0)
            return pack(negative, 0, 0);
        // A denormal double is a normal extended value: shift its leading bit up.
        const int lead = 63 - std::countl_zero(fraction);
        return pack(negative, lead - 1074 + extBias, fraction << (63 - lead));
    }
    return pack(negative, exponent - doubleBias + extBias, integerBit | (fraction << 11));
}

double Ext80ToDouble(const Ext80Bytes& bytes) {
    uint64_t significand = 0;
    for (int i = 7; i >= 0; --i)
        significand = (significand << 8) | bytes[static_cast<size_t>(i)];
    const unsigned top = bytes[8] | (static_cast<unsigned>(bytes[9]) << 8);
    const bool negative = (top & 0x8000u) != 0;
    const int exponent = static_cast<int>(top & 0x7FFFu);

    if (exponent == 0x7FFF) {
        if ((significand & ~integerBit) == 0)
            return withSign(negative,
                            std::bit_cast<uint64_t>(std::numeric_limits<double>::infinity()));
        return withSign(negative,
                        std::bit_cast<uint64_t>(std::numeric_limits<double>::quiet_NaN()) |
                            ((significand >> 11) & fractionMask));
    }
    if (significand == 0)
        return withSign(negative, 0);

    // value = significand x 2^(e - bias - 63); extended denormals use e = 1.
    const int lead = std::countl_zero(significand);
    significand <<= lead;
    const int unbiased = (exponent == 0 ? 1 : exponent) - extBias - lead;

    if (unbiased >= -1022) {
        uint64_t kept = roundShift(significand, 11);
        int e = unbiased;
        if (kept == (uint64_t{1} << 53)) {
            kept >>= 1;
            ++e;
        }
        if (e > doubleBias)
            return withSign(negative, uint64_t{0x7FF} << 52);
        return withSign(negative,
                        (static_cast<uint64_t>(e + doubleBias) << 52) | (kept & fractionMask));
    }
    // Denormal result in units of 2^-1074; a carry into bit 52 yields the
    // smallest normal, whose encoding is exactly that carry.
    const int shift = 63 - (unbiased + 1074);
    return withSign(negative, roundShift(significand, shift));
}
