#include "model/byte_image_reader.h"
#include "model/byte_stream.h"
#include "model/errors.h"
#include "model/figure_limits.h"
#include "model/file_bytes.h"
#include "model/messages.h"
#include "model/numformat.h"
#include "model/parcel.h"
#include "model/safe_save.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <memory>
#include <span>
#include <type_traits>

// Parcel file: a 210-byte header, then the line records in stored order.
// Versions 3 and 4 (30-byte lines, 64-bit dates) are read; version 5 is read and written.

namespace {
constexpr size_t descriptionSize = 50;
constexpr size_t sellerSize = 30;
constexpr size_t originSize = 30;
constexpr size_t symbolSize = 3;
constexpr size_t extraSize = 12;
constexpr size_t lineSize = 36;
constexpr size_t headerSize = 210;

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
void readTexts(ByteImageReader& r, Header& h) {
    h.Description = r.Chars(descriptionSize);
    h.Seller = r.Chars(sellerSize);
    h.Origin = r.Chars(originSize);
    h.ParcelWeight = r.Float32();
    h.Rate = r.Float32();
    h.Symbol = r.Chars(symbolSize);
    h.Conversion = r.Int16();
    h.Action = r.Int16();
    h.Extra = r.Chars(extraSize);
}

// The rest of a version 3 or 4 header, after signature and version.
Header readOldHeader(ByteImageReader& r) {
    Header h;
    h.LineCount = r.Int16();
    r.Skip(2);
    h.Date = r.Float64();
    r.Skip(2);
    h.Time = r.Float64();
    readTexts(r, h);
    r.Skip(46);
    return h;
}

Header readHeader(ByteImageReader& r) {
    Header h;
    h.LineCount = r.Int32();
    h.Date = r.Ext80();
    h.Time = r.Ext80();
    readTexts(r, h);
    r.Skip(44);
    return h;
}

constexpr size_t oldLineSize = 30;

// Fields go straight into the line: a line built aside and copied in stalls on
// the copy. The reader spans one whole record, so its checks fold away.
void decodeOldLine(const uint8_t* record, TParcelStone& s) {
    ByteImageReader r(std::span(record, oldLineSize));
    s.Weight = r.Float32();
    s.Stones = r.Int16();
    s.AvgWeight = r.Float32();
    s.Colour = r.Int16();
    const auto purity = r.Int16();
    s.Shape = r.Int16();
    s.PricePerCt = r.Float32();
    s.OverrideType = r.Int16();
    s.Override = r.Float32();
    s.CalcType = r.Int16();
    s.Detail = r.Int16() == -1;
    // The old detailed purity list had neither IF nor SI3.
    s.Purity = !s.Detail ? purity : static_cast<int16_t>(purity < 6 ? purity + 1 : purity + 2);
}

void decodeLine(const uint8_t* record, TParcelStone& s) {
    ByteImageReader r(std::span(record, lineSize));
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
}

// A little-endian field of a record, written.
template <typename T> void putField(uint8_t* at, T value) {
    using Bits = std::conditional_t<sizeof(T) == 4, uint32_t, uint16_t>;
    const auto bits = std::bit_cast<Bits>(value);
    if constexpr (std::endian::native == std::endian::little)
        std::memcpy(at, &bits, sizeof bits);
    else
        for (size_t i = 0; i < sizeof bits; ++i)
            at[i] = static_cast<uint8_t>(bits >> (8 * i));
}

// Whether a line in memory is laid out as its record, so that it is copied whole.
constexpr bool linesAreRecords =
    std::endian::native == std::endian::little && sizeof(TParcelStone) == lineSize &&
    offsetof(TParcelStone, Weight) == 0 && offsetof(TParcelStone, Stones) == 4 &&
    offsetof(TParcelStone, AvgWeight) == 8 && offsetof(TParcelStone, Colour) == 12 &&
    offsetof(TParcelStone, Purity) == 14 && offsetof(TParcelStone, Shape) == 16 &&
    offsetof(TParcelStone, PricePerCt) == 20 && offsetof(TParcelStone, OverrideType) == 24 &&
    offsetof(TParcelStone, Override) == 28 && offsetof(TParcelStone, CalcType) == 32 &&
    offsetof(TParcelStone, Detail) == 34;

// The 36-byte record of a line, padding zeroed.
void encodeLine(const TParcelStone& s, uint8_t* record) {
    if constexpr (linesAreRecords) {
        std::memcpy(record, &s, lineSize);
        for (const size_t padding : {18u, 19u, 26u, 27u, 35u})
            record[padding] = 0;
        record[34] = s.Detail ? 1 : 0;
        return;
    }
    std::fill_n(record, lineSize, uint8_t{0});
    putField(record, s.Weight);
    putField(record + 4, s.Stones);
    putField(record + 8, s.AvgWeight);
    putField(record + 12, s.Colour);
    putField(record + 14, s.Purity);
    putField(record + 16, s.Shape);
    putField(record + 20, s.PricePerCt);
    putField(record + 24, s.OverrideType);
    putField(record + 28, s.Override);
    putField(record + 32, s.CalcType);
    record[34] = s.Detail ? 1 : 0;
}

int16_t toInt16(int32_t value) {
    if (value < INT16_MIN || value > INT16_MAX)
        throw RangeError("Range check error");
    return static_cast<int16_t>(value);
}

std::string rateText(float rate) {
    if (std::isnan(rate))
        return "NAN";
    if (std::isinf(rate))
        return rate > 0 ? "INF" : "-INF";
    return FormatNumber(rate, 4);
}

} // namespace

