#include "ui/markup/amount_reading.h"

#include "core/base/formats.h"

namespace tb {

namespace {

// Digits are ASCII; every byte of a multi-byte UTF-8 character is >= 0x80, so
// scanning bytes never splits a digit from a letter.
bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::string digits_of(std::string_view s) {
    std::string out;
    for (char c : s)
        if (is_digit(c)) out += c;
    return out;
}

}  // namespace

bool parse_amount(std::string_view text, std::string& result) {
    // Not `result = "0"`: GCC 12 gives a false -Wrestrict for that assignment.
    result.assign(1, '0');

    std::size_t end = text.size();
    while (end > 0 && !is_digit(text[end - 1])) --end;
    const std::string_view tail = text.substr(end);
    const std::string_view rest = text.substr(0, end);

    std::string whole, fraction;
    if (tail == "-" || tail == "." || tail == "," || tail == "=") {
        whole = digits_of(rest);
    } else {
        std::size_t start = rest.size();
        while (start > 0 && is_digit(rest[start - 1])) --start;
        if (start == 0) {
            whole = std::string(rest);
        } else {
            fraction = std::string(rest.substr(start));
            whole = digits_of(rest.substr(0, start));
        }
    }
    if (whole.empty() && fraction.empty()) return false;

    // Built with "." whatever the program's separator: the conversion reads
    // "." as well as the separator in force.
    double value = 0;
    if (!try_str_to_float(whole + "." + fraction, value)) return false;
    result = float_to_str(value);
    return true;
}

}  // namespace tb
