#include "model/parcel.h"

#include "model/datetime.h"
#include "model/errors.h"
#include "model/figure_limits.h"
#include "model/grades.h"
#include "model/price.h"
#include "model/pricing.h"
#include "model/rounding.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>

TParcel* Parcel = nullptr;

namespace {
constexpr int smallBands = TPrice::SmallBands;

// Without branches: a load checks every line, and small and large stones mix.
inline bool codesInLists(const TParcelStone& s) {
    static constexpr std::array<std::array<int, 3>, 2> counts = {{
        {TParcel::ShapeGroupCategories, TParcel::PurityGroupCategories,
         TParcel::ColourGroupCategories},
        {TParcel::ShapeCategories, TParcel::PurityCategories, TParcel::ColourCategories},
    }};
    const std::array<int, 3>& count = counts[s.Detail];
    // A negative code turns into one far past the end.
    const auto within = [](int16_t code, int n) -> unsigned {
        return static_cast<uint16_t>(code) < n;
    };
    return (within(s.Shape, count[0]) & within(s.Purity, count[1]) & within(s.Colour, count[2])) !=
           0;
}

// RoundToInt64 without the library call for the sizes that lines have.
inline int64_t roundedOf(double value) {
    return std::fabs(value) < SmallRoundable ? RoundSmallToInt64(value) : RoundToInt64(value);
}

template <typename T> void roomForOneMore(std::vector<T>& items) {
    if (items.size() == items.capacity())
        items.reserve(std::max<size_t>(16, items.capacity() * 2));
}

[[noreturn]] void throwOverflow() {
    throw OverflowError();
}

inline int32_t checkedAdd(int32_t a, int64_t b) {
    const int64_t sum = a + b;
    if (sum < INT32_MIN || sum > INT32_MAX) [[unlikely]]
        throwOverflow();
    return static_cast<int32_t>(sum);
}
} // namespace

TParcel::TParcel() {
    static const TPrice emptyList;
    static const ExchangeSettings builtIn;
    priceList_ = &emptyList;
    defaults_ = &builtIn;
}

void TParcel::throwRangeError() {
    throw RangeError("Range check error");
}

bool TParcel::New() {
    version_ = FileVersion;
    date_ = ::Date();
    time_ = ::Time();
    description_.clear();
    seller_.clear();
    origin_.clear();
    parcelWeight_ = 0;
    rate_ = defaults_->Rate;
    symbol_ = defaults_->Symbol;
    conversion_ = defaults_->Conversion;
    action_ = paOffered;
    extra_.clear();
    clearLines();
    ++generation_;
    FileName.clear();
    modified_ = false;
    ListChanged = true;
    sortPending_ = true;
    return true;
}

void TParcel::ClearSums() {
    sums_ = {};
    SummaryChanged = true;
}

namespace {
template <typename AllSums> auto blockOf(AllSums& sums, TSumKind kind, bool large) {
    using Sum = std::conditional_t<std::is_const_v<AllSums>, const TCategorySum, TCategorySum>;
    const auto pick = [large](auto& blocks) {
        return large ? std::span<Sum>(blocks.Large) : std::span<Sum>(blocks.Small);
    };
    switch (kind) {
    case TSumKind::Size:
        return pick(sums.Size);
    case TSumKind::Shape:
        return pick(sums.Shape);
    case TSumKind::Purity:
        return pick(sums.Purity);
    case TSumKind::Colour:
        break;
    }
    return pick(sums.Colour);
}
} // namespace

std::span<TCategorySum> TParcel::block(TSumKind kind, bool large) {
    return blockOf(sums_, kind, large);
}

std::span<const TCategorySum> TParcel::Sums(TSumKind kind, bool large) const {
    return blockOf(sums_, kind, large);
}

const TCategorySum& TParcel::sumAt(TSumKind kind, bool large, int i) const {
    const std::span<const TCategorySum> sums = Sums(kind, large);
    if (i < 0 || static_cast<size_t>(i) >= sums.size())
        throwRangeError();
    return sums[static_cast<size_t>(i)];
}

// A band outside the line's own block is filed under the nearest category of that
// block: a small stone that rounds up into band 7 counts as small category 6.
int TParcel::sizeCategoryOf(const TParcelStone& stone, const TPrice::RoundedBounds& bounds) {
    return sizeCategoryOfBand(stone,
                              TPrice::BandAt(bounds, roundedOf(HundredthsOf(stone.AvgWeight))));
}

int TParcel::sizeCategoryOfBand(const TParcelStone& stone, int band) {
    const int large = std::max(band - smallBands, 0);
    const int small = std::min(band, smallBands - 1);
    return stone.Detail ? large : small;
}

