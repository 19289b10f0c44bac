#include "core/base/formats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/base/errors.h"

namespace {

using namespace tb;

class Formats : public ::testing::Test {
protected:
    void SetUp() override { set_date_formats(); }
};

TEST_F(Formats, SetDateFormatsFixesSeparatorsAndDateForms) {
    std::string hour = set_date_formats();
    const format_settings& f = formats();
    EXPECT_EQ(f.decimal_separator, '.');
    EXPECT_EQ(f.thousand_separator, ' ');
    EXPECT_EQ(f.date_separator, '.');
    EXPECT_EQ(f.time_separator, ':');
    EXPECT_EQ(f.short_date_format, "dd/mm/yyyy");
    EXPECT_EQ(f.long_date_format, "dd/mm/yyyy");
    EXPECT_EQ(f.short_time_format, hour + ":mm");
    EXPECT_EQ(f.long_time_format, hour + ":mm:ss");
    EXPECT_EQ(event_timeformat(), hour + ":nn");
    EXPECT_EQ(event_dateformat(), "dd/mm/yyyy " + hour + ":nn");
    EXPECT_EQ(format_datetime(event_dateformat(), encode_date(2024, 3, 5) + encode_time(14, 7, 0, 0)),
              "05.03.2024 14:07");
}

TEST_F(Formats, HourPartFollowsTheUsersTimeFormat) {
    struct {
        const char* t_fmt;
        const char* hour;
    } cases[] = {
        {"%H:%M:%S", "hh"}, {"%T", "hh"}, {"%r", "hh"}, {"%I:%M:%S %p", "hh"},
        {"%k:%M:%S", "h"},  {"%l:%M %p", "h"}, {"%-H:%M", "h"}, {"%_H:%M", "h"}, {"%-I.%M", "h"},
    };
    for (const auto& c : cases) EXPECT_EQ(hour_format_from(c.t_fmt), c.hour) << c.t_fmt;
}

TEST_F(Formats, DayNumbersAroundTheEpochAndLeapYears) {
    struct {
        int y, m, d;
        double day;
        const char* text;
    } cases[] = {
        {1899, 12, 30, 0, "30.12.1899"},  {1899, 12, 31, 1, "31.12.1899"}, {1899, 12, 29, -1, "29.12.1899"},
        {1900, 1, 1, 2, "01.01.1900"},    {1900, 2, 28, 60, "28.02.1900"}, {1900, 3, 1, 61, "01.03.1900"},
        {1970, 1, 1, 25569, "01.01.1970"}, {2000, 2, 29, 36585, "29.02.2000"}, {2024, 1, 1, 45292, "01.01.2024"},
        {2024, 2, 29, 45351, "29.02.2024"}, {1, 1, 1, -693593, "01.01.0001"}, {9999, 12, 31, 2958465, "31.12.9999"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(encode_date(c.y, c.m, c.d), c.day) << c.text;
        EXPECT_EQ(date_to_str(c.day), c.text);
        int y, m, d;
        decode_date(c.day, y, m, d);
        EXPECT_EQ(y * 10000 + m * 100 + d, c.y * 10000 + c.m * 100 + c.d) << c.text;
        EXPECT_EQ(str_to_date(c.text), c.day);
    }
    EXPECT_TRUE(is_leap_year(2000));
    EXPECT_TRUE(is_leap_year(2024));
    EXPECT_FALSE(is_leap_year(1900));
    EXPECT_FALSE(is_leap_year(2100));
    EXPECT_EQ(days_in_month(2024, 2), 29);
    EXPECT_EQ(days_in_month(2023, 2), 28);
    EXPECT_EQ(days_in_month(2023, 13), 0);
}

TEST_F(Formats, BeforeTheEpochTheFractionIsTheTimeOfThatDay) {
    // -1.25: the day -1 (29.12.1899) at 06:00, as the day number truncates.
    int y, m, d, h, mi, s, ms;
    decode_date(-1.25, y, m, d);
    decode_time(-1.25, h, mi, s, ms);
    EXPECT_EQ(y * 10000 + m * 100 + d, 18991229);
    EXPECT_EQ(h, 6);
    EXPECT_EQ(format_datetime("dd.mm.yyyy hh:nn", -1.25), "29.12.1899 06:00");
    // The weekday is that of the same day: 30.12.1899 was a Saturday.
    EXPECT_EQ(day_of_week(0), 7);
    EXPECT_EQ(day_of_week(-0.5), 7);
    EXPECT_EQ(day_of_week(-1.25), 6);
    EXPECT_EQ(day_of_week(encode_date(2024, 1, 1)), 2);   // a Monday
}

TEST_F(Formats, InvalidDatesAreRefused) {
    const char* bad[] = {"31.02.2024", "29.02.2023", "29.02.1900", "00.01.2024", "32.01.2024", "01.13.2024",
                         "01.00.2024", "",           "abc",        "1.2.3.4",    "01.02.",     "01..2024",
                         "01.02.20245", "-1.02.2024", "01/02/2024", "01.02.10000"};
    for (const char* s : bad) {
        tdatetime dt = 123;
        EXPECT_FALSE(try_str_to_date(s, dt)) << s;
        EXPECT_EQ(dt, 123) << s;
    }
    EXPECT_THROW(str_to_date("31.04.2024"), e_error);
    try {
        str_to_date("31.04.2024");
    } catch (const e_error& e) {
        EXPECT_STREQ(e.what(), "'31.04.2024' is not a valid date");
    }
    EXPECT_THROW(encode_date(2023, 2, 29), e_error);
}

TEST_F(Formats, ShortYearsAndLeftOutYears) {
    struct {
        const char* text;
        const char* date;
    } cases[] = {
        {"05.03.24", "05.03.2024"}, {"05.03.49", "05.03.2049"}, {"05.03.50", "05.03.1950"},
        {"05.03.99", "05.03.1999"}, {"05.03.00", "05.03.2000"}, {"5.3.7", "05.03.2007"},
        {" 5 . 3 . 2024 ", "05.03.2024"}, {"05.03.0024", "05.03.0024"},
    };
    for (const auto& c : cases) EXPECT_EQ(date_to_str(str_to_date(c.text)), c.date) << c.text;
    int y, m, d;
    decode_date(today(), y, m, d);
    EXPECT_EQ(str_to_date("05.03"), encode_date(y, 3, 5));
}

TEST_F(Formats, DateTimesPrintAndRead) {
    tdatetime dt = encode_date(2024, 12, 31) + encode_time(9, 5, 7, 0);
    EXPECT_EQ(datetime_to_str(dt), formats().long_time_format == "hh:mm:ss" ? "31.12.2024 09:05:07"
                                                                             : "31.12.2024 9:05:07");
    EXPECT_EQ(datetime_to_str(encode_date(2024, 12, 31)), "31.12.2024");   // midnight: no time
    EXPECT_EQ(str_to_datetime("31.12.2024 09:05:07"), dt);
    EXPECT_EQ(str_to_datetime("31.12.2024  9:05"), encode_date(2024, 12, 31) + encode_time(9, 5, 0, 0));
    EXPECT_EQ(str_to_datetime("31.12.2024"), encode_date(2024, 12, 31));
    tdatetime t;
    ASSERT_TRUE(try_str_to_datetime("23:59", t));
    EXPECT_EQ(t, encode_time(23, 59, 0, 0));
    for (const char* bad : {"24:00", "12:60", "12:30:60", "31.12.2024 25:00", "31.12.2024 x", "12"})
        EXPECT_FALSE(try_str_to_datetime(bad, t)) << bad;
    EXPECT_THROW(str_to_datetime("32.12.2024 10:00"), e_error);
}

// Reading and printing agree on every date, before 30.12.1899 too: the
// text read, printed and read again gives the same text and the same value.
TEST_F(Formats, DateTimesReadAndPrintAgreeFromYear100To9999) {
    const std::string h = formats().long_time_format == "hh:mm:ss" ? "0" : "";
    const char* dates[] = {"01.01.0100", "28.02.0100", "01.03.0400", "15.06.1000", "31.12.1582", "01.01.1800",
                           "28.12.1899", "29.12.1899", "30.12.1899", "31.12.1899", "01.01.1900", "01.03.1900",
                           "29.02.2024", "31.12.9998", "31.12.9999"};
    const std::string times[] = {"", " " + h + "0:00:01", " " + h + "6:00:00", " 12:00:00", " 18:30:15", " 23:59:59"};
    for (const char* date : dates)
        for (const std::string& time : times) {
            const std::string text = date + time;
            tdatetime first = 0, again = 0;
            ASSERT_TRUE(try_str_to_datetime(text, first)) << text;
            const std::string printed = datetime_to_str(first);
            EXPECT_EQ(printed, text);
            ASSERT_TRUE(try_str_to_datetime(printed, again)) << printed;
            EXPECT_EQ(again, first) << text;
            EXPECT_EQ(date_to_str(first), date) << text;
        }
    EXPECT_EQ(str_to_datetime("29.12.1899 06:00:00"), -1.25);
}

// A value far outside the calendar (say a date plus a huge number in a
// report) is no date: an error, not a conversion of an out-of-range number.
TEST_F(Formats, ValuesFarOutsideTheCalendarAreNoDates) {
    int y, m, d;
    for (double v : {1e300, -1e300, 1e9, -1e9, std::nan(""), HUGE_VAL}) {
        EXPECT_THROW(decode_date(v, y, m, d), e_error) << v;
        EXPECT_THROW(datetime_to_str(v), e_error) << v;
        EXPECT_THROW(day_of_week(v), e_error) << v;
    }
    decode_date(2958465.99, y, m, d);
    EXPECT_EQ(y * 10000 + m * 100 + d, 99991231);
    decode_date(-693593.5, y, m, d);
    EXPECT_EQ(y * 10000 + m * 100 + d, 10101);
}

TEST_F(Formats, FormatCodes) {
    tdatetime dt = encode_date(2024, 3, 5) + encode_time(14, 7, 9, 45);
    struct {
        const char* fmt;
        const char* text;
    } cases[] = {
        {"d.m.yy", "5.3.24"},          {"dd/mm/yyyy", "05.03.2024"}, {"hh:nn:ss.zzz", "14:07:09.045"},
        {"h:m", "14:7"},               {"hh:mm", "14:07"},           {"hhmm", "1407"},
        {"mm.yyyy", "03.2024"},        {"hh mm", "14 07"},           {"yyyy \"год\"", "2024 год"},
        {"'d' d", "d 5"},              {"z", "45"},                  {"c", "05.03.2024 14:07:09"},
    };
    for (const auto& c : cases) EXPECT_EQ(format_datetime(c.fmt, dt), c.text) << c.fmt;
    // The last millisecond of a day stays in that day.
    EXPECT_EQ(format_datetime("dd.mm.yyyy hh:nn:ss.zzz", encode_date(2024, 3, 5) + 0.99999999999),
              "05.03.2024 23:59:59.999");
}

TEST_F(Formats, NowAndToday) {
    tdatetime a = now();
    tdatetime t = today();
    EXPECT_EQ(t, std::trunc(t));
    EXPECT_GE(a, t);
    EXPECT_LT(a - t, 1.0 + 1e-6);
    EXPECT_GT(t, encode_date(2020, 1, 1));
}

TEST_F(Formats, FloatTextIsShortestWithFifteenDigits) {
    struct {
        double v;
        const char* text;
    } cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {100, "100"},
        {-2.5, "-2.5"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {1234567.891, "1234567.891"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},
        {1.5e20, "1.5E20"},
        {0.0001, "0.0001"},
        {0.00001, "1E-5"},
        {1.5e-7, "1.5E-7"},
        {-1e300, "-1E300"},
        {12.345678901234567, "12.3456789012346"},
    };
    for (const auto& c : cases) EXPECT_EQ(float_to_str(c.v), c.text) << c.text;
    EXPECT_EQ(float_to_str(std::nan("")), "NAN");
    EXPECT_EQ(float_to_str(INFINITY), "INF");
    EXPECT_EQ(float_to_str(-INFINITY), "-INF");
    // What is written reads back to the same text.
    for (const auto& c : cases) EXPECT_EQ(float_to_str(str_to_float(float_to_str(c.v))), c.text);
}

TEST_F(Formats, FloatAndIntegerTextsAreChecked) {
    struct {
        const char* text;
        double v;
    } good[] = {{"1.5", 1.5}, {" -2.25 ", -2.25}, {"+3", 3}, {".5", 0.5}, {"5.", 5}, {"1E3", 1000}, {"-1.5e-2", -0.015}};
    for (const auto& c : good) EXPECT_EQ(str_to_float(c.text), c.v) << c.text;
    const char* bad[] = {"", " ", "1,5", "1 000", "abc", "1.5x", "+-1", "-+1", "++1", "--1",
                         "inf", "-inf", "nan", "1e400", "1e", "0x10", "1.2.3"};
    for (const char* s : bad) {
        double v = 7;
        EXPECT_FALSE(try_str_to_float(s, v)) << s;
        EXPECT_EQ(v, 7) << s;
    }
    try {
        str_to_float("1,5");
        ADD_FAILURE();
    } catch (const e_error& e) {
        EXPECT_STREQ(e.what(), "'1,5' is not a valid floating point value");
    }

    EXPECT_EQ(str_to_int(" 42 "), 42);
    EXPECT_EQ(str_to_int("+7"), 7);
    EXPECT_EQ(str_to_int("-2147483648"), -2147483647 - 1);
    int v = 9;
    for (const char* s : {"", "+-1", "+", "1.0", "2147483648", "12a", "0x1F"}) EXPECT_FALSE(try_str_to_int(s, v)) << s;
    EXPECT_EQ(v, 9);
    try {
        str_to_int("2147483648");
        ADD_FAILURE();
    } catch (const e_error& e) {
        EXPECT_STREQ(e.what(), "'2147483648' is not a valid integer value");
    }
}

}  // namespace
