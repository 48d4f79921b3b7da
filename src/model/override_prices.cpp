#include "model/override_prices.h"

#include "model/errors.h"
#include "model/figure_limits.h"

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

namespace {
void adjust(TParcelStone& stone, TAdjustment how, double amount) {
    const double base = stone.PricePerCt;
    const double price = how == TAdjustment::Percentage ? (amount / 100 + 1) * base : amount + base;
    // Held to what a parcel file can hold, so a saved parcel loads again.
    if (!HundredthsFit(price) || !HundredthsFit(static_cast<float>(price)))
        throw RangeError("Floating point overflow");
    SetOverride(stone, static_cast<float>(price), otAuto);
}
} // namespace

TParcelStone AdjustStone(TParcelStone stone, TAdjustment how, double amount) {
    adjust(stone, how, amount);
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
    parcel.UpdateLines([which, how, amount](TParcelStone& stone) {
        if (!AdjustChooses(which, stone))
            return false;
        adjust(stone, how, amount);
        return true;
    });
}

void ClearOverrides(TParcel& parcel, TClearLines which) {
    parcel.UpdateLines([which](TParcelStone& stone) {
        if (!ClearChooses(which, stone))
            return false;
        ClearOverride(stone);
        return true;
    });
}
