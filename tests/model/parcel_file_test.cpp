#include "model/errors.h"
#include "model/ext80.h"
#include "model/file_size_limit.h"
#include "model/format_settings.h"
#include "model/message_capture.h"
#include "model/parcel.h"
#include "parcel_checks.h"
#include "parcel_support.h"
#include "support/ordinary_user.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {
// 45000.0 and 0.5 as 80-bit extended values.
const std::string date45000("\0\0\0\0\0\0\xC8\xAF\x0E\x40", 10);
const std::string halfDay("\0\0\0\0\0\0\0\x80\xFE\x3F", 10);

Bytes& line5(Bytes& b, float weight, int32_t stones, float avg, int16_t colour, int16_t purity,
             int16_t shape, float price, int16_t overrideType, float override, int16_t calc,
             uint8_t detail) {
    return b.F32(weight)
        .I32(stones)
        .F32(avg)
        .I16(colour)
        .I16(purity)
        .I16(shape)
        .Zeros(2)
        .F32(price)
        .I16(overrideType)
        .Zeros(2)
        .F32(override)
        .I16(calc)
        .U8(detail)
        .Zeros(1);
}

Bytes version5(int32_t lineCount, float parcelWeight = 12.34f) {
    Bytes b;
    b.Raw("LVX").I16(5).I32(lineCount).Raw(date45000).Raw(halfDay);
    b.Text("Rough lot", 50).Text("Seller & Co", 30).Text("Angola", 30);
    b.F32(parcelWeight).F32(1.5f).Text("R\xE9", 3).I16(1).I16(2).Text("carried", 12).Zeros(44);
    return b;
}

// Two lines: a small stone and a large one with a manual override.
Bytes version5WithLines(int32_t announced = 2) {
    Bytes b = version5(announced);
    line5(b, 0.5f, 2, 0.25f, 1, 2, 0, 120, 0, 0, 1, 0);
    line5(b, 3.0f, 1, 3.0f, 4, 8, 2, 900, 1, 1000, 0, 1);
    return b;
}

// Version 3 and 4 share this layout; unread bytes are filled with 0xAA.
Bytes oldVersion(int16_t version, int16_t lineCount) {
    Bytes b;
    b.Raw("LVX").I16(version).I16(lineCount).Raw("\xAA\xAA").F64(45000.0).Raw("\xAA\xAA").F64(0.5);
    b.Text("Old lot", 50).Text("Seller", 30).Text("Origin", 30);
    b.F32(7.25f).F32(2.0f).Text("ZAR", 3).I16(0).I16(0).Text("x", 12).Raw(std::string(46, '\xAA'));
    return b;
}

Bytes& line3(Bytes& b, float weight, int16_t stones, int16_t colour, int16_t purity,
             int16_t detail) {
    return b.F32(weight)
        .I16(stones)
        .F32(weight)
        .I16(colour)
        .I16(purity)
        .I16(0)
        .F32(10)
        .I16(0)
        .F32(0)
        .I16(0)
        .I16(detail);
}

// Five lines in the old layout: detailed purities to renumber, a Detail word that
// is not true, stones that widen with their sign.
Bytes oldVersionWithLines(int16_t version) {
    Bytes b = oldVersion(version, 5);
    line3(b, 3.0f, 1, 0, 6, -1); // old I1
    line3(b, 3.0f, 1, 0, 5, -1); // old SI2
    line3(b, 3.0f, 1, 0, 0, -1); // old VVS1
    line3(b, 0.5f, 1, 0, 3, 1);  // Detail 1 is not true: group I stays 3
    line3(b, 0.5f, -1, 0, 3, 0);
    return b;
}

// The same parcel as oldVersionWithLines, as version 5 writes it.
Bytes oldParcelAsVersion5() {
    Bytes b;
    b.Raw("LVX").I16(5).I32(5).Raw(date45000).Raw(halfDay);
    b.Text("Old lot", 50).Text("Seller", 30).Text("Origin", 30);
    b.F32(7.25f).F32(2.0f).Text("ZAR", 3).I16(0).I16(0).Text("x", 12).Zeros(44);
    line5(b, 3.0f, 1, 3.0f, 0, 8, 0, 10, 0, 0, 0, 1);
    line5(b, 3.0f, 1, 3.0f, 0, 6, 0, 10, 0, 0, 0, 1);
    line5(b, 3.0f, 1, 3.0f, 0, 1, 0, 10, 0, 0, 0, 1);
    line5(b, 0.5f, 1, 0.5f, 0, 3, 0, 10, 0, 0, 0, 0);
    line5(b, 0.5f, -1, 0.5f, 0, 3, 0, 10, 0, 0, 0, 0);
    return b;
}

// The folder every loaded and saved image of these tests goes through.
const TempFolder& files() {
    static const TempFolder folder;
    return folder;
}

