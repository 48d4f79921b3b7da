#include "model/byte_image_reader.h"
#include "model/byte_stream.h"
#include "model/errors.h"
#include "model/messages.h"
#include "model/parcel.h"
#include "model/safe_save.h"

#include <algorithm>
#include <array>
#include <bit>
#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>
#include <system_error>
#include <type_traits>
#include <vector>

// Parcel file: a 210-byte header, then the line records in stored order.
// Versions 3 and 4 (30-byte lines, 64-bit dates) are read; version 5 is read and written.

namespace fs = std::filesystem;

namespace {
constexpr size_t descriptionSize = 50;
constexpr size_t sellerSize = 30;
constexpr size_t originSize = 30;
constexpr size_t symbolSize = 3;
constexpr size_t extraSize = 12;
constexpr size_t lineSize = 36;

struct Header {
    int32_t LineCount = 0;
    double Date = 0;
    double Time = 0;
    std::string Description, Seller, Origin, Symbol, Extra;
    float ParcelWeight = 0;
    float Rate = 0;
    int16_t Conversion = 0;
    int16_t Action = 0;
};

// The fields every version keeps alike, after the date and time.
void readTexts(ByteReader& r, Header& h) {
    h.Description = r.Chars(descriptionSize);
    h.Seller = r.Chars(sellerSize);
    h.Origin = r.Chars(originSize);
    h.ParcelWeight = r.F32();
    h.Rate = r.F32();
    h.Symbol = r.Chars(symbolSize);
    h.Conversion = r.I16();
    h.Action = r.I16();
    h.Extra = r.Chars(extraSize);
}

// The rest of a version 3 or 4 header, after signature and version.
Header readOldHeader(ByteReader& r) {
    Header h;
    h.LineCount = r.I16();
    r.Skip(2);
    h.Date = r.F64();
    r.Skip(2);
    h.Time = r.F64();
    readTexts(r, h);
    r.Skip(46);
    return h;
}

Header readHeader(ByteReader& r) {
    Header h;
    h.LineCount = r.I32();
    h.Date = r.Ext80();
    h.Time = r.Ext80();
    readTexts(r, h);
    r.Skip(44);
    return h;
}

TParcelStone readOldLine(ByteImageReader& r) {
    TParcelStone s;
    s.Weight = r.Float32();
    s.Stones = r.Int16();
    s.AvgWeight = r.Float32();
    s.Colour = r.Int16();
    const int16_t purity = r.Int16();
    s.Shape = r.Int16();
    s.PricePerCt = r.Float32();
    s.OverrideType = r.Int16();
    s.Override = r.Float32();
    s.CalcType = r.Int16();
    s.Detail = r.Int16() == -1;
    // The old detailed purity list had neither IF nor SI3.
    s.Purity = !s.Detail ? purity : static_cast<int16_t>(purity < 6 ? purity + 1 : purity + 2);
    return s;
}

TParcelStone readLine(ByteImageReader& r) {
    TParcelStone s;
    s.Weight = r.Float32();
    s.Stones = r.Int32();
    s.AvgWeight = r.Float32();
    s.Colour = r.Int16();
    s.Purity = r.Int16();
    s.Shape = r.Int16();
    r.Skip(2);
    s.PricePerCt = r.Float32();
    s.OverrideType = r.Int16();
    r.Skip(2);
    s.Override = r.Float32();
    s.CalcType = r.Int16();
    s.Detail = r.UInt8() != 0;
    r.Skip(1);
    return s;
}

// The whole stream, read in large blocks.
std::string readAll(std::istream& in, size_t expected = 0) {
    std::string bytes;
    bytes.reserve(expected);
    std::array<char, 1 << 16> block;
    while (in.read(block.data(), block.size()) || in.gcount() > 0)
        bytes.append(block.data(), static_cast<size_t>(in.gcount()));
    if (in.bad())
        throw InOutError("Read past end of file");
    return bytes;
}

// The 36-byte record of a line, padding zeroed.
void encodeLine(const TParcelStone& s, uint8_t* record) {
    const auto put = [&record](size_t offset, auto value) {
        const auto bits =
            std::bit_cast<std::conditional_t<sizeof value == 4, uint32_t, uint16_t>>(value);
        for (size_t i = 0; i < sizeof bits; ++i)
            record[offset + i] = static_cast<uint8_t>(bits >> (8 * i));
    };
    std::fill_n(record, lineSize, uint8_t{0});
    put(0, s.Weight);
    put(4, s.Stones);
    put(8, s.AvgWeight);
    put(12, s.Colour);
    put(14, s.Purity);
    put(16, s.Shape);
    put(20, s.PricePerCt);
    put(24, s.OverrideType);
    put(28, s.Override);
    put(32, s.CalcType);
    record[34] = s.Detail ? 1 : 0;
}

int16_t toInt16(int32_t value) {
    if (value < INT16_MIN || value > INT16_MAX)
        throw RangeError("Range check error");
    return static_cast<int16_t>(value);
}

} // namespace