TPrice::RoundedBounds TParcel::currentBounds(bool manyLookups) const {
    return priceList_->RoundBounds(manyLookups);
}

TParcel::Contribution TParcel::contributionOf(const TParcelStone& stone, int sizeCategory) {
    if (!codesInLists(stone))
        throwRangeError();
    const double amount = CountedLineAmount(stone);
    return filedAs(stone, sizeCategory, amount, roundedOf(amount));
}

// `price` is the amount in whole dollars, ties to even.
TParcel::Contribution TParcel::filedAs(const TParcelStone& stone, int sizeCategory, double amount,
                                       int64_t price) {
    Contribution c;
    c.Detail = stone.Detail;
    c.SizeCategory = sizeCategory;
    c.Shape = stone.Shape;
    c.Purity = stone.Purity;
    c.Colour = stone.Colour;
    c.Weight = stone.Weight;
    c.Stones = stone.Stones;
    // The line price rounds the exact product, the line value is that product rounded to float.
    c.Price = static_cast<double>(price);
    c.Value = static_cast<float>(amount);
    return c;
}

// Checks every stones count for overflow before anything is written, so an
// overflow leaves totals and sums as they were.
void TParcel::apply(std::initializer_list<Change> changes) {
    struct Pending {
        int32_t* Slot;
        int32_t Value;
    };
    std::array<Pending, 10> pending; // filled up to `used`
    size_t used = 0;
    // One change touches five different counts; only an update's two can share one.
    const bool shared = changes.size() > 1;
    const auto stage = [&](int32_t* slot, int64_t delta) {
        for (size_t k = 0; shared && k < used; ++k)
            if (pending[k].Slot == slot) {
                pending[k].Value = checkedAdd(pending[k].Value, delta);
                return;
            }
        pending[used++] = {slot, checkedAdd(*slot, delta)};
    };

    std::array<std::array<TCategorySum*, 4>, 2> targets; // filled up to the number of changes
    size_t n = 0;
    for (const Change& change : changes) {
        const Contribution& c = *change.What;
        targets[n] = targetsOf(c);
        const int64_t delta = int64_t{change.Sign} * c.Stones;
        stage(&totalStones_, delta);
        for (TCategorySum* sum : targets[n])
            stage(&sum->Stones, delta);
        ++n;
    }

    n = 0;
    for (const Change& change : changes) {
        const Contribution& c = *change.What;
        if (change.Sign > 0) {
            totalWeight_ += c.Weight;
            totalPrice_ += c.Price;
            for (TCategorySum* sum : targets[n]) {
                sum->Weight += c.Weight;
                sum->Price += c.Value;
            }
        } else {
            totalWeight_ -= c.Weight;
            totalPrice_ -= c.Price;
            for (TCategorySum* sum : targets[n]) {
                sum->Weight -= c.Weight;
                sum->Price -= c.Value;
            }
        }
        ++n;
    }
    for (size_t k = 0; k < used; ++k)
        *pending[k].Slot = pending[k].Value;
}

inline std::array<TCategorySum*, 4> TParcel::targetsOf(const Contribution& c) {
    const auto at = [&c](auto& blocks, int index) {
        return (c.Detail ? blocks.Large.data() : blocks.Small.data()) + index;
    };
    return {at(sums_.Size, c.SizeCategory), at(sums_.Shape, c.Shape), at(sums_.Purity, c.Purity),
            at(sums_.Colour, c.Colour)};
}

void TParcel::raiseLineFlags() {
    SummaryChanged = true;
    ListChanged = true;
    modified_ = true;
    sortPending_ = true;
}

void TParcel::appendLine(const TParcelStone& stone, const TPrice::RoundedBounds& bounds) {
    const int category = sizeCategoryOf(stone, bounds);
    const Contribution c = contributionOf(stone, category);
    // Room first, so nothing can fail once the sums have changed.
    roomForOneMore(lines_);
    roomForOneMore(lineSizeCategories_);
    apply({{&c, +1}});
    lines_.push_back(stone);
    lineSizeCategories_.push_back(static_cast<int8_t>(category));
    raiseLineFlags();
}

