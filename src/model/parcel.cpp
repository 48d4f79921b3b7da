#include "model/parcel.h"

#include "model/datetime.h"
#include "model/errors.h"
#include "model/grades.h"
#include "model/price.h"
#include "model/pricing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

TParcel* Parcel = nullptr;

namespace {
constexpr int smallBands = TPrice::SmallBands;

bool codesInLists(const TParcelStone& s) {
    const auto within = [](int16_t code, int count) { return code >= 0 && code < count; };
    if (s.Detail)
        return within(s.Shape, TParcel::ShapeCategories) &&
               within(s.Purity, TParcel::PurityCategories) &&
               within(s.Colour, TParcel::ColourCategories);
    return within(s.Shape, TParcel::ShapeGroupCategories) &&
           within(s.Purity, TParcel::PurityGroupCategories) &&
           within(s.Colour, TParcel::ColourGroupCategories);
}

// Whole dollars, ties to even; a product beyond the 64-bit integer range cannot be rounded.
double roundToDollars(double amount) {
    if (!(std::fabs(amount) < 9.2e18))
        throw InvalidOpError();
    return std::nearbyint(amount);
}

template <typename T> void roomForOneMore(std::vector<T>& items) {
    if (items.size() == items.capacity())
        items.reserve(std::max<size_t>(16, items.capacity() * 2));
}

int32_t checkedAdd(int32_t a, int64_t b) {
    const int64_t sum = a + b;
    if (sum < INT32_MIN || sum > INT32_MAX)
        throw OverflowError();
    return static_cast<int32_t>(sum);
}
} // namespace

void TParcel::throwRangeError() {
    throw RangeError("Range check error");
}

bool TParcel::New() {
    Version = FileVersion;
    // The free functions, not the fields of the same names.
    Date = ::Date();
    Time = ::Time();
    Description.clear();
    Seller.clear();
    Origin.clear();
    ParcelWeight = 0;
    Rate = DefaultRate;
    Symbol = DefaultSymbol;
    Conversion = DefaultConversion;
    Action = paOffered;
    Extra.clear();
    Lines.clear();
    lineSizeCategories_.clear();
    TotalStones = 0;
    TotalWeight = 0;
    TotalPrice = 0;
    FileName.clear();
    ClearSums();
    Modified = false;
    ListChanged = true;
    SortPending = true;
    return true;
}

void TParcel::ClearSums() {
    const auto zero = [](auto&... arrays) { (arrays.fill(0), ...); };
    zero(LargeSizeWeightSums, LargeSizeStoneSums, LargeSizePriceSums, ShapeWeightSums,
         ShapeStoneSums, ShapePriceSums, PurityWeightSums, PurityStoneSums, PurityPriceSums,
         ColourWeightSums, ColourStoneSums, ColourPriceSums, SmallSizeWeightSums,
         SmallSizeStoneSums, SmallSizePriceSums, ShapeGroupWeightSums, ShapeGroupStoneSums,
         ShapeGroupPriceSums, PurityGroupWeightSums, PurityGroupStoneSums, PurityGroupPriceSums,
         ColourGroupWeightSums, ColourGroupStoneSums, ColourGroupPriceSums);
    SummaryChanged = true;
}

// A band outside the line's own block is filed under the nearest category of that
// block: a small stone that rounds up into band 7 counts as small category 6.
int TParcel::sizeCategoryOf(const TParcelStone& stone) {
    static const TPrice empty;
    const int band = (PriceList ? *PriceList : empty).BandIndex(stone.AvgWeight);
    return stone.Detail ? std::max(band - smallBands, 0) : std::min(band, smallBands - 1);
}

TParcel::Contribution TParcel::contributionOf(const TParcelStone& stone, int sizeCategory) {
    if (!codesInLists(stone))
        throwRangeError();
    // The line price rounds the exact product, the line value is that product rounded to float.
    const double product = CountedLineAmount(stone);
    Contribution c;
    c.Detail = stone.Detail;
    c.SizeCategory = sizeCategory;
    c.Shape = stone.Shape;
    c.Purity = stone.Purity;
    c.Colour = stone.Colour;
    c.Weight = stone.Weight;
    c.Stones = stone.Stones;
    c.Price = roundToDollars(product);
    c.Value = static_cast<float>(product);
    return c;
}

