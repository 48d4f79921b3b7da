/*
 * Works with TDateTime as a day count from 1899-12-30, with the time as the fraction of a day.
 * Dates are encoded and decoded through std::chrono calendar types, and split rounds values to
 * whole milliseconds for decoding. Now reads the local system clock unless SetClock installed a
 * replacement, and Date and Time are derived from it. FormatDateTime writes a value by walking
 * format tokens. ParseDate and ParseTime read text by the rules of a FormatSettings and throw
 * ConvertError naming the text when it does not fit.
 */
#include "model/datetime.h"

#include "model/blanks.h"
#include "model/errors.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <ctime>
#include <vector>

namespace {

using namespace std::chrono;

constexpr long long msPerDay = 86'400'000;
// Day 0; 1900-01-01 is day 2.
constexpr sys_days epoch = year{1899} / December / 30;

long long dayNumber(const year_month_day& ymd) {
    return (sys_days(ymd) - epoch).count();
}

// firstDay is negative, since year 1 lies before the epoch.
const long long firstDay = dayNumber(year{1} / January / 1);
const long long lastDay = dayNumber(year{9999} / December / 31);

struct Split {
    long long day;
    long long ms;
};

bool inRange(TDateTime value) {
    // The cast truncates toward zero, so -0.5 counts as day 0 here.
    return std::fabs(value) < static_cast<double>(lastDay + 2) &&
           static_cast<long long>(value) >= firstDay;
}

// Whole days and milliseconds of the day; a negative value counts its fraction forward.
Split split(TDateTime value) {
    if (!inRange(value))
        throw ConvertError("Invalid date-time value");
    // Rounds the absolute value to milliseconds: -1.25 gives 108,000,000 ms, so day -1 at 06:00. A
    // value just below 2 can round to day 2 at 0 ms.
    const long long total = std::llround(std::fabs(value) * msPerDay);
    const long long days = total / msPerDay;
    return {value < 0 ? -days : days, total % msPerDay};
}

char lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (prefix.empty() || text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (lower(text[i]) != lower(prefix[i]))
            return false;
    return true;
}

bool endsWithNoCase(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           startsWithNoCase(text.substr(text.size() - suffix.size()), suffix);
}

std::string twoDigits(int n) {
    // Numbers of 100 or more keep all their digits.
    return (n < 10 ? "0" : "") + std::to_string(n);
}

std::string padded(int n, size_t width) {
    std::string s = std::to_string(n);
    return s.size() < width ? std::string(width - s.size(), '0') + s : s;
}

size_t runLength(std::string_view format, size_t at) {
    size_t end = at;
    // The run compares case-insensitively: "Mm" is a run of 2.
    while (end < format.size() && lower(format[end]) == lower(format[at]))
        ++end;
    return end - at;
}

bool hasAmPm(std::string_view format) {
    // One marker anywhere in the format switches every hour token to 12-hour display.
    for (size_t i = 0; i < format.size(); ++i)
        if (startsWithNoCase(format.substr(i), "am/pm") ||
            startsWithNoCase(format.substr(i), "a/p") || startsWithNoCase(format.substr(i), "ampm"))
            return true;
    return false;
}

std::function<TDateTime()>& clockOverride() {
    // Empty until SetClock is called; Now then uses the system clock.
    static std::function<TDateTime()> clock;
    return clock;
}

TDateTime systemNow() {
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    // Milliseconds come from the same reading as the seconds, so both describe one instant.
    const int ms =
        static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &seconds);
#else
    localtime_r(&seconds, &local);
#endif
    // A leap second is shown as the last second of its minute.
    return EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
           EncodeTime(local.tm_hour, local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec, ms);
}

// Reads up to nine digits at `at`; false when there is none.
bool readNumber(std::string_view text, size_t& at, int& value, size_t* digits = nullptr) {
    const size_t start = at;
    value = 0;
    // At most nine digits, so the value stays below 2^31; false also when a tenth digit follows,
    // even though at has moved.
    while (at < text.size() && at - start < 9 && text[at] >= '0' && text[at] <= '9')
        value = value * 10 + (text[at++] - '0');
    if (digits)
        *digits = at - start;
    return at > start && (at == text.size() || text[at] < '0' || text[at] > '9');
}

