#include "model/errors.h"
#include "model/format_settings.h"
#include "model/message_capture.h"
#include "model/price.h"
#include "model/price_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <sys/stat.h>

namespace {

class PriceLoad : public ::testing::Test {
protected:
    void SetUp() override { CurrentFormatSettings() = FormatSettings{}; }

    // A price list already holding `fixture`, loaded from "loaded.plf".
    std::unique_ptr<TPrice> Loaded(const PriceFixture& fixture) {
        auto price = std::make_unique<TPrice>();
        EXPECT_TRUE(price->LoadFromFile(folder.Write("loaded.plf", fixture.Image())));
        return price;
    }

    // Everything a failed load must leave as it was.
    static void ExpectSame(const TPrice& a, const TPrice& b) {
        EXPECT_EQ(a.FileName, b.FileName);
        EXPECT_EQ(a.DateText, b.DateText);
        EXPECT_EQ(a.Bounds, b.Bounds);
        EXPECT_EQ(a.SmallBounds, b.SmallBounds);
        EXPECT_EQ(a.LargeBounds, b.LargeBounds);
        EXPECT_EQ(a.GridPrice(9, 1, 2, 3), b.GridPrice(9, 1, 2, 3));
        EXPECT_EQ(a.RecoveryPercent(3, 2), b.RecoveryPercent(3, 2));
    }

