#pragma once

#include "model/format_settings.h"
#include "model/parcel.h"
#include "model/summary_table.h"

#include <array>
#include <string>

// The texts of the printed parcel report. The painter only measures and places them.

// The sort settings the report follows (the main window's printer switch and keys).
struct ReportSort {
    bool SortPrinter = false;
    int Primary = 0;
    int PrimaryOrder = 0;
    int Secondary = 0;
    int SecondaryOrder = 0;
};

// "Avg Wt" .. "Price" for the field codes 1 .. 8; empty for any other code.
std::string SortFieldName(int code);
// "None", or e.g. "Price (D), Weight (A)".
std::string SortOrderText(const ReportSort& sort);

// "Lumivant - " and the parcel's file (or "Untitled").
std::string ReportJobTitle(const TParcel& parcel);
// The footer of page `page`: the parcel's file, " - Page " and the number.
std::string ReportFooterText(const TParcel& parcel, int page);
// The line printed under the title.
std::string ReportSubtitle();

// The parcel's currency symbol without blanks around it.
std::string ReportSymbol(const TParcel& parcel);

// The values of the five header rows.
struct ReportHeader {
    std::string Description;
    std::string File;
    std::string Date;
    std::string Time;
    std::string ParcelWeight;
    std::string UnallocatedWeight;
    std::string SortOrder;
    std::string ExchangeRate;
};
ReportHeader MakeReportHeader(const TParcel& parcel, const ReportSort& sort,
                              const FormatSettings& fs = CurrentFormatSettings());

// The columns of the stone table, one per stop.
enum TReportColumn : int {
    rcNum,
    rcWeight,
    rcStones,
    rcAvgWt,
    rcColour,
    rcPurity,
    rcShape,
    rcPricePerCt,
    rcOverride,
    rcPrice,
    rcLocalPrice,
    rcColumnCount
};
using ReportCells = std::array<std::string, rcColumnCount>;

// The two heading lines of the stone table (the unit line is empty where a column has none).
ReportCells ReportHeadings();
ReportCells ReportUnits(const TParcel& parcel);

// Short shape names of the Shape column: detailed codes 0 .. 4 or group codes 0 .. 2.
std::string ReportShapeName(bool detail, int code);

// One stone row, its local price worked out with `exchange`. A grade code outside its
// list raises ListIndexError.
ReportCells MakeReportRow(int lineNo, const TParcelStone& stone, const ExchangeSettings& exchange,
                          const FormatSettings& fs = CurrentFormatSettings());

// Stone row `i` in printing order: the display order with stored line numbers when the
// printer sort is on, else the stored order numbered from 1.
ReportCells ReportRowAt(TParcel& parcel, const ReportSort& sort, int i,
                        const FormatSettings& fs = CurrentFormatSettings());

// The two totals lines, indexed by stop. The quotient cells stay empty where their
// divisor is 0 (a parcel with a declared weight and no lines).
struct ReportTotals {
    ReportCells Line1;
    ReportCells Line2;
};
ReportTotals MakeReportTotals(const TParcel& parcel,
                              const FormatSettings& fs = CurrentFormatSettings());

// How a printed summary of one kind is laid out: its first-column heading, the line
// heights it needs left on the page before it starts, and the space after its last row.
struct ReportSummaryLayout {
    std::string Heading;
    int PageTestLines = 0;
    int SpaceAfterLines = 0;
};
// A number that names no kind has an empty heading.
ReportSummaryLayout ReportSummaryLayoutOf(TSummaryType kind);

// A printed summary row's figures: only for a weight above 0. The share of the lines'
// total weight (0 without a total) and the price per carat are held as floats; one
// beyond the float range is empty.
SummaryFigureTexts ReportSummaryFigures(const TSummaryRow& row, double totalWeight,
                                        const FormatSettings& fs = CurrentFormatSettings());
