#pragma once

#include "model/format_settings.h"

#include <QLocale>

// The number and date notation of a Qt locale, in the tokens FormatSettings uses.
FormatSettings formatSettingsFromLocale(const QLocale& locale);

// A Qt date or time pattern ("M/d/yy", "h:mm:ss AP") in those tokens ("m/d/yy", "h:nn:ss ampm").
std::string patternFromQt(const QString& qtPattern);