std::string pathOf(const std::string& name) {
    return files().Path(name);
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Loads `bytes` through a file of that name.
bool load(TParcel& p, const std::string& bytes, const std::string& name = "a.lvx") {
    writeFile(pathOf(name), bytes);
    return p.LoadFromFile(pathOf(name));
}

std::string readFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string saved(TParcel& p) {
    const bool modified = p.Modified();
    const std::string path = pathOf("saved.lvx");
    p.SaveToFile(path);
    ParcelTestAccess::SetModified(p, modified);
    return readFile(path);
}

// Lines of every sort a file holds, enough to fill several blocks of a load:
// small and large stones, weights below 0 and past the last bound, no stones,
// overrides of both signs, and amounts that do not add up exactly in float.
std::vector<TParcelStone> variedLines(size_t count) {
    uint32_t seed = 12345;
    const auto next = [&seed](uint32_t range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % range;
    };
    std::vector<TParcelStone> lines(count);
    for (TParcelStone& s : lines) {
        s.Stones = static_cast<int32_t>(next(6));
        s.AvgWeight = static_cast<float>(next(3600)) * 0.0107f - 0.5f;
        s.Weight = s.AvgWeight * static_cast<float>(std::max(s.Stones, 1));
        s.Detail = next(2) == 1;
        s.Colour = static_cast<int16_t>(next(s.Detail ? 11 : 4));
        s.Purity = static_cast<int16_t>(next(s.Detail ? 12 : 5));
        s.Shape = static_cast<int16_t>(next(s.Detail ? 5 : 3));
        s.PricePerCt = static_cast<float>(next(90000)) * 0.37f;
        if (next(4) == 0) {
            s.OverrideType = otManual;
            s.Override = static_cast<float>(next(2000)) - 500.0f;
        }
    }
    return lines;
}

// A parcel of `lines` built by adding them one by one.
void addAll(TParcel& p, const std::vector<TParcelStone>& lines) {
    StartParcel(p);
    for (const TParcelStone& s : lines)
        p.AddLine(s);
}

} // namespace

TEST(ParcelFile, Version5LoadsEveryFieldAndSavesTheSameBytes) {
    auto bands = StandardBands();
    const Bytes file = version5WithLines();
    ASSERT_EQ(file.size(), 210u + 2 * 36);
    TParcel p(bands.Price(), bands.Defaults);
    ASSERT_TRUE(load(p, file.str(), "lot.lvx"));
    EXPECT_EQ(p.Version(), 5);
    EXPECT_EQ(p.Date(), 45000.0);
    EXPECT_EQ(p.Time(), 0.5);
    EXPECT_EQ(p.Description(), "Rough lot");
    EXPECT_EQ(p.Seller(), "Seller & Co");
    EXPECT_EQ(p.Origin(), "Angola");
    EXPECT_EQ(p.ParcelWeight(), 12.340000152587890625);
    EXPECT_EQ(p.Rate(), 1.5f);
    EXPECT_EQ(p.Symbol(), "R\u00E9");
    EXPECT_EQ(p.Conversion(), 1);
    EXPECT_EQ(p.Action(), 2);
    EXPECT_EQ(p.Extra(), "carried");
    EXPECT_EQ(p.FileName, pathOf("lot.lvx"));
    EXPECT_FALSE(p.Modified());
    EXPECT_TRUE(p.ListChanged);
    EXPECT_TRUE(p.SummaryChanged);
    EXPECT_TRUE(p.SortPending());

    ASSERT_EQ(p.LineCount(), 2);
    const TParcelStone large = p.GetLine(1);
    EXPECT_EQ(large.Colour, 4);
    EXPECT_EQ(large.Purity, 8);
    EXPECT_EQ(large.Shape, 2);
    EXPECT_EQ(large.PricePerCt, 900.0f);
    EXPECT_EQ(large.OverrideType, 1);
    EXPECT_EQ(large.Override, 1000.0f);
    EXPECT_TRUE(large.Detail);
    EXPECT_EQ(p.GetLine(0).CalcType, 1);
    EXPECT_EQ(p.TotalStones(), 3);
    EXPECT_EQ(p.TotalPrice(), 60 + 3000);
    EXPECT_EQ(p.SmallSizeStones(2), 2);
    EXPECT_EQ(p.LargeSizePrice(1), 3000.0f);

    EXPECT_EQ(saved(p), file.str());
}

TEST(ParcelFile, DamagedDateAndTimeLoadAsStored) {
    auto bands = StandardBands();
    const std::string nan80("\0\0\0\0\0\0\0\xC0\xFF\x7F", 10);
    Bytes b;
    b.Raw("LVX").I16(5).I32(0).Raw(nan80).Raw(
        std::string(reinterpret_cast<const char*>(DoubleToExt80(1e20).data()), 10));
    b.Text("Rough lot", 50).Text("", 30).Text("", 30);
    b.F32(5).F32(1.5f).Text("R", 3).I16(0).I16(1).Text("", 12).Zeros(44);
    TParcel p;
    ASSERT_TRUE(load(p, b.str()));
    EXPECT_TRUE(std::isnan(p.Date()));
    EXPECT_EQ(p.Time(), 1e20);
    EXPECT_EQ(p.Description(), "Rough lot");
}

TEST(ParcelFile, AnyDetailByteOtherThanZeroIsTrue) {
    auto bands = StandardBands();
    Bytes b = version5(1);
    line5(b, 3.0f, 1, 3.0f, 0, 0, 0, 1, 0, 0, 0, 0xFF);
    TParcel p(bands.Price(), bands.Defaults);
    ASSERT_TRUE(load(p, b.str()));
    EXPECT_TRUE(p.GetLine(0).Detail);
    EXPECT_EQ(static_cast<uint8_t>(saved(p)[210 + 34]), 1);
}

TEST(ParcelFile, OldVersionsRenumberDetailedPurities) {
    auto bands = StandardBands();
    for (const int16_t version : {int16_t{3}, int16_t{4}}) {
        TParcel p(bands.Price(), bands.Defaults);
        ASSERT_TRUE(load(p, oldVersionWithLines(version).str())) << version;
        EXPECT_EQ(p.Version(), version);
        EXPECT_EQ(p.Date(), 45000.0);
        EXPECT_EQ(p.Time(), 0.5);
        EXPECT_EQ(p.Description(), "Old lot");
        EXPECT_EQ(p.ParcelWeight(), 7.25);
        EXPECT_EQ(p.Symbol(), "ZAR");
        EXPECT_EQ(p.Extra(), "x");
        ASSERT_EQ(p.LineCount(), 5);
        EXPECT_EQ(p.GetLine(0).Purity, 8);
        EXPECT_EQ(p.GetLine(1).Purity, 6);
        EXPECT_EQ(p.GetLine(2).Purity, 1);
        EXPECT_FALSE(p.GetLine(3).Detail);
        EXPECT_EQ(p.GetLine(3).Purity, 3);
        EXPECT_EQ(p.GetLine(4).Stones, -1);
        EXPECT_EQ(p.PurityStones(8), 1);
        EXPECT_EQ(p.PurityGroupStones(3), 0); // 1 + (-1)
        EXPECT_FALSE(p.Modified());
    }
}

