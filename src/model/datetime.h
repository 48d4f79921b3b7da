#pragma once

#include "model/format_settings.h"

#include <functional>
#include <string>
#include <string_view>

// A date-time as days since 30 December 1899; the fraction is the time of day.
// Before that day the whole part is negative and the fraction still counts forward.
using TDateTime = double;

struct DateParts {
    int Year = 0;
    int Month = 0;
    int Day = 0;
};

struct TimeParts {
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    int MSec = 0;
};

// ConvertError "%d-%d-%d is not a valid date specification" (year, month, day)
// unless year is 1 to 9999 and the day exists.
TDateTime EncodeDate(int year, int month, int day);
DateParts DecodeDate(TDateTime value);
// ConvertError "%d:%d:%d.%d is not a valid time of day" outside a day.
TDateTime EncodeTime(int hour, int minute, int second, int msec = 0);
// Rounded to the nearest millisecond.
TimeParts DecodeTime(TDateTime value);

// The local date and time from the clock in force.
TDateTime Now();
TDateTime Date(); // today, whole days
TDateTime Time(); // the time of day only

// Replaces the system clock, e.g. with a fixed moment in tests; an empty
// function brings the system clock back.
void SetClock(std::function<TDateTime()> clock);

// Tokens (any case): d dd, m mm mmm mmmm, yy yyyy, h hh, n nn, s ss, and
// am/pm, a/p or ampm (the last uses the settings' AM and PM texts; any of them
// makes hours 12-hour). m or mm right after an hour means minutes. Text in
// single or double quotes and every other character are copied as they are.
std::string FormatDateTime(std::string_view format, TDateTime value,
                           const FormatSettings& fs = CurrentFormatSettings());

// A date or time read from a file: empty where the value is no date-time at all (a
// damaged file's NaN or 1e20), so the rest of what shows it still shows.
std::string FormatStoredDateTime(std::string_view format, TDateTime value,
                                 const FormatSettings& fs = CurrentFormatSettings());

// A date typed in the order of the short date format: day, month and year as
// numbers with the format's separators between them. Without a year the current
// year is taken; a year of one or two digits lies within 50 years of the current one.
// ConvertError "'%s' is not a valid date".
TDateTime ParseDate(std::string_view text, const FormatSettings& fs = CurrentFormatSettings());

// A time typed as hours and minutes, optionally seconds and milliseconds, with
// the long time format's separator, and an AM or PM text before or after it.
// Returns the time of day only. ConvertError "'%s' is not a valid time".
TDateTime ParseTime(std::string_view text, const FormatSettings& fs = CurrentFormatSettings());
