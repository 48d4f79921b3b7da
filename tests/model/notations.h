#pragma once

#include "model/format_settings.h"

// A decimal-comma notation: dots between thousands, day-first dates, 24-hour times.
inline FormatSettings germanNotation() {
    FormatSettings fs;
    fs.ThousandSeparator = ".";
    fs.DecimalSeparator = ",";
    fs.ShortDateFormat = "dd.mm.yyyy";
    fs.LongTimeFormat = "hh:nn:ss";
    return fs;
}
