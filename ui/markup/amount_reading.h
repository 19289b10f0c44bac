#pragma once
#include <string>
#include <string_view>

// Lenient reading of an amount as people type it in the goods list of an
// expense: "12,50", "1 234,5 руб", "100-", "12.5=".
namespace tb {

// Reads the amount of `text` into `result` as the shortest number text
// ("12.5", "1234.5", "100"). Trailing characters that are not digits are
// dropped; when they are exactly "-", ".", "," or "=", every digit counts for
// the integer part. Otherwise the last run of digits is the fraction when
// anything precedes it, and the digits before it, separators dropped, are
// the integer part. False, with `result` "0", when the text holds no digit or
// the number does not convert.
bool parse_amount(std::string_view text, std::string& result);

}  // namespace tb