// Files lines_[first, last) as appendLine would one at a time, in the same order,
// so every sum comes out the same; only the checks move out of the way. False as
// soon as a line might fail or needs a rarer path (a code outside its list, a
// negative or overflowing stones count, an amount or weight too large to round
// here, a figure the parcel cannot hold, bounds that do not rise); the caller
// then files the lines again one by one, which raises the error at the same line.
bool TParcel::fileLoadedLines(size_t first, size_t last, const TPrice::RoundedBounds& bounds) {
    if (!bounds.Rising)
        return false;
    double totalWeight = totalWeight_;
    double totalPrice = totalPrice_;
    // Counts that never fall cannot pass int32 on the way to a total that fits.
    int64_t totalStones = totalStones_;
    for (size_t i = first; i < last; ++i) {
        const TParcelStone& stone = lines_[i];
        const double hundredths = HundredthsOf(stone.AvgWeight);
        const double amount = CountedLineAmount(stone);
        if (!codesInLists(stone) || stone.Stones < 0 || !(std::fabs(hundredths) < SmallRoundable) ||
            !(std::fabs(amount) < SmallRoundable) || !StoredLineFits(stone)) [[unlikely]]
            return false;
        const int category =
            sizeCategoryOfBand(stone, TPrice::BandAt(bounds, RoundSmallToInt64(hundredths)));
        const Contribution c = filedAs(stone, category, amount, RoundSmallToInt64(amount));
        totalWeight += c.Weight;
        totalPrice += c.Price;
        totalStones += c.Stones;
        const auto add = [&c](TCategorySum* sum) {
            sum->Weight += c.Weight;
            sum->Price += c.Value;
            sum->Stones = static_cast<int32_t>(static_cast<uint32_t>(sum->Stones) +
                                               static_cast<uint32_t>(c.Stones));
        };
        // Spelled out, so the four targets stay in registers.
        const std::array<TCategorySum*, 4> targets = targetsOf(c);
        add(targets[0]);
        add(targets[1]);
        add(targets[2]);
        add(targets[3]);
        lineSizeCategories_[i] = static_cast<int8_t>(category);
    }
    if (totalStones > INT32_MAX)
        return false;
    totalWeight_ = totalWeight;
    totalPrice_ = totalPrice;
    totalStones_ = static_cast<int32_t>(totalStones);
    if (last > first)
        raiseLineFlags();
    return true;
}

void TParcel::clearLines() {
    // Swapped out rather than cleared: a huge parcel's room goes back with it.
    std::vector<TParcelStone>().swap(lines_);
    std::vector<int8_t>().swap(lineSizeCategories_);
    std::vector<int32_t>().swap(sortIndex_);
    totalStones_ = 0;
    totalWeight_ = 0;
    totalPrice_ = 0;
    ClearSums();
}

void TParcel::AddLine(const TParcelStone& stone) {
    const TPrice::RoundedBounds bounds = currentBounds();
    (void)contributionOf(
        stone, sizeCategoryOf(stone, bounds)); // refuse a bad line before anything changes
    if (parcelWeight_ == 0) {
        // A parcel with lines (a file that held weight 0) keeps them: only the weight is asked for.
        if (lines_.empty())
            New();
        if (ParcelInfoRequest)
            ParcelInfoRequest();
        if (parcelWeight_ == 0)
            return;
    }
    appendLine(stone, bounds);
}

void TParcel::DeleteLine(int32_t index) {
    if (index < 0 || index >= LineCount())
        throwRangeError();
    const auto i = static_cast<size_t>(index);
    const Contribution c = contributionOf(lines_[i], lineSizeCategories_[i]);
    apply({{&c, -1}});
    lines_.erase(lines_.begin() + index);
    lineSizeCategories_.erase(lineSizeCategories_.begin() + index);
    raiseLineFlags();
}

void TParcel::UpdateLine(int32_t index, const TParcelStone& stone) {
    if (index < 0 || index >= LineCount())
        throwRangeError();
    const auto i = static_cast<size_t>(index);
    const int category = sizeCategoryOf(stone, currentBounds());
    refile(lines_[i], lineSizeCategories_[i], stone, category);
    lines_[i] = stone;
    lineSizeCategories_[i] = static_cast<int8_t>(category);
    raiseLineFlags();
}

inline void TParcel::refile(const TParcelStone& old, int oldCategory, const TParcelStone& stone,
                            int category) {
    const bool sameTargets = old.Detail == stone.Detail && oldCategory == category &&
                             old.Shape == stone.Shape && old.Purity == stone.Purity &&
                             old.Colour == stone.Colour && old.Stones == stone.Stones;
    if (sameTargets && codesInLists(stone)) [[likely]] {
        // A line that keeps its categories and stones, as a new price does, needs
        // none of apply's staging: its counts end as they were, and the only
        // check on the way is that each count fits without the line.
        const auto targets = targetsOf({.Detail = stone.Detail,
                                        .SizeCategory = category,
                                        .Shape = stone.Shape,
                                        .Purity = stone.Purity,
                                        .Colour = stone.Colour});
        const auto fitsWithout = [&old](int32_t count) {
            const int64_t without = int64_t{count} - old.Stones;
            return without >= INT32_MIN && without <= INT32_MAX;
        };
        if (fitsWithout(totalStones_) && fitsWithout(targets[0]->Stones) &&
            fitsWithout(targets[1]->Stones) && fitsWithout(targets[2]->Stones) &&
            fitsWithout(targets[3]->Stones)) [[likely]] {
            // As contributionOf and apply work them out, in the same order.
            const double added = CountedLineAmount(stone);
            const auto addedPrice = static_cast<double>(roundedOf(added));
            const double taken = CountedLineAmount(old);
            const auto takenPrice = static_cast<double>(roundedOf(taken));
            totalWeight_ = totalWeight_ - old.Weight + stone.Weight;
            totalPrice_ = totalPrice_ - takenPrice + addedPrice;
            for (TCategorySum* sum : targets) {
                sum->Weight = sum->Weight - old.Weight + stone.Weight;
                sum->Price = sum->Price - static_cast<float>(taken) + static_cast<float>(added);
            }
            return;
        }
    }
    const Contribution added = contributionOf(stone, category);
    const Contribution taken = contributionOf(old, oldCategory);
    apply({{&taken, -1}, {&added, +1}});
}

