/*
 * Tests the date and time functions: day serial numbers and their parts, the replaceable clock,
 * FormatDateTime tokens, and ParseDate and ParseTime under different FormatSettings. The fixture
 * fixes the clock at march5 and clears it again afterwards, so results that depend on today, such
 * as a date typed without a year, stay stable. Invalid input must raise ConvertError with a
 * message that repeats the input.
 */
#include "model/datetime.h"
#include "model/errors.h"
#include "model/notations.h"

#include <gtest/gtest.h>

namespace {

// 5 March 2011, 14:03:27.
const TDateTime march5 = 40607.0 + (14 * 3600 + 3 * 60 + 27) / 86400.0;

class DateTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Fixed before each test, so Now, Date, Time and date parsing that fills in the year all
        // see the same moment.
        SetClock([] { return march5; });
    }
    // An empty function brings back the system clock, so the next test does not inherit this one.
    void TearDown() override { SetClock({}); }
};

// In "H.mm.ss", mm follows an hour, so it means minutes and not the month.
FormatSettings iso() {
    FormatSettings fs;
    fs.ShortDateFormat = "yyyy-mm-dd";
    fs.LongTimeFormat = "H.mm.ss";
    return fs;
}

TEST_F(DateTimeTest, DaysCountFromThe30thOfDecember1899) {
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
    EXPECT_EQ(EncodeDate(2000, 1, 1), 36526.0);
    EXPECT_EQ(EncodeDate(2011, 3, 5), 40607.0);
    // Serials before the epoch are negative.
    EXPECT_EQ(EncodeDate(1, 1, 1), -693593.0);
    // Checks the leap day by encoding the day after it, one day apart.
    EXPECT_EQ(EncodeDate(2024, 2, 29), EncodeDate(2024, 3, 1) - 1);

    const DateParts d = DecodeDate(march5);
    EXPECT_EQ(d.Year, 2011);
    EXPECT_EQ(d.Month, 3);
    EXPECT_EQ(d.Day, 5);
    const TimeParts t = DecodeTime(march5);
    EXPECT_EQ(t.Hour, 14);
    EXPECT_EQ(t.Minute, 3);
    EXPECT_EQ(t.Second, 27);
    EXPECT_EQ(t.MSec, 0);
    EXPECT_DOUBLE_EQ(EncodeTime(14, 3, 27, 500), (14 * 3600 + 3 * 60 + 27.5) / 86400.0);

    // Before the epoch the day counts back and the time of day forward.
    const DateParts before = DecodeDate(-1.25);
    // -1.25 gives day -1, one day before the epoch day of 30; the 0.25 fraction is read forward
    // from midnight as 6:00.
    EXPECT_EQ(before.Day, 29);
    EXPECT_EQ(DecodeTime(-1.25).Hour, 6);
}

