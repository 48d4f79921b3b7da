#include "model/override_prices.h"

#include "model/errors.h"

#include <cfloat>
#include <cmath>

std::optional<std::string> AdjustAmountRefusal(TAdjustment how, double amount) {
    if (how == TAdjustment::Percentage && amount < -100)
        return PercentageBelowMinusHundredMessage;
    return std::nullopt;
}

bool AdjustChooses(TAdjustLines which, const TParcelStone& stone) {
    return which == TAdjustLines::All || stone.OverrideType == static_cast<int>(which) - 1;
}

namespace {
void adjust(TParcelStone& stone, TAdjustment how, double amount) {
    const double base = stone.PricePerCt;
    const double price = how == TAdjustment::Percentage ? (amount / 100 + 1) * base : amount + base;
    if (!(std::fabs(price) <= FLT_MAX))
        throw RangeError("Floating point overflow");
    stone.Override = static_cast<float>(price);
    stone.OverrideType = otAuto;
}
} // namespace

TParcelStone AdjustStone(TParcelStone stone, TAdjustment how, double amount) {
    adjust(stone, how, amount);
    return stone;
}

bool ClearChooses(TClearLines which, const TParcelStone& stone) {
    return which == TClearLines::All || stone.OverrideType == static_cast<int>(which);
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
        stone.Override = 0;
        stone.OverrideType = otNone;
        return true;
    });
}