void TParcel::UpdateLines(const std::function<bool(TParcelStone&)>& change) {
    const TPrice::RoundedBounds bounds = currentBounds(true);
    const AllSums sums = sums_;
    const double totalPrice = totalPrice_;
    const double totalWeight = totalWeight_;
    const int32_t totalStones = totalStones_;
    // Totals and sums first, the lines untouched, so an error can put back the
    // few figures it changed.
    bool rewritten = false;
    bool moved = false; // a line filed under another size category than before
    try {
        for (size_t i = 0; i < lines_.size(); ++i) {
            TParcelStone stone = lines_[i];
            if (!change(stone))
                continue;
            const int category = sizeCategoryOf(stone, bounds);
            refile(lines_[i], lineSizeCategories_[i], stone, category);
            moved |= category != lineSizeCategories_[i];
            rewritten = true;
        }
    } catch (...) {
        sums_ = sums;
        totalPrice_ = totalPrice;
        totalWeight_ = totalWeight;
        totalStones_ = totalStones;
        // The lines before the failing one were written and put back, which counts
        // as a change like any rewrite.
        if (rewritten)
            raiseLineFlags();
        throw;
    }
    if (!rewritten)
        return;
    for (size_t i = 0; i < lines_.size(); ++i)
        if (change(lines_[i]) && moved)
            lineSizeCategories_[i] = static_cast<int8_t>(sizeCategoryOf(lines_[i], bounds));
    raiseLineFlags();
}

TParcelStone TParcel::GetLine(int32_t index) const {
    if (index < 0)
        throwRangeError();
    if (index >= LineCount())
        return {};
    return lines_[static_cast<size_t>(index)];
}

std::string TParcel::GetFileName() const {
    return FileName.empty() ? "Untitled" : FileName;
}

bool TParcel::usesDefaultExchange() const {
    return version_ == 0 && !ownExchange_;
}

// The first exchange setter on a never-started parcel takes over the settings it
// was showing, so the getters do not jump to a rate of 0 or an empty symbol.
void TParcel::adoptDefaultExchange() {
    if (!usesDefaultExchange())
        return;
    rate_ = defaults_->Rate;
    symbol_ = defaults_->Symbol;
    conversion_ = defaults_->Conversion;
    ownExchange_ = true;
}

int32_t TParcel::GetConversion() const {
    return usesDefaultExchange() ? defaults_->Conversion : conversion_;
}
float TParcel::GetRate() const {
    return usesDefaultExchange() ? defaults_->Rate : rate_;
}
std::string TParcel::GetSymbol() const {
    return usesDefaultExchange() ? defaults_->Symbol : symbol_;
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
    modified_ |= store(date_, value);
}
void TParcel::SetTime(double value) {
    modified_ |= store(time_, value);
}
void TParcel::SetDescription(const std::string& value) {
    modified_ |= store(description_, value);
}
void TParcel::SetSeller(const std::string& value) {
    modified_ |= store(seller_, value);
}
void TParcel::SetOrigin(const std::string& value) {
    modified_ |= store(origin_, value);
}
void TParcel::SetAction(int32_t value) {
    modified_ |= store(action_, value);
}

void TParcel::SetConversion(int32_t value) {
    adoptDefaultExchange();
    if (store(conversion_, value))
        modified_ = ListChanged = true;
}

void TParcel::SetRate(float value) {
    adoptDefaultExchange();
    if (store(rate_, value))
        modified_ = ListChanged = true;
}

void TParcel::SetSymbol(const std::string& value) {
    adoptDefaultExchange();
    if (store(symbol_, value))
        modified_ = ListChanged = true;
}

void TParcel::SetParcelWeight(double value) {
    if (store(parcelWeight_, value))
        modified_ = ListChanged = true;
}