// Checks every stones count for overflow before anything is written, so an
// overflow leaves totals and sums as they were.
void TParcel::apply(std::initializer_list<Change> changes) {
    struct Pending {
        int32_t* Slot;
        int32_t Value;
    };
    std::array<Pending, 10> pending{};
    size_t used = 0;
    const auto stage = [&](int32_t* slot, int64_t delta) {
        for (size_t k = 0; k < used; ++k)
            if (pending[k].Slot == slot) {
                pending[k].Value = checkedAdd(pending[k].Value, delta);
                return;
            }
        pending[used++] = {slot, checkedAdd(*slot, delta)};
    };

    struct Targets {
        float* Weight[4];
        int32_t* Stones[4];
        float* Price[4];
    };
    const auto targetsOf = [this](const Contribution& c) {
        const auto i = [](int index) { return static_cast<size_t>(index); };
        if (c.Detail)
            return Targets{{&LargeSizeWeightSums[i(c.SizeCategory)], &ShapeWeightSums[i(c.Shape)],
                            &PurityWeightSums[i(c.Purity)], &ColourWeightSums[i(c.Colour)]},
                           {&LargeSizeStoneSums[i(c.SizeCategory)], &ShapeStoneSums[i(c.Shape)],
                            &PurityStoneSums[i(c.Purity)], &ColourStoneSums[i(c.Colour)]},
                           {&LargeSizePriceSums[i(c.SizeCategory)], &ShapePriceSums[i(c.Shape)],
                            &PurityPriceSums[i(c.Purity)], &ColourPriceSums[i(c.Colour)]}};
        return Targets{{&SmallSizeWeightSums[i(c.SizeCategory)], &ShapeGroupWeightSums[i(c.Shape)],
                        &PurityGroupWeightSums[i(c.Purity)], &ColourGroupWeightSums[i(c.Colour)]},
                       {&SmallSizeStoneSums[i(c.SizeCategory)], &ShapeGroupStoneSums[i(c.Shape)],
                        &PurityGroupStoneSums[i(c.Purity)], &ColourGroupStoneSums[i(c.Colour)]},
                       {&SmallSizePriceSums[i(c.SizeCategory)], &ShapeGroupPriceSums[i(c.Shape)],
                        &PurityGroupPriceSums[i(c.Purity)], &ColourGroupPriceSums[i(c.Colour)]}};
    };

    for (const Change& change : changes) {
        const int64_t delta = int64_t{change.Sign} * change.What->Stones;
        stage(&TotalStones, delta);
        for (int32_t* slot : targetsOf(*change.What).Stones)
            stage(slot, delta);
    }

    for (const Change& change : changes) {
        const Contribution& c = *change.What;
        const Targets t = targetsOf(c);
        if (change.Sign > 0) {
            TotalWeight += c.Weight;
            TotalPrice += c.Price;
            for (int k = 0; k < 4; ++k) {
                *t.Weight[k] += c.Weight;
                *t.Price[k] += c.Value;
            }
        } else {
            TotalWeight -= c.Weight;
            TotalPrice -= c.Price;
            for (int k = 0; k < 4; ++k) {
                *t.Weight[k] -= c.Weight;
                *t.Price[k] -= c.Value;
            }
        }
    }
    for (size_t k = 0; k < used; ++k)
        *pending[k].Slot = pending[k].Value;
}

void TParcel::raiseLineFlags() {
    SummaryChanged = true;
    ListChanged = true;
    Modified = true;
    SortPending = true;
}

void TParcel::appendLine(const TParcelStone& stone) {
    const int category = sizeCategoryOf(stone);
    const Contribution c = contributionOf(stone, category);
    // Room first, so nothing can fail once the sums have changed.
    roomForOneMore(Lines);
    roomForOneMore(lineSizeCategories_);
    apply({{&c, +1}});
    Lines.push_back(stone);
    lineSizeCategories_.push_back(static_cast<int8_t>(category));
    raiseLineFlags();
}

