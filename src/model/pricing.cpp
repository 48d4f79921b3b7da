#include "model/pricing.h"

#include "model/errors.h"
#include "model/grades.h"

float ShownPricePerCt(const TParcelStone& line) {
    return RowUsesOverride(line) ? line.Override : line.PricePerCt;
}

bool RowUsesOverride(const TParcelStone& line) {
    return line.Override > 0;
}

float SortPricePerCt(const TParcelStone& line) {
    return line.OverrideType != otNone ? line.Override : line.PricePerCt;
}

float LoadedPricePerCt(const TParcelStone& line) {
    return line.OverrideType == otManual ? line.Override : line.PricePerCt;
}

double ShownLineAmount(const TParcelStone& line) {
    return LineAmount(line, ShownPricePerCt(line));
}

float SortLinePrice(const TParcelStone& line) {
    return static_cast<float>(LineAmount(line, SortPricePerCt(line)));
}

double LocalAmount(double dollars, float rate, int32_t conversion) {
    if (DividesByRate(conversion)) {
        if (rate == 0)
            throw Error("Floating point division by zero");
        return dollars / static_cast<double>(rate);
    }
    return dollars * static_cast<double>(rate);
}