bool isDateLetter(char c) {
    const char l = lower(c);
    return l == 'd' || l == 'm' || l == 'y';
}

} // namespace

TDateTime EncodeDate(int y, int m, int d) {
    const year_month_day ymd{year{y}, month{static_cast<unsigned>(m)},
                             day{static_cast<unsigned>(d)}};
    // ok() rejects a day past the end of its month, such as February 30; the explicit checks keep
    // years 1 to 9999.
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > 31 || !ymd.ok())
        throw ConvertError(std::to_string(y) + "-" + std::to_string(m) + "-" + std::to_string(d) +
                           " is not a valid date specification");
    return static_cast<TDateTime>(dayNumber(ymd));
}

DateParts DecodeDate(TDateTime value) {
    // Uses split's day, so the same millisecond rounding applies here as in DecodeTime.
    const year_month_day ymd{epoch + days{split(value).day}};
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

TDateTime EncodeTime(int hour, int minute, int second, int msec) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        msec < 0 || msec > 999)
        throw ConvertError(std::to_string(hour) + ":" + std::to_string(minute) + ":" +
                           std::to_string(second) + "." + std::to_string(msec) +
                           " is not a valid time of day");
    // 12:00:00.000 gives 43,200,000 / 86,400,000 = 0.5.
    return static_cast<double>(((hour * 60LL + minute) * 60 + second) * 1000 + msec) / msPerDay;
}

TimeParts DecodeTime(TDateTime value) {
    const long long ms = split(value).ms;
    // ms is below one day, so the hour is at most 23.
    return {static_cast<int>(ms / 3'600'000), static_cast<int>(ms / 60'000 % 60),
            static_cast<int>(ms / 1000 % 60), static_cast<int>(ms % 1000)};
}

void SetClock(std::function<TDateTime()> clock) {
    clockOverride() = std::move(clock);
}

TDateTime Now() {
    return clockOverride() ? clockOverride()() : systemNow();
}
TDateTime Date() {
    return std::trunc(Now());
}
TDateTime Time() {
    const TDateTime now = Now();
    return now - std::trunc(now);
}

std::string FormatStoredDateTime(std::string_view format, TDateTime value,
                                 const FormatSettings& fs) {
    // Out-of-range values give empty text instead of a ConvertError.
    return inRange(value) ? FormatDateTime(format, value, fs) : std::string();
}

std::string FormatDateTime(std::string_view format, TDateTime value, const FormatSettings& fs) {
    // Both decodes throw ConvertError for a value out of range.
    const DateParts date = DecodeDate(value);
    const TimeParts time = DecodeTime(value);
    const bool twelveHour = hasAmPm(format);
    std::string out;
    bool afterHour = false;
    size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        const std::string_view rest = format.substr(i);
        if (c == '\'' || c == '"') {
            // An unclosed quote takes the rest of the format as literal text.
            const size_t close = format.find(c, i + 1);
            const size_t end = close == std::string_view::npos ? format.size() : close;
            out.append(format.substr(i + 1, end - i - 1));
            i = end == format.size() ? end : end + 1;
            continue;
        }
        if (startsWithNoCase(rest, "am/pm") || startsWithNoCase(rest, "a/p")) {
            const bool full = startsWithNoCase(rest, "am/pm");
            // Copies half of the marker from the format itself, so its case follows the format:
            // "AM/PM" at hour 14 gives "PM".
            const size_t at = time.Hour < 12 ? 0 : (full ? 3 : 2);
            const std::string_view marker = rest.substr(at, full ? 2 : 1);
            out.append(marker);
            i += full ? 5 : 3;
            continue;
        }
        if (startsWithNoCase(rest, "ampm")) {
            out += time.Hour < 12 ? fs.TimeAMString : fs.TimePMString;
            i += 4;
            continue;
        }
        const size_t run = runLength(format, i);
        switch (lower(c)) {
        case 'd':
            out += run == 1 ? std::to_string(date.Day) : twoDigits(date.Day);
            break;
        case 'm':
            // afterHour survives literals, quotes and markers, which all continue before it is
            // set; so in "hh:mm" the m run means minutes, and any d, m, y, h, n or s token resets
            // the flag.
            if (afterHour && run <= 2)
                out += run == 1 ? std::to_string(time.Minute) : twoDigits(time.Minute);
            else if (run <= 2)
                out += run == 1 ? std::to_string(date.Month) : twoDigits(date.Month);
            else
                out += (run == 3 ? fs.ShortMonthNames
                                 : fs.LongMonthNames)[static_cast<size_t>(date.Month - 1)];
            break;
        case 'y':
            // "yy" gives the last two digits; three or more letters give at least four digits.
            out += run <= 2 ? twoDigits(date.Year % 100) : padded(date.Year, 4);
            break;
        case 'h': {
            int hour = time.Hour;
            if (twelveHour)
                hour = hour % 12 == 0 ? 12 : hour % 12;
            out += run == 1 ? std::to_string(hour) : twoDigits(hour);
            break;
        }
        case 'n':
            out += run == 1 ? std::to_string(time.Minute) : twoDigits(time.Minute);
            break;
        case 's':
            out += run == 1 ? std::to_string(time.Second) : twoDigits(time.Second);
            break;
        default:
            // Any other character is copied as a whole run.
            out.append(format.substr(i, run));
            i += run;
            continue;
        }
        afterHour = lower(c) == 'h';
        i += run;
    }
    return out;
}

