#pragma once
#include <string>
#include <string_view>

// The rate line of the exchange-rate service: four items separated by "|",
//   date | nominal | name | value
// where the value is the price of `nominal` units (for a cross line: the
// price of the second currency counted in the first). Readers split it with
// these helpers, never with the item routines that fold runs of "|" (an
// empty name would shift the items).
namespace tb {

struct rate_line_parts {
    std::string date;
    std::string nominal;
    std::string name;
    std::string value;
};

// The four items; missing ones are empty.
rate_line_parts split_rate_line(std::string_view line);

// The line of the four items. False, and the line left alone, when the
// date is not a day written dd.mm.yyyy (the program's date separator) or an
// item holds "|": such a line would be read back with its items shifted.
bool join_rate_line(const rate_line_parts& parts, std::string& line);

// A rate written "0.00##": at least two and at most four decimals, ".".
std::string format_rate(double rate);
// True when "0.00##" shows the rate as more than 0.
bool rate_shown(double rate);

// The rate as the rate boxes show it, never below 1: the value itself when
// it is 1 or more, else its reciprocal, written "0.00##". A value that is
// not a finite number above 0 raises the conversion error.
std::string display_rate(double value);

// display_rate of the line's value divided by its nominal. A nominal or
// value that is no number raises the conversion error.
std::string rate_line_display(std::string_view line);

}  // namespace tb