TEST(ParcelFile, SignatureIsIgnoredAndUnknownVersionsAreRefused) {
    auto bands = StandardBands();
    std::string file = version5WithLines().str();
    file.replace(0, 3, "XYZ");
    TParcel p(bands.Price(), bands.Defaults);
    EXPECT_TRUE(load(p, file));
    EXPECT_EQ(p.LineCount(), 2);

    for (const int16_t version : {int16_t{2}, int16_t{6}}) {
        MessageCapture messages;
        const std::string bytes = Bytes().Raw("LVX").I16(version).str(); // nothing more is read
        EXPECT_FALSE(load(p, bytes)) << version;
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text,
                  "Unrecognised version of Parcel file. Please check for software updates.");
        EXPECT_EQ(p.LineCount(), 0);
        EXPECT_EQ(p.GetFileName(), "Untitled");
        EXPECT_EQ(p.Description(), "");
    }
}

TEST(ParcelFile, FileWithoutLinesLoadsItsInformation) {
    TParcel p;
    ASSERT_TRUE(load(p, version5(0).str(), "empty.lvx"));
    EXPECT_EQ(p.LineCount(), 0);
    EXPECT_EQ(p.Seller(), "Seller & Co");
    EXPECT_EQ(p.FileName, pathOf("empty.lvx"));
    EXPECT_FALSE(p.Modified());
}

TEST(ParcelFile, ZeroDeclaredWeightStillLoadsEveryLine) {
    auto bands = StandardBands();
    Bytes b = version5(2, 0.0f);
    line5(b, 0.5f, 1, 0.5f, 0, 0, 0, 10, 0, 0, 0, 0);
    line5(b, 0.6f, 1, 0.6f, 0, 0, 0, 10, 0, 0, 0, 0);
    TParcel p(bands.Price(), bands.Defaults);
    int asked = 0;
    p.ParcelInfoRequest = [&] { ++asked; };
    ASSERT_TRUE(load(p, b.str()));
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(p.LineCount(), 2);
    EXPECT_EQ(p.Description(), "Rough lot");
    EXPECT_FALSE(p.Modified());
}

// Starting afresh at the next Add would lose the lines without a question.
TEST(ParcelFile, AddToLoadedLinesWithoutWeightAsksOnlyForTheWeight) {
    auto bands = StandardBands();
    Bytes b = version5(2, 0.0f);
    line5(b, 0.5f, 1, 0.5f, 0, 0, 0, 10, 0, 0, 0, 0);
    line5(b, 0.6f, 1, 0.6f, 0, 0, 0, 10, 0, 0, 0, 0);
    TParcel p;
    ASSERT_TRUE(load(p, b.str(), "lot.lvx"));
    int asked = 0;
    p.ParcelInfoRequest = [&] { ++asked; }; // cancelled
    p.AddLine(SmallStone(0.7f, 10));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(p.LineCount(), 2);
    EXPECT_EQ(p.TotalWeight(), 0.5 + static_cast<double>(0.6f));
    EXPECT_EQ(p.Description(), "Rough lot");
    EXPECT_EQ(p.FileName, pathOf("lot.lvx"));
    EXPECT_FALSE(p.Modified());

    p.ParcelInfoRequest = [&] {
        ++asked;
        p.SetParcelWeight(5);
    };
    p.AddLine(SmallStone(0.7f, 10));
    EXPECT_EQ(asked, 2);
    ASSERT_EQ(p.LineCount(), 3);
    EXPECT_EQ(p.GetLine(0).Weight, 0.5f);
    EXPECT_EQ(p.GetLine(2).Weight, 0.7f);
    EXPECT_EQ(p.Description(), "Rough lot");
    EXPECT_EQ(p.FileName, pathOf("lot.lvx"));
    EXPECT_TRUE(p.Modified());
}

TEST(ParcelFile, ATruncatedFileEndsWithReadPastEndOfFile) {
    auto bands = StandardBands();
    // Three lines announced, two held: the two are added, then the error.
    TParcel p(bands.Price(), bands.Defaults);
    try {
        load(p, version5WithLines(3).str());
        FAIL() << "expected InOutError";
    } catch (const InOutError& e) {
        EXPECT_EQ(e.what(), "Read past end of file: \"" + pathOf("a.lvx") + "\"");
    }
    EXPECT_EQ(p.LineCount(), 2);
    EXPECT_TRUE(p.Modified());
    EXPECT_EQ(p.GetFileName(), "Untitled");

    // A huge count in a short file costs nothing but the read.
    EXPECT_THROW(load(p, version5(INT32_MAX).str()), InOutError);
}