namespace {
// A month name (long or short, any letter case) at `at`: its number 1 to 12, and
// `at` moved past it; 0 when none stands there. The longest matching name wins.
int readMonthName(std::string_view text, size_t& at, const FormatSettings& fs) {
    const auto sameLetters = [](std::string_view a, std::string_view b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return std::tolower(static_cast<unsigned char>(x)) ==
                   std::tolower(static_cast<unsigned char>(y));
        });
    };
    int month = 0;
    size_t length = 0;
    for (const auto* names : {&fs.LongMonthNames, &fs.ShortMonthNames})
        for (size_t i = 0; i < names->size(); ++i) {
            const std::string& name = (*names)[i];
            // Long names are tried before short ones and only a longer match replaces the current
            // one, so "March" beats "Mar", and among names of equal length the first one found is
            // kept.
            if (name.size() > length && !name.empty() &&
                sameLetters(text.substr(at, name.size()), name)) {
                month = static_cast<int>(i) + 1;
                length = name.size();
            }
        }
    at += length;
    return month;
}
} // namespace

TDateTime ParseDate(std::string_view text, const FormatSettings& fs) {
    const auto fail = [&] {
        return ConvertError("'" + std::string(text) + "' is not a valid date");
    };
    const std::string_view format = fs.ShortDateFormat;
    std::string order;
    std::string separators = " ";
    // The order keeps each letter where it first appears: "dd/mm/yyyy" gives "dmy" and separators
    // " /". Any other non-quote character becomes a separator.
    for (char c : format) {
        if (isDateLetter(c)) {
            if (order.find(lower(c)) == std::string::npos)
                order += lower(c);
        } else if (c != '\'' && c != '"') {
            separators += c;
        }
    }
    // A format without all three of d, m and y falls back to month, day, year.
    if (order.size() != 3)
        order = "mdy";

    const std::string_view s = TrimBlanks(text);
    struct Field {
        int value;
        size_t digits;
        bool monthName;
    };
    std::vector<Field> fields;
    size_t at = 0;
    while (at < s.size() && fields.size() < 3) {
        Field field{};
        if (const int month = readMonthName(s, at, fs)) {
            field.value = month;
            field.monthName = true;
        } else if (!readNumber(s, at, field.value, &field.digits)) {
            throw fail();
        }
        fields.push_back(field);
        const size_t sepStart = at;
        while (at < s.size() && separators.find(s[at]) != std::string::npos)
            ++at;
        // Fields must be split by at least one separator: "12x5" fails at the "x".
        if (at < s.size() && at == sepStart)
            throw fail();
    }
    const auto names =
        std::count_if(fields.begin(), fields.end(), [](const Field& f) { return f.monthName; });
    // Two or three fields, no text left over, and at most one month name.
    if (at < s.size() || fields.size() < 2 || names > 1)
        throw fail();

    // A month given by name is the month wherever it stands; the numbers fill
    // the other places in the format's order. Without a year, the current one.
    const int currentYear = DecodeDate(Date()).Year;
    DateParts parts{currentYear, 0, 0};
    // A named month takes the month slot, so the numbers fill the day and year places.
    if (names == 1)
        order.erase(order.find('m'), 1);
    size_t next = 0;
    for (const Field& field : fields) {
        if (field.monthName) {
            parts.Month = field.value;
            continue;
        }
        char kind = order[next++];
        // With two fields the year place is passed over: under "dmy", "5/3" is day 5 of month 3 in
        // the current year.
        if (kind == 'y' && fields.size() == 2)
            kind = order[next++];
        if (kind == 'd') {
            parts.Day = field.value;
        } else if (kind == 'm') {
            parts.Month = field.value;
        } else {
            parts.Year = field.value;
            // One or two digits are placed in the hundred years starting 50 years back: with a
            // window start of 1975, "30" gives 1930, below the start, so 2030, while "80" gives
            // 1980.
            if (field.digits <= 2) {
                const int windowStart = currentYear - 50;
                parts.Year += windowStart / 100 * 100;
                if (parts.Year < windowStart)
                    parts.Year += 100;
            }
        }
    }
    try {
        // An impossible date, such as day 31 in a 30-day month, fails with the message naming the
        // text.
        return EncodeDate(parts.Year, parts.Month, parts.Day);
    } catch (const ConvertError&) {
        throw fail();
    }
}

