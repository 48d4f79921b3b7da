#include "model/errors.h"
#include "model/grades.h"
#include "model/messages.h"
#include "model/price.h"

namespace {

void checkRange(int value, int low, int high) {
    if (value < low || value > high)
        throw RangeError("Range check error");
}

std::size_t at(int index) {
    return static_cast<std::size_t>(index);
}

constexpr int SmallShapes = 3, SmallColours = 3, SmallPurities = 4;
constexpr int LargeShapes = 5, LargeColours = 10, LargePurities = 11;

// Checks shape, colour and purity against the highest codes allowed; shows the
// first failure's message and returns false.
bool codesFit(bool large, int shape, int colour, int purity, int maxColour, int maxPurity) {
    const char* size = large ? "large" : "small";
    const char* failed = nullptr;
    if (shape > (large ? LargeShapes : SmallShapes) - 1)
        failed = "Shape";
    else if (colour > maxColour)
        failed = "Colour";
    else if (purity > maxPurity)
        failed = "Purity";
    if (!failed)
        return true;
    ShowMessage(std::string(failed) + " out of range for " + size + " stones");
    return false;
}

} // namespace

int TPrice::PricePerCarat(int shape, int colour, float weight, int purity) const {
    // The large-stone test picks the kind of grid, so the codes are always read
    // against the lists the stone was graded with; the band is the last bound reached.
    const bool large = IsLargeStone(weight);
    const std::int64_t w = RoundToHundredths(weight);
    int band = large ? SmallBands : 0;
    for (int i = band; i < (large ? BandCount : SmallBands); ++i)
        if (w >= RoundToHundredths(Bounds[at(i)]))
            band = i;

    // The reject is the code just past the grid: the last entry of its list.
    const int colourReject = large ? LargeColours : SmallColours;
    const int purityReject = large ? LargePurities : SmallPurities;
    if (!codesFit(large, shape, colour, purity, colourReject, purityReject))
        return -1;
    if (colour == colourReject || purity == purityReject)
        return 0;
    return GridPrice(band, shape, colour, purity);
}

int TPrice::GridPrice(int band, int shape, int colour, int purity) const {
    // The codes are judged by the kind of band first; a band outside the table
    // fails only when its cell is read.
    const bool large = band >= SmallBands;
    if (!codesFit(large, shape, colour, purity, (large ? LargeColours : SmallColours) - 1,
                  (large ? LargePurities : SmallPurities) - 1))
        return -1;
    checkRange(band, 0, BandCount - 1);
    checkRange(shape, 0, (large ? LargeShapes : SmallShapes) - 1);
    checkRange(colour, 0, (large ? LargeColours : SmallColours) - 1);
    checkRange(purity, 0, (large ? LargePurities : SmallPurities) - 1);
    if (large)
        return Table.LargeCells[at(band - SmallBands)][at(shape)].Prices[at(colour)][at(purity)];
    return Table.SmallCells[at(band)][at(shape)].Prices[at(colour)][at(purity)];
}

namespace {
// The four figures of the cell of (band, shape), whichever kind of cell it is.
struct Figures {
    std::int32_t percent, weight, first, second;
};

Figures figuresOf(const TPriceTable& table, int band, int shape) {
    checkRange(band, 0, TPrice::BandCount - 1);
    if (band < TPrice::SmallBands) {
        checkRange(shape, 0, SmallShapes - 1);
        const TSmallPriceCell& c = table.SmallCells[at(band)][at(shape)];
        return {c.RecoveryPercent, c.RecoveryWeight, c.FirstStoneWeight, c.SecondStoneWeight};
    }
    checkRange(shape, 0, LargeShapes - 1);
    const TLargePriceCell& c = table.LargeCells[at(band - TPrice::SmallBands)][at(shape)];
    return {c.RecoveryPercent, c.RecoveryWeight, c.FirstStoneWeight, c.SecondStoneWeight};
}

float carats(std::int32_t hundredths) {
    return static_cast<float>(hundredths / 100.0);
}
} // namespace

int TPrice::RecoveryPercent(int band, int shape) const {
    return figuresOf(Table, band, shape).percent;
}
float TPrice::RecoveryWeight(int band, int shape) const {
    return carats(figuresOf(Table, band, shape).weight);
}
float TPrice::FirstStoneWeight(int band, int shape) const {
    return carats(figuresOf(Table, band, shape).first);
}
float TPrice::SecondStoneWeight(int band, int shape) const {
    return carats(figuresOf(Table, band, shape).second);
}

float TPrice::BandBound(int band) const {
    checkRange(band, 0, BandCount - 1);
    return Bounds[at(band)];
}
float TPrice::SmallBandBound(int band) const {
    checkRange(band, 0, SmallBands - 1);
    return SmallBounds[at(band)];
}
float TPrice::LargeBandBound(int band) const {
    checkRange(band, SmallBands, BandCount - 1);
    return LargeBounds[at(band)];
}

std::string TPrice::ColourName(int code) const {
    return ColourList.Strings(code);
}
int TPrice::ColourCount() const {
    return ColourList.Count();
}
std::string TPrice::PurityName(int code) const {
    return PurityList.Strings(code);
}
int TPrice::PurityCount() const {
    return PurityList.Count();
}
std::string TPrice::ShapeName(int code) const {
    return ShapeList.Strings(code);
}
int TPrice::ShapeCount() const {
    return ShapeList.Count();
}
std::string TPrice::ColourGroupName(int code) const {
    return ColourGroupList.Strings(code);
}
int TPrice::ColourGroupCount() const {
    return ColourGroupList.Count();
}
std::string TPrice::PurityGroupName(int code) const {
    return PurityGroupList.Strings(code);
}
int TPrice::PurityGroupCount() const {
    return PurityGroupList.Count();
}
std::string TPrice::ShapeGroupName(int code) const {
    return ShapeGroupList.Strings(code);
}
int TPrice::ShapeGroupCount() const {
    return ShapeGroupList.Count();
}