// A file that announces far more lines than it holds reserves room for the lines it
// holds. A load that fails keeps the lines before the error and no more room; New
// gives back all of it, also the display order's.
TEST(ParcelFile, AFailedLoadAndNewGiveTheRoomOfTheLinesBack) {
    auto bands = StandardBands();
    // Zeroed records are valid lines; a sparse file holds many without using the disk.
    constexpr size_t held = 100000;
    const auto sparse = [](const std::string& start) {
        writeFile(pathOf("sparse.lvx"), start);
        fs::resize_file(pathOf("sparse.lvx"), 210 + held * 36);
        return pathOf("sparse.lvx");
    };
    TParcel p(bands.Price(), bands.Defaults);

    EXPECT_THROW(p.LoadFromFile(sparse(version5(INT32_MAX).str())), InOutError);
    ASSERT_EQ(p.LineCount(), static_cast<int32_t>(held));
    (void)p.GetSortedLine(0);
    EXPECT_GE(ParcelTestAccess::LineRoom(p), 3 * held);
    p.New();
    EXPECT_EQ(ParcelTestAccess::LineRoom(p), 0u);

    // The second line is damaged; room was reserved for all of them.
    Bytes start = version5(INT32_MAX);
    line5(start, 0.5f, 1, 0.5f, 0, 0, 0, 10, 0, 0, 0, 0);
    line5(start, 0.5f, 1, 0.5f, 0, 0, 3, 10, 0, 0, 0, 0);
    EXPECT_THROW(p.LoadFromFile(sparse(start.str())), RangeError);
    EXPECT_EQ(p.LineCount(), 1);
    EXPECT_LE(ParcelTestAccess::LineRoom(p), 2u);
    fs::remove(pathOf("sparse.lvx"));
}

// A FIFO would block the load and a device never end it: a path that is no
// regular file, also behind a link, is refused before the open parcel changes.
TEST(ParcelFile, PathsThatAreNoRegularFileAreRefusedBeforeTheParcelChanges) {
    auto bands = StandardBands();
    TParcel p(bands.Price(), bands.Defaults);
    ASSERT_TRUE(load(p, version5WithLines().str(), "kept.lvx"));
    TempFolder folder;
    const std::string fifo = folder.Path("fifo.lvx");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string link = folder.Path("link.lvx");
    fs::create_symlink(fifo, link);
    for (const std::string& path :
         {fifo, link, std::string("/dev/zero"), std::string("/dev/urandom"), folder.Path("")}) {
        try {
            p.LoadFromFile(path);
            ADD_FAILURE() << path << ": no error";
        } catch (const InOutError& e) {
            EXPECT_EQ(e.what(), "File access denied: \"" + path + "\" is not a regular file");
        }
        EXPECT_EQ(p.LineCount(), 2) << path;
        EXPECT_EQ(p.FileName, pathOf("kept.lvx")) << path;
        EXPECT_FALSE(p.Modified()) << path;
    }
}

namespace {
// Bytes read by this process so far, as the kernel counts them.
uint64_t bytesReadSoFar() {
    std::ifstream io("/proc/self/io");
    std::string key;
    uint64_t value = 0;
    while (io >> key >> value)
        if (key == "rchar:")
            return value;
    return 0;
}
} // namespace

// The header says how many records follow; a load reads those and nothing after.
TEST(ParcelFile, OnlyTheAnnouncedRecordsAreRead) {
    auto bands = StandardBands();
    TempFolder folder;
    const std::string path = folder.Path("sparse.lvx");
    Bytes b = version5(1);
    line5(b, 0.5f, 2, 0.25f, 1, 2, 0, 120, 0, 0, 1, 0);
    writeFile(path, b.str());
    fs::resize_file(path, uint64_t{1} << 32); // a hole of 4 GB after the line
    TParcel p(bands.Price(), bands.Defaults);
    const uint64_t before = bytesReadSoFar();
    ASSERT_TRUE(p.LoadFromFile(path));
    const uint64_t read = bytesReadSoFar() - before;
    EXPECT_EQ(p.LineCount(), 1);
    EXPECT_LT(read, uint64_t{1} << 20);
}

// A rate that is no number, or not above 0, would show as NAN or a negative
// price and fail a division, and an extreme one as INF or a figure of 40 digits:
// the parcel loads with the default rate and says so.
TEST(ParcelFile, AStoredRateOutsideTheRatesTakenGivesWayToTheDefault) {
    CurrentFormatSettings() = FormatSettings{};
    auto bands = StandardBands();
    constexpr float inf = std::numeric_limits<float>::infinity();
    const std::string notAbove0 = "is not a number above 0";
    const std::string outside = "is not between 0.0001 and 1,000,000";
    const struct {
        float stored;
        float defaultRate;
        const char* shown; // nullptr: the stored rate is kept
        const std::string& fault;
        float loaded;
    } cases[] = {
        {std::numeric_limits<float>::quiet_NaN(), 2.5f, "NAN", notAbove0, 2.5f},
        {inf, 2.5f, "INF", notAbove0, 2.5f},
        {-inf, 2.5f, "-INF", notAbove0, 2.5f},
        {-2.0f, 2.5f, "-2.0000", notAbove0, 2.5f},
        {0.0f, 2.5f, "0.0000", notAbove0, 2.5f},
        {-0.0f, 2.5f, "0.0000", notAbove0, 2.5f},
        {-2.0f, -1.0f, "-2.0000", notAbove0, 1.0f}, // a default no better falls back to 1
        {-2.0f, 2e6f, "-2.0000", notAbove0, 1.0f},
        {1e-45f, 2.5f, "0.0000", outside, 2.5f},
        {1e-40f, 2.5f, "0.0000", outside, 2.5f},
        {0.00009f, 2.5f, "0.0001", outside, 2.5f},
        {1000000.0625f, 2.5f, "1,000,000.0625", outside, 2.5f},
        {3.4e38f, 2.5f, "339,999,995,214,436,424,907,732,413,799,364,296,704.0000", outside, 2.5f},
        {0.0001f, 2.5f, nullptr, outside, 0.0001f},
        {1e6f, 2.5f, nullptr, outside, 1e6f},
        {1.5f, 2.5f, nullptr, outside, 1.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "stored " << c.stored << ", default " << c.defaultRate);
        Bytes b;
        b.Raw("LVX").I16(5).I32(1).Raw(date45000).Raw(halfDay);
        b.Text("", 50).Text("", 30).Text("", 30).F32(5).F32(c.stored).Text("R", 3);
        b.I16(1).I16(0).Text("", 12).Zeros(44);
        line5(b, 0.5f, 2, 0.25f, 1, 2, 0, 120, 0, 0, 1, 0);
        bands.Defaults.Rate = c.defaultRate;
        TParcel p(bands.Price(), bands.Defaults);
        MessageCapture messages;
        ASSERT_TRUE(load(p, b.str(), "rate.lvx"));
        EXPECT_EQ(p.GetRate(), c.loaded);
        EXPECT_EQ(p.LineCount(), 1);
        EXPECT_FALSE(p.Modified());
        if (!c.shown) {
            EXPECT_TRUE(messages.shown.empty());
            continue;
        }
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text,
                  "The exchange rate stored in " + pathOf("rate.lvx") + " (" + c.shown + ") " +
                      c.fault + ". The default rate " + (c.loaded == 1.0f ? "1.0000" : "2.5000") +
                      " is used.");
    }
}

