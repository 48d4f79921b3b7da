#include "model/parcel_list_texts.h"

#include "model/errors.h"
#include "model/grades.h"
#include "model/numformat.h"
#include "model/pricing.h"

#include <cmath>
#include <optional>

namespace {

// US$ in the local currency; nothing where the rate would divide by 0.
std::optional<double> localAmount(double dollars, const ExchangeSettings& exchange) {
    try {
        return LocalAmount(dollars, exchange);
    } catch (const Error&) {
        return std::nullopt;
    }
}

// The row's price, held as a float.
float rowPrice(const TParcelStone& line) {
    return static_cast<float>(ShownLineAmount(line));
}

std::string gradeName(const TGradeList& detailed, const TGradeList& groups, bool detail, int code) {
    const TGradeList& list = detail ? detailed : groups;
    return code >= 0 && code < list.Count() ? list.Strings(code) : std::string();
}

std::string wholeNumber(double value) {
    return FormatNumber(value, 0);
}

constexpr int FigureColumns[] = {plcWeight,   plcStones, plcAvgWt,     plcPricePerCt,
                                 plcOverride, plcPrice,  plcLocalPrice};

// The figure a cell of a figure column shows in US$ or ct; none for an empty cell. The
// local price follows the row's price, up or down alike.
std::optional<double> cellFigure(const TParcelStone& line, int column) {
    switch (column) {
    case plcWeight:
        return line.Weight;
    case plcStones:
        return line.Stones;
    case plcAvgWt:
        return line.AvgWeight;
    case plcPricePerCt:
        return line.PricePerCt;
    case plcOverride:
        return RowUsesOverride(line) ? std::optional<double>(line.Override) : std::nullopt;
    case plcPrice:
    case plcLocalPrice:
        return rowPrice(line);
    default:
        return std::nullopt;
    }
}

} // namespace

ParcelListHeader ParcelListHeaderTexts(const TParcel& parcel) {
    ParcelListHeader h;
    if (parcel.TotalStones() == 0)
        return h;
    const ExchangeSettings exchange = parcel.GetExchange();

    h.Weight = FormatNumber(parcel.TotalWeight(), 2);
    const auto unallocated = static_cast<float>(parcel.ParcelWeight() - parcel.TotalWeight());
    h.UnallocWt = FormatNumber(unallocated, 2);
    h.UnallocNegative = unallocated < 0;
    h.Stones = std::to_string(parcel.TotalStones());
    h.AvgWt = FormatNumber(parcel.TotalWeight() / parcel.TotalStones(), 2);
    if (parcel.TotalWeight() != 0) {
        const auto perCt = static_cast<float>(parcel.TotalPrice() / parcel.TotalWeight());
        h.PricePerCt = "$" + FormatNumber(perCt, 0);
        if (const auto local = localAmount(perCt, exchange))
            h.LocalPricePerCt = exchange.Symbol + FormatNumber(static_cast<float>(*local), 0);
    }
    h.Price = "$" + wholeNumber(parcel.TotalPrice());
    if (const auto local = localAmount(parcel.TotalPrice(), exchange))
        h.LocalPrice = exchange.Symbol + wholeNumber(*local);
    return h;
}

std::string ParcelListCellText(const TParcelStone& line, int32_t lineNo, int column,
                               const ExchangeSettings& exchange) {
    switch (column) {
    case plcLineNo:
        return std::to_string(lineNo);
    case plcWeight:
        return FormatNumber(line.Weight, 2);
    case plcStones:
        return std::to_string(line.Stones);
    case plcAvgWt:
        return FormatNumber(line.AvgWeight, 2);
    case plcColour:
        return gradeName(ColourList, ColourGroupList, line.Detail, line.Colour);
    case plcPurity:
        return gradeName(PurityList, PurityGroupList, line.Detail, line.Purity);
    case plcShape:
        return gradeName(ShapeList, ShapeGroupList, line.Detail, line.Shape);
    case plcPricePerCt:
        return FormatNumber(line.PricePerCt, 0);
    case plcOverride:
        return RowUsesOverride(line) ? FormatNumber(line.Override, 0) : std::string();
    case plcPrice:
        return FormatNumber(rowPrice(line), 0);
    case plcLocalPrice: {
        const auto local = localAmount(rowPrice(line), exchange);
        return local ? wholeNumber(*local) : std::string();
    }
    default:
        return {};
    }
}

std::array<std::vector<std::string>, plcColumnCount> ParcelListWidestCells(const TParcel& parcel) {
    struct Extremes {
        double low = 0;
        double high = 0;
        int32_t lowest = -1;
        int32_t highest = -1;
        int32_t notANumber = -1;
    };
    std::array<Extremes, plcColumnCount> extremes{};
    const std::vector<TParcelStone>& lines = parcel.Lines();
    const auto count = static_cast<int32_t>(lines.size());
    for (int32_t i = 0; i < count; ++i) {
        for (const int column : FigureColumns) {
            const std::optional<double> figure = cellFigure(lines[static_cast<size_t>(i)], column);
            if (!figure)
                continue;
            Extremes& e = extremes[static_cast<size_t>(column)];
            if (std::isnan(*figure)) {
                if (e.notANumber < 0)
                    e.notANumber = i;
                continue;
            }
            if (e.lowest < 0 || *figure < e.low) {
                e.low = *figure;
                e.lowest = i;
            }
            if (e.highest < 0 || *figure > e.high) {
                e.high = *figure;
                e.highest = i;
            }
        }
    }
    std::array<std::vector<std::string>, plcColumnCount> cells;
    if (count > 0)
        cells[plcLineNo].push_back(std::to_string(count));
    const ExchangeSettings exchange = parcel.GetExchange();
    for (const int column : FigureColumns) {
        const Extremes& e = extremes[static_cast<size_t>(column)];
        for (const int32_t i : {e.lowest, e.highest, e.notANumber})
            if (i >= 0)
                cells[static_cast<size_t>(column)].push_back(
                    ParcelListCellText(lines[static_cast<size_t>(i)], i + 1, column, exchange));
    }
    return cells;
}
