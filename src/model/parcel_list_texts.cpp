#include "model/parcel_list_texts.h"

#include "model/errors.h"
#include "model/grades.h"
#include "model/numformat.h"
#include "model/pricing.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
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

// A figure held as a float; nothing beyond the float range, where only weights
// below 0 that nearly cancel out take a quotient of the totals.
std::optional<float> heldAsFloat(double value) {
    if (!(std::fabs(value) <= FLT_MAX))
        return std::nullopt;
    return static_cast<float>(value);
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

// The lowest and highest figure of a column seen so far. Branch-free, so a pass over a
// million lines stays short; the parcel holds no figure that is no number.
template <typename T> struct Extremes {
    T low = std::numeric_limits<T>::max();
    T high = std::numeric_limits<T>::lowest();
    bool any = false;

    void take(T figure) {
        low = std::min(low, figure);
        high = std::max(high, figure);
        any = true;
    }
    // Only a figure for which `shown` holds counts.
    void take(T figure, bool shown) {
        low = std::min(low, shown ? figure : std::numeric_limits<T>::max());
        high = std::max(high, shown ? figure : std::numeric_limits<T>::lowest());
        any |= shown;
    }
    // The figures a cell may show at its widest.
    std::vector<T> widest() const { return any ? std::vector<T>{low, high} : std::vector<T>{}; }
};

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
    const auto perCt = parcel.TotalWeight() != 0
                           ? heldAsFloat(parcel.TotalPrice() / parcel.TotalWeight())
                           : std::nullopt;
    if (perCt) {
        h.PricePerCt = "$" + FormatNumber(*perCt, 0);
        const auto local = localAmount(*perCt, exchange);
        if (const auto shown = local ? heldAsFloat(*local) : std::nullopt)
            h.LocalPricePerCt = exchange.Symbol + FormatNumber(*shown, 0);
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
    Extremes<float> weight, avgWeight, perCt, override, price;
    Extremes<int32_t> stones;
    // The fields first, in a loop that calls nothing and so keeps its figures in registers.
    for (const TParcelStone& line : parcel.Lines()) {
        weight.take(line.Weight);
        stones.take(line.Stones);
        avgWeight.take(line.AvgWeight);
        perCt.take(line.PricePerCt);
    }
    for (const TParcelStone& line : parcel.Lines()) {
        override.take(line.Override, RowUsesOverride(line));
        price.take(rowPrice(line));
    }
    std::array<std::vector<std::string>, plcColumnCount> cells;
    if (parcel.LineCount() == 0)
        return cells;
    cells[plcLineNo].push_back(std::to_string(parcel.LineCount()));
    // Each figure in a line of its own, which shows it as a line of the parcel would.
    const ExchangeSettings exchange = parcel.GetExchange();
    auto show = [&](int column, const auto& extremes, auto set) {
        for (const auto figure : extremes.widest()) {
            TParcelStone line;
            set(line, figure);
            cells[static_cast<size_t>(column)].push_back(
                ParcelListCellText(line, 1, column, exchange));
        }
    };
    show(plcWeight, weight, [](TParcelStone& line, float f) { line.Weight = f; });
    show(plcStones, stones, [](TParcelStone& line, int32_t n) { line.Stones = n; });
    show(plcAvgWt, avgWeight, [](TParcelStone& line, float f) { line.AvgWeight = f; });
    show(plcPricePerCt, perCt, [](TParcelStone& line, float f) { line.PricePerCt = f; });
    show(plcOverride, override, [](TParcelStone& line, float f) { line.Override = f; });
    // The row's price is a float, which one carat at that price gives exactly; the local
    // price rises or falls with it.
    auto atPrice = [](TParcelStone& line, float f) {
        line.Weight = 1;
        line.PricePerCt = f;
    };
    show(plcPrice, price, atPrice);
    show(plcLocalPrice, price, atPrice);
    return cells;
}
