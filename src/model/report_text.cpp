#include "model/report_text.h"

#include "model/datetime.h"
#include "model/errors.h"
#include "model/grades.h"
#include "model/numformat.h"
#include "model/pricing.h"

#include <cfloat>
#include <cmath>
#include <optional>
#include <string_view>

std::string SortFieldName(int code) {
    static constexpr std::array<std::string_view, 9> names{
        "", "Avg Wt", "Shape", "Weight", "Colour", "Price/Ct", "Stones", "Purity", "Price"};
    if (code < 1 || code > 8)
        return {};
    return std::string(names[static_cast<std::size_t>(code)]);
}

std::string SortOrderText(const ReportSort& sort) {
    if (!sort.SortPrinter || sort.Primary == 0)
        return "None";
    std::string text = SortFieldName(sort.Primary) + (sort.PrimaryOrder == 0 ? " (A), " : " (D), ");
    if (sort.Secondary == 0)
        return text + "None";
    return text + SortFieldName(sort.Secondary) + (sort.SecondaryOrder == 0 ? " (A)" : " (D)");
}

std::string ReportJobTitle(const TParcel& parcel) {
    return "Lumivant - " + parcel.GetFileName();
}

std::string ReportFooterText(const TParcel& parcel, int page) {
    return parcel.GetFileName() + " - Page " + std::to_string(page);
}

std::string ReportSubtitle() {
    return "Rough diamond parcel valuation";
}

std::string ReportSymbol(const TParcel& parcel) {
    const std::string symbol = parcel.GetSymbol();
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    std::size_t first = 0, last = symbol.size();
    while (first < last && blank(symbol[first]))
        ++first;
    while (last > first && blank(symbol[last - 1]))
        --last;
    return symbol.substr(first, last - first);
}

ReportHeader MakeReportHeader(const TParcel& parcel, const ReportSort& sort,
                              const FormatSettings& fs) {
    ReportHeader h;
    h.Description = parcel.Description();
    h.File = parcel.GetFileName();
    h.Date = FormatStoredDateTime(fs.ShortDateFormat, parcel.Date(), fs);
    h.Time = FormatStoredDateTime(fs.LongTimeFormat, parcel.Time(), fs);
    h.ParcelWeight = FormatNumber(parcel.ParcelWeight(), 2, fs) + "Ct";
    h.UnallocatedWeight = FormatNumber(parcel.ParcelWeight() - parcel.TotalWeight(), 2, fs) + "Ct";
    h.SortOrder = SortOrderText(sort);
    h.ExchangeRate = ReportSymbol(parcel) + FormatNumber(parcel.GetRate(), 2, fs);
    return h;
}

ReportCells ReportHeadings() {
    ReportCells h;
    h[rcNum] = "Num";
    h[rcWeight] = "Weight";
    h[rcStones] = "Stones";
    h[rcAvgWt] = "Avg Wt";
    h[rcColour] = "Col";
    h[rcPurity] = "Purity";
    h[rcShape] = "Shape";
    h[rcPricePerCt] = "Price/Ct";
    h[rcOverride] = "Override";
    h[rcPrice] = "Price";
    h[rcLocalPrice] = "Local Price";
    return h;
}

ReportCells ReportUnits(const TParcel& parcel) {
    ReportCells u;
    u[rcWeight] = u[rcAvgWt] = "(Ct)";
    u[rcPricePerCt] = u[rcOverride] = u[rcPrice] = "($)";
    u[rcLocalPrice] = "(" + ReportSymbol(parcel) + ")";
    return u;
}

std::string ReportShapeName(bool detail, int code) {
    static constexpr std::array<std::string_view, 5> shapes{"Saw 1", "Saw 2", "Make 1", "Make 2",
                                                            "Flat"};
    static constexpr std::array<std::string_view, 3> groups{"Saw", "Make", "Flat"};
    const std::size_t count = detail ? shapes.size() : groups.size();
    if (code < 0 || static_cast<std::size_t>(code) >= count)
        throw ListIndexError(code);
    return std::string((detail ? shapes.data() : groups.data())[code]);
}

