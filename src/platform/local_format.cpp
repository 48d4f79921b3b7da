/*
 * Converts between doubles and text using the decimal separator of FormatSettings, and expands
 * date-time patterns. formatDateTimePattern walks the pattern once, taking at each position a
 * quoted literal, an am/pm marker, a run of one letter or a run of other characters, and appends
 * the matching part of the date, time or locale names; an hour run makes a following short m run
 * mean minutes.
 */
#include "platform/local_format.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <string>

QString formatGeneralFloat(double value, const FormatSettings& format) {
    char buffer[64];
    // %.15G drops trailing zeros and turns to an exponent for very large or small values, so 1e20
    // gives "1E+20"; the separator then replaces the ".".
    std::snprintf(buffer, sizeof buffer, "%.15G", value);
    std::string text = buffer;
    if (const auto point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, format.DecimalSeparator);
    return QString::fromStdString(text);
}

std::optional<double> parseLocaleFloat(const QString& text, const FormatSettings& format) {
    std::string s = text.trimmed().toStdString();
    const std::string& separator = format.DecimalSeparator;
    // With a separator such as ",", a "." is never accepted and only the first separator becomes
    // ".": " 3,5 " reads as 3.5, while "1,2,3" becomes "1.2,3" and fails the character check.
    if (separator != ".") {
        if (s.find('.') != std::string::npos)
            return std::nullopt;
        if (const auto at = s.find(separator); at != std::string::npos)
            s.replace(at, separator.size(), ".");
    }
    // from_chars does not accept a leading "+".
    if (!s.empty() && s.front() == '+')
        s.erase(0, 1);
    // from_chars also takes "inf" and "nan"; a rate never is either.
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != 'e' &&
            c != 'E')
            return std::nullopt;
    double value = 0;
    const char* end = s.data() + s.size();
    const auto [stop, error] = std::from_chars(s.data(), end, value);
    // from_chars must consume the whole text, so trailing junk fails, and an exponent out of range
    // such as "1e999" fails through error.
    if (s.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

namespace {
// Length of the run of character c (any case) starting at i.
int runLength(const std::string& p, size_t i) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(p[i])));
    size_t j = i;
    while (j < p.size() && std::tolower(static_cast<unsigned char>(p[j])) == c)
        ++j;
    return static_cast<int>(j - i);
}

// Length of the run of literal characters starting at i (kept whole, so that
// multi-byte characters stay intact).
int literalLength(const std::string& p, size_t i) {
    size_t j = i;
    // Quotes end the run so the caller opens them; it is called only on a non-letter, non-quote
    // character, so the run is at least 1 and the caller always advances.
    while (j < p.size() && !std::isalpha(static_cast<unsigned char>(p[j])) && p[j] != '"' &&
           p[j] != '\'')
        ++j;
    return static_cast<int>(j - i);
}

bool startsWithNoCase(const std::string& p, size_t i, const std::string& word) {
    if (p.size() - i < word.size())
        return false;
    for (size_t k = 0; k < word.size(); ++k)
        if (std::tolower(static_cast<unsigned char>(p[i + k])) != word[k])
            return false;
    return true;
}

QString twoDigits(int n) {
    return QString::number(n).rightJustified(2, u'0');
}

bool hasAmPm(const std::string& p) {
    for (size_t i = 0; i < p.size(); ++i)
        if (startsWithNoCase(p, i, "am/pm") || startsWithNoCase(p, i, "a/p") ||
            startsWithNoCase(p, i, "ampm"))
            return true;
    return false;
}
} // namespace

QString formatDateTimePattern(const QDateTime& when, const std::string& p,
                              const FormatSettings& format) {
    const QDate date = when.date();
    const QTime time = when.time();
    const bool twelveHour = hasAmPm(p);
    int hour = time.hour();
    // 12-hour clock: 0 becomes 12 and 13 becomes 1, while pm still comes from the 24-hour value.
    if (twelveHour) {
        hour %= 12;
        if (hour == 0)
            hour = 12;
    }
    const bool pm = time.hour() >= 12;
    QString out;
    bool afterHour = false;
    size_t i = 0;
    while (i < p.size()) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(p[i])));
        // Quoted text is copied without its quotes; an unclosed quote takes the rest of the
        // pattern.
        if (p[i] == '"' || p[i] == '\'') {
            const size_t close = p.find(p[i], i + 1);
            const size_t stop = close == std::string::npos ? p.size() : close;
            out += QString::fromStdString(p.substr(i + 1, stop - i - 1));
            i = stop == p.size() ? stop : stop + 1;
            continue;
        }
        if (startsWithNoCase(p, i, "am/pm")) {
            // Case follows the first letter only: "AM/PM" and "Am/pm" give upper case, "am/pm"
            // lower.
            const bool upper = p[i] == 'A';
            out += pm ? (upper ? "PM" : "pm") : (upper ? "AM" : "am");
            i += 5;
            continue;
        }
        if (startsWithNoCase(p, i, "a/p")) {
            const bool upper = p[i] == 'A';
            out += pm ? (upper ? "P" : "p") : (upper ? "A" : "a");
            i += 3;
            continue;
        }
        if (startsWithNoCase(p, i, "ampm")) {
            out += QString::fromStdString(pm ? format.TimePMString : format.TimeAMString);
            i += 4;
            continue;
        }
        const int run =
            std::isalpha(static_cast<unsigned char>(p[i])) ? runLength(p, i) : literalLength(p, i);
        switch (c) {
        case 'd':
            out += run >= 2 ? twoDigits(date.day()) : QString::number(date.day());
            break;
        case 'm':
            // One or two m after an hour mean minutes, so "hh:mm" at 14:05 gives "14:05" while
            // "dd/mm" gives the month; three or more m always give month names.
            if (afterHour && run <= 2)
                out += run == 2 ? twoDigits(time.minute()) : QString::number(time.minute());
            else if (run >= 4)
                out += QString::fromStdString(format.LongMonthNames[date.month() - 1]);
            else if (run == 3)
                out += QString::fromStdString(format.ShortMonthNames[date.month() - 1]);
            else
                out += run == 2 ? twoDigits(date.month()) : QString::number(date.month());
            break;
        case 'y':
            // One or two y both give two digits, so 2005 gives "05"; three or more give at least
            // four.
            out += run <= 2 ? twoDigits(date.year() % 100)
                            : QString::number(date.year()).rightJustified(4, u'0');
            break;
        case 'h':
            out += run >= 2 ? twoDigits(hour) : QString::number(hour);
            break;
        case 'n':
            out += run >= 2 ? twoDigits(time.minute()) : QString::number(time.minute());
            break;
        case 's':
            out += run >= 2 ? twoDigits(time.second()) : QString::number(time.second());
            break;
        default:
            out += QString::fromStdString(p.substr(i, run));
            break;
        }
        // Non-letter runs such as ":" leave afterHour as it is, so the colon in "hh:mm" does not
        // break the link.
        if (c == 'h')
            afterHour = true;
        else if (std::isalpha(static_cast<unsigned char>(c)))
            afterHour = false;
        i += run;
    }
    return out;
}
