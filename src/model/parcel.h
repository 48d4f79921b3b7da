#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

// One parcel line. In the parcel file it is a 36-byte record (see parcel_file.cpp);
// in memory an ordinary struct.
struct TParcelStone {
    float Weight = 0; // ct, all stones of the line
    int32_t Stones = 0;
    float AvgWeight = 0; // ct per stone; decides the size category
    int16_t Colour = 0;  // detailed codes when Detail is set, else group codes
    int16_t Purity = 0;
    int16_t Shape = 0;
    float PricePerCt = 0;     // list price, whole US$ per ct
    int16_t OverrideType = 0; // 0 none, 1 manual, 2 automatic
    float Override = 0;       // US$ per ct; 0 = none
    int16_t CalcType = 0;     // 0 single stone, 1 multiple stone, 2 average weight
    bool Detail = false;      // large stone: detailed codes and the large blocks
};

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

// The open parcel: its information, its lines in stored order, running totals,
// the category sums, the display order and the change flags the windows poll.
//
// Callers read the fields directly but change lines only through AddLine,
// UpdateLine and DeleteLine, and the information through the setters.
class TParcel {
public:
    static constexpr int FileVersion = 5;

    TParcel() = default;
    TParcel(const TParcel&) = delete;
    TParcel& operator=(const TParcel&) = delete;

    // Empties the parcel and starts it with the default exchange settings.
    bool New();
    // Adding to a parcel without a declared weight first starts a new parcel and
    // calls ParcelInfoRequest; the line is added only if a weight was set there.
    // A grade code outside its list raises RangeError before anything changes.
    void AddLine(const TParcelStone& stone);
    void DeleteLine(int32_t index);
    void UpdateLine(int32_t index, const TParcelStone& stone);
    // A copy of a line; past the last line, a zeroed line.
    TParcelStone GetLine(int32_t index) const;
    int32_t LineCount() const { return static_cast<int32_t>(Lines.size()); }
    void ClearSums();
    // FileName, or "Untitled" for a parcel without a file.
    std::string GetFileName() const;

    // The exchange settings in force: the defaults until the parcel is first
    // started, loaded or given its own settings through a setter.
    int32_t GetConversion() const;
    float GetRate() const;
    std::string GetSymbol() const;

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
    bool LoadFromFile(const std::string& fileName);
    bool LoadFromStream(std::istream& in, const std::string& fileName);
    // Writes version 5 through a temporary file in the same folder, so a failed
    // save leaves the old file as it was. Clears Modified on success.
    bool SaveToFile(const std::string& fileName);
    // The file image alone; Modified is left as it is.
    void SaveToStream(std::ostream& out) const;

    // Display order: two keys, sorted lazily on the next GetSortedLine.
    void SetSortOrder(int32_t primary, int32_t primaryOrder, int32_t secondary,
                      int32_t secondaryOrder);
    void Sort();
    // Position 0 .. LineCount() - 1 of the display order; else RangeError.
    TSortedLine GetSortedLine(int32_t position);

    // Category sums: index 0 .. count - 1, else RangeError.
    float LargeSizeWeight(int i) const { return at(LargeSizeWeightSums, i); }
    int32_t LargeSizeStones(int i) const { return at(LargeSizeStoneSums, i); }
    float LargeSizePrice(int i) const { return at(LargeSizePriceSums, i); }
    int LargeSizeCount() const { return LargeSizeCategories; }
    float ShapeWeight(int i) const { return at(ShapeWeightSums, i); }
    int32_t ShapeStones(int i) const { return at(ShapeStoneSums, i); }
    float ShapePrice(int i) const { return at(ShapePriceSums, i); }
    int ShapeCount() const { return ShapeCategories; }
    float PurityWeight(int i) const { return at(PurityWeightSums, i); }
    int32_t PurityStones(int i) const { return at(PurityStoneSums, i); }
    float PurityPrice(int i) const { return at(PurityPriceSums, i); }
    int PurityCount() const { return PurityCategories; }
    float ColourWeight(int i) const { return at(ColourWeightSums, i); }
    int32_t ColourStones(int i) const { return at(ColourStoneSums, i); }
    float ColourPrice(int i) const { return at(ColourPriceSums, i); }
    int ColourCount() const { return ColourCategories; }
    float SmallSizeWeight(int i) const { return at(SmallSizeWeightSums, i); }
    int32_t SmallSizeStones(int i) const { return at(SmallSizeStoneSums, i); }
    float SmallSizePrice(int i) const { return at(SmallSizePriceSums, i); }
    int SmallSizeCount() const { return SmallSizeCategories; }
    float ShapeGroupWeight(int i) const { return at(ShapeGroupWeightSums, i); }
    int32_t ShapeGroupStones(int i) const { return at(ShapeGroupStoneSums, i); }
    float ShapeGroupPrice(int i) const { return at(ShapeGroupPriceSums, i); }
    int ShapeGroupCount() const { return ShapeGroupCategories; }
    float PurityGroupWeight(int i) const { return at(PurityGroupWeightSums, i); }
    int32_t PurityGroupStones(int i) const { return at(PurityGroupStoneSums, i); }
    float PurityGroupPrice(int i) const { return at(PurityGroupPriceSums, i); }
    int PurityGroupCount() const { return PurityGroupCategories; }
    float ColourGroupWeight(int i) const { return at(ColourGroupWeightSums, i); }
    int32_t ColourGroupStones(int i) const { return at(ColourGroupStoneSums, i); }
    float ColourGroupPrice(int i) const { return at(ColourGroupPriceSums, i); }
    int ColourGroupCount() const { return ColourGroupCategories; }

