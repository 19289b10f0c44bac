// EAN-13 codes: the check digit, the check of a whole code, and a code made
// of a 3-digit prefix and a 9-digit item number.

#include <charconv>
#include <string>

#include "udf/udf_frame.h"

namespace {

bool all_digits(std::string_view s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// The check digit of the first 12 characters; -1 when there are fewer or
// when they are not all digits.
int check_digit(std::string_view code) {
    if (code.size() < 12 || !all_digits(code.substr(0, 12))) return -1;
    int sum = 0;
    for (int i = 0; i < 12; ++i) sum += (code[i] - '0') * (i % 2 == 0 ? 1 : 3);
    return (10 - sum % 10) % 10;
}

// `value` in decimal, left-padded with "0" to `width`.
std::string padded(std::int32_t value, int width) {
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    std::string s(buf, r.ptr);
    if (static_cast<int>(s.size()) < width) s.insert(0, width - s.size(), '0');
    return s;
}

}  // namespace

TBUDF_EXPORT int crc_ean13(const char* code) {
    return tbudf::guarded(-1, [&] { return check_digit(tbudf::arg(code)); });
}

TBUDF_EXPORT int check_ean13(const char* code) {
    return tbudf::guarded(-1, [&] {
        const std::string_view c = tbudf::arg(code);
        if (c.size() != 13 || c[12] < '0' || c[12] > '9') return -1;
        const int crc = check_digit(c);
        return crc >= 0 && crc == c[12] - '0' ? 1 : -1;
    });
}

// A prefix outside 0..999 or an item outside 0..999999999 does not fit the
// 13 characters: the result is the empty text.
TBUDF_EXPORT char* gen_ean13(const std::int32_t* prefix, const std::int32_t* item) {
    return tbudf::guarded_text([&] {
        const std::int32_t p = tbudf::arg(prefix), n = tbudf::arg(item);
        std::string code;
        if (p >= 0 && p <= 999 && n >= 0 && n <= 999999999) {
            code = padded(p, 3) + padded(n, 9);
            code.push_back(static_cast<char>('0' + check_digit(code)));
        }
        return tbudf::text_result(code, 14);
    }, 14);
}
