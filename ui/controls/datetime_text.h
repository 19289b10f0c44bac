#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "core/base/formats.h"

// Reading, stepping and normalising the texts of date and time edits. A
// date-time text is read into parts: day, month and year, hour and minute,
// in that order whatever the locale's order (parts 1 to 5).
namespace tb {

struct t_dtparts {
    int year = 0, month = 0, dayofweek = 0, day = 0, hour = 0, minute = 0, second = 0, milliseconds = 0;
    bool operator==(const t_dtparts&) const = default;
};

enum : int { dtp_day = 1, dtp_month = 2, dtp_year = 3, dtp_hour = 4, dtp_minute = 5 };

// A blank, "/", "\", the date separator or the time separator.
bool is_datetime_separator_char(char32_t c);
// True when the text is exactly one separator character.
bool is_datetime_separator(std::string_view text);
// The integer of the text's decimal digits in order (others dropped); the
// default when there is no digit.
int digits_to_int(std::string_view text, int def);
// Lenient number: the digits, a "-" only before anything is kept, the first
// decimal separator; 0 when nothing is kept. Raises the conversion error
// (e_error) for a kept text that is no number (a lone "-").
double text_to_number(std::string_view text);
// A time separator and neither a date separator nor a blank.
bool is_time_only(std::string_view text);
// The text after its last blank when a time separator follows that blank;
// a text without blank that holds a time separator counts whole; else "".
std::string time_part(std::string_view text);
// The parts of a text; a time-only text is read with today's date before it.
void split_datetime(std::string_view text, t_dtparts& parts);
// Steps one part by delta and keeps it in its range: a day below 1 gets the
// month's length added, above it subtracted; months wrap within 1..12, hours
// within 0..23, minutes within 0..59 (the year does not change); years are
// held within 1900..2050. The day is then cut to the month's length.
void step_datetime_part(t_dtparts& parts, int part, int delta);
// The value of parts that form a valid date and time; false otherwise.
bool parts_to_datetime(const t_dtparts& parts, tdatetime& out);
// Splits, normalises parts 1 to 5 in that order and converts; raises
// e_error when the result is no date.
tdatetime text_to_datetime(std::string_view text);
// Splits, steps the part by delta and converts (no other part is
// normalised); raises e_error when the result is no date.
tdatetime step_datetime_text(std::string_view text, int part, int delta);

}  // namespace tb
