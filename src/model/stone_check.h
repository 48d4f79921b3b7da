#pragma once

#include "model/format_settings.h"
#include "model/grades.h"
#include "model/parcel.h"

#include <cstdint>
#include <exception>
#include <optional>
#include <string>

class TPrice;

enum TCalcType : int { ctSingleStone = 0, ctMultipleStone = 1, ctAverageWeight = 2 };

// What the Calculator's fields and grade boxes hold when it checks its stone.
struct StoneEntry {
    std::string Stones, Weight, AvgWeight, Override; // the typed texts
    GradeCodes Grades;                               // the selected positions
    int CalcType = ctSingleStone;
    bool Detail = true; // the boxes hold the detailed lists
};

// The typed fields of the Calculator.
enum class EntryField { None, Stones, Weight, AvgWeight, Override };

// What a check or a loaded line shows. Every part that is set is written back to
// the window; a part left unset keeps what the window shows.
struct StoneView {
    TParcelStone Stone;
    bool Detail = true;        // the lists the boxes hold afterwards
    bool ListsChanged = false; // the boxes take the lists of Detail
    std::optional<GradeCodes> Selected;
    std::optional<std::string> StonesText, WeightText, AvgWeightText, OverrideText;
    std::optional<std::string> PricePerCtText, PriceText, LocalPriceText;
    std::optional<bool> AddAllowed; // Add and Update enabled
    bool Priced = false;            // a valid stone was priced: the Price List follows it
    // The error that stopped the work part way; what came before it is set above.
    std::exception_ptr Failure;
    // The field whose text stopped the check (the Failure is then an InputError).
    EntryField FailedField = EntryField::None;
};

// Reads the entry, derives the quantity the mode does not take, chooses the
// group or detailed lists by the average weight and prices a valid stone.
// `previous` is the stone of the last check: the fields a check does not reach
// keep their values. Never throws; a field that cannot be read ends in Failure.
StoneView CheckStone(const StoneEntry& entry, const TParcelStone& previous, const TPrice* list,
                     const ExchangeSettings& exchange, const FormatSettings& fs);

// A stored line shown for editing in boxes that hold the lists of `detail`:
// the lists follow the large-stone test of its average weight, the boxes show
// its codes in those lists, and its stored price per carat is not looked up again.
StoneView ShowLine(const TParcelStone& line, bool detail, const TPrice* list,
                   const ExchangeSettings& exchange, const FormatSettings& fs);

// Whether a typed average weight is a large stone; an empty text reads as 0.
bool EntryIsLargeStone(const std::string& avgWeight, const TPrice* list, const FormatSettings& fs);

// The letter the colour box searches for: a small stone's colour letter picks
// the group that holds it; other keys, and every key for a large stone, stay.
char ColourSearchLetter(char typed, bool large);