// A declared weight that is no number would show as NAN in the unallocated weight.
TEST(ParcelFile, ADeclaredWeightThatIsNoNumberIsRefused) {
    auto bands = StandardBands();
    for (const float weight : {NAN, INFINITY, -INFINITY}) {
        SCOPED_TRACE(weight);
        Bytes b = version5(1, weight);
        line5(b, 0.5f, 2, 0.25f, 1, 2, 0, 120, 0, 0, 1, 0);
        TParcel p(bands.Price(), bands.Defaults);
        try {
            load(p, b.str());
            ADD_FAILURE() << "expected RangeError";
        } catch (const RangeError& e) {
            EXPECT_EQ(e.what(),
                      "header of " + pathOf("a.lvx") + ": Parcel weight is not a finite number.");
        }
        EXPECT_EQ(p.LineCount(), 0);
        EXPECT_EQ(p.ParcelWeight(), 0);
        EXPECT_EQ(p.GetFileName(), "Untitled");
    }
}

// Cut anywhere before its end, a file of any version fails with an I/O error, and
// only then: a cut header leaves a new parcel, a cut record keeps the lines before it.
TEST(ParcelFile, EveryVersionCutAnywhereFailsWithAnIoError) {
    auto bands = StandardBands();
    const struct {
        int16_t version;
        std::string file;
        size_t recordSize;
    } files[] = {
        {3, oldVersionWithLines(3).str(), 30},
        {4, oldVersionWithLines(4).str(), 30},
        {5, version5WithLines().str(), 36},
    };
    TParcel p(bands.Price(), bands.Defaults);
    for (const auto& f : files)
        for (size_t limit = 0; limit <= f.file.size(); ++limit) {
            const std::string cut = f.file.substr(0, limit);
            if (limit == f.file.size()) {
                EXPECT_TRUE(load(p, cut)) << f.version;
                continue;
            }
            EXPECT_THROW(load(p, cut), InOutError)
                << "version " << f.version << " cut at " << limit;
            const size_t linesRead = limit < 210 ? 0 : (limit - 210) / f.recordSize;
            EXPECT_EQ(p.LineCount(), static_cast<int32_t>(linesRead))
                << "version " << f.version << " cut at " << limit;
            EXPECT_EQ(p.GetFileName(), "Untitled");
            if (limit < 210) {
                EXPECT_EQ(p.Description(), "");
            }
        }
}

TEST(ParcelFile, OldVersionsSaveAsTheVersion5FileOfTheSameParcel) {
    auto bands = StandardBands();
    const std::string expected = oldParcelAsVersion5().str();
    for (const int16_t version : {int16_t{3}, int16_t{4}}) {
        TParcel p(bands.Price(), bands.Defaults);
        ASSERT_TRUE(load(p, oldVersionWithLines(version).str())) << version;
        EXPECT_EQ(saved(p), expected) << version;
    }
    TParcel p(bands.Price(), bands.Defaults);
    ASSERT_TRUE(load(p, expected));
    EXPECT_EQ(saved(p), expected);
}

TEST(ParcelFile, ALineWithACodeOutsideItsListEndsTheLoad) {
    auto bands = StandardBands();
    Bytes b = version5(2);
    line5(b, 0.5f, 1, 0.5f, 0, 0, 0, 10, 0, 0, 0, 0);
    line5(b, 0.5f, 1, 0.5f, 0, 0, 3, 10, 0, 0, 0, 0); // shape group 3 does not exist
    TParcel p(bands.Price(), bands.Defaults);
    EXPECT_THROW(load(p, b.str()), RangeError);
    EXPECT_EQ(p.LineCount(), 1);
}

TEST(ParcelFile, ALoadFilesEveryLineAsAddingItWould) {
    const std::vector<TParcelStone> lines = variedLines(1500);
    const std::vector<std::pair<std::string, std::function<void(TPrice&)>>> lists = {
        {"rising bounds", [](TPrice&) {}},
        {"falling bounds", [](TPrice& price) { price.Bounds[5] = 0.05f; }},
        {"bounds too far apart for a table", [](TPrice& price) { price.Bounds[34] = 20000; }},
        {"an empty price list", nullptr},
    };
    for (const auto& [name, change] : lists) {
        SCOPED_TRACE(name);
        auto bands = StandardBands();
        if (change)
            change(bands.Price());
        else
            bands.Price() = TPrice{};
        TParcel added(bands.Price(), bands.Defaults);
        addAll(added, lines);
        TParcel loaded(bands.Price(), bands.Defaults);
        ASSERT_TRUE(load(loaded, saved(added)));
        ASSERT_EQ(loaded.LineCount(), added.LineCount());
        for (int32_t i = 0; i < loaded.LineCount(); ++i)
            ASSERT_EQ(fields(loaded.GetLine(i)), fields(added.GetLine(i))) << i;
        ExpectSameSums(loaded, added);
        EXPECT_FALSE(loaded.Modified());

        // Taking lines out again hits the categories they were filed under.
        for (int k = 0; k < 50; ++k) {
            loaded.DeleteLine(0);
            added.DeleteLine(0);
        }
        ExpectSameSums(loaded, added);
    }
}

