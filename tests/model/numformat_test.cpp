#include "model/errors.h"
#include "model/notations.h"
#include "model/numformat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

FormatSettings english() {
    return {};
}

FormatSettings french() {
    FormatSettings fs;
    fs.ThousandSeparator = "\u202f"; // narrow no-break space, three bytes
    fs.DecimalSeparator = ",";
    return fs;
}

TEST(NumberFormat, DecimalsAndSeparatorsPerLocale) {
    const struct {
        FormatSettings fs;
        double value;
        int decimals;
        const char* number; // "%.Nn"
        const char* fixed;  // "%.Nf"
    } cases[] = {
        {english(), 1234567.891, 2, "1,234,567.89", "1234567.89"},
        {germanNotation(), 1234567.891, 2, "1.234.567,89", "1234567,89"},
        {french(), 1234567.891, 2, "1\u202f234\u202f567,89", "1234567,89"},
        {english(), -1234.5, 0, "-1,235", "-1235"},
        {english(), 999.995, 2, "1,000.00", "1000.00"},
        {english(), 123456, 4, "123,456.0000", "123456.0000"},
        {germanNotation(), 0.5, 4, "0,5000", "0,5000"},
        {english(), 1e20, 0, "100,000,000,000,000,000,000", "100000000000000000000"},
        {english(), 0.0001, 2, "0.00", "0.00"},
        {english(), -0.001, 2, "0.00", "0.00"}, // no sign on a shown zero
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatNumber(c.value, c.decimals, c.fs), c.number) << c.value;
        EXPECT_EQ(FormatFixed(c.value, c.decimals, c.fs), c.fixed) << c.value;
    }
}

// Every display format rounds the number's own binary value: values held just
// below a half round down, exact halves go away from zero.
TEST(NumberFormat, RoundsTheBinaryValue) {
    struct Shown {
        const char* number2; // "%.2n"
        const char* number0; // "%.0n"
        const char* fixed2;  // "%.2f"
        const char* fixed4;  // "%.4f"
    };
    const struct {
        const char* name;
        double value; // a float's value widened exactly
        bool isFloat;
        Shown shown;
    } cases[] = {
        {"3.495f", 3.495f, true, {"3.49", "3", "3.49", "3.4950"}},
        {"-3.495f", -3.495f, true, {"-3.49", "-3", "-3.49", "-3.4950"}},
        {"0.005f", 0.005f, true, {"0.00", "0", "0.00", "0.0050"}},
        {"0.125f", 0.125f, true, {"0.13", "0", "0.13", "0.1250"}},
        {"-0.125f", -0.125f, true, {"-0.13", "0", "-0.13", "-0.1250"}},
        {"1.005f", 1.005f, true, {"1.00", "1", "1.00", "1.0050"}},
        {"2.675f", 2.675f, true, {"2.67", "3", "2.67", "2.6750"}},
        {"1.995f", 1.995f, true, {"2.00", "2", "2.00", "1.9950"}}, // held just above
        {"0.5f", 0.5f, true, {"0.50", "1", "0.50", "0.5000"}},
        {"0.49999997f", 0.49999997f, true, {"0.50", "0", "0.50", "0.5000"}},
        {"1234.5f", 1234.5f, true, {"1,234.50", "1,235", "1234.50", "1234.5000"}},
        {"0.125", 0.125, false, {"0.13", "0", "0.13", "0.1250"}},
        {"2.675", 2.675, false, {"2.67", "3", "2.67", "2.6750"}},
        {"1.005", 1.005, false, {"1.00", "1", "1.00", "1.0050"}},
        {"-2.5", -2.5, false, {"-2.50", "-3", "-2.50", "-2.5000"}},
        {"0.00005", 0.00005, false, {"0.00", "0", "0.00", "0.0001"}}, // held just above
        {"2.00045", 2.00045, false, {"2.00", "2", "2.00", "2.0004"}}, // held just below
        {"5e-324", 5e-324, false, {"0.00", "0", "0.00", "0.0000"}},
    };
    for (const auto& c : cases) {
        const auto f = static_cast<float>(c.value);
        auto number = [&](int decimals) {
            return c.isFloat ? FormatNumber(f, decimals) : FormatNumber(c.value, decimals);
        };
        auto fixed = [&](int decimals) {
            return c.isFloat ? FormatFixed(f, decimals) : FormatFixed(c.value, decimals);
        };
        EXPECT_EQ(number(2), c.shown.number2) << c.name;
        EXPECT_EQ(number(0), c.shown.number0) << c.name;
        EXPECT_EQ(fixed(2), c.shown.fixed2) << c.name;
        EXPECT_EQ(fixed(4), c.shown.fixed4) << c.name;
    }
}