TDateTime ParseTime(std::string_view text, const FormatSettings& fs) {
    const auto fail = [&] {
        return ConvertError("'" + std::string(text) + "' is not a valid time");
    };
    std::string_view s = TrimBlanks(text);
    int half = -1; // -1 no marker, 0 AM, 1 PM
    const std::string_view markers[][2] = {{fs.TimeAMString, fs.TimePMString}, {"AM", "PM"}};
    // The settings' markers are tried before "AM" and "PM", each as prefix or suffix in any case;
    // the first match wins.
    for (const auto& pair : markers) {
        for (int h = 0; h < 2 && half < 0; ++h) {
            const std::string_view marker = pair[h];
            if (marker.empty())
                continue;
            if (startsWithNoCase(s, marker)) {
                s = TrimBlanks(s.substr(marker.size()));
                half = h;
            } else if (endsWithNoCase(s, marker)) {
                s = TrimBlanks(s.substr(0, s.size() - marker.size()));
                half = h;
            }
        }
    }

    char separator = ':';
    const std::string_view format = fs.LongTimeFormat;
    if (const size_t h = format.find_first_of("hH"); h != std::string_view::npos) {
        const size_t after = h + runLength(format, h);
        // The separator is the character after the first hour run when it is not a letter:
        // "hh.nn.ss" gives ".".
        if (after < format.size() && !std::isalpha(static_cast<unsigned char>(format[after])))
            separator = format[after];
    }

    size_t at = 0;
    int hour = 0, minute = 0, second = 0, msec = 0;
    const auto separatorAt = [&](std::string_view sep) {
        if (s.substr(at, sep.size()) != sep || sep.empty())
            return false;
        at += sep.size();
        return true;
    };
    // Hour and minute are required; seconds are optional, and a fraction may follow only the
    // seconds.
    if (!readNumber(s, at, hour) || !separatorAt(std::string_view(&separator, 1)) ||
        !readNumber(s, at, minute))
        throw fail();
    if (separatorAt(std::string_view(&separator, 1))) {
        if (!readNumber(s, at, second))
            throw fail();
        if (separatorAt(fs.DecimalSeparator)) {
            size_t digits = 0;
            if (!readNumber(s, at, msec, &digits) || digits > 3)
                throw fail();
            // Fraction digits are scaled to milliseconds: "5" gives 500 and "25" gives 250.
            for (; digits < 3; ++digits)
                msec *= 10;
        }
    }
    if (at != s.size())
        throw fail();
    if (half >= 0) {
        if (hour > 12)
            throw fail();
        // 12 AM gives 0, 12 PM gives 12 and 1 PM gives 13.
        hour = hour % 12 + 12 * half;
    }
    try {
        // EncodeTime rejects values such as minute 60, and the error is rethrown naming the text.
        return EncodeTime(hour, minute, second, msec);
    } catch (const ConvertError&) {
        throw fail();
    }
}
