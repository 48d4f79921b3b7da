#include "model/override_prices.h"

#include "model/errors.h"

#include <cfloat>
#include <cmath>
#include <utility>
#include <vector>

namespace {
// Rewrites each chosen line through UpdateLine; on an error the lines already
// rewritten get their old contents back before the error goes on.
template <class Chooses, class Change>
void rewriteLines(TParcel& parcel, Chooses chooses, Change change) {
    std::vector<std::pair<int32_t, TParcelStone>> rewritten;
    const int32_t count = parcel.LineCount();
    try {
        for (int32_t i = 0; i < count; ++i) {
            const TParcelStone old = parcel.GetLine(i);
            if (!chooses(old))
                continue;
            parcel.UpdateLine(i, change(old));
            rewritten.emplace_back(i, old);
        }
    } catch (...) {
        for (auto line = rewritten.rbegin(); line != rewritten.rend(); ++line)
            parcel.UpdateLine(line->first, line->second);
        throw;
    }
}
} // namespace

std::optional<std::string> AdjustAmountRefusal(TAdjustment how, double amount) {
    if (how == TAdjustment::Percentage && amount < -100)
        return PercentageBelowMinusHundredMessage;
    return std::nullopt;
}

bool AdjustChooses(TAdjustLines which, const TParcelStone& stone) {
    switch (which) {
    case TAdjustLines::All:
        return true;
    case TAdjustLines::Blank:
        return OverrideSetBy(stone, otNone);
    case TAdjustLines::Manual:
        return OverrideSetBy(stone, otManual);
    case TAdjustLines::Auto:
        return OverrideSetBy(stone, otAuto);
    }
    return false;
}

TParcelStone AdjustStone(TParcelStone stone, TAdjustment how, double amount) {
    const double base = stone.PricePerCt;
    const double price = how == TAdjustment::Percentage ? (amount / 100 + 1) * base : amount + base;
    if (!(std::fabs(price) <= FLT_MAX))
        throw RangeError("Floating point overflow");
    SetOverride(stone, static_cast<float>(price), otAuto);
    return stone;
}

bool ClearChooses(TClearLines which, const TParcelStone& stone) {
    switch (which) {
    case TClearLines::All:
        return true;
    case TClearLines::Manual:
        return OverrideSetBy(stone, otManual);
    case TClearLines::Auto:
        return OverrideSetBy(stone, otAuto);
    }
    return false;
}

void AdjustOverrides(TParcel& parcel, TAdjustment how, TAdjustLines which, double amount) {
    rewriteLines(
        parcel, [which](const TParcelStone& stone) { return AdjustChooses(which, stone); },
        [how, amount](const TParcelStone& stone) { return AdjustStone(stone, how, amount); });
}

void ClearOverrides(TParcel& parcel, TClearLines which) {
    rewriteLines(
        parcel, [which](const TParcelStone& stone) { return ClearChooses(which, stone); },
        [](TParcelStone stone) {
            ClearOverride(stone);
            return stone;
        });
}