bool TParcel::LoadFromFile(const std::string& fileName) {
    New(); // the open parcel goes first, even when the file cannot be opened
    std::error_code error;
    if (fs::is_directory(fileName, error))
        throw InOutError("File access denied");
    std::ifstream in(fileName, std::ios::binary);
    if (!in)
        throw InOutError(fs::exists(fileName, error) ? "File access denied" : "File not found");
    const auto size = fs::file_size(fileName, error);
    return loadImage(readAll(in, error ? 0 : static_cast<size_t>(size)), fileName);
}

bool TParcel::LoadFromStream(std::istream& in, const std::string& fileName) {
    return loadImage(readAll(in), fileName);
}

// The file is read whole first and decoded from memory.
bool TParcel::loadImage(std::string_view image, const std::string& fileName) {
    New();
    constexpr size_t headerSize = 210;
    std::istringstream headerBytes(std::string(image.substr(0, headerSize)));
    ByteReader r(headerBytes);
    r.Skip(3); // signature, not checked
    const int16_t version = r.I16();
    if (version < 3 || version > 5) {
        ShowMessage("Unrecognised version of Parcel file. Please check for software updates.");
        return false;
    }
    const bool old = version < 5;
    const Header h = old ? readOldHeader(r) : readHeader(r);

    version_ = version;
    date_ = h.Date;
    time_ = h.Time;
    description_ = h.Description;
    seller_ = h.Seller;
    origin_ = h.Origin;
    parcelWeight_ = h.ParcelWeight;
    rate_ = h.Rate;
    symbol_ = h.Symbol;
    conversion_ = h.Conversion;
    action_ = h.Action;
    extra_ = h.Extra;
    ClearSums();
    totalStones_ = 0;
    totalWeight_ = 0;
    totalPrice_ = 0;

    // The count only drives the loop: a file that announces more lines than it
    // holds ends with a read error after the lines it has, and room is made only
    // for lines that are there. Lines go in whatever the declared weight, without
    // starting a new parcel.
    const size_t recordSize = old ? 30 : 36;
    const auto records = std::span(reinterpret_cast<const uint8_t*>(image.data()), image.size())
                             .subspan(std::min(image.size(), headerSize));
    if (h.LineCount > 0) {
        const size_t present =
            std::min(static_cast<size_t>(h.LineCount), records.size() / recordSize);
        lines_.reserve(present);
        lineSizeCategories_.reserve(present);
    }
    const TPrice::RoundedBounds bounds = currentBounds(true);
    ByteImageReader lines(records);
    for (int32_t k = 0; k < h.LineCount; ++k)
        appendLine(old ? readOldLine(lines) : readLine(lines), bounds);

    FileName = fileName;
    ListChanged = true;
    modified_ = false;
    sortPending_ = true;
    return true;
}

void TParcel::SaveToStream(std::ostream& out) const {
    const int16_t conversion = toInt16(conversion_);
    const int16_t action = toInt16(action_);
    ByteWriter w(out);
    w.Write("LVX", 3);
    w.I16(FileVersion);
    w.I32(LineCount());
    w.Ext80(date_);
    w.Ext80(time_);
    w.Chars(description_, descriptionSize);
    w.Chars(seller_, sellerSize);
    w.Chars(origin_, originSize);
    w.F32(static_cast<float>(parcelWeight_));
    w.F32(rate_);
    w.Chars(symbol_, symbolSize);
    w.I16(conversion);
    w.I16(action);
    w.Chars(extra_, extraSize);
    w.Zeros(44);
    // The records go out in one piece.
    std::vector<uint8_t> records(lines_.size() * lineSize);
    for (size_t i = 0; i < lines_.size(); ++i)
        encodeLine(lines_[i], records.data() + i * lineSize);
    w.Write(records.data(), records.size());
    w.Flush();
}

bool TParcel::SaveToFile(const std::string& fileName) {
    std::ostringstream image;
    SaveToStream(image); // a field out of range is refused before the file is touched
    SaveFileSafely(fileName, image.view());
    modified_ = false;
    return true;
}
