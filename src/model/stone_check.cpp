#include "model/stone_check.h"

#include "model/errors.h"
#include "model/figure_limits.h"
#include "model/numformat.h"
#include "model/price.h"
#include "model/pricing.h"

#include <cctype>
#include <charconv>
#include <limits>

namespace {

constexpr NumberInput TypedNumber{.stripThousands = true, .emptyIsZero = true};

const char* fieldName(EntryField field) {
    switch (field) {
    case EntryField::Stones:
        return "Stones";
    case EntryField::Weight:
        return "Weight";
    case EntryField::AvgWeight:
        return "Average weight";
    case EntryField::Override:
        return "Override";
    case EntryField::None:
        break;
    }
    return "";
}

// A slip in one of the fields; the check reports which.
class FieldInputError : public InputError {
public:
    FieldInputError(EntryField field, const std::string& message)
        : InputError(message), field_(field) {}
    EntryField field() const { return field_; }

private:
    EntryField field_;
};

[[noreturn]] void tooLarge(EntryField field) {
    throw FieldInputError(field, std::string(fieldName(field)) + " is too large.");
}

// Digits with at most one decimal mark (where allowed), thousands separators and
// blanks aside: a text that fails to read only because of its size.
bool onlyDigits(const std::string& text, bool decimal, const FormatSettings& fs) {
    bool digit = false;
    bool point = false;
    for (size_t i = 0; i < text.size();) {
        const auto starts = [&](const std::string& mark) {
            return !mark.empty() && text.compare(i, mark.size(), mark) == 0;
        };
        if (std::isdigit(static_cast<unsigned char>(text[i]))) {
            digit = true;
            ++i;
        } else if (decimal && !point && starts(fs.DecimalSeparator)) {
            point = true;
            i += fs.DecimalSeparator.size();
        } else if (starts(fs.ThousandSeparator)) {
            i += fs.ThousandSeparator.size();
        } else if (text[i] == ' ') {
            ++i;
        } else {
            return false;
        }
    }
    return digit;
}

// Typed quantities are never negative; a pasted minus sign is no better than a letter.
// A weight must fit in hundredths of a carat, which pricing and filing work in;
// a file's lines are held to the same limits.
float readFloat(const std::string& text, EntryField field, const FormatSettings& fs) {
    double value = 0;
    try {
        value = ParseFloat(text, TypedNumber, fs);
    } catch (const ConvertError& e) {
        if (onlyDigits(text, true, fs))
            tooLarge(field);
        throw FieldInputError(field, e.what());
    }
    if (value < 0)
        throw FieldInputError(field, "'" + text + "' is not a valid floating point value");
    // Checked before the conversion too: a value beyond the float range has no float.
    if (!HundredthsFit(value))
        tooLarge(field);
    const auto stored = static_cast<float>(value);
    if (!HundredthsFit(stored))
        tooLarge(field);
    return stored;
}

int32_t readInteger(const std::string& text, EntryField field, const FormatSettings& fs) {
    int32_t value = 0;
    try {
        value = ParseInteger(text, TypedNumber, fs);
    } catch (const ConvertError& e) {
        if (onlyDigits(text, false, fs))
            tooLarge(field);
        throw FieldInputError(field, e.what());
    }
    if (value < 0)
        throw FieldInputError(field, "'" + text + "' is not a valid integer value");
    return value;
}

bool isLargeStone(const TPrice* list, float weight) {
    return list && list->IsLargeStone(weight);
}

GradeCodes gradesOf(const TParcelStone& s) {
    return {s.Colour, s.Purity, s.Shape};
}

void setGrades(TParcelStone& s, const GradeCodes& codes) {
    s.Colour = static_cast<int16_t>(codes.Colour);
    s.Purity = static_cast<int16_t>(codes.Purity);
    s.Shape = static_cast<int16_t>(codes.Shape);
}

std::string weightText(float value, const FormatSettings& fs) {
    return FormatNumber(value, 2, fs);
}

std::string dollarsText(float value, const FormatSettings& fs) {
    return "$ " + FormatNumber(value, 0, fs);
}

// A stored override as a plain number in its shortest form: 1500, not 1,500.00.
std::string plainNumber(float value, const FormatSettings& fs) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    std::string text(buffer, result.ptr);
    if (const auto point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, fs.DecimalSeparator);
    return text;
}

