// Writes the invented sample files of examples/: a version-4 price list for
// November 2026 and a small parcel priced from it. Run without arguments to write beside this
// source file, or give the output folder.
#include "model/datetime.h"
#include "model/grades.h"
#include "model/parcel.h"
#include "model/price.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <vector>

namespace {

// Little-endian values placed at their offsets in a fixed-size image.
class ImageWriter {
public:
    // The image starts zero-filled at its fixed size, so any offset not written stays zero; put
    // goes through at(), so a write past the end throws std::out_of_range.
    explicit ImageWriter(std::size_t size) : bytes_(size) {}
    void Int16(std::size_t at, std::int16_t v) { put(at, static_cast<std::uint16_t>(v), 2); }
    void Int32(std::size_t at, std::int32_t v) { put(at, static_cast<std::uint32_t>(v), 4); }
    // bit_cast keeps the float's exact bit pattern, which put then writes like any 32-bit value.
    void Float32(std::size_t at, float v) { put(at, std::bit_cast<std::uint32_t>(v), 4); }
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

private:
    // Writes the low size bytes of v, least significant first: Int16 of -2 arrives as 0xFFFE and
    // is stored as FE FF.
    void put(std::size_t at, std::uint32_t v, int size) {
        for (int i = 0; i < size; ++i)
            bytes_.at(at + static_cast<std::size_t>(i)) = static_cast<std::uint8_t>(v >> (8 * i));
    }
    std::vector<std::uint8_t> bytes_;
};

constexpr std::array<float, 35> bounds{
    0.00f,  0.05f,  0.10f,  0.15f,  0.20f,  0.30f,  0.40f,                        // small
    0.50f,  0.60f,  0.70f,  0.80f,  0.90f,  1.00f,  1.25f,  1.50f, 1.75f, 2.00f,  //
    2.50f,  3.00f,  3.50f,  4.00f,  5.00f,  6.00f,  7.00f,  8.00f, 9.00f, 10.00f, //
    11.00f, 12.00f, 14.00f, 16.00f, 18.00f, 20.00f, 25.00f, 30.00f};              // to 30 ct and up

// Price factors by detailed grade; a group takes the mean of its members.
constexpr std::array<double, 10> colourFactor{1.00, 0.93, 0.86, 0.78, 0.71,
                                              0.64, 0.57, 0.48, 0.41, 0.34};
constexpr std::array<double, 11> purityFactor{1.00, 0.93, 0.87, 0.78, 0.70, 0.58,
                                              0.48, 0.40, 0.28, 0.18, 0.10};
constexpr std::array<double, 5> shapeFactor{1.00, 0.88, 0.72, 0.60, 0.42};
constexpr std::array<int, 5> shapeRecovery{58, 54, 45, 40, 32}; // percent

double mean(auto begin, auto end) {
    double sum = 0;
    int n = 0;
    for (auto it = begin; it != end; ++it, ++n)
        sum += *it;
    return sum / n;
}

// Mean of detailed factors first..last (inclusive).
template <std::size_t N> double groupFactor(const std::array<double, N>& f, int first, int last) {
    // The range is inclusive of last: groupFactor(colourFactor, 0, 2) is (1.00 + 0.93 + 0.86) / 3
    // = 0.93.
    return mean(f.begin() + first, f.begin() + last + 1);
}

// Inclusive first and last detailed grades of each group, giving 3 colour, 4 purity and 3 shape
// groups, the counts of the small-stone cells below.
constexpr int colourGroupRuns[3][2] = {{0, 2}, {3, 6}, {7, 9}};
constexpr int purityGroupRuns[4][2] = {{0, 2}, {3, 4}, {5, 7}, {8, 10}};
constexpr int shapeGroupRuns[3][2] = {{0, 1}, {2, 3}, {4, 4}};

// Typical size of a stone in a band, in carats.
double bandSize(int band) {
    const auto b = static_cast<std::size_t>(band);
    // The midpoint of a band's bounds; band 34 has no upper bound, so it takes 15% over its lower
    // one: 30 × 1.15 = 34.5 ct, while band 0 gives 0.025 ct.
    return band == 34 ? bounds[b] * 1.15 : (bounds[b] + bounds[b + 1]) / 2.0;
}

// Best-grade price per carat of a band; rises with size.
double basePrice(int band) {
    // For band 12 the size is 1.125 ct, 1.125^0.75 ≈ 1.092, so the price is about 60 + 983 = 1043.
    return 60.0 + 900.0 * std::pow(bandSize(band), 0.75);
}

std::int32_t dollars(double v) {
    return static_cast<std::int32_t>(std::lround(v));
}
std::int32_t hundredths(double carats) {
    return static_cast<std::int32_t>(std::lround(carats * 100));
}

// The four figures of a cell: recovery percent, recovery weight, first and second stone.
void writeFigures(ImageWriter& out, std::size_t cell, int band, int percent, bool twoStones) {
    // For band 12 at 58% the recovery is 1.125 × 0.58 = 0.6525 ct, stored as 65; two stones get 39
    // and 23 hundredths, one stone gets 59 and a zero second.
    const double recovered = bandSize(band) * percent / 100.0;
    out.Int32(cell, percent);
    out.Int32(cell + 4, hundredths(recovered));
    out.Int32(cell + 8, hundredths(recovered * (twoStones ? 0.60 : 0.90)));
    out.Int32(cell + 12, twoStones ? hundredths(recovered * 0.35) : 0);
}

std::vector<std::uint8_t> samplePriceList() {
    ImageWriter out(static_cast<std::size_t>(TPrice::V4ImageSize));
    out.Int16(8, 4);     // version
    out.Int16(10, 2611); // November 2026
    // Each bound fills the first four bytes of an 8-byte slot from byte 32, and the 35 slots end
    // at byte 312, where the small-stone cells begin.
    for (std::size_t i = 0; i < bounds.size(); ++i)
        out.Float32(32 + 8 * i, bounds[i]);

    for (int band = 0; band < 7; ++band)
        for (int g = 0; g < 3; ++g) {
            // Bands 0 to 6 hold 3 shape-group cells of 64 bytes: 16 bytes of figures, then 12
            // prices of 3 colour groups by 4 purity groups; 7 × 3 × 64 = 1344 bytes end at 1656.
            const std::size_t cell = 312 + static_cast<std::size_t>(3 * band + g) * 64;
            // The percent is the rounded mean recovery of the group's shapes: group 0, shapes 0
            // and 1, gives (58 + 54) / 2 = 56; only group 0 is written with two stones.
            const int percent = dollars(mean(shapeRecovery.begin() + shapeGroupRuns[g][0],
                                             shapeRecovery.begin() + shapeGroupRuns[g][1] + 1));
            writeFigures(out, cell, band, percent, g == 0);
            const double shape =
                groupFactor(shapeFactor, shapeGroupRuns[g][0], shapeGroupRuns[g][1]);
            for (int c = 0; c < 3; ++c)
                for (int p = 0; p < 4; ++p) {
                    const double colour =
                        groupFactor(colourFactor, colourGroupRuns[c][0], colourGroupRuns[c][1]);
                    const double purity =
                        groupFactor(purityFactor, purityGroupRuns[p][0], purityGroupRuns[p][1]);
                    // Price slot 4 × colour group + purity group, so colour group 1 with purity
                    // group 2 lands at slot 6, byte 16 + 24 of the cell.
                    out.Int32(cell + 16 + static_cast<std::size_t>(4 * c + p) * 4,
                              dollars(basePrice(band) * shape * colour * purity));
                }
        }

    for (int band = 7; band < 35; ++band)
        for (int s = 0; s < 5; ++s) {
            // Bands 7 to 34 hold 5 shape cells of 456 bytes each: 16 bytes of figures plus 110
            // prices of 10 colours by 11 purities, 16 + 440 = 456.
            const std::size_t cell = 1656 + static_cast<std::size_t>(5 * (band - 7) + s) * 456;
            // Shapes 0 and 1 are written with two stones, the other three with one.
            writeFigures(out, cell, band, shapeRecovery[static_cast<std::size_t>(s)], s < 2);
            for (std::size_t c = 0; c < 10; ++c)
                for (std::size_t p = 0; p < 11; ++p)
                    out.Int32(cell + 16 + (11 * c + p) * 4,
                              dollars(basePrice(band) * shapeFactor[static_cast<std::size_t>(s)] *
                                      colourFactor[c] * purityFactor[p]));
        }
    return out.Bytes();
}

bool writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    // trunc replaces any earlier file, and the stream's state after the write turns a failed open
    // or write into false.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

// A mixed parcel: small stones by groups, large ones by detailed grades, one override.
void writeSampleParcel(const TPrice& price, const std::filesystem::path& path) {
    // The first four lines average 0.20 to about 0.37 ct per stone and use codes within the 3
    // colour, 4 purity and 3 shape groups; the rest are single stones.
    struct Line {
        float weight;
        int stones;
        int colour, purity, shape;
        float override;
    };
    const Line lines[] = {
        {12.40f, 62, 0, 1, 0, 0}, {8.75f, 35, 1, 2, 0, 0},  {5.10f, 17, 1, 1, 1, 0},
        {3.35f, 9, 2, 3, 2, 0},   {1.48f, 1, 3, 3, 0, 0},   {2.31f, 1, 1, 2, 0, 0},
        {3.02f, 1, 4, 5, 2, 0},   {4.87f, 1, 6, 8, 1, 0},   {6.55f, 1, 2, 4, 0, 1850},
        {10.92f, 1, 5, 6, 3, 0},  {2.64f, 1, 10, 11, 4, 0},
    };
    TParcel parcel;
    parcel.New();
    parcel.SetDate(EncodeDate(2026, 11, 20));
    parcel.SetTime(EncodeTime(10, 30, 0));
    parcel.SetDescription("Sample run-of-mine lot");
    parcel.SetSeller("Example Mining Co.");
    parcel.SetOrigin("Invented");
    parcel.SetAction(paOffered);
    // The parcel weight is set a little above the lines' total of 61.39 ct.
    parcel.SetParcelWeight(61.5);
    for (const Line& l : lines) {
        TParcelStone stone;
        stone.Weight = l.weight;
        stone.Stones = l.stones;
        // The average is the line weight over its stones, e.g. 12.40 / 62 = 0.20 ct, and it picks
        // both the Detail flag and the price band.
        stone.AvgWeight = l.weight / static_cast<float>(l.stones);
        stone.Detail = price.IsLargeStone(stone.AvgWeight);
        stone.Colour = static_cast<int16_t>(l.colour);
        stone.Purity = static_cast<int16_t>(l.purity);
        stone.Shape = static_cast<int16_t>(l.shape);
        // Single stones get CalcType 0 and lines of several stones get 1.
        stone.CalcType = l.stones == 1 ? 0 : 1;
        stone.PricePerCt =
            static_cast<float>(price.PricePerCarat(l.shape, l.colour, stone.AvgWeight, l.purity));
        stone.Override = l.override;
        // Only the 6.55 ct line carries an override, 1850, and only it gets OverrideType 1.
        stone.OverrideType = l.override != 0 ? 1 : 0;
        parcel.AddLine(stone);
    }
    parcel.SaveToFile(path.string());
    std::cout << path.string() << ": " << parcel.LineCount() << " lines, $" << parcel.TotalPrice()
              << '\n';
}

} // namespace

int main(int argc, char** argv) {
    // Without an argument the files go to the folder of the path __FILE__ held when this source
    // was compiled.
    const std::filesystem::path folder =
        argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::path(__FILE__).parent_path();

    const std::filesystem::path priceFile = folder / "sample-2026-11.plf";
    if (!writeFile(priceFile, samplePriceList())) {
        std::cerr << "cannot write " << priceFile << '\n';
        return 1;
    }
    // Read it back through the program's own loader as a check.
    BuildGradeLists();
    TPrice check;
    check.LoadFromFile(priceFile.string());
    // The check prints the price list's date text and the price per carat of a 1 ct stone with
    // shape, colour and purity code 0.
    std::cout << priceFile.string() << ": " << check.DateText << ", 1 ct D IF Sawable 1 at $"
              << check.PricePerCarat(0, 0, 1.0f, 0) << "/ct\n";

    // writeSampleParcel builds its TParcel with the default constructor, so the global PriceList
    // points at the checked list first; check lives until main returns, past that call.
    PriceList = &check;
    writeSampleParcel(check, folder / "sample-parcel.lvx");

    return 0;
}
