#pragma once

#include "model/parcel_stone.h"
#include "model/price.h"
#include "model/pricing.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class ReadOnlyFile;

// A line of the display order: its stored index + 1 and a copy of it.
struct TSortedLine {
    int32_t LineNo = 0;
    TParcelStone Stone;
};

enum TSortField : int32_t {
    sfNone = 0,
    sfAvgWeight = 1,
    sfShape = 2,
    sfWeight = 3,
    sfColour = 4,
    sfPricePerCt = 5,
    sfStones = 6,
    sfPurity = 7,
    sfPrice = 8
};
enum TSortOrder : int32_t { soAscending = 0, soDescending = 1 };
enum TParcelAction : int32_t { paTesting = 0, paOffered = 1, paPurchased = 2 };

// Weight, stones and value of the lines filed under one category.
struct TCategorySum {
    float Weight = 0; // ct
    int32_t Stones = 0;
    float Price = 0; // US$, the lines' unrounded values
};

// The four kinds of category every line is filed under, once each.
enum class TSumKind { Size, Shape, Purity, Colour };

// The sums of one kind: a block for small stones (bands 0 to 6, group grades)
// and one for large stones (bands 7 to 34, detailed grades).
template <size_t SmallCount, size_t LargeCount> struct TSumBlocks {
    std::array<TCategorySum, SmallCount> Small{};
    std::array<TCategorySum, LargeCount> Large{};
};

// The open parcel: its information, its lines in stored order, running totals,
// the category sums, the display order and the change flags the windows poll.
//
// Everything is read through getters and changed only by the parcel's own
// operations, so lines, totals, sums and the per-line categories stay in step.
// The windows write FileName after Save As and clear ListChanged and
// SummaryChanged after they redraw.
class TParcel {
public:
    static constexpr int FileVersion = 5;

    // Files lines by `priceList` and starts with `defaults`; both belong to the
    // owner and must outlive the parcel. The refilled price list and changed
    // defaults take effect from the next operation on.
    TParcel(const TPrice& priceList, const ExchangeSettings& defaults)
        : priceList_(&priceList), defaults_(&defaults) {}
    // A parcel filed by an empty price list, with the built-in defaults.
    TParcel();
    TParcel(const TParcel&) = delete;
    TParcel& operator=(const TParcel&) = delete;

    // Empties the parcel and starts it with the default exchange settings.
    bool New();
    // Adding to a parcel without a declared weight first starts a new parcel (one
    // that has no lines yet) and calls ParcelInfoRequest; the line is added only if
    // a weight was set there.
    // A grade code outside its list raises RangeError before anything changes.
    void AddLine(const TParcelStone& stone);
    void DeleteLine(int32_t index);
    void UpdateLine(int32_t index, const TParcelStone& stone);
    // UpdateLine for every line that `change` rewrites, in stored order, with the
    // bounds rounded once. `change` rewrites a line in place and says whether it
    // did; a line it did not rewrite it leaves alone. It is asked twice per line
    // (for the totals, then for the lines) and must answer alike. An error on any
    // line leaves lines, totals and sums as they were.
    void UpdateLines(const std::function<bool(TParcelStone&)>& change);
    // A copy of a line; past the last line, a zeroed line.
    TParcelStone GetLine(int32_t index) const;
    int32_t LineCount() const { return static_cast<int32_t>(lines_.size()); }
    void ClearSums();
    // FileName, or "Untitled" for a parcel without a file.
    std::string GetFileName() const;

    // The exchange settings in force: the defaults until the parcel is first
    // started, loaded or given its own settings through a setter.
    int32_t GetConversion() const;
    float GetRate() const;
    std::string GetSymbol() const;
    ExchangeSettings GetExchange() const { return {GetRate(), GetSymbol(), GetConversion()}; }
    // The defaults a started parcel copies, as the owner holds them now.
    const ExchangeSettings& DefaultExchange() const { return *defaults_; }
    const TPrice& PriceList() const { return *priceList_; }

    // Each stores a changed value and raises its flags; an equal value changes nothing.
    void SetDate(double value);
    void SetTime(double value);
    void SetDescription(const std::string& value);
    void SetSeller(const std::string& value);
    void SetOrigin(const std::string& value);
    void SetAction(int32_t value);
    void SetConversion(int32_t value);
    void SetRate(float value);
    void SetSymbol(const std::string& value);
    void SetParcelWeight(double value);

    // Reads a parcel file of version 3, 4 or 5 into this parcel: true when read,
    // false after the unrecognised-version message. File errors raise InOutError.
    // A path that is no regular file (a FIFO, a device, a folder) is refused
    // before the open parcel changes. A stored rate that is not a number above 0,
    // or is outside the rates taken (IsRate), is replaced by the default rate, with
    // a message. A declared weight or a line figure that no parcel can hold
    // (StoredLineFits) raises RangeError naming the header or the line.
    bool LoadFromFile(const std::string& fileName);
    // Writes version 5 through a temporary file in the same folder, so a failed
    // save leaves the old file as it was. Clears Modified on success.
    bool SaveToFile(const std::string& fileName);