// The three price texts, in the order the window shows them, so a local price
// that cannot be worked out leaves the first two written.
void showPrices(StoneView& view, float pricePerCt, float price, const ExchangeSettings& exchange,
                const FormatSettings& fs) {
    view.PricePerCtText = dollarsText(pricePerCt, fs);
    view.PriceText = dollarsText(price, fs);
    const auto local = static_cast<float>(LocalAmount(price, exchange));
    view.LocalPriceText = exchange.Symbol + ' ' + FormatNumber(local, 0, fs);
}

void readEntry(const StoneEntry& in, StoneView& view, const FormatSettings& fs) {
    TParcelStone& s = view.Stone;
    s.Weight = readFloat(in.Weight, EntryField::Weight, fs);
    if (s.Weight > 0)
        view.WeightText = weightText(s.Weight, fs);
    s.Stones = readInteger(in.Stones, EntryField::Stones, fs);
    s.AvgWeight = readFloat(in.AvgWeight, EntryField::AvgWeight, fs);
    setGrades(s, in.Grades);
    // A typed 0 is a manual override of 0, which prices by the list all the same.
    if (!in.Override.empty())
        SetOverride(s, static_cast<float>(readInteger(in.Override, EntryField::Override, fs)),
                    otManual);
    else
        ClearOverride(s);
}

void derive(int calcType, StoneView& view, const FormatSettings& fs) {
    TParcelStone& s = view.Stone;
    switch (calcType) {
    case ctSingleStone:
        if (s.Weight > 0) {
            // The average is the weight as shown, to two decimals.
            view.AvgWeightText = *view.WeightText;
            s.AvgWeight = readFloat(*view.AvgWeightText, EntryField::Weight, fs);
        } else {
            view.AvgWeightText = "";
            s.AvgWeight = 0;
        }
        break;
    case ctMultipleStone:
        if (s.Stones > 0 && s.Weight > 0) {
            s.AvgWeight = s.Weight / static_cast<float>(s.Stones);
            view.AvgWeightText = weightText(s.AvgWeight, fs);
        } else {
            view.AvgWeightText = "";
            s.AvgWeight = 0;
        }
        break;
    case ctAverageWeight:
        if (s.Weight > 0 && s.AvgWeight > 0) {
            const double stones =
                RoundHalfEven(static_cast<double>(s.Weight) / static_cast<double>(s.AvgWeight));
            // More stones than a line holds: the weight is too large for its average.
            if (stones > std::numeric_limits<int32_t>::max())
                tooLarge(EntryField::Weight);
            s.Stones = static_cast<int32_t>(stones);
            view.StonesText = std::to_string(s.Stones);
        } else {
            view.StonesText = "";
            s.Stones = 0;
        }
        break;
    }
}

