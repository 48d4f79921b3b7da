#include "model/rounding.h"

#include "model/errors.h"

#include <cmath>

double RoundHalfEven(double value) {
    // nearbyint follows the default rounding mode, which is to nearest, ties to even.
    return std::nearbyint(value);
}

std::int64_t RoundToInt64(double value) {
    const double rounded = RoundHalfEven(value);
    // 2^63 is exact in double; anything at or beyond it does not fit.
    if (!(rounded >= -9223372036854775808.0 && rounded < 9223372036854775808.0))
        throw InvalidOpError();
    return static_cast<std::int64_t>(rounded);
}
