#pragma once

#include "model/format_settings.h"

#include <QDateTime>
#include <QString>

#include <optional>

// Small formatting helpers over FormatSettings used by the settings file and the
// error log. They will give way to the shared number and date functions.

// General format with up to 15 significant digits and the locale's decimal
// separator: 1 -> "1", 7.35f widened -> "7.34999990463257".
QString formatGeneralFloat(double value, const FormatSettings& format);

// Reads a decimal number in the locale's notation (no thousands separators,
// optional sign and exponent, blanks around it allowed). Nothing else is a number.
std::optional<double> parseLocaleFloat(const QString& text, const FormatSettings& format);

// Formats a date-time with a pattern of d, dd, m, mm, mmm, mmmm, yy, yyyy,
// h, hh, n, nn, s, ss, am/pm, a/p and ampm; "m" right after an hour means minutes;
// text in quotes and every other character is copied as it is.
QString formatDateTimePattern(const QDateTime& when, const std::string& pattern,
                              const FormatSettings& format);
