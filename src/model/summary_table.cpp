#include "model/summary_table.h"

#include "model/grades.h"
#include "model/numformat.h"
#include "model/parcel.h"
#include "model/price.h"

#include <functional>
#include <span>

namespace {

using LabelOf = std::function<std::string(int)>;

LabelOf namesOf(const TGradeList& list) {
    return [&list](int i) { return list.Strings(i); };
}

void appendBlock(std::vector<TSummaryRow>& rows, std::span<const TCategorySum> sums,
                 const LabelOf& label) {
    for (size_t i = 0; i < sums.size(); ++i)
        rows.push_back(
            {false, label(static_cast<int>(i)), sums[i].Weight, sums[i].Stones, sums[i].Price});
}

} // namespace

std::vector<TSummaryRow> SummaryRows(TSummaryType kind, const TParcel& parcel, const TPrice& price,
                                     const FormatSettings& fs) {
    LabelOf upper, lower;
    switch (kind) {
    case stSize:
        upper = [&](int i) { return FormatNumber(price.SmallBandBound(i), 2, fs); };
        lower = [&](int i) {
            return FormatNumber(price.LargeBandBound(i + price.SmallBandCount()), 2, fs);
        };
        break;
    case stShape:
        upper = namesOf(ShapeGroupList);
        lower = namesOf(ShapeList);
        break;
    case stPurity:
        upper = namesOf(PurityGroupList);
        lower = namesOf(PurityList);
        break;
    case stColour:
        upper = namesOf(ColourGroupList);
        lower = namesOf(ColourList);
        break;
    default:
        return {};
    }
    // The kinds of summary are the kinds the parcel files its lines under, in the same order.
    static_assert(static_cast<int>(TSumKind::Size) == stSize &&
                  static_cast<int>(TSumKind::Shape) == stShape &&
                  static_cast<int>(TSumKind::Purity) == stPurity &&
                  static_cast<int>(TSumKind::Colour) == stColour);
    const auto sumKind = static_cast<TSumKind>(kind);
    const std::span<const TCategorySum> small = parcel.Sums(sumKind, false);
    const std::span<const TCategorySum> large = parcel.Sums(sumKind, true);
    std::vector<TSummaryRow> rows;
    rows.reserve(small.size() + 1 + large.size());
    appendBlock(rows, small, upper);
    TSummaryRow blank;
    blank.Blank = true;
    rows.push_back(blank);
    appendBlock(rows, large, lower);
    return rows;
}

std::string SummaryTitle(TSummaryType kind) {
    switch (kind) {
    case stSize:
        return "Parcel Summary by Size";
    case stShape:
        return "Parcel Summary by Shape";
    case stPurity:
        return "Parcel Summary by Purity";
    case stColour:
        return "Parcel Summary by Colour";
    default:
        return {};
    }
}

SummaryFigureTexts FormatSummaryFigures(double weight, std::optional<double> percent,
                                        int32_t stones, double pricePerCt, double price,
                                        const FormatSettings& fs) {
    return {FormatNumber(weight, 2, fs), percent ? FormatNumber(*percent, 2, fs) : std::string(),
            std::to_string(stones), FormatNumber(pricePerCt, 0, fs), FormatNumber(price, 0, fs)};
}

SummaryFigureTexts SummaryFigures(const TSummaryRow& row, double totalWeight,
                                  const FormatSettings& fs) {
    if (row.Blank || row.Weight == 0)
        return {};
    const double weight = row.Weight;
    // Lines of no weight in total leave no base for a share.
    std::optional<double> percent;
    if (totalWeight != 0)
        percent = weight / totalWeight * 100;
    return FormatSummaryFigures(weight, percent, row.Stones, row.Price / weight, row.Price, fs);
}
