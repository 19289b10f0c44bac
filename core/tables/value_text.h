#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/base/formats.h"

// Display texts of record values written straight into a buffer: the same
// texts as the process formats give (float_to_str, time_to_str,
// datetime_to_str), with fast paths for the formats fixed at start-up.
namespace tb::memo_detail {

void append_int(std::string& out, std::int32_t x);
// float_to_str(x).
void append_float(std::string& out, double x);
// A date-time value's display text: the time alone when |x| < 1, else the
// date with the time unless it is midnight.
void append_dttm(std::string& out, tdatetime x);
// str_to_float(text) without a copy of the text.
double parse_float(std::string_view text);

// The nearest integer, halves to the even one; clamped into the 32-bit range.
std::int32_t round_int(double x);

// ---- raw forms for writers with buffers of their own ----
// Each writes at p and returns the end of what it wrote.

// Room that put_int, put_float and the date-time writer need at most.
inline constexpr std::size_t kValueRoom = 32;

char* put_int(char* p, std::int32_t x);
// The text of append_float when x has a short fixed form (few decimals, as
// amounts have); null when x needs append_float.
char* put_float(char* p, double x, char decimal_separator);

// The date-time formats in force, looked at once for a run of values.
class dttm_writer {
public:
    dttm_writer();
    // The text of append_dttm; null when x needs append_dttm (formats other
    // than the fixed ones, days before 01.03.0000 or after 31.12.9999).
    char* put(char* p, tdatetime x) const;

private:
    int time_kind_;   // 0 other format, 1 "hh:mm:ss", 2 "h:mm:ss"
    bool fast_date_;
    char date_sep_;
    char time_sep_;
};

// ---- parsing the texts written above ----

// str_to_int(text) for a plain decimal; false when the text needs
// str_to_int (blanks, a plus sign, an error to raise).
bool quick_int(std::string_view text, std::int32_t& out);
// A plain decimal of at most 15 digits ("-1234.56") with the decimal
// separator given: read exactly as from_chars reads it; false when the text
// needs the general reader.
bool quick_float(std::string_view text, char decimal_separator, double& out);
// str_to_datetime(text) for "dd.mm.yyyy", optionally followed by a blank and
// "h:mm:ss" or "hh:mm:ss" (the separators in force): the form the stream
// writes; false when the text needs str_to_datetime.
bool quick_datetime(std::string_view text, tdatetime& out);

// The same readers on the text from p up to e, stopping where the number's
// form ends: they give that place, or null when no such number starts at p.
// A stream's items end at a zero byte, so a value that stops at one is its
// whole item.
const char* scan_int(const char* p, const char* e, std::int32_t& out);
const char* scan_float(const char* p, const char* e, char decimal_separator, double& out);
const char* scan_datetime(const char* p, const char* e, tdatetime& out);
// The last date part read, so that a date repeated down a column is turned
// into a number once.
struct date_memo {
    char text[10] = {};
    tdatetime date = 0;
    bool set = false;
};
const char* scan_datetime(const char* p, const char* e, tdatetime& out, date_memo& memo);

}  // namespace tb::memo_detail