    static constexpr int LargeSizeCategories = 28;
    static constexpr int ShapeCategories = 5;
    static constexpr int PurityCategories = 12;
    static constexpr int ColourCategories = 11;
    static constexpr int SmallSizeCategories = 7;
    static constexpr int ShapeGroupCategories = 3;
    static constexpr int PurityGroupCategories = 5;
    static constexpr int ColourGroupCategories = 4;

    // Shows the Parcel Information dialog modally and returns when it closes.
    // The application installs it; AddLine calls it for a parcel whose declared
    // weight is 0. Without one, such an add adds nothing.
    std::function<void()> ParcelInfoRequest;

    double Date = 0; // days since 30 December 1899
    std::string Description;
    int32_t Conversion = 0;
    float Rate = 0;
    std::string Symbol;
    bool Modified = false;
    bool ListChanged = true;
    bool SortPending = false;
    std::string FileName;
    std::string Origin;
    int32_t Action = 0;
    double ParcelWeight = 0;
    std::string Extra;
    std::string Seller;
    std::vector<TParcelStone> Lines;
    std::vector<int32_t> SortIndex;
    int32_t SortPrimary = 0;
    int32_t SortPrimaryOrder = 0;
    int32_t SortSecondary = 0;
    int32_t SortSecondaryOrder = 0;
    double Time = 0; // fraction of a day
    double TotalPrice = 0;
    int32_t TotalStones = 0;
    double TotalWeight = 0;
    int32_t Version = 0;
    bool SummaryChanged = false;

    std::array<float, LargeSizeCategories> LargeSizeWeightSums{};
    std::array<int32_t, LargeSizeCategories> LargeSizeStoneSums{};
    std::array<float, LargeSizeCategories> LargeSizePriceSums{};
    std::array<float, ShapeCategories> ShapeWeightSums{};
    std::array<int32_t, ShapeCategories> ShapeStoneSums{};
    std::array<float, ShapeCategories> ShapePriceSums{};
    std::array<float, PurityCategories> PurityWeightSums{};
    std::array<int32_t, PurityCategories> PurityStoneSums{};
    std::array<float, PurityCategories> PurityPriceSums{};
    std::array<float, ColourCategories> ColourWeightSums{};
    std::array<int32_t, ColourCategories> ColourStoneSums{};
    std::array<float, ColourCategories> ColourPriceSums{};
    std::array<float, SmallSizeCategories> SmallSizeWeightSums{};
    std::array<int32_t, SmallSizeCategories> SmallSizeStoneSums{};
    std::array<float, SmallSizeCategories> SmallSizePriceSums{};
    std::array<float, ShapeGroupCategories> ShapeGroupWeightSums{};
    std::array<int32_t, ShapeGroupCategories> ShapeGroupStoneSums{};
    std::array<float, ShapeGroupCategories> ShapeGroupPriceSums{};
    std::array<float, PurityGroupCategories> PurityGroupWeightSums{};
    std::array<int32_t, PurityGroupCategories> PurityGroupStoneSums{};
    std::array<float, PurityGroupCategories> PurityGroupPriceSums{};
    std::array<float, ColourGroupCategories> ColourGroupWeightSums{};
    std::array<int32_t, ColourGroupCategories> ColourGroupStoneSums{};
    std::array<float, ColourGroupCategories> ColourGroupPriceSums{};

private:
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

    template <typename T, size_t N> static T at(const std::array<T, N>& sums, int i) {
        if (i < 0 || static_cast<size_t>(i) >= N)
            throwRangeError();
        return sums[static_cast<size_t>(i)];
    }
    [[noreturn]] static void throwRangeError();
    static Contribution contributionOf(const TParcelStone& stone, int sizeCategory);
    static int sizeCategoryOf(const TParcelStone& stone);
    void apply(std::initializer_list<Change> changes);
    void appendLine(const TParcelStone& stone);
    void raiseLineFlags();
    bool usesDefaultExchange() const;
    void adoptDefaultExchange();
    void readLines(std::istream& in, int32_t count, bool oldRecords);
    int compareLines(int32_t a, int32_t b) const;
    int compareSecondary(int32_t a, int32_t b) const;
    int compareField(int32_t field, const TParcelStone& a, const TParcelStone& b) const;

    // The size category each line was filed under when it was added, so taking
    // it out hits the same category even after another price list was loaded.
    std::vector<int8_t> lineSizeCategories_;
    bool ownExchange_ = false;
    bool indexIsStoredOrder_ = false;
};

// The one open parcel of the program, created by the main window.
extern TParcel* Parcel;