    TempFolder folder;
};

PriceFixture rising(std::int16_t version) {
    PriceFixture f;
    f.version = version;
    f.bounds = PriceFixture::TenthBounds();
    return f;
}

TEST_F(PriceLoad, Version4IsReadFromItsOffsets) {
    const PriceFixture fixture = rising(4);
    TPrice price;
    const std::string file = folder.Write("nov.plf", fixture.Image());
    ASSERT_TRUE(price.LoadFromFile(file));

    EXPECT_EQ(price.FileName, file);
    EXPECT_EQ(price.DateText, "November 2026");
    for (int b = 0; b < 35; ++b) {
        EXPECT_EQ(price.BandBound(b), fixture.bounds[static_cast<size_t>(b)]);
        EXPECT_EQ(b < 7 ? price.SmallBandBound(b) : price.LargeBandBound(b), price.BandBound(b));
        const int shapes = b < 7 ? 3 : 5, colours = b < 7 ? 3 : 10, purities = b < 7 ? 4 : 11;
        for (int s = 0; s < shapes; ++s) {
            EXPECT_EQ(price.RecoveryPercent(b, s), PriceFixture::Figure(b, s, 0));
            EXPECT_FLOAT_EQ(price.RecoveryWeight(b, s),
                            static_cast<float>(PriceFixture::Figure(b, s, 1)) / 100.0f);
            EXPECT_FLOAT_EQ(price.FirstStoneWeight(b, s),
                            static_cast<float>(PriceFixture::Figure(b, s, 2)) / 100.0f);
            EXPECT_FLOAT_EQ(price.SecondStoneWeight(b, s),
                            static_cast<float>(PriceFixture::Figure(b, s, 3)) / 100.0f);
            for (int c = 0; c < colours; ++c)
                for (int p = 0; p < purities; ++p)
                    ASSERT_EQ(price.GridPrice(b, s, c, p), PriceFixture::Price(b, s, c, p))
                        << "band " << b << " shape " << s << " colour " << c << " purity " << p;
        }
    }
}

TEST_F(PriceLoad, Version3IsWidenedAndSpreadOverElevenPurities) {
    ByteImage patch(rising(3).Image());
    const size_t cell = 982 + (5 * (12 - 7) + 3) * 188; // band 12, shape 3
    patch.Int16(cell + 0, -1);                          // recovery percent
    patch.Int16(cell + 8 + (9 * 4 + 0) * 2, -1);        // colour 4, column VVS1
    patch.Int16(310 + 5 * 32 + 8 + 2, -300);            // band 1, group 2: colour 0, purity 1
    TPrice price;
    ASSERT_TRUE(price.LoadFromFile(folder.Write("v3.plf", patch.bytes)));

    EXPECT_EQ(price.DateText, "November 2026");
    EXPECT_EQ(price.BandBound(0), 0.0f);
    EXPECT_EQ(price.BandBound(34), 3.4f);
    EXPECT_EQ(price.RecoveryPercent(12, 3), -1);
    EXPECT_EQ(price.GridPrice(12, 3, 4, 1), -1);
    EXPECT_EQ(price.GridPrice(1, 2, 0, 1), -300);
    EXPECT_EQ(price.GridPrice(3, 1, 2, 3), PriceFixture::Price(3, 1, 2, 3));
    EXPECT_FLOAT_EQ(price.SecondStoneWeight(3, 1),
                    static_cast<float>(PriceFixture::Figure(3, 1, 3)) / 100.0f);

    // Stored columns VVS1..SI2 and I1..I3; IF and SI3 are plain zeros.
    const int columnOf[11] = {-1, 0, 1, 2, 3, 4, 5, -1, 6, 7, 8};
    for (int b : {7, 20, 34})
        for (int c : {0, 9})
            for (int p = 0; p < 11; ++p)
                EXPECT_EQ(price.GridPrice(b, 2, c, p),
                          columnOf[p] < 0 ? 0 : PriceFixture::Price(b, 2, c, columnOf[p]))
                    << "band " << b << " colour " << c << " purity " << p;
}

TEST_F(PriceLoad, MonthCodes) {
    FormatSettings french;
    french.LongMonthNames = {"janvier", "février", "mars",      "avril",   "mai",      "juin",
                             "juillet", "août",    "septembre", "octobre", "novembre", "décembre"};
    const struct {
        std::int16_t code;
        const char* english;
        const char* inFrench;
    } cases[] = {{1005, "May 2010", "mai 2010"},
                 {9401, "January 1994", "janvier 1994"},
                 {9312, "December 2093", "décembre 2093"},
                 {1, "January 2000", "janvier 2000"},
                 {9912, "December 1999", "décembre 1999"}};
    for (const auto& c : cases) {
        PriceFixture fixture = rising(4);
        fixture.dateCode = c.code;
        for (const bool inFrench : {false, true}) {
            CurrentFormatSettings() = inFrench ? french : FormatSettings{};
            TPrice price;
            ASSERT_TRUE(price.LoadFromFile(folder.Write("m.plf", fixture.Image())));
            EXPECT_EQ(price.DateText, inFrench ? c.inFrench : c.english) << c.code;
        }
    }
}

TEST_F(PriceLoad, BadMonthFailsAndChangesNothing) {
    const auto before = Loaded(rising(4));
    const struct {
        std::int16_t code;
        const char* message;
    } cases[] = {{9400, "1994-0-1 is not a valid date specification"},
                 {0, "2000-0-1 is not a valid date specification"},
                 {-1, "1999-99-1 is not a valid date specification"}};
    for (const auto& c : cases) {
        PriceFixture other;
        other.version = 3;
        other.dateCode = c.code;
        other.bounds.fill(5.0f);
        TPrice price = *before;
        const std::string file = folder.Write("bad-month.plf", other.Image());
        try {
            price.LoadFromFile(file);
            ADD_FAILURE() << "no error for month code " << c.code;
        } catch (const ConvertError& e) {
            EXPECT_EQ(e.what(), std::string(c.message) + ": \"" + file + "\"");
        }
        ExpectSame(price, *before);
    }
}

TEST_F(PriceLoad, SameNameIsNotReadAgain) {
    TPrice empty;
    EXPECT_TRUE(empty.LoadFromFile("")); // nothing loaded yet: the empty name is "loaded"
    EXPECT_EQ(empty.DateText, "");

    TPrice price;
    const std::string file = folder.Write("same.plf", rising(4).Image());
    ASSERT_TRUE(price.LoadFromFile(file));
    PriceFixture changed = rising(4);
    changed.dateCode = 1005;
    folder.Write("same.plf", changed.Image());
    EXPECT_TRUE(price.LoadFromFile(file));
    EXPECT_EQ(price.DateText, "November 2026");

    // Another spelling of the same file is another name.
    const std::string respelled = folder.Path("./same.plf");
    EXPECT_TRUE(price.LoadFromFile(respelled));
    EXPECT_EQ(price.DateText, "May 2010");
    EXPECT_EQ(price.FileName, respelled);
}

TEST_F(PriceLoad, UnrecognisedVersionIsReportedAndChangesNothing) {
    const auto before = Loaded(rising(4));
    for (const std::int16_t version : std::initializer_list<std::int16_t>{0, 2, 5, -4}) {
        MessageCapture messages;
        PriceFixture other = rising(4);
        other.version = version;
        TPrice price = *before;
        EXPECT_FALSE(price.LoadFromFile(folder.Write("v.plf", other.Image())));
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].caption, "Error");
        EXPECT_EQ(messages.shown[0].text,
                  "Unrecognised version of Price List file. Please check for software updates.");
        ExpectSame(price, *before);
    }
}