TEST(ParcelFile, ALineThatCannotBeFiledEndsTheLoadAtThatLine) {
    auto bands = StandardBands();
    constexpr size_t bad = 1000; // past the first blocks of a load
    using Lines = std::vector<TParcelStone>;
    struct Case {
        const char* name;
        std::function<void(Lines&)> damage;
        const char* error; // nullptr: the file loads
    };
    const Case cases[] = {
        {"shape outside its list", [](Lines& l) { l[bad].Shape = l[bad].Detail ? 5 : 3; },
         "Range check error"},
        {"negative colour", [](Lines& l) { l[bad].Colour = -1; }, "Range check error"},
        {"weight not a number", [](Lines& l) { l[bad].Weight = NAN; },
         "Weight is not a finite number."},
        {"average weight infinite", [](Lines& l) { l[bad].AvgWeight = -INFINITY; },
         "Average weight is not a finite number."},
        {"price not a number, override above 0",
         [](Lines& l) {
             l[bad].PricePerCt = NAN;
             l[bad].OverrideType = otManual;
             l[bad].Override = 500;
         },
         "Price per carat is not a finite number."},
        {"price infinite, override -1",
         [](Lines& l) {
             l[bad].PricePerCt = INFINITY;
             l[bad].OverrideType = otAuto;
             l[bad].Override = -1;
         },
         "Price per carat is not a finite number."},
        {"override not a number", [](Lines& l) { l[bad].Override = NAN; },
         "Override is not a finite number."},
        // Two such lines would overflow the float sums.
        {"two lines of 3e38 ct", [](Lines& l) { l[bad].Weight = l[bad + 1].Weight = 3e38f; },
         "Weight is too large."},
        {"weight past 2^63 hundredths", [](Lines& l) { l[bad].Weight = 0x1.47ae16p56f; },
         "Weight is too large."},
        {"the largest weight",
         [](Lines& l) {
             l[bad].Weight = 0x1.47ae14p56f;
             l[bad].PricePerCt = l[bad].Override = 0;
         },
         nullptr},
        {"average weight beyond 64 bits", [](Lines& l) { l[bad].AvgWeight = 1e30f; },
         "Average weight is too large."},
        {"price per carat past 2^63 hundredths, no weight",
         [](Lines& l) {
             l[bad].Weight = 0;
             l[bad].PricePerCt = -1e17f;
         },
         "Price per carat is too large."},
        {"override past 2^63 hundredths", [](Lines& l) { l[bad].Override = 1e17f; },
         "Override is too large."},
        {"line price 2^63 at the list price, override fits",
         [](Lines& l) {
             l[bad].Weight = 0x1p40f;
             l[bad].PricePerCt = 0x1p23f;
             l[bad].Override = 1;
         },
         "Price is too large."},
        {"line price 2^63 at the override",
         [](Lines& l) {
             l[bad].Weight = 0x1p40f;
             l[bad].PricePerCt = 0;
             l[bad].Override = -0x1p23f;
         },
         "Price is too large."},
        {"the largest line price",
         [](Lines& l) {
             l[bad].Weight = 0x1p40f;
             l[bad].PricePerCt = 0x1p23f - 1;
             l[bad].Override = 0;
         },
         nullptr},
        {"stones past int32", [](Lines& l) { l[bad].Stones = INT32_MAX; }, "Integer overflow"},
        {"stones past int32 and back",
         [](Lines& l) {
             l[bad].Stones = INT32_MAX;
             l[bad + 1].Stones = -INT32_MAX;
         },
         "Integer overflow"},
        {"negative stones", [](Lines& l) { l[bad].Stones = -7; }, nullptr},
        {"a huge weight that still rounds", [](Lines& l) { l[bad].AvgWeight = 9e16f; }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lines lines = variedLines(1500);
        c.damage(lines);
        // The lines go into the file as they are, where AddLine would refuse some.
        Bytes file = version5(static_cast<int32_t>(lines.size()));
        for (const TParcelStone& s : lines)
            line5(file, s.Weight, s.Stones, s.AvgWeight, s.Colour, s.Purity, s.Shape, s.PricePerCt,
                  s.OverrideType, s.Override, s.CalcType, s.Detail);
        TParcel loaded(bands.Price(), bands.Defaults);
        if (!c.error) {
            ASSERT_TRUE(load(loaded, file.str()));
            EXPECT_EQ(loaded.LineCount(), 1500);
            ExpectSumsOfItsLines(loaded);
            continue;
        }
        try {
            load(loaded, file.str());
            ADD_FAILURE() << "expected " << c.error;
        } catch (const Error& e) {
            EXPECT_EQ(e.what(), "line 1001 of " + pathOf("a.lvx") + ": " + c.error);
        }
        EXPECT_EQ(loaded.LineCount(), static_cast<int32_t>(bad));
        ExpectSumsOfItsLines(loaded);
        EXPECT_TRUE(loaded.Modified());
        EXPECT_EQ(loaded.GetFileName(), "Untitled");
    }

    // A file cut short ends after the lines it holds, filed as usual.
    TParcel added(bands.Price(), bands.Defaults);
    addAll(added, variedLines(1500));
    std::string file = saved(added);
    file.replace(5, 4, Bytes().I32(1501).str());
    TParcel loaded(bands.Price(), bands.Defaults);
    EXPECT_THROW(load(loaded, file), InOutError);
    EXPECT_EQ(loaded.LineCount(), 1500);
    ExpectSameSums(loaded, added);
}

// The message of a damaged line names the file and the line, in every version,
// and keeps the kind of its error; the eleven lines before it stay loaded.
TEST(ParcelFile, ADamagedLineIsNamedByItsNumberAndFile) {
    auto bands = StandardBands();
    TempFolder folder;
    const struct {
        const char* name;
        std::function<Bytes()> file;
        const char* error;
    } cases[] = {
        {"version 5, shape outside its list",
         [] {
             Bytes b = version5(20);
             for (int i = 1; i <= 20; ++i)
                 line5(b, 0.5f, 1, 0.5f, 0, 0, i == 12 ? 3 : 0, 10, 0, 0, 0, 0);
             return b;
         },
         "Range check error"},
        {"version 5, weight not a number",
         [] {
             Bytes b = version5(12);
             for (int i = 1; i <= 12; ++i)
                 line5(b, i == 12 ? NAN : 0.5f, 1, 0.5f, 0, 0, 0, 10, 0, 0, 0, 0);
             return b;
         },
         "Weight is not a finite number."},
        {"version 3, colour outside its list",
         [] {
             Bytes b = oldVersion(3, 12);
             for (int i = 1; i <= 12; ++i)
                 line3(b, 0.5f, 1, i == 12 ? 99 : 0, 0, 0);
             return b;
         },
         "Range check error"},
        {"version 4, detailed purity renumbered past its list",
         [] {
             Bytes b = oldVersion(4, 13);
             for (int i = 1; i <= 13; ++i)
                 line3(b, 3.0f, 1, 0, i == 12 ? 10 : 0, -1);
             return b;
         },
         "Range check error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = c.file().str();
        const std::string path =
            folder.Write("damaged.lvx", std::vector<uint8_t>(file.begin(), file.end()));
        TParcel p;
        try {
            p.LoadFromFile(path);
            ADD_FAILURE() << "expected " << c.error;
        } catch (const Error& e) {
            EXPECT_EQ(e.what(), "line 12 of " + path + ": " + c.error);
            EXPECT_EQ(p.LineCount(), 11);
            ExpectSumsOfItsLines(p);
        }
    }
    // The kind of error stays, for whoever tells kinds apart.
    Bytes b = version5(1);
    line5(b, 0.5f, 1, 0.5f, 0, 0, 3, 10, 0, 0, 0, 0);
    TParcel p;
    EXPECT_THROW(load(p, b.str()), RangeError);
}

TEST(ParcelFile, SaveAndLoadRoundTrip) {
    auto bands = StandardBands();
    TempFolder folder;
    TParcel p(bands.Price(), bands.Defaults);
    StartParcel(p);
    p.SetParcelWeight(12.34);
    p.SetDescription(std::string(60, 'd'));
    p.SetSeller("Caf\u00E9 \u20AC \u03A9" + std::string(40, 's'));
    p.SetOrigin("abc");
    p.SetSymbol("GBP!");
    ParcelTestAccess::SetExtra(p, "twelve chars and more");
    p.AddLine(SmallStone(0.35f, 10));
    p.AddLine(LargeStone(2.5f, 400, 3, 7, 1));
    const std::string name = folder.Path("lot.lvx");
    ASSERT_TRUE(p.SaveToFile(name));
    EXPECT_FALSE(p.Modified());
    EXPECT_EQ(p.FileName, "") << "saving does not name the parcel";

    const std::string bytes = readFile(name);
    ASSERT_EQ(bytes.size(), 210u + 2 * 36);
    EXPECT_EQ(bytes.substr(147, 3), "GBP") << "a full symbol has no #0";
    EXPECT_EQ(bytes.substr(109, 30), std::string("abc") + std::string(27, '\0'));

    TParcel q(bands.Price(), bands.Defaults);
    ASSERT_TRUE(q.LoadFromFile(name));
    EXPECT_EQ(q.Version(), 5);
    EXPECT_EQ(q.FileName, name);
    EXPECT_EQ(q.ParcelWeight(), 12.340000152587890625);
    EXPECT_EQ(q.Description(), std::string(50, 'd'));
    EXPECT_EQ(q.Seller(), "Caf\u00E9 \u20AC ?" + std::string(22, 's'));
    EXPECT_EQ(q.Origin(), "abc");
    EXPECT_EQ(q.Symbol(), "GBP");
    EXPECT_EQ(q.Extra(), "twelve chars");
    EXPECT_EQ(q.Date(), p.Date());
    EXPECT_EQ(q.Time(), p.Time());
    EXPECT_EQ(q.Action(), paOffered);
    ASSERT_EQ(q.LineCount(), 2);
    EXPECT_EQ(q.GetLine(1).Purity, 7);
    EXPECT_EQ(q.TotalPrice(), p.TotalPrice());
    EXPECT_EQ(q.LargeSizePrice(0), p.LargeSizePrice(0));
    EXPECT_FALSE(q.Modified());
}

TEST(ParcelFile, SavingASortedParcelWritesStoredOrder) {
    auto bands = StandardBands();
    TParcel p(bands.Price(), bands.Defaults);
    StartParcel(p);
    for (float w : {0.2f, 0.9f, 0.5f})
        p.AddLine(SmallStone(w, 1));
    p.SetSortOrder(sfWeight, soDescending, sfNone, soAscending);
    ASSERT_EQ(p.GetSortedLine(0).LineNo, 2);
    const std::string bytes = saved(p);
    TParcel q(bands.Price(), bands.Defaults);
    ASSERT_TRUE(load(q, bytes));
    EXPECT_EQ(q.GetLine(0).Weight, 0.2f);
    EXPECT_EQ(q.GetLine(1).Weight, 0.9f);
    EXPECT_EQ(q.GetLine(2).Weight, 0.5f);
}

// Records are written in blocks: lines over several of them, the last one partial,
// each record with its padding zeroed whatever the line held there in memory.
TEST(ParcelFile, ASaveWritesEveryRecordInStoredOrder) {
    auto bands = StandardBands();
    TempFolder folder;
    TParcel p;
    StartParcel(p);
    for (const TParcelStone& line : variedLines(9000)) {
        TParcelStone dirty;
        std::memset(static_cast<void*>(&dirty), 0xFF, sizeof dirty);
        dirty.Weight = line.Weight;
        dirty.Stones = line.Stones;
        dirty.AvgWeight = line.AvgWeight;
        dirty.Colour = line.Colour;
        dirty.Purity = line.Purity;
        dirty.Shape = line.Shape;
        dirty.PricePerCt = line.PricePerCt;
        dirty.OverrideType = line.OverrideType;
        dirty.Override = line.Override;
        dirty.CalcType = line.CalcType;
        dirty.Detail = line.Detail;
        p.AddLine(dirty);
    }
    const std::string name = folder.Path("lot.lvx");
    ASSERT_TRUE(p.SaveToFile(name));
    const std::string bytes = readFile(name);
    Bytes expected;
    expected.Raw(bytes.substr(0, 210));
    for (const TParcelStone& s : p.Lines())
        line5(expected, s.Weight, s.Stones, s.AvgWeight, s.Colour, s.Purity, s.Shape, s.PricePerCt,
              s.OverrideType, s.Override, s.CalcType, s.Detail ? 1 : 0);
    EXPECT_TRUE(bytes == expected.str());
}

TEST(ParcelFile, CodesBeyondSixteenBitsAreRefusedBeforeTheFileIsTouched) {
    TempFolder folder;
    const std::string name = folder.Path("lot.lvx");
    std::ofstream(name) << "old";
    TParcel p;
    StartParcel(p);
    p.SetAction(40000);
    EXPECT_THROW(p.SaveToFile(name), RangeError);
    p.SetAction(1);
    p.SetConversion(-32769);
    EXPECT_THROW(p.SaveToFile(name), RangeError);
    EXPECT_EQ(readFile(name), "old");
    EXPECT_TRUE(p.Modified());
}

TEST(ParcelFile, MissingFilesAndUncreatableFolders) {
    TempFolder folder;
    TParcel p;
    try {
        p.LoadFromFile(folder.Path("none.lvx"));
        FAIL() << "expected InOutError";
    } catch (const InOutError& e) {
        EXPECT_EQ(e.what(), "File not found: \"" + folder.Path("none.lvx") +
                                "\" (No such file or directory)");
    }
    const std::string locked = folder.Path("locked.lvx");
    std::ofstream(locked) << "x";
    fs::permissions(locked, fs::perms::none);
    try {
        const OrdinaryUserRights ordinary; // root would read a file of any mode
        p.LoadFromFile(locked);
        ADD_FAILURE() << "expected InOutError";
    } catch (const InOutError& e) {
        EXPECT_EQ(e.what(), "File access denied: \"" + locked + "\" (Permission denied)");
    }
    fs::remove(locked);

    const std::string notAFolder = folder.Path("plain");
    std::ofstream(notAFolder) << "x";
    StartParcel(p);
    EXPECT_THROW(p.SaveToFile(notAFolder + "/lot.lvx"), InOutError);
    EXPECT_TRUE(p.Modified());
    // A target that is a folder cannot be replaced; nothing is left behind.
    fs::create_directory(folder.Path("dir.lvx"));
    EXPECT_THROW(p.SaveToFile(folder.Path("dir.lvx")), InOutError);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Folder()), {}), 2);
}

