#include "model/report_text.h"

#include "model/datetime.h"
#include "model/errors.h"
#include "model/grades.h"
#include "model/numformat.h"
#include "model/pricing.h"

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
    return {"Num",   "Weight",   "Stones",   "Avg Wt", "Col",        "Purity",
            "Shape", "Price/Ct", "Override", "Price",  "Local Price"};
}

ReportCells ReportUnits(const TParcel& parcel) {
    return {
        "", "(Ct)", "", "(Ct)", "", "", "", "($)", "($)", "($)", "(" + ReportSymbol(parcel) + ")"};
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

ReportCells MakeReportRow(int lineNo, const TParcelStone& stone, float rate, int conversion,
                          const FormatSettings& fs) {
    const double price = ShownLineAmount(stone);
    ReportCells cells;
    cells[0] = std::to_string(lineNo);
    cells[1] = FormatNumber(stone.Weight, 2, fs);
    cells[2] = std::to_string(stone.Stones);
    cells[3] = FormatNumber(stone.AvgWeight, 2, fs);
    cells[4] = stone.Detail ? ColourList.Strings(stone.Colour) + "  "
                            : ColourGroupList.Strings(stone.Colour);
    cells[5] = (stone.Detail ? PurityList : PurityGroupList).Strings(stone.Purity);
    cells[6] = ReportShapeName(stone.Detail, stone.Shape);
    cells[7] = FormatNumber(stone.PricePerCt, 0, fs);
    if (stone.OverrideType != 0)
        cells[8] = FormatNumber(stone.Override, 0, fs);
    cells[9] = FormatNumber(price, 0, fs);
    cells[10] = FormatNumber(LocalAmount(price, rate, conversion), 0, fs);
    return cells;
}

ReportCells ReportRowAt(TParcel& parcel, const ReportSort& sort, int i, const FormatSettings& fs) {
    const float rate = parcel.GetRate();
    const int conversion = parcel.GetConversion();
    if (sort.SortPrinter) {
        const TSortedLine line = parcel.GetSortedLine(i);
        return MakeReportRow(line.LineNo, line.Stone, rate, conversion, fs);
    }
    return MakeReportRow(i + 1, parcel.GetLine(i), rate, conversion, fs);
}

ReportTotals MakeReportTotals(const TParcel& parcel, const FormatSettings& fs) {
    const std::string symbol = ReportSymbol(parcel);
    const float rate = parcel.GetRate();
    const int conversion = parcel.GetConversion();
    const double weight = parcel.TotalWeight();
    const double price = parcel.TotalPrice();
    ReportTotals t;
    t.Line1[1] = FormatNumber(weight, 2, fs);
    t.Line1[2] = FormatNumber(parcel.TotalStones(), 0, fs);
    if (parcel.TotalStones() != 0)
        t.Line1[3] = FormatNumber(weight / parcel.TotalStones(), 2, fs);
    if (weight != 0) {
        t.Line1[7] = "$" + FormatNumber(price / weight, 0, fs);
        t.Line2[7] = symbol + FormatNumber(LocalAmount(price / weight, rate, conversion), 0, fs);
    }
    t.Line1[9] = "$" + FormatNumber(price, 0, fs);
    t.Line1[10] = symbol + FormatNumber(LocalAmount(price, rate, conversion), 0, fs);
    return t;
}

ReportSummaryLayout ReportSummaryLayoutOf(int kind) {
    switch (kind) {
    case 0:
        return {"Size", 40, 2};
    case 1:
        return {"Shape", 12, 1};
    case 2:
        return {"Purity", 21, 1};
    case 3:
        return {"Colour", 19, 1};
    default:
        return {};
    }
}

ReportSummaryFigures MakeReportSummaryFigures(float weight, float share, int stones,
                                              float pricePerCt, float price,
                                              const FormatSettings& fs) {
    return {FormatNumber(weight, 2, fs), FormatNumber(100 * share, 2, fs), std::to_string(stones),
            FormatNumber(pricePerCt, 0, fs), FormatNumber(price, 0, fs)};
}
