/*
 * Checks that Qt date and time patterns become format tokens, and that separators, month names and
 * the short date format are read from a QLocale.
 */
#include "app/locale_format.h"

#include <gtest/gtest.h>

namespace {

TEST(LocaleFormatTest, QtPatternsBecomeFormatTokens) {
    // Minutes become nn and AP becomes ampm, while t and dddd are dropped with their space: "dddd
    // d MMMM yyyy" gives "d mmmm yyyy". Quoted text such as 'h' is kept.
    const std::pair<const char*, const char*> cases[] = {
        {"M/d/yy", "m/d/yy"},
        {"dd.MM.yyyy", "dd.mm.yyyy"},
        {"h:mm:ss AP t", "h:nn:ss ampm"},
        {"HH:mm:ss", "hh:nn:ss"},
        {"dddd d MMMM yyyy", "d mmmm yyyy"},
        {"H 'h' mm", "h 'h' nn"},
    };
    for (const auto& [qt, expected] : cases)
        EXPECT_EQ(patternFromQt(QString::fromLatin1(qt)), expected) << qt;
}

TEST(LocaleFormatTest, SeparatorsAndMonthsComeFromTheLocale) {
    const FormatSettings german = formatSettingsFromLocale(QLocale(QLocale::German));
    EXPECT_EQ(german.DecimalSeparator, ",");
    EXPECT_EQ(german.ThousandSeparator, ".");
    EXPECT_EQ(german.LongMonthNames[2], "März");
    EXPECT_EQ(german.ShortDateFormat, "dd.mm.yy");
}

} // namespace
