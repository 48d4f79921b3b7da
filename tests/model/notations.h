#pragma once

#include "model/format_settings.h"

// Notations the tests read and write in besides the default US one.

// Day first, 24-hour times, the default separators.
inline FormatSettings dayMonthYearNotation() {
    FormatSettings fs;
    fs.ShortDateFormat = "d/m/yyyy";
    fs.LongTimeFormat = "hh:nn:ss";
    return fs;
}

// A decimal-comma notation: dots between thousands, day-first dates, 24-hour times.
inline FormatSettings germanNotation() {
    FormatSettings fs;
    fs.ThousandSeparator = ".";
    fs.DecimalSeparator = ",";
    fs.ShortDateFormat = "dd.mm.yyyy";
    fs.LongTimeFormat = "hh:nn:ss";
    return fs;
}