TEST(NumberFormat, IntegersAndSpecialValues) {
    EXPECT_EQ(FormatNumber(1234567, 0), "1,234,567");
    EXPECT_EQ(FormatNumber(-1, 2), "-1.00");
    EXPECT_EQ(FormatNumber(std::numeric_limits<std::int64_t>::min(), 0, germanNotation()),
              "-9.223.372.036.854.775.808");
    EXPECT_EQ(FormatNumber(std::nan(""), 2), "NAN");
    EXPECT_EQ(FormatNumber(-INFINITY, 0), "-INF");
}

TEST(Rounding, HalfToEven) {
    EXPECT_EQ(RoundHalfEven(2.5), 2.0);
    EXPECT_EQ(RoundHalfEven(3.5), 4.0);
    EXPECT_EQ(RoundHalfEven(-2.5), -2.0);
    EXPECT_EQ(RoundHalfEven(2.5000001), 3.0);
    EXPECT_EQ(RoundToInt64(1234.5), 1234);
    EXPECT_EQ(RoundToInt64(-9.2e18), -9200000000000000000);
    EXPECT_THROW(RoundToInt64(9.3e18), InvalidOpError);
    EXPECT_THROW(RoundToInt64(std::nan("")), InvalidOpError);
}

TEST(NumberParse, TypedNumbersPerLocale) {
    const NumberInput asTyped{};
    const NumberInput calculator{.stripThousands = true, .emptyIsZero = true};
    const struct {
        FormatSettings fs;
        const char* text;
        NumberInput how;
        double value;
    } cases[] = {
        {english(), "1.5", asTyped, 1.5},
        {germanNotation(), "1,5", asTyped, 1.5},
        {english(), " -2.25 ", asTyped, -2.25},
        {english(), "+4", asTyped, 4},
        {english(), ".5", asTyped, 0.5},
        {english(), "5.", asTyped, 5},
        {english(), "1E3", asTyped, 1000},
        {english(), "1,234.5", calculator, 1234.5},
        {germanNotation(), "1.234,5", calculator, 1234.5},
        {french(), "12\u202f345,5", calculator, 12345.5},
        {english(), "1,2,3", calculator, 123},
        {english(), "", calculator, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseFloat(c.text, c.how, c.fs), c.value) << c.text;
}

TEST(NumberParse, TextsThatAreNotNumbers) {
    const struct {
        FormatSettings fs;
        const char* text;
        NumberInput how;
    } cases[] = {
        {english(), "", {}},        {english(), "abc", {}},
        {english(), "1,234.5", {}}, // separators only where the caller strips them
        {english(), "1,5", {}},     {germanNotation(), "1.5", {}},
        {english(), "1.2.3", {}},   {english(), "-", {}},
        {english(), "1e", {}},      {english(), "2 kg", {}},
        {english(), "1e999", {}},   {english(), " ", {.emptyIsZero = true}},
    };
    for (const auto& c : cases) {
        try {
            ParseFloat(c.text, c.how, c.fs);
            ADD_FAILURE() << "no error for '" << c.text << "'";
        } catch (const ConvertError& e) {
            EXPECT_EQ(e.what(),
                      "'" + std::string(c.text) + "' is not a valid floating point value");
        }
    }
}

TEST(NumberParse, Integers) {
    EXPECT_EQ(ParseInteger("12"), 12);
    EXPECT_EQ(ParseInteger(" -7 "), -7);
    EXPECT_EQ(ParseInteger("+3"), 3);
    EXPECT_EQ(ParseInteger("1.000", {.stripThousands = true}, germanNotation()), 1000);
    EXPECT_EQ(ParseInteger("", {.emptyIsZero = true}), 0);
    for (const char* text : {"", "2.5", "12x", "2147483648", "+-1", "1,000"}) {
        try {
            ParseInteger(text);
            ADD_FAILURE() << "no error for '" << text << "'";
        } catch (const ConvertError& e) {
            EXPECT_EQ(e.what(), "'" + std::string(text) + "' is not a valid integer value");
        }
    }
}

} // namespace
