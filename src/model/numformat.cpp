#include "model/numformat.h"

#include "model/blanks.h"
#include "model/errors.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace {

// A finite number as sign, significant digits and the position of the decimal
// point: value = 0.digits x 10^point.
struct Decimal {
    bool negative = false;
    std::string digits;
    int point = 0;
};

// The exact decimal expansion of a finite double: every binary fraction ends
// in as many decimal places as it has fractional bits.
Decimal exactDecimal(double value) {
    int exponent = 0;
    const double mantissa = std::frexp(std::fabs(value), &exponent);
    int fractionBits = 0;
    if (mantissa != 0) {
        auto bits = static_cast<std::uint64_t>(std::ldexp(mantissa, 53));
        fractionBits = 53 - exponent;
        while (fractionBits > 0 && (bits & 1) == 0) {
            bits >>= 1;
            --fractionBits;
        }
    }
    // Up to 309 whole digits and 1074 fractional ones.
    char buf[1500];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed,
                                   std::max(fractionBits, 0));
    Decimal d;
    for (const char* c = buf; c != res.ptr; ++c) {
        if (*c == '-')
            d.negative = true;
        else if (*c == '.')
            d.point = static_cast<int>(d.digits.size());
        else
            d.digits += *c;
    }
    if (fractionBits <= 0)
        d.point = static_cast<int>(d.digits.size());
    return d;
}

Decimal integerDecimal(std::int64_t value) {
    Decimal d;
    d.negative = value < 0;
    // Through the unsigned magnitude, so the most negative value has one too.
    const std::uint64_t magnitude =
        d.negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    d.digits = std::to_string(magnitude);
    d.point = static_cast<int>(d.digits.size());
    return d;
}

// Keeps `decimals` places; a dropped first digit of 5 or more rounds the magnitude up.
void roundHalfAway(Decimal& d, int decimals) {
    const int keep = d.point + decimals;
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    if (static_cast<size_t>(keep) >= d.digits.size())
        return;
    const bool up = d.digits[static_cast<size_t>(keep)] >= '5';
    d.digits.resize(static_cast<size_t>(keep));
    if (!up)
        return;
    int i = keep - 1;
    while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9')
        d.digits[static_cast<size_t>(i--)] = '0';
    if (i >= 0) {
        ++d.digits[static_cast<size_t>(i)];
    } else {
        d.digits.insert(d.digits.begin(), '1');
        ++d.point;
    }
}

std::string layOut(Decimal d, int decimals, const std::string* thousands,
                   const std::string& decimalSep) {
    if (decimals < 0)
        decimals = 0;
    roundHalfAway(d, decimals);
    auto digitAt = [&](int pos) {
        return pos >= 0 && static_cast<size_t>(pos) < d.digits.size()
                   ? d.digits[static_cast<size_t>(pos)]
                   : '0';
    };
    std::string whole;
    for (int pos = 0; pos < d.point; ++pos)
        whole += digitAt(pos);
    if (whole.empty())
        whole = "0";
    std::string fraction;
    for (int pos = d.point; pos < d.point + decimals; ++pos)
        fraction += digitAt(pos);

    std::string text;
    const bool zero = whole.find_first_not_of('0') == std::string::npos &&
                      fraction.find_first_not_of('0') == std::string::npos;
    if (d.negative && !zero)
        text = "-";
    for (size_t i = 0; i < whole.size(); ++i) {
        if (thousands && i > 0 && (whole.size() - i) % 3 == 0)
            text += *thousands;
        text += whole[i];
    }
    if (decimals > 0)
        text += decimalSep + fraction;
    return text;
}

template <typename Float>
std::string formatFloat(Float value, int decimals, const std::string* thousands,
                        const std::string& decimalSep) {
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    // A float widens to double exactly.
    return layOut(exactDecimal(static_cast<double>(value)), decimals, thousands, decimalSep);
}

std::string quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// The text as the number reader sees it: separators removed if asked, blanks trimmed.
std::string prepare(std::string_view text, NumberInput how, const FormatSettings& fs) {
    std::string s(text);
    if (how.stripThousands && !fs.ThousandSeparator.empty()) {
        for (size_t at = s.find(fs.ThousandSeparator); at != std::string::npos;
             at = s.find(fs.ThousandSeparator, at))
            s.erase(at, fs.ThousandSeparator.size());
    }
    return std::string(TrimBlanks(s));
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Checks the notation and rewrites it with '.' as decimal point; false if it is no number.
bool toPlainNotation(const std::string& s, const std::string& decimalSep, std::string& plain) {
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-')
            plain += '-';
        ++i;
    }
    int mantissaDigits = 0;
    bool point = false;
    while (i < s.size()) {
        if (isDigit(s[i])) {
            plain += s[i++];
            ++mantissaDigits;
        } else if (!point && !decimalSep.empty() &&
                   s.compare(i, decimalSep.size(), decimalSep) == 0) {
            plain += '.';
            point = true;
            i += decimalSep.size();
        } else {
            break;
        }
    }
    if (mantissaDigits == 0)
        return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        plain += 'e';
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            plain += s[i++];
        int expDigits = 0;
        while (i < s.size() && isDigit(s[i])) {
            plain += s[i++];
            ++expDigits;
        }
        if (expDigits == 0)
            return false;
    }
    return i == s.size();
}

} // namespace

std::string FormatNumber(double value, int decimals, const FormatSettings& fs) {
    return formatFloat(value, decimals, &fs.ThousandSeparator, fs.DecimalSeparator);
}

std::string FormatNumber(float value, int decimals, const FormatSettings& fs) {
    return formatFloat(value, decimals, &fs.ThousandSeparator, fs.DecimalSeparator);
}

std::string FormatNumber(std::int64_t value, int decimals, const FormatSettings& fs) {
    return layOut(integerDecimal(value), decimals, &fs.ThousandSeparator, fs.DecimalSeparator);
}

std::string FormatFixed(double value, int decimals, const FormatSettings& fs) {
    return formatFloat(value, decimals, nullptr, fs.DecimalSeparator);
}

std::string FormatFixed(float value, int decimals, const FormatSettings& fs) {
    return formatFloat(value, decimals, nullptr, fs.DecimalSeparator);
}

double ParseFloat(std::string_view text, NumberInput how, const FormatSettings& fs) {
    if (text.empty() && how.emptyIsZero)
        return 0.0;
    std::string plain;
    if (toPlainNotation(prepare(text, how, fs), fs.DecimalSeparator, plain)) {
        double value = 0.0;
        const auto res = std::from_chars(plain.data(), plain.data() + plain.size(), value);
        if (res.ec == std::errc() && res.ptr == plain.data() + plain.size())
            return value;
    }
    throw ConvertError(quoted(text) + " is not a valid floating point value");
}

std::int32_t ParseInteger(std::string_view text, NumberInput how, const FormatSettings& fs) {
    if (text.empty() && how.emptyIsZero)
        return 0;
    const std::string s = prepare(text, how, fs);
    const char* begin = s.data();
    const char* end = s.data() + s.size();
    if (begin != end && *begin == '+' && end - begin > 1 && isDigit(begin[1]))
        ++begin;
    std::int32_t value = 0;
    const auto res = std::from_chars(begin, end, value);
    if (s.empty() || res.ec != std::errc() || res.ptr != end)
        throw ConvertError(quoted(text) + " is not a valid integer value");
    return value;
}
