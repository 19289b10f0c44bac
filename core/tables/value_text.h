#pragma once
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

}  // namespace tb::memo_detail