bool TParcel::LoadFromFile(const std::string& fileName) {
    // A FIFO or a device is refused while the open parcel is still as it was.
    RefuseIfNotRegularFile(fileName);
    New(); // the open parcel goes first, even when the file cannot be opened
    ReadOnlyFile file(fileName);
    std::array<uint8_t, headerSize> head{};
    const size_t headRead = file.Read(head);
    if (headRead < 5)
        ThrowReadError("Read past end of file", fileName);
    ByteImageReader r(head);
    r.Skip(3); // signature, not checked
    const int16_t version = r.Int16();
    if (version < 3 || version > 5) {
        ShowMessage("Unrecognised version of Parcel file. Please check for software updates.");
        return false;
    }
    if (headRead < headerSize)
        ThrowReadError("Read past end of file", fileName);
    const bool old = version < 5;
    const Header h = old ? readOldHeader(r) : readHeader(r);
    // It would show as NAN or INF in the unallocated weight.
    if (!std::isfinite(h.ParcelWeight))
        throw RangeError("header of " + fileName + ": Parcel weight is not a finite number.");

    version_ = version;
    date_ = h.Date;
    time_ = h.Time;
    description_ = h.Description;
    seller_ = h.Seller;
    origin_ = h.Origin;
    parcelWeight_ = h.ParcelWeight;
    rate_ = h.Rate;
    // A rate that is no number, or not above 0, would show as NAN or a negative
    // price and fail a division, an extreme one as INF: the default rate takes its place.
    const RateFault rateFault = CheckRate(rate_);
    if (rateFault != RateFault::None)
        rate_ = IsRate(defaults_->Rate) ? defaults_->Rate : ExchangeSettings{}.Rate;
    symbol_ = h.Symbol;
    conversion_ = h.Conversion;
    action_ = h.Action;
    extra_ = h.Extra;

    readLines(file, static_cast<size_t>(std::max(h.LineCount, 0)), old);

    FileName = fileName;
    ListChanged = true;
    modified_ = false;
    sortPending_ = true;
    if (rateFault != RateFault::None)
        ShowMessage("The exchange rate stored in " + fileName + " (" + rateText(h.Rate) + ") is " +
                    (rateFault == RateFault::NotAboveZero ? "not a number above 0"
                                                          : "not between " + RateBoundsText()) +
                    ". The default rate " + FormatNumber(rate_, 4) + " is used.");
    return true;
}