void TParcel::AddLine(const TParcelStone& stone) {
    (void)contributionOf(stone, sizeCategoryOf(stone)); // refuse a bad line before anything changes
    if (ParcelWeight == 0) {
        New();
        if (ParcelInfoRequest)
            ParcelInfoRequest();
        if (ParcelWeight == 0)
            return;
    }
    appendLine(stone);
}

void TParcel::DeleteLine(int32_t index) {
    if (index < 0 || index >= LineCount())
        throwRangeError();
    const auto i = static_cast<size_t>(index);
    const Contribution c = contributionOf(Lines[i], lineSizeCategories_[i]);
    apply({{&c, -1}});
    Lines.erase(Lines.begin() + index);
    lineSizeCategories_.erase(lineSizeCategories_.begin() + index);
    raiseLineFlags();
}

void TParcel::UpdateLine(int32_t index, const TParcelStone& stone) {
    if (index < 0 || index >= LineCount())
        throwRangeError();
    const auto i = static_cast<size_t>(index);
    const int category = sizeCategoryOf(stone);
    const Contribution added = contributionOf(stone, category);
    const Contribution taken = contributionOf(Lines[i], lineSizeCategories_[i]);
    apply({{&taken, -1}, {&added, +1}});
    Lines[i] = stone;
    lineSizeCategories_[i] = static_cast<int8_t>(category);
    raiseLineFlags();
}

TParcelStone TParcel::GetLine(int32_t index) const {
    if (index < 0)
        throwRangeError();
    if (index >= LineCount())
        return {};
    return Lines[static_cast<size_t>(index)];
}

std::string TParcel::GetFileName() const {
    return FileName.empty() ? "Untitled" : FileName;
}

bool TParcel::usesDefaultExchange() const {
    return Version == 0 && !ownExchange_;
}

// The first exchange setter on a never-started parcel takes over the settings it
// was showing, so the getters do not jump to a rate of 0 or an empty symbol.
void TParcel::adoptDefaultExchange() {
    if (!usesDefaultExchange())
        return;
    Rate = DefaultRate;
    Symbol = DefaultSymbol;
    Conversion = DefaultConversion;
    ownExchange_ = true;
}

int32_t TParcel::GetConversion() const {
    return usesDefaultExchange() ? DefaultConversion : Conversion;
}
float TParcel::GetRate() const {
    return usesDefaultExchange() ? DefaultRate : Rate;
}
std::string TParcel::GetSymbol() const {
    return usesDefaultExchange() ? DefaultSymbol : Symbol;
}

namespace {
template <typename T> bool store(T& field, const T& value) {
    if (field == value)
        return false;
    field = value;
    return true;
}
} // namespace

void TParcel::SetDate(double value) {
    Modified |= store(Date, value);
}
void TParcel::SetTime(double value) {
    Modified |= store(Time, value);
}
void TParcel::SetDescription(const std::string& value) {
    Modified |= store(Description, value);
}
void TParcel::SetSeller(const std::string& value) {
    Modified |= store(Seller, value);
}
void TParcel::SetOrigin(const std::string& value) {
    Modified |= store(Origin, value);
}
void TParcel::SetAction(int32_t value) {
    Modified |= store(Action, value);
}

void TParcel::SetConversion(int32_t value) {
    adoptDefaultExchange();
    if (store(Conversion, value))
        Modified = ListChanged = true;
}

void TParcel::SetRate(float value) {
    adoptDefaultExchange();
    if (store(Rate, value))
        Modified = ListChanged = true;
}

void TParcel::SetSymbol(const std::string& value) {
    adoptDefaultExchange();
    if (store(Symbol, value))
        Modified = ListChanged = true;
}

void TParcel::SetParcelWeight(double value) {
    if (store(ParcelWeight, value))
        Modified = ListChanged = true;
}
