#include "model/byte_image_reader.h"
#include "model/byte_stream.h"
#include "model/cp1252.h"
#include "model/errors.h"
#include "model/ext80.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

namespace {
Ext80Bytes ext(uint64_t significand, uint16_t signAndExponent) {
    Ext80Bytes b{};
    for (size_t i = 0; i < 8; ++i)
        b[i] = static_cast<uint8_t>(significand >> (8 * i));
    b[8] = static_cast<uint8_t>(signAndExponent);
    b[9] = static_cast<uint8_t>(signAndExponent >> 8);
    return b;
}
} // namespace

TEST(Ext80, KnownEncodings) {
    const double minDenormal = std::numeric_limits<double>::denorm_min();
    const struct {
        double value;
        Ext80Bytes bytes;
    } cases[] = {
        {0.0, ext(0, 0)},
        {-0.0, ext(0, 0x8000)},
        {1.0, ext(0x8000000000000000, 0x3FFF)},
        {-2.5, ext(0xA000000000000000, 0xC000)},
        {44927.5, ext(0xAF7F800000000000, 0x400E)},
        {minDenormal, ext(0x8000000000000000, 0x3FFF - 1074)},
        {std::numeric_limits<double>::max(), ext(0xFFFFFFFFFFFFF800, 0x3FFF + 1023)},
        {std::numeric_limits<double>::infinity(), ext(0x8000000000000000, 0x7FFF)},
        {-std::numeric_limits<double>::infinity(), ext(0x8000000000000000, 0xFFFF)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DoubleToExt80(c.value), c.bytes) << c.value;
        const double back = Ext80ToDouble(c.bytes);
        EXPECT_EQ(std::bit_cast<uint64_t>(back), std::bit_cast<uint64_t>(c.value)) << c.value;
    }
}

TEST(Ext80, EveryKindOfDoubleRoundTripsExactly) {
    const double samples[] = {
        0.1,        1.0 / 3.0, 45000.123456789,         -1e300,
        1e-310,     -4.9e-322, 2.2250738585072014e-308, 2.2250738585072009e-308,
        123456789.0};
    for (double v : samples)
        EXPECT_EQ(std::bit_cast<uint64_t>(Ext80ToDouble(DoubleToExt80(v))),
                  std::bit_cast<uint64_t>(v))
            << v;
    EXPECT_TRUE(std::isnan(Ext80ToDouble(DoubleToExt80(std::nan("")))));
}

TEST(Ext80, ExtendedValuesRoundToNearestDouble) {
    // 1 + 2^-53 lies halfway between 1 and the next double: ties go to even (1).
    EXPECT_EQ(Ext80ToDouble(ext(0x8000000000000400, 0x3FFF)), 1.0);
    // Just above halfway rounds up.
    EXPECT_EQ(Ext80ToDouble(ext(0x8000000000000401, 0x3FFF)), 1.0 + 0x1p-52);
    // Halfway with an odd last bit rounds up to even.
    EXPECT_EQ(Ext80ToDouble(ext(0x8000000000000C00, 0x3FFF)), 1.0 + 0x1p-51);
    // Carry out of the significand bumps the exponent.
    EXPECT_EQ(Ext80ToDouble(ext(0xFFFFFFFFFFFFFFFF, 0x3FFF)), 2.0);
    // Beyond the double range: infinity; far below it: signed zero.
    EXPECT_EQ(Ext80ToDouble(ext(0x8000000000000000, 0x3FFF + 1024)),
              std::numeric_limits<double>::infinity());
    EXPECT_EQ(std::bit_cast<uint64_t>(Ext80ToDouble(ext(0x8000000000000000, 0x8001))),
              std::bit_cast<uint64_t>(-0.0));
    // Into the denormal range: 2^-1075 x 1.5 rounds to the smallest denormal.
    EXPECT_EQ(Ext80ToDouble(ext(0xC000000000000000, 0x3FFF - 1075)),
              std::numeric_limits<double>::denorm_min());
    // Exactly half the smallest denormal goes to even: zero.
    EXPECT_EQ(Ext80ToDouble(ext(0x8000000000000000, 0x3FFF - 1075)), 0.0);
    // Rounding up out of the denormals gives the smallest normal.
    EXPECT_EQ(Ext80ToDouble(ext(0xFFFFFFFFFFFFFFFF, 0x3FFF - 1023)),
              std::numeric_limits<double>::min());
    // An extended denormal (exponent 0) and a NaN.
    EXPECT_EQ(Ext80ToDouble(ext(1, 0)), 0.0);
    EXPECT_TRUE(std::isnan(Ext80ToDouble(ext(0xC000000000000000, 0x7FFF))));
}

TEST(Cp1252, DecodesEveryByteAndRoundTrips) {
    EXPECT_EQ(Cp1252ToUtf8("A\x80\xE9\x9F"), "A\u20AC\u00E9\u0178");
    // Undefined bytes become the C1 control of the same value.
    for (const int b : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
        const std::string byte(1, static_cast<char>(b));
        const std::string utf8 = Cp1252ToUtf8(byte);
        EXPECT_EQ(utf8, std::string({static_cast<char>(0xC2), static_cast<char>(b)}));
        EXPECT_EQ(Utf8ToCp1252(utf8), byte);
    }
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

TEST(Cp1252, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    EXPECT_EQ(Utf8ToCp1252("\u03A9 \u20AC \U0001F48E"), "? \x80 ?");
    // Malformed UTF-8: a lone continuation, a cut sequence, an overlong form.
    EXPECT_EQ(Utf8ToCp1252("a\x80"
                           "b"),
              "a?b");
    EXPECT_EQ(Utf8ToCp1252("\xE2\x82"), "??");
    EXPECT_EQ(Utf8ToCp1252("\xC0\xAF"), "??");
}

namespace {
std::span<const uint8_t> image(std::string_view bytes) {
    return {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
}
} // namespace

TEST(ByteImage, ShortReadIsReadPastEndOfFile) {
    const std::string_view bytes("\x01\x02\x03", 3);
    ByteImageReader r(image(bytes));
    EXPECT_EQ(r.Int16(), 0x0201);
    try {
        r.Int16();
        FAIL() << "expected InOutError";
    } catch (const InOutError& e) {
        EXPECT_STREQ(e.what(), "Read past end of file");
    }
}

TEST(ByteImage, CharFieldsDropZerosAndCutToSize) {
    std::string out;
    ByteWriter w(out);
    w.Chars("caf\u00E9", 6);
    w.Chars("abcdef", 3);
    EXPECT_EQ(out, std::string("caf\xE9\0\0abc", 9));

    EXPECT_EQ(ByteImageReader(image(std::string_view("a\0b\0\xE9", 5))).Chars(5), "ab\u00E9");
}