TEST_F(PriceLoad, ShortOrMissingFileFailsAndChangesNothing) {
    const auto before = Loaded(rising(4));
    std::vector<std::uint8_t> v3 = rising(3).Image();
    std::vector<std::uint8_t> v4 = rising(4).Image();
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } shortFiles[] = {{"empty", {}},
                      {"short header", std::vector<std::uint8_t>(v4.begin(), v4.begin() + 29)},
                      {"header only", std::vector<std::uint8_t>(v4.begin(), v4.begin() + 30)},
                      {"v3 less one", std::vector<std::uint8_t>(v3.begin(), v3.end() - 1)},
                      {"v4 less one", std::vector<std::uint8_t>(v4.begin(), v4.end() - 1)}};
    for (const auto& f : shortFiles) {
        TPrice price = *before;
        try {
            price.LoadFromFile(folder.Write("short.plf", f.bytes));
            ADD_FAILURE() << f.name << ": no error";
        } catch (const InOutError& e) {
            EXPECT_EQ(e.what(), "Read past end of file: \"" + folder.Path("short.plf") + "\"")
                << f.name;
        }
        ExpectSame(price, *before);
    }

    TPrice price = *before;
    try {
        price.LoadFromFile(folder.Path("missing.plf"));
        ADD_FAILURE() << "no error for a missing file";
    } catch (const InOutError& e) {
        EXPECT_EQ(e.what(), "File not found: \"" + folder.Path("missing.plf") +
                                "\" (No such file or directory)");
    }
    ExpectSame(price, *before);
}

// A FIFO would block the read and a device never end it: both are refused before
// anything is read, as is a folder, also behind a link.
TEST_F(PriceLoad, PathsThatAreNoRegularFileAreRefused) {
    const auto before = Loaded(rising(4));
    const std::string fifo = folder.Path("fifo.plf");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string link = folder.Path("link.plf");
    std::filesystem::create_symlink(fifo, link);
    for (const std::string& path : {fifo, link, std::string("/dev/zero"), folder.Path("")}) {
        TPrice price = *before;
        try {
            price.LoadFromFile(path);
            ADD_FAILURE() << path << ": no error";
        } catch (const InOutError& e) {
            EXPECT_EQ(e.what(), "File access denied: \"" + path + "\" is not a regular file");
        }
        ExpectSame(price, *before);
    }
}

// Bounds that are not finite numbers, or too large to round to hundredths of a
// carat, mark a damaged file; other odd bounds load as stored.
TEST_F(PriceLoad, BoundsThatCannotBeRoundedRefuseTheFile) {
    const auto before = Loaded(rising(4));
    constexpr float inf = std::numeric_limits<float>::infinity();
    const struct {
        int band;
        float bound;
        const char* fault; // nullptr: the list loads
    } cases[] = {
        {0, std::numeric_limits<float>::quiet_NaN(), "is not a finite number"},
        {6, inf, "is not a finite number"},
        {7, -std::numeric_limits<float>::quiet_NaN(), "is not a finite number"},
        {34, -inf, "is not a finite number"},
        {5, 0.05f, nullptr}, // falling
        {1, 1e17f, "is too large to round to hundredths"},
        {33, 9.3e16f, "is too large to round to hundredths"},
        {0, -9.3e16f, "is too large to round to hundredths"},
        {34, std::numeric_limits<float>::max(), "is too large to round to hundredths"},
        {9, -1e30f, "is too large to round to hundredths"},
        {1, 9.2e16f, nullptr}, // 9.2e18 hundredths still fit in 64 bits
    };
    for (const std::int16_t version : std::initializer_list<std::int16_t>{3, 4})
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message()
                         << "version " << version << ", band " << c.band << " at " << c.bound);
            PriceFixture damaged = rising(version);
            damaged.bounds[static_cast<std::size_t>(c.band)] = c.bound;
            const std::string file = folder.Write("damaged.plf", damaged.Image());
            TPrice price = *before;
            if (!c.fault) {
                ASSERT_TRUE(price.LoadFromFile(file));
                EXPECT_EQ(price.FileName, file);
                EXPECT_NO_THROW(price.BandIndex(1.0f));
                continue;
            }
            try {
                price.LoadFromFile(file);
                ADD_FAILURE() << "no error";
            } catch (const Error& e) {
                EXPECT_EQ(e.what(), "Price List file " + file +
                                        " is damaged: the lower bound of band " +
                                        std::to_string(c.band) + " " + c.fault);
            }
            ExpectSame(price, *before);
        }
}

TEST_F(PriceLoad, BytesBeyondTheImageAreIgnored) {
    for (const std::int16_t version : std::initializer_list<std::int16_t>{3, 4}) {
        std::vector<std::uint8_t> bytes = rising(version).Image();
        bytes.resize(bytes.size() + 1000, 0xEE);
        TPrice price;
        ASSERT_TRUE(price.LoadFromFile(folder.Write("long.plf", bytes)));
        EXPECT_EQ(price.GridPrice(34, 4, 9, 10), version == 4 ? PriceFixture::Price(34, 4, 9, 10)
                                                              : PriceFixture::Price(34, 4, 9, 8));
    }
}

} // namespace
