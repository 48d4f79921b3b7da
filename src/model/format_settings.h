#pragma once

#include <array>
#include <string>

// The locale's number and date notation. The application fills it from the
// system locale when the main window is created; tests set it explicitly.
// Texts are UTF-8; a separator may be more than one byte (e.g. a no-break space).
struct FormatSettings {
    std::string ThousandSeparator = ",";
    std::string DecimalSeparator = ".";
    // Patterns use the tokens d, dd, m, mm, mmm, mmmm, yy, yyyy (dates) and
    // h, hh, n, nn, s, ss, am/pm (times).
    std::string ShortDateFormat = "m/d/yyyy";
    std::string LongTimeFormat = "h:nn:ss AMPM";
    std::string TimeAMString = "AM";
    std::string TimePMString = "PM";
    std::array<std::string, 12> LongMonthNames{"January",   "February", "March",    "April",
                                               "May",       "June",     "July",     "August",
                                               "September", "October",  "November", "December"};
    std::array<std::string, 12> ShortMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
};

// The one value in force for the whole program.
FormatSettings& CurrentFormatSettings();