    // Display order: two keys, sorted lazily on the next GetSortedLine.
    void SetSortOrder(int32_t primary, int32_t primaryOrder, int32_t secondary,
                      int32_t secondaryOrder);
    void Sort();
    // Position 0 .. LineCount() - 1 of the display order; else RangeError.
    TSortedLine GetSortedLine(int32_t position);

    // One block of category sums, indexed by category; `large` picks the large
    // stones' block. The Summary window and the report loop over these.
    std::span<const TCategorySum> Sums(TSumKind kind, bool large) const;

    // Single sums: index 0 .. count - 1, else RangeError.
    float LargeSizeWeight(int i) const { return sumAt(TSumKind::Size, true, i).Weight; }
    int32_t LargeSizeStones(int i) const { return sumAt(TSumKind::Size, true, i).Stones; }
    float LargeSizePrice(int i) const { return sumAt(TSumKind::Size, true, i).Price; }
    int LargeSizeCount() const { return LargeSizeCategories; }
    float ShapeWeight(int i) const { return sumAt(TSumKind::Shape, true, i).Weight; }
    int32_t ShapeStones(int i) const { return sumAt(TSumKind::Shape, true, i).Stones; }
    float ShapePrice(int i) const { return sumAt(TSumKind::Shape, true, i).Price; }
    int ShapeCount() const { return ShapeCategories; }
    float PurityWeight(int i) const { return sumAt(TSumKind::Purity, true, i).Weight; }
    int32_t PurityStones(int i) const { return sumAt(TSumKind::Purity, true, i).Stones; }
    float PurityPrice(int i) const { return sumAt(TSumKind::Purity, true, i).Price; }
    int PurityCount() const { return PurityCategories; }
    float ColourWeight(int i) const { return sumAt(TSumKind::Colour, true, i).Weight; }
    int32_t ColourStones(int i) const { return sumAt(TSumKind::Colour, true, i).Stones; }
    float ColourPrice(int i) const { return sumAt(TSumKind::Colour, true, i).Price; }
    int ColourCount() const { return ColourCategories; }
    float SmallSizeWeight(int i) const { return sumAt(TSumKind::Size, false, i).Weight; }
    int32_t SmallSizeStones(int i) const { return sumAt(TSumKind::Size, false, i).Stones; }
    float SmallSizePrice(int i) const { return sumAt(TSumKind::Size, false, i).Price; }
    int SmallSizeCount() const { return SmallSizeCategories; }
    float ShapeGroupWeight(int i) const { return sumAt(TSumKind::Shape, false, i).Weight; }
    int32_t ShapeGroupStones(int i) const { return sumAt(TSumKind::Shape, false, i).Stones; }
    float ShapeGroupPrice(int i) const { return sumAt(TSumKind::Shape, false, i).Price; }
    int ShapeGroupCount() const { return ShapeGroupCategories; }
    float PurityGroupWeight(int i) const { return sumAt(TSumKind::Purity, false, i).Weight; }
    int32_t PurityGroupStones(int i) const { return sumAt(TSumKind::Purity, false, i).Stones; }
    float PurityGroupPrice(int i) const { return sumAt(TSumKind::Purity, false, i).Price; }
    int PurityGroupCount() const { return PurityGroupCategories; }
    float ColourGroupWeight(int i) const { return sumAt(TSumKind::Colour, false, i).Weight; }
    int32_t ColourGroupStones(int i) const { return sumAt(TSumKind::Colour, false, i).Stones; }
    float ColourGroupPrice(int i) const { return sumAt(TSumKind::Colour, false, i).Price; }
    int ColourGroupCount() const { return ColourGroupCategories; }

    static constexpr int LargeSizeCategories = 28;
    static constexpr int ShapeCategories = 5;
    static constexpr int PurityCategories = 12;
    static constexpr int ColourCategories = 11;
    static constexpr int SmallSizeCategories = 7;
    static constexpr int ShapeGroupCategories = 3;
    static constexpr int PurityGroupCategories = 5;
    static constexpr int ColourGroupCategories = 4;

    double Date() const { return date_; } // days since 30 December 1899
    double Time() const { return time_; } // fraction of a day
    const std::string& Description() const { return description_; }
    const std::string& Seller() const { return seller_; }
    const std::string& Origin() const { return origin_; }
    int32_t Action() const { return action_; }
    double ParcelWeight() const { return parcelWeight_; }
    const std::string& Extra() const { return extra_; }
    // The parcel's own exchange fields; windows use the Get... forms above.
    int32_t Conversion() const { return conversion_; }
    float Rate() const { return rate_; }
    const std::string& Symbol() const { return symbol_; }
    int32_t Version() const { return version_; }
    bool Modified() const { return modified_; }
    bool SortPending() const { return sortPending_; }
    // Counts the times the parcel was started afresh (New, and so every load), so a
    // view can tell a replaced parcel from an edited one.
    uint64_t Generation() const { return generation_; }

