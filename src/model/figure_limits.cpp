#include "model/figure_limits.h"

#include "model/numformat.h"

std::optional<std::string> StoredLineFault(const TParcelStone& line) {
    if (StoredLineFits(line))
        return std::nullopt;
    const struct {
        const char* name;
        float value;
    } figures[] = {
        {"Weight", line.Weight},
        {"Average weight", line.AvgWeight},
        {"Price per carat", line.PricePerCt},
        {"Override", line.Override},
    };
    for (const auto& f : figures) {
        if (!std::isfinite(f.value))
            return f.name + std::string(" is not a finite number.");
        if (!HundredthsFit(f.value))
            return f.name + std::string(" is too large.");
    }
    // Each figure fits, so one of the amounts does not.
    return "Price is too large.";
}

RateFault CheckRate(float rate) {
    if (!(std::isfinite(rate) && rate > 0))
        return RateFault::NotAboveZero;
    if (rate < LowestRate || rate > HighestRate)
        return RateFault::OutOfRange;
    return RateFault::None;
}

std::string RateBoundsText(const FormatSettings& fs) {
    return FormatNumber(LowestRate, 4, fs) + " and " + FormatNumber(HighestRate, 0, fs);
}
