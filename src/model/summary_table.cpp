#include "model/summary_table.h"

#include "model/grades.h"
#include "model/numformat.h"
#include "model/parcel.h"
#include "model/price.h"

#include <functional>

namespace {

// One block of a kind: how many categories, and where each one's label and sums come from.
struct Block {
    int count;
    std::function<std::string(int)> label;
    float (TParcel::*weight)(int) const;
    int32_t (TParcel::*stones)(int) const;
    float (TParcel::*price)(int) const;
};

std::function<std::string(int)> namesOf(const TGradeList& list) {
    return [&list](int i) { return list.Strings(i); };
}

void appendBlock(std::vector<TSummaryRow>& rows, const Block& block, const TParcel& parcel) {
    for (int i = 0; i < block.count; ++i)
        rows.push_back({false, block.label(i), (parcel.*block.weight)(i), (parcel.*block.stones)(i),
                        (parcel.*block.price)(i)});
}

} // namespace

std::vector<TSummaryRow> SummaryRows(int kind, const TParcel& parcel, const TPrice& price,
                                     const FormatSettings& fs) {
    const auto smallBound = [&](int i) { return FormatNumber(price.SmallBandBound(i), 2, fs); };
    const auto largeBound = [&](int i) {
        return FormatNumber(price.LargeBandBound(i + price.SmallBandCount()), 2, fs);
    };
    Block upper{}, lower{};
    switch (kind) {
    case stSize:
        upper = {price.SmallBandCount(), smallBound, &TParcel::SmallSizeWeight,
                 &TParcel::SmallSizeStones, &TParcel::SmallSizePrice};
        lower = {price.LargeBandCount(), largeBound, &TParcel::LargeSizeWeight,
                 &TParcel::LargeSizeStones, &TParcel::LargeSizePrice};
        break;
    case stShape:
        upper = {TParcel::ShapeGroupCategories, namesOf(ShapeGroupList), &TParcel::ShapeGroupWeight,
                 &TParcel::ShapeGroupStones, &TParcel::ShapeGroupPrice};
        lower = {TParcel::ShapeCategories, namesOf(ShapeList), &TParcel::ShapeWeight,
                 &TParcel::ShapeStones, &TParcel::ShapePrice};
        break;
    case stPurity:
        upper = {TParcel::PurityGroupCategories, namesOf(PurityGroupList),
                 &TParcel::PurityGroupWeight, &TParcel::PurityGroupStones,
                 &TParcel::PurityGroupPrice};
        lower = {TParcel::PurityCategories, namesOf(PurityList), &TParcel::PurityWeight,
                 &TParcel::PurityStones, &TParcel::PurityPrice};
        break;
    case stColour:
        upper = {TParcel::ColourGroupCategories, namesOf(ColourGroupList),
                 &TParcel::ColourGroupWeight, &TParcel::ColourGroupStones,
                 &TParcel::ColourGroupPrice};
        lower = {TParcel::ColourCategories, namesOf(ColourList), &TParcel::ColourWeight,
                 &TParcel::ColourStones, &TParcel::ColourPrice};
        break;
    default:
        return {};
    }
    std::vector<TSummaryRow> rows;
    rows.reserve(static_cast<size_t>(upper.count + 1 + lower.count));
    appendBlock(rows, upper, parcel);
    TSummaryRow blank;
    blank.Blank = true;
    rows.push_back(blank);
    appendBlock(rows, lower, parcel);
    return rows;
}

std::string SummaryTitle(int kind) {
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

std::array<std::string, 5> SummaryFigures(const TSummaryRow& row, double totalWeight,
                                          const FormatSettings& fs) {
    if (row.Blank || row.Weight == 0)
        return {};
    const double weight = row.Weight;
    // Lines of no weight in total leave no base for a share.
    const std::string share =
        totalWeight == 0 ? std::string() : FormatNumber(weight / totalWeight * 100, 2, fs);
    return {FormatNumber(row.Weight, 2, fs), share, std::to_string(row.Stones),
            FormatNumber(row.Price / weight, 0, fs), FormatNumber(row.Price, 0, fs)};
}