    const std::vector<TParcelStone>& Lines() const { return lines_; }
    int32_t SortPrimary() const { return sortPrimary_; }
    int32_t SortPrimaryOrder() const { return sortPrimaryOrder_; }
    int32_t SortSecondary() const { return sortSecondary_; }
    int32_t SortSecondaryOrder() const { return sortSecondaryOrder_; }
    double TotalPrice() const { return totalPrice_; }
    int32_t TotalStones() const { return totalStones_; }
    double TotalWeight() const { return totalWeight_; }

    // Shows the Parcel Information dialog modally and returns when it closes.
    // The application installs it; AddLine calls it for a parcel whose declared
    // weight is 0. Without one, such an add adds nothing.
    std::function<void()> ParcelInfoRequest;

    std::string FileName;
    bool ListChanged = true;     // the Parcel List must redraw; it clears the flag
    bool SummaryChanged = false; // the Summary must redraw; it clears the flag

private:
    friend struct ParcelTestAccess; // tests reset flags that only a save or a load clears

    // What one line adds to the totals and to its four categories.
    struct Contribution {
        bool Detail = false;
        int SizeCategory = 0;
        int Shape = 0;
        int Purity = 0;
        int Colour = 0;
        float Weight = 0;
        int32_t Stones = 0;
        float Value = 0;  // unrounded, for the price sums
        double Price = 0; // whole US$, for TotalPrice
    };
    struct Change {
        const Contribution* What;
        int Sign; // +1 adds, -1 takes out
    };
    struct AllSums {
        TSumBlocks<SmallSizeCategories, LargeSizeCategories> Size;
        TSumBlocks<ShapeGroupCategories, ShapeCategories> Shape;
        TSumBlocks<PurityGroupCategories, PurityCategories> Purity;
        TSumBlocks<ColourGroupCategories, ColourCategories> Colour;
    };

    [[noreturn]] static void throwRangeError();
    std::span<TCategorySum> block(TSumKind kind, bool large);
    const TCategorySum& sumAt(TSumKind kind, bool large, int i) const;
    static Contribution contributionOf(const TParcelStone& stone, int sizeCategory);
    static Contribution filedAs(const TParcelStone& stone, int sizeCategory, double amount,
                                int64_t price);
    static int sizeCategoryOfBand(const TParcelStone& stone, int band);
    TPrice::RoundedBounds currentBounds(bool manyLookups = false) const;
    static int sizeCategoryOf(const TParcelStone& stone, const TPrice::RoundedBounds& bounds);
    void apply(std::initializer_list<Change> changes);
    void refile(const TParcelStone& old, int oldCategory, const TParcelStone& stone, int category);
    std::array<TCategorySum*, 4> targetsOf(const Contribution& c);
    void appendLine(const TParcelStone& stone, const TPrice::RoundedBounds& bounds);
    bool fileLoadedLines(size_t first, size_t last, const TPrice::RoundedBounds& bounds);
    void clearLines();
    void readLines(ReadOnlyFile& file, size_t announced, bool old);
    void refileLoadedLines(size_t first, size_t last, const TPrice::RoundedBounds& bounds,
                           const std::string& fileName, bool fromEmpty);
    void raiseLineFlags();
    bool usesDefaultExchange() const;
    void adoptDefaultExchange();

    double date_ = 0;
    double time_ = 0;
    std::string description_;
    std::string seller_;
    std::string origin_;
    int32_t action_ = 0;
    double parcelWeight_ = 0;
    std::string extra_;
    int32_t conversion_ = 0;
    float rate_ = 0;
    std::string symbol_;
    int32_t version_ = 0;
    bool modified_ = false;
    bool sortPending_ = false;
    uint64_t generation_ = 0;

    std::vector<TParcelStone> lines_;
    // The size category each line was filed under when it was added, so taking
    // it out hits the same category even after another price list was loaded.
    std::vector<int8_t> lineSizeCategories_;
    double totalPrice_ = 0;
    int32_t totalStones_ = 0;
    double totalWeight_ = 0;
    AllSums sums_;

    std::vector<int32_t> sortIndex_;
    int32_t sortPrimary_ = 0;
    int32_t sortPrimaryOrder_ = 0;
    int32_t sortSecondary_ = 0;
    int32_t sortSecondaryOrder_ = 0;

    bool ownExchange_ = false;
    bool indexIsStoredOrder_ = false;

    const TPrice* priceList_;
    const ExchangeSettings* defaults_;
};

// The one open parcel of the program, created by the main window.
extern TParcel* Parcel;
