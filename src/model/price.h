#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Price grids of one weight band: the four recovery figures and the prices in
// whole US$ per carat, one row per colour (group), one column per purity (group).
template <std::size_t Colours, std::size_t Purities> struct TPriceCell {
    int32_t RecoveryPercent = 0;
    int32_t RecoveryWeight = 0;    // ct x 100
    int32_t FirstStoneWeight = 0;  // ct x 100
    int32_t SecondStoneWeight = 0; // ct x 100; 0 = no second stone
    std::array<std::array<int32_t, Purities>, Colours> Prices{};
};
using TSmallPriceCell = TPriceCell<3, 4>;
using TLargePriceCell = TPriceCell<10, 11>;

struct TPriceFileHeader {
    int16_t Version = 0;
    int16_t DateCode = 0; // YYMM
};

// The price table in its version-4 form, whatever version the file had.
struct TPriceTable {
    TPriceFileHeader Header;
    std::array<float, 35> LowerBounds{};
    std::array<std::array<TSmallPriceCell, 3>, 7> SmallCells{};  // [band][shape group]
    std::array<std::array<TLargePriceCell, 5>, 28> LargeCells{}; // [band - 7][shape]
};

class TPrice {
public:
    static constexpr int SmallBands = 7;
    static constexpr int LargeBands = 28;
    static constexpr int BandCount = 35;
    static constexpr int64_t V3ImageSize = 27302;
    static constexpr int64_t V4ImageSize = 65496;

    // Reads a version 3 or 4 price list; true when loaded (or already loaded
    // under exactly this name), false after an unrecognised version, which is
    // reported as a message. I/O errors (InOutError) and a bad month
    // (ConvertError) throw. A load that does not complete changes nothing.
    bool LoadFromFile(const std::string& fileName);

    // Lookups. A code beyond its list shows a message and gives -1; a negative
    // code, or a band or shape outside its grid, raises RangeError.

    int BandIndex(float weight) const;
    // The bounds in hundredths, rounded once, for many band lookups in a row
    // (a parcel's load); BandIn gives the same band as BandIndex.
    struct RoundedBounds {
        std::array<int64_t, BandCount> Hundredths{};
        std::array<bool, BandCount> Unroundable{}; // an error only once a lookup reaches it
        bool Rising = false;       // every bound rounds and none falls below the one before
        std::vector<int8_t> Bands; // band of each whole hundredth from 0 to the last bound
    };
    // `manyLookups` adds the table of bands, worth its making for a whole parcel.
    RoundedBounds RoundBounds(bool manyLookups = false) const;
    static int BandIn(const RoundedBounds& bounds, float weight);
    // The same for a weight already in whole hundredths.
    static int BandAt(const RoundedBounds& bounds, int64_t hundredths) {
        // The table ends at the last bound, which every heavier weight shares.
        if (hundredths >= 0 && !bounds.Bands.empty())
            return bounds.Bands[std::min(static_cast<size_t>(hundredths), bounds.Bands.size() - 1)];
        return bandBeyondTable(bounds, hundredths);
    }
    // Whether a stone is graded and priced as a large stone (at 0.01 ct).
    bool IsLargeStone(float weight) const;
    // 0 for a reject colour or purity.
    int PricePerCarat(int shape, int colour, float weight, int purity) const;
    int GridPrice(int band, int shape, int colour, int purity) const;
    int RecoveryPercent(int band, int shape) const;
    float RecoveryWeight(int band, int shape) const;
    float FirstStoneWeight(int band, int shape) const;
    float SecondStoneWeight(int band, int shape) const;
    float BandBound(int band) const;
    float SmallBandBound(int band) const;
    float LargeBandBound(int band) const;
    int SmallBandCount() const { return SmallBands; }
    int LargeBandCount() const { return LargeBands; }

    std::string ColourName(int code) const;
    int ColourCount() const;
    std::string PurityName(int code) const;
    int PurityCount() const;
    std::string ShapeName(int code) const;
    int ShapeCount() const;
    std::string ColourGroupName(int code) const;
    int ColourGroupCount() const;
    std::string PurityGroupName(int code) const;
    int PurityGroupCount() const;
    std::string ShapeGroupName(int code) const;
    int ShapeGroupCount() const;

    TPriceTable Table;
    std::string DateText;
    std::string FileName;
    std::array<float, 35> Bounds{};
    std::array<float, 7> SmallBounds{};
    std::array<float, 35> LargeBounds{}; // indexed 7 to 34; 0 to 6 unused

private:
    static int bandBeyondTable(const RoundedBounds& bounds, int64_t hundredths);
};

// Weight in hundredths of a carat before rounding: float x float is exact in
// double, so rounding it is the only rounding.
inline double HundredthsOf(float weight) {
    return static_cast<double>(weight) * static_cast<double>(100.0f);
}
// Weight in whole hundredths of a carat, exact halves to even.
int64_t RoundToHundredths(float weight);

// The one price list of the program, created by the main window.
extern TPrice* PriceList;