TEST_F(DateTimeTest, InvalidDatesAndTimes) {
    const struct {
        int y, m, d;
        const char* message;
    } dates[] = {{2011, 2, 29, "2011-2-29 is not a valid date specification"},
                 {1994, 0, 1, "1994-0-1 is not a valid date specification"},
                 {1999, 99, 1, "1999-99-1 is not a valid date specification"},
                 {0, 1, 1, "0-1-1 is not a valid date specification"},
                 {10000, 1, 1, "10000-1-1 is not a valid date specification"},
                 {2011, 4, 31, "2011-4-31 is not a valid date specification"}};
    // Each message repeats the fields as given, in year-month-day order.
    for (const auto& c : dates) {
        try {
            EncodeDate(c.y, c.m, c.d);
            ADD_FAILURE() << c.message;
        } catch (const ConvertError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    EXPECT_THROW(EncodeTime(24, 0, 0), ConvertError);
    EXPECT_THROW(EncodeTime(0, 60, 0), ConvertError);
    // Far beyond the last valid year, decoding throws instead of wrapping around.
    EXPECT_THROW(DecodeDate(1e300), ConvertError); // far beyond year 9999
}

TEST_F(DateTimeTest, ClockCanBeFixed) {
    EXPECT_EQ(Now(), march5);
    EXPECT_EQ(Date(), 40607.0);
    // Time() is the fraction of a day left after removing the whole-day serial 40607.
    EXPECT_DOUBLE_EQ(Time(), march5 - 40607.0);
    SetClock({});
    // With the clock cleared, the date comes from the system and must be later than the lower
    // bound.
    EXPECT_GT(Date(), EncodeDate(2020, 1, 1)); // the system clock again
}

TEST_F(DateTimeTest, FormatTokens) {
    // Hour 0 is formatted as 12 AM in the 12-hour cases.
    const TDateTime morning = EncodeDate(2026, 11, 1) + EncodeTime(0, 30, 5);
    // Default settings use English month names and AM/PM strings.
    const FormatSettings us;
    const struct {
        const char* format;
        TDateTime value;
        const char* text;
    } cases[] = {
        {"mmmm yyyy", morning, "November 2026"},
        {"m/d/yyyy", march5, "3/5/2011"},
        {"d/m/yyyy", march5, "5/3/2011"},
        {"dd.mm.yy", march5, "05.03.11"},
        {"d mmm yyyy", march5, "5 Mar 2011"},
        {"hh:nn:ss", march5, "14:03:27"},
        {"h:nn:ss AMPM", march5, "2:03:27 PM"},
        {"h:nn:ss AMPM", morning, "12:30:05 AM"},
        {"h:mm am/pm", morning, "12:30 am"},
        {"h:mm a/p", march5, "2:03 p"},
        {"H.MM", march5, "14.03"}, // minutes after an hour
        {"yyyy-mm-dd 'at' h", march5, "2011-03-05 at 14"},
        {"\"mm\" m", march5, "mm 3"},
        {"d/m/yyyy", 0.0, "30/12/1899"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDateTime(c.format, c.value, us), c.text) << c.format;

    FormatSettings custom;
    // Month names are indexed from zero, so index 10 is the eleventh month.
    custom.LongMonthNames[10] = "noviembre";
    custom.TimePMString = "p. m.";
    EXPECT_EQ(FormatDateTime("mmmm yyyy", morning, custom), "noviembre 2026");
    EXPECT_EQ(FormatDateTime("h:nn ampm", march5, custom), "2:03 p. m.");
}

// The short date format of locales that write the month's name.
FormatSettings withMonthNames() {
    FormatSettings fs;
    fs.ShortDateFormat = "d mmm yyyy";
    return fs;
}

TEST_F(DateTimeTest, DatesTypedInTheShortDateFormat) {
    const struct {
        FormatSettings fs;
        const char* text;
        TDateTime date;
    } cases[] = {
        {FormatSettings{}, "3/5/2011", 40607},
        {dayMonthYearNotation(), "5/3/2011", 40607},
        {dayMonthYearNotation(), " 05/03/2011 ", 40607},
        {germanNotation(), "5.3.2011", 40607},
        {germanNotation(), "05.03.11", 40607},
        {iso(), "2011-03-05", 40607},
        {dayMonthYearNotation(), "5/3", 40607},        // the current year
        {dayMonthYearNotation(), "1/1/61", 22282},     // within 50 years back: 1961
        {dayMonthYearNotation(), "1/1/60", 58441},     // 2060
        {dayMonthYearNotation(), "1/1/0061", -671678}, // four digits are taken as typed
        {withMonthNames(), "5 Mar 2011", 40607},
        {withMonthNames(), "5 march 2011", 40607}, // a long name in any case too
        {withMonthNames(), "5 3 2011", 40607},     // or the number
        {FormatSettings{}, "Mar 5 2011", 40607},   // a name is the month wherever it stands
    };
    // Two-digit years fall within 50 years back from the fixed clock year 2011: 61 becomes 1961
    // and 60 becomes 2060, while "0061" is taken as written.
    for (const auto& c : cases)
        EXPECT_EQ(ParseDate(c.text, c.fs), c.date) << c.text;

    // Every rejected text must give the same message with the text quoted, including the empty
    // string.
    for (const char* text : {"", "abc", "31/2/2011", "5/3/2011x", "5//3/2011x", "5", "5/3/2011/1",
                             "5-3-2011", "13/13/2011", "5/Mar/Apr"}) {
        try {
            ParseDate(text, dayMonthYearNotation());
            ADD_FAILURE() << "no error for '" << text << "'";
        } catch (const ConvertError& e) {
            EXPECT_EQ(e.what(), "'" + std::string(text) + "' is not a valid date");
        }
    }
}

TEST_F(DateTimeTest, TimesTypedInTheLongTimeFormat) {
    const auto at = [](int h, int n, int s, int ms = 0) { return EncodeTime(h, n, s, ms); };
    const struct {
        FormatSettings fs;
        const char* text;
        TDateTime time;
    } cases[] = {
        {dayMonthYearNotation(), "14:03:27", at(14, 3, 27)},
        {dayMonthYearNotation(), "14:03", at(14, 3, 0)},
        {germanNotation(), "14:03:27,5", at(14, 3, 27, 500)},
        {FormatSettings{}, "2:03:27 PM", at(14, 3, 27)},
        {FormatSettings{}, "2:03 pm", at(14, 3, 0)},
        {FormatSettings{}, "12:00:00 AM", 0.0},
        {FormatSettings{}, "12:30 PM", at(12, 30, 0)},
        {FormatSettings{}, "AM 9:15", at(9, 15, 0)},
        {iso(), "7.05.00", at(7, 5, 0)},
    };
    // Compared as doubles, since fractions of a day do not come out exact.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ParseTime(c.text, c.fs), c.time) << c.text;

    // "13:00 PM" has an hour above 12 with PM, and the decimal comma that germanNotation accepts
    // is rejected under dayMonthYearNotation.
    for (const char* text : {"", "14", "25:00:00", "14:60", "13:00 PM", "2:03:27 XM", "14:03:27,5",
                             "14:03:27:1", "noon"}) {
        try {
            ParseTime(text, dayMonthYearNotation());
            ADD_FAILURE() << "no error for '" << text << "'";
        } catch (const ConvertError& e) {
            EXPECT_EQ(e.what(), "'" + std::string(text) + "' is not a valid time");
        }
    }
}

} // namespace
