#pragma once
#include <string>

#include "core/base/formats.h"

// Reading the date of a "Last-Modified" header leniently: RFC 1123 dates and
// the shorter forms some servers send.
namespace tb {

// The date-time the text gives, in UTC (not yet turned into local time):
// 1. a first word that holds a comma (the weekday) is passed over;
// 2. the word holding ":" is the time; the word after it is the zone: "+hhmm"
//    or "-hhmm" is subtracted, anything else (GMT) counts as UTC;
// 3. the words before the time (at most three) give the date: day, month
//    name and year; with three words of which the first is a weekday name,
//    the third takes its place and two are read; two words read month and
//    year (on the 1st) or day and month (no year), else 1 January; one word
//    holding "." is a date in the program's format, any other is a year on 1
//    January; none is today, without a year;
// 4. a missing year is this year, or the last one when the date would lie
//    more than 10 days after today; a year below 1000 is 2000 + it, or
//    1900 + it when that date would lie more than 10 days after today.
// A number that cannot be read raises the conversion error (e_error).
tdatetime ParseHttpDate(const std::string& text);

// The same with "today" given, for tests.
tdatetime ParseHttpDate(const std::string& text, tdatetime today_date);

}  // namespace tb