ReportCells MakeReportRow(int lineNo, const TParcelStone& stone, const ExchangeSettings& exchange,
                          const FormatSettings& fs) {
    const double price = ShownLineAmount(stone);
    ReportCells cells;
    cells[rcNum] = std::to_string(lineNo);
    cells[rcWeight] = FormatNumber(stone.Weight, 2, fs);
    cells[rcStones] = std::to_string(stone.Stones);
    cells[rcAvgWt] = FormatNumber(stone.AvgWeight, 2, fs);
    cells[rcColour] = stone.Detail ? ColourList.Strings(stone.Colour) + "  "
                                   : ColourGroupList.Strings(stone.Colour);
    cells[rcPurity] = (stone.Detail ? PurityList : PurityGroupList).Strings(stone.Purity);
    cells[rcShape] = ReportShapeName(stone.Detail, stone.Shape);
    cells[rcPricePerCt] = FormatNumber(stone.PricePerCt, 0, fs);
    if (OverrideIsSet(stone))
        cells[rcOverride] = FormatNumber(stone.Override, 0, fs);
    cells[rcPrice] = FormatNumber(price, 0, fs);
    cells[rcLocalPrice] = FormatNumber(LocalAmount(price, exchange), 0, fs);
    return cells;
}

ReportCells ReportRowAt(TParcel& parcel, const ReportSort& sort, int i, const FormatSettings& fs) {
    const ExchangeSettings exchange = parcel.GetExchange();
    if (sort.SortPrinter) {
        const TSortedLine line = parcel.GetSortedLine(i);
        return MakeReportRow(line.LineNo, line.Stone, exchange, fs);
    }
    return MakeReportRow(i + 1, parcel.GetLine(i), exchange, fs);
}

ReportTotals MakeReportTotals(const TParcel& parcel, const FormatSettings& fs) {
    const std::string symbol = ReportSymbol(parcel);
    const ExchangeSettings exchange = parcel.GetExchange();
    const double weight = parcel.TotalWeight();
    const double price = parcel.TotalPrice();
    ReportTotals t;
    t.Line1[rcWeight] = FormatNumber(weight, 2, fs);
    t.Line1[rcStones] = FormatNumber(parcel.TotalStones(), 0, fs);
    if (parcel.TotalStones() != 0)
        t.Line1[rcAvgWt] = FormatNumber(weight / parcel.TotalStones(), 2, fs);
    if (weight != 0) {
        t.Line1[rcPricePerCt] = "$" + FormatNumber(price / weight, 0, fs);
        t.Line2[rcPricePerCt] = symbol + FormatNumber(LocalAmount(price / weight, exchange), 0, fs);
    }
    t.Line1[rcPrice] = "$" + FormatNumber(price, 0, fs);
    t.Line1[rcLocalPrice] = symbol + FormatNumber(LocalAmount(price, exchange), 0, fs);
    return t;
}

ReportSummaryLayout ReportSummaryLayoutOf(TSummaryType kind) {
    switch (kind) {
    case stSize:
        return {"Size", 40, 2};
    case stShape:
        return {"Shape", 12, 1};
    case stPurity:
        return {"Purity", 21, 1};
    case stColour:
        return {"Colour", 19, 1};
    default:
        return {};
    }
}

SummaryFigureTexts ReportSummaryFigures(const TSummaryRow& row, double totalWeight,
                                        const FormatSettings& fs) {
    if (row.Blank || !(row.Weight > 0))
        return {};
    // Weights below 0 that nearly cancel out can leave a divisor so small that a
    // quotient passes the float range: it prints as nothing.
    const double share = totalWeight != 0 ? static_cast<double>(row.Weight) / totalWeight : 0;
    std::optional<double> percent;
    if (std::fabs(share) <= FLT_MAX) {
        const float held = 100 * static_cast<float>(share);
        if (std::isfinite(held))
            percent = held;
    }
    const float pricePerCt = row.Price / row.Weight;
    SummaryFigureTexts texts =
        FormatSummaryFigures(row.Weight, percent, row.Stones, pricePerCt, row.Price, fs);
    if (!std::isfinite(pricePerCt))
        texts[scPricePerCt - scWeight].clear();
    return texts;
}