// Only the records the header announces are read, a block at a time, so neither
// a huge file nor a huge count costs more than the lines that are there. Lines go
// in whatever the declared weight, without starting a new parcel.
void TParcel::readLines(ReadOnlyFile& file, size_t announced, bool old) {
    const size_t recordSize = old ? oldLineSize : lineSize;
    const uint64_t held = file.Size() > headerSize ? (file.Size() - headerSize) / recordSize : 0;
    lines_.reserve(static_cast<size_t>(std::min<uint64_t>(announced, held)));
    lineSizeCategories_.reserve(lines_.capacity());
    const TPrice::RoundedBounds bounds = currentBounds(true);
    // Decoded and filed a block at a time, while the block is still in the cache.
    constexpr size_t blockLines = 1024;
    std::array<uint8_t, blockLines * lineSize> block; // filled up to what was read
    bool oneByOne = false;
    try {
        for (size_t first = 0; first < announced;) {
            const size_t wanted = std::min(blockLines, announced - first);
            const size_t got = file.Read(std::span(block).first(wanted * recordSize)) / recordSize;
            const size_t last = first + got;
            lines_.resize(last);
            lineSizeCategories_.resize(last);
            const uint8_t* record = block.data();
            for (size_t k = first; k < last; ++k, record += recordSize)
                old ? decodeOldLine(record, lines_[k]) : decodeLine(record, lines_[k]);
            if (!oneByOne && !fileLoadedLines(first, last, bounds)) {
                // The checks of a whole block failed somewhere: every line so far is
                // filed again one by one, which raises the error at its line.
                oneByOne = true;
                refileLoadedLines(0, first, bounds, file.Path(), true);
            }
            if (oneByOne)
                refileLoadedLines(first, last, bounds, file.Path(), false);
            if (got < wanted)
                ThrowReadError("Read past end of file", file.Path());
            first = last;
        }
    } catch (...) {
        // The lines before the error stay; the room reserved for the rest goes back.
        lines_.shrink_to_fit();
        lineSizeCategories_.shrink_to_fit();
        throw;
    }
}

// Files lines_[first, last) one at a time as appendLine would, from empty sums
// when `fromEmpty`. A line that fails ends the parcel before it.
void TParcel::refileLoadedLines(size_t first, size_t last, const TPrice::RoundedBounds& bounds,
                                const std::string& fileName, bool fromEmpty) {
    if (fromEmpty) {
        totalStones_ = 0;
        totalWeight_ = 0;
        totalPrice_ = 0;
        ClearSums();
    }
    for (size_t k = first; k < last; ++k) {
        try {
            if (const auto fault = StoredLineFault(lines_[k]))
                throw RangeError(*fault);
            const int category = sizeCategoryOf(lines_[k], bounds);
            const Contribution c = contributionOf(lines_[k], category);
            apply({{&c, +1}});
            lineSizeCategories_[k] = static_cast<int8_t>(category);
            raiseLineFlags();
        } catch (Error& e) {
            lines_.resize(k);
            lineSizeCategories_.resize(k);
            // The user learns the file is damaged, and where.
            e.AddPlace("line " + std::to_string(k + 1) + " of " + fileName + ": ");
            throw;
        }
    }
}

namespace {
// The header; a field out of range is refused here, before anything is written.
std::string headerImage(const TParcel& parcel) {
    const int16_t conversion = toInt16(parcel.Conversion());
    const int16_t action = toInt16(parcel.Action());
    std::string header;
    ByteWriter w(header);
    w.Write("LVX", 3);
    w.I16(TParcel::FileVersion);
    w.I32(parcel.LineCount());
    w.Ext80(parcel.Date());
    w.Ext80(parcel.Time());
    w.Chars(parcel.Description(), descriptionSize);
    w.Chars(parcel.Seller(), sellerSize);
    w.Chars(parcel.Origin(), originSize);
    w.F32(static_cast<float>(parcel.ParcelWeight()));
    w.F32(parcel.Rate());
    w.Chars(parcel.Symbol(), symbolSize);
    w.I16(conversion);
    w.I16(action);
    w.Chars(parcel.Extra(), extraSize);
    w.Zeros(44);
    return header;
}

// The records in stored order, encoded a block at a time into one buffer that
// stays in the cache: a buffer for the whole image costs more to fill and fault
// in than the encoding itself.
template <class Put> void putRecords(std::span<const TParcelStone> lines, Put put) {
    constexpr size_t blockLines = 4096;
    const size_t room = std::min(lines.size(), blockLines) * lineSize;
    const auto block = std::make_unique_for_overwrite<uint8_t[]>(room);
    for (size_t first = 0; first < lines.size(); first += blockLines) {
        const std::span<const TParcelStone> part =
            lines.subspan(first).first(std::min(blockLines, lines.size() - first));
        for (size_t k = 0; k < part.size(); ++k)
            encodeLine(part[k], block.get() + k * lineSize);
        put(std::string_view(reinterpret_cast<const char*>(block.get()), part.size() * lineSize));
    }
}
} // namespace

bool TParcel::SaveToFile(const std::string& fileName) {
    const std::string header = headerImage(*this);
    TSafeFile file(fileName);
    file.Write(header);
    putRecords(lines_, [&file](std::string_view bytes) { file.Write(bytes); });
    file.Commit();
    modified_ = false;
    return true;
}
