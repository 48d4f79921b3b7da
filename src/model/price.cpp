#include "model/price.h"

#include "model/byte_image_reader.h"
#include "model/datetime.h"
#include "model/file_bytes.h"
#include "model/messages.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>

namespace {

constexpr std::size_t HeaderSize = 30;
constexpr std::size_t VersionOffset = 8;
constexpr std::size_t DateCodeOffset = 10;
constexpr std::size_t BandEntrySize = 8;

// Where the parts of an image lie; the two versions differ in place and width.
struct Layout {
    std::size_t bands;
    std::size_t smallCells;
    std::size_t smallCellSize;
    std::size_t largeCells;
    std::size_t largeCellSize;
};
constexpr Layout V3Layout{30, 310, 32, 982, 188};
constexpr Layout V4Layout{32, 312, 64, 1656, 456};

// Version-3 large cells have nine purity columns, without IF (0) and SI3 (7).
constexpr int V3PurityColumns[] = {1, 2, 3, 4, 5, 6, 8, 9, 10};

template <std::size_t Colours, std::size_t Purities>
void readFigures(ByteImageReader& in, TPriceCell<Colours, Purities>& cell, bool wide) {
    auto value = [&] { return wide ? in.Int32() : static_cast<std::int32_t>(in.Int16()); };
    cell.RecoveryPercent = value();
    cell.RecoveryWeight = value();
    cell.FirstStoneWeight = value();
    cell.SecondStoneWeight = value();
}

// Reads an image of either version into the version-4 table; 16-bit values widen with their sign.
void readImage(ByteImageReader& in, const Layout& layout, bool wide, TPriceTable& table) {
    in.Seek(VersionOffset);
    table.Header.Version = in.Int16();
    in.Seek(DateCodeOffset);
    table.Header.DateCode = in.Int16();

    for (std::size_t band = 0; band < TPrice::BandCount; ++band) {
        in.Seek(layout.bands + band * BandEntrySize);
        table.LowerBounds[band] = in.Float32();
    }

    for (std::size_t band = 0; band < TPrice::SmallBands; ++band)
        for (std::size_t group = 0; group < 3; ++group) {
            TSmallPriceCell& cell = table.SmallCells[band][group];
            in.Seek(layout.smallCells + (3 * band + group) * layout.smallCellSize);
            readFigures(in, cell, wide);
            for (auto& row : cell.Prices)
                for (auto& price : row)
                    price = wide ? in.Int32() : in.Int16();
        }

    for (std::size_t band = 0; band < TPrice::LargeBands; ++band)
        for (std::size_t shape = 0; shape < 5; ++shape) {
            TLargePriceCell& cell = table.LargeCells[band][shape];
            in.Seek(layout.largeCells + (5 * band + shape) * layout.largeCellSize);
            readFigures(in, cell, wide);
            for (auto& row : cell.Prices) {
                if (wide) {
                    for (auto& price : row)
                        price = in.Int32();
                } else {
                    row.fill(0);
                    for (int column : V3PurityColumns)
                        row[static_cast<std::size_t>(column)] = in.Int16();
                }
            }
        }
}

bool roundsToHundredths(float bound) {
    try {
        RoundToHundredths(bound);
        return true;
    } catch (const InvalidOpError&) {
        return false;
    }
}

// A bound that is no number at all, or too large to round to whole hundredths,
// comes only from a damaged file; every band lookup would fail on it. Falling
// bounds are the file's own choice.
void checkBounds(const TPriceTable& table, const std::string& fileName) {
    for (std::size_t band = 0; band < TPrice::BandCount; ++band) {
        const float bound = table.LowerBounds[band];
        const char* fault = !std::isfinite(bound)        ? "is not a finite number"
                            : !roundsToHundredths(bound) ? "is too large to round to hundredths"
                                                         : nullptr;
        if (fault)
            throw InOutError("Price List file " + fileName +
                             " is damaged: the lower bound of band " + std::to_string(band) + " " +
                             fault);
    }
}

// Month code YYMM: 9401-9912 are 1994-1999, every other code 2000 onwards.
std::string monthText(std::int16_t dateCode) {
    const int x = dateCode + (dateCode < 9400 ? 200000 : 190000);
    return FormatDateTime("mmmm yyyy", EncodeDate(x / 100, x % 100, 1));
}

} // namespace

bool TPrice::LoadFromFile(const std::string& fileName) {
    if (fileName == FileName)
        return true;

    // One read of at most the larger image; the file's own length then decides.
    const std::vector<std::uint8_t> bytes = ReadFileStart(fileName, V4ImageSize);
    if (bytes.size() < HeaderSize)
        ThrowReadError("Read past end of file", fileName);
    ByteImageReader header(bytes);
    header.Seek(VersionOffset);
    const std::int16_t version = header.Int16();
    if (version != 3 && version != 4) {
        ShowMessage("Unrecognised version of Price List file. Please check for software updates.",
                    "Error");
        return false;
    }

    const std::size_t imageSize =
        static_cast<std::size_t>(version == 3 ? V3ImageSize : V4ImageSize);
    // A short file fails here, before anything is read.
    if (bytes.size() < imageSize)
        ThrowReadError("Read past end of file", fileName);
    ByteImageReader image(std::span<const std::uint8_t>(bytes).first(imageSize));

    auto table = std::make_unique<TPriceTable>();
    readImage(image, version == 3 ? V3Layout : V4Layout, version == 4, *table);
    // Bounds and month are checked before anything is replaced, so a failed load changes nothing.
    checkBounds(*table, fileName);
    std::string dateText;
    try {
        dateText = monthText(table->Header.DateCode);
    } catch (const ConvertError& e) {
        throw ConvertError(FileErrorText(e.what(), fileName));
    }

    Table = *table;
    for (std::size_t band = 0; band < BandCount; ++band) {
        const float bound = Table.LowerBounds[band];
        Bounds[band] = bound;
        if (band < SmallBands)
            SmallBounds[band] = bound;
        else
            LargeBounds[band] = bound;
    }
    DateText = std::move(dateText);
    FileName = fileName;
    return true;
}