void check(const StoneEntry& in, const TPrice* list, const ExchangeSettings& exchange,
           const FormatSettings& fs, StoneView& view) {
    readEntry(in, view, fs);
    derive(in.CalcType, view, fs);

    TParcelStone& s = view.Stone;
    // Without an average the lists stay, and so do the stone's mode and kind.
    if (s.AvgWeight != 0) {
        const bool large = isLargeStone(list, s.AvgWeight);
        if (large != view.Detail) {
            setGrades(s, CrossGrades(gradesOf(s), large));
            view.Detail = large;
            view.ListsChanged = true;
            view.Selected = gradesOf(s);
        }
        s.CalcType = static_cast<int16_t>(in.CalcType);
        s.Detail = view.Detail;
    }

    const bool valid = s.Stones != 0 && s.Weight != 0 && s.AvgWeight != 0 && s.Colour >= 0 &&
                       s.Purity >= 0 && s.Shape >= 0;
    if (!valid) {
        view.PricePerCtText = view.PriceText = view.LocalPriceText = "";
        view.AddAllowed = false;
        return;
    }
    s.PricePerCt =
        list ? static_cast<float>(list->PricePerCarat(s.Shape, s.Colour, s.AvgWeight, s.Purity))
             : 0.0f;
    // A line the parcel file would refuse to load back is refused here; with the
    // weights read above only a line price can fail, at the list price or the override.
    if (!StoredLineFits(s))
        tooLarge(EntryField::Weight);
    showPrices(view, s.PricePerCt, static_cast<float>(CountedLineAmount(s)), exchange, fs);
    view.AddAllowed = true;
    view.Priced = true;
}

void show(const TParcelStone& line, const TPrice* list, const ExchangeSettings& exchange,
          const FormatSettings& fs, StoneView& view) {
    const bool large = isLargeStone(list, line.AvgWeight);
    if (large != view.Detail) {
        view.Detail = large;
        view.ListsChanged = true;
    }
    view.StonesText = std::to_string(line.Stones);
    view.WeightText = weightText(line.Weight, fs);
    view.AvgWeightText = weightText(line.AvgWeight, fs);
    // A line stored with the other kind of codes shows their mapping rather than an unrelated
    // grade.
    view.Selected =
        line.Detail == view.Detail ? gradesOf(line) : CrossGrades(gradesOf(line), view.Detail);
    view.OverrideText = OverrideSetBy(line, otManual) ? plainNumber(line.Override, fs) : "";
    showPrices(view, line.PricePerCt, static_cast<float>(LineAmount(line, LoadedPricePerCt(line))),
               exchange, fs);
}

std::optional<std::string>& textOf(StoneView& view, EntryField field) {
    switch (field) {
    case EntryField::Stones:
        return view.StonesText;
    case EntryField::AvgWeight:
        return view.AvgWeightText;
    case EntryField::Override:
        return view.OverrideText;
    case EntryField::Weight:
    case EntryField::None:
        break;
    }
    return view.WeightText;
}

template <typename Work> StoneView run(const TParcelStone& stone, bool detail, Work work) {
    StoneView view;
    view.Stone = stone;
    view.Detail = detail;
    try {
        work(view);
    } catch (const FieldInputError& e) {
        view.FailedField = e.field();
        view.Failure = std::current_exception();
        // The field keeps what was typed, for the user to mend.
        textOf(view, e.field()).reset();
    } catch (...) {
        view.Failure = std::current_exception();
    }
    return view;
}

} // namespace

StoneView CheckStone(const StoneEntry& entry, const TParcelStone& previous, const TPrice* list,
                     const ExchangeSettings& exchange, const FormatSettings& fs) {
    return run(previous, entry.Detail,
               [&](StoneView& view) { check(entry, list, exchange, fs, view); });
}

StoneView ShowLine(const TParcelStone& line, bool detail, const TPrice* list,
                   const ExchangeSettings& exchange, const FormatSettings& fs) {
    return run(line, detail, [&](StoneView& view) { show(line, list, exchange, fs, view); });
}

bool EntryIsLargeStone(const std::string& avgWeight, const TPrice* list, const FormatSettings& fs) {
    return isLargeStone(list, readFloat(avgWeight, EntryField::AvgWeight, fs));
}

char ColourSearchLetter(char typed, bool large) {
    if (large)
        return typed;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(typed)));
    for (int colour = 0; colour < ColourList.Count(); ++colour)
        if (ColourList.Strings(colour) == std::string(1, letter))
            return ColourGroupList.Strings(ColourGroupOf(colour)).front();
    return typed;
}
