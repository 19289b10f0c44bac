#pragma once
#include <string>
#include <string_view>

// Process-wide number and date formats and the conversions that follow them.
// Dates and times are day numbers as doubles: the integral part counts days
// since 30.12.1899, the fraction is the time of day.
namespace tb {

using tdatetime = double;

struct format_settings {
    char decimal_separator = '.';
    char thousand_separator = ' ';
    char date_separator = '.';
    char time_separator = ':';
    // Format codes: d dd m mm yy yyyy h hh n nn s ss z zzz; "/" writes the
    // date separator and ":" the time separator; text in quotes is copied.
    std::string short_date_format = "dd/mm/yyyy";
    std::string long_date_format = "dd/mm/yyyy";
    std::string short_time_format = "hh:mm";
    std::string long_time_format = "hh:mm:ss";
};

// The formats in force (fixed at start-up by set_date_formats).
const format_settings& formats();

// Fixes the formats for the rest of the run: "." decimal, blank thousands,
// dates dd.mm.yyyy, times with a leading zero in hours when the user's
// time format asks for one. Returns the hour part ("hh" or "h").
std::string set_date_formats();
// The hour part for a POSIX time format (nl_langinfo T_FMT): "h" when it
// writes hours without a leading zero (%k, %l, %-H, %_H ...), else "hh".
std::string hour_format_from(std::string_view t_fmt);
// The hour part chosen by set_date_formats + ":nn".
std::string event_timeformat();
// The short date format, a blank and event_timeformat().
std::string event_dateformat();

// Calendar arithmetic.
bool is_leap_year(int year);
int days_in_month(int year, int month);
bool try_encode_date(int year, int month, int day, tdatetime& out);
tdatetime encode_date(int year, int month, int day);   // throws e_error when invalid
tdatetime encode_time(int hour, int min, int sec, int msec);
// A date and a time of day as one value: before 30.12.1899 the day number
// is negative and the time counts away from zero, as the printers read it.
tdatetime compose_datetime(tdatetime date, tdatetime time);
// A value beyond a billion days either way (or no number) raises e_error.
void decode_date(tdatetime dt, int& year, int& month, int& day);
void decode_time(tdatetime dt, int& hour, int& min, int& sec, int& msec);
int day_of_week(tdatetime dt);   // 1 = Sunday … 7 = Saturday
tdatetime now();
tdatetime today();

// Formatting with the codes above plus "c" (short date, then long time when
// the time is not midnight).
std::string format_datetime(std::string_view fmt, tdatetime dt);
std::string date_to_str(tdatetime dt);       // short date
std::string time_to_str(tdatetime dt);       // long time
std::string datetime_to_str(tdatetime dt);   // "c"

// Parsing: day, month and year separated by the date separator (year may be
// left out: this year; two digits: 1950–2049), then optionally a time
// h:mm[:ss] separated by blanks.
bool try_str_to_date(std::string_view s, tdatetime& out);
bool try_str_to_time(std::string_view s, tdatetime& out);
bool try_str_to_datetime(std::string_view s, tdatetime& out);
tdatetime str_to_date(std::string_view s);       // throws e_error
tdatetime str_to_datetime(std::string_view s);   // throws e_error

// Numbers: shortest text of up to 15 significant digits with "." as the
// decimal separator (scientific form for very large or small values).
std::string float_to_str(double v);
bool try_str_to_float(std::string_view s, double& out);
double str_to_float(std::string_view s);   // throws e_error
bool try_str_to_int(std::string_view s, int& out);
int str_to_int(std::string_view s);        // throws e_error

}  // namespace tb
