#pragma once

#include "model/parcel.h"

#include <cstdint>
#include <optional>
#include <string>

// How an adjustment derives the new override from the line's list price.
enum class TAdjustment { Percentage = 0, Absolute = 1 };

// The lines an adjustment changes: every line, or those of one override type.
enum class TAdjustLines { All = 0, Blank = 1, Manual = 2, Auto = 3 };

// The lines whose overrides a clear removes: every line, or those of one override type.
enum class TClearLines { All = 0, Manual = 1, Auto = 2 };

inline constexpr const char* BlankAmountMessage = "Amount may not be blank.";
inline constexpr const char* PercentageBelowMinusHundredMessage =
    "Amount may not be less than -100 when using Percentage.";

// The message that refuses an amount before any line changes, or nothing.
std::optional<std::string> AdjustAmountRefusal(TAdjustment how, double amount);

bool AdjustChooses(TAdjustLines which, const TParcelStone& stone);

// The line with an automatic override of its list price changed by the amount
// (percent or US$ per ct). The base is always the list price, never an earlier
// override. RangeError when the override would not fit a line (StoredLineFits).
TParcelStone AdjustStone(TParcelStone stone, TAdjustment how, double amount);

bool ClearChooses(TClearLines which, const TParcelStone& stone);

// Adjusts or clears the chosen lines of the parcel, writing each back as UpdateLine
// would. An error on one line leaves every line as it was, so the parcel keeps
// either every change or none.
void AdjustOverrides(TParcel& parcel, TAdjustment how, TAdjustLines which, double amount);
// Clearing all lines writes back every line, also those without an override.
void ClearOverrides(TParcel& parcel, TClearLines which);