TEST(ParcelFile, AFailedSaveLeavesTheOldFileIntact) {
    auto bands = StandardBands();
    TempFolder folder;
    const std::string name = folder.Path("lot.lvx");
    std::ofstream(name, std::ios::binary) << "the old parcel";
    TParcel p(bands.Price(), bands.Defaults);
    StartParcel(p);
    for (int i = 0; i < 200; ++i)
        p.AddLine(SmallStone(0.5f, 10));

    // A file-size limit makes the write fail part-way, even for root: in the
    // header, at its end, in the first record, later.
    for (const rlim_t limit : {rlim_t{0}, rlim_t{4}, rlim_t{210}, rlim_t{245}, rlim_t{1000}}) {
        {
            const FileSizeLimit small(limit);
            EXPECT_THROW(p.SaveToFile(name), InOutError) << limit;
        }

        EXPECT_EQ(readFile(name), "the old parcel") << limit;
        EXPECT_TRUE(p.Modified());
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.Folder()), {}), 1)
            << "temporary removed at " << limit;
    }

    ASSERT_TRUE(p.SaveToFile(name));
    EXPECT_EQ(readFile(name).size(), 210u + 200 * 36);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Folder()), {}), 1);
}

TEST(ParcelFile, AReplacedFileKeepsItsPermissions) {
    TempFolder folder;
    const std::string name = folder.Path("private.lvx");
    TParcel p;
    StartParcel(p);
    ASSERT_TRUE(p.SaveToFile(name));
    const auto ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
    fs::permissions(name, ownerOnly);
    ASSERT_TRUE(p.SaveToFile(name));
    EXPECT_EQ(fs::status(name).permissions(), ownerOnly);
}
