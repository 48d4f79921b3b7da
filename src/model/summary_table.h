#pragma once

#include "model/format_settings.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class TParcel;
class TPrice;

// The kinds of category a parcel is summarised by; the settings file and the kind
// buttons hold a kind as its number, and a stored number that names no kind is
// carried as it is.
enum TSummaryType : int32_t { stSize = 0, stShape = 1, stPurity = 2, stColour = 3 };

// Every kind, in the order the report prints them.
inline constexpr TSummaryType SummaryTypes[] = {stSize, stShape, stPurity, stColour};

constexpr bool IsSummaryType(int kind) {
    return kind >= stSize && kind <= stColour;
}

// One row of a summary: a category with its label and sums, or the blank row
// between the small-stone and the large-stone block.
struct TSummaryRow {
    bool Blank = false;
    std::string Label;
    float Weight = 0; // ct
    int32_t Stones = 0;
    float Price = 0; // US$, the unrounded line prices added up
};

// The rows of one kind in order: the small-stone block (bands 0 to 6 or the grade
// groups), the blank row, the large-stone block (bands 7 to 34 or the detailed
// grades). Band labels are the loaded list's lower bounds with two decimals; grade
// labels the grade lists' names, "Rej" included. No rows for a number that names no kind.
std::vector<TSummaryRow> SummaryRows(TSummaryType kind, const TParcel& parcel, const TPrice& price,
                                     const FormatSettings& fs = CurrentFormatSettings());

// "Parcel Summary by Size" and so on; empty for a number that names no kind.
std::string SummaryTitle(TSummaryType kind);

// The columns of a summary, in the window and in the report: the row's label, then
// its figures.
enum TSummaryColumn : int {
    scLabel,
    scWeight,
    scShare,
    scStones,
    scPricePerCt,
    scPrice,
    scColumnCount
};

// The figure texts of a summary row: weight, share of the lines' total weight in
// percent, stones, price per carat, price; column c's text is at c - scWeight.
using SummaryFigureTexts = std::array<std::string, scColumnCount - scWeight>;

// The texts of figures worked out by the Summary window's or the report's rules:
// two decimals for the weight and the share (none without a share), none for the
// prices, stones as a plain integer.
SummaryFigureTexts FormatSummaryFigures(double weight, std::optional<double> percent,
                                        int32_t stones, double pricePerCt, double price,
                                        const FormatSettings& fs);

// The Summary window's figures: all empty when the row's weight is exactly 0; the
// share alone is empty when the total weight is 0.
SummaryFigureTexts SummaryFigures(const TSummaryRow& row, double totalWeight,
                                  const FormatSettings& fs = CurrentFormatSettings());
