#include "ui/grid/number_format.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "core/base/formats.h"

namespace tb {

namespace {

// The pattern's sections, split at ";" outside quotes.
std::vector<std::string_view> split_sections(std::string_view pattern) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    char quote = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char ch = pattern[i];
        if (quote) {
            if (ch == quote) quote = 0;
        } else if (ch == '"' || ch == '\'') {
            quote = ch;
        } else if (ch == ';') {
            out.push_back(pattern.substr(start, i - start));
            start = i + 1;
        }
    }
    out.push_back(pattern.substr(start));
    return out;
}

struct section_info {
    int int_min = 0;        // integer digits always written
    int dec_min = 0;        // decimals always written
    int dec_max = 0;        // decimals written at most
    bool grouping = false;
    bool has_digits = false;
};

section_info scan(std::string_view sec) {
    section_info s;
    bool after_point = false;
    bool seen_zero = false;
    int int_places = 0, int_from_zero = 0;
    char quote = 0;
    for (char ch : sec) {
        if (quote) {
            if (ch == quote) quote = 0;
            continue;
        }
        switch (ch) {
            case '"':
            case '\'': quote = ch; break;
            case '0':
            case '#':
                s.has_digits = true;
                if (after_point) {
                    ++s.dec_max;
                    if (ch == '0') s.dec_min = s.dec_max;
                } else {
                    ++int_places;
                    if (ch == '0') seen_zero = true;
                    if (seen_zero) ++int_from_zero;
                }
                break;
            case '.':
                if (!after_point) {
                    after_point = true;
                    s.has_digits = true;
                }
                break;
            case ',': s.grouping = true; break;
            default: break;
        }
    }
    (void)int_places;
    s.int_min = int_from_zero;
    return s;
}

// The decimal digits of |value| rounded to 15 significant digits and then to
// `decimals` places, as the integer part and the fraction (exactly
// `decimals` digits).
void decimal_digits(double value, int decimals, std::string& int_part, std::string& frac) {
    int_part.clear();
    frac.clear();
    const double a = std::fabs(value);
    if (a == 0 || !std::isfinite(a)) {
        int_part = a == 0 || std::isnan(a) ? "" : "inf";
        frac.assign(static_cast<std::size_t>(decimals), '0');
        return;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", a);
    // buf: d.dddddddddddddde±XX
    std::string digits;
    digits += buf[0];
    int i = 2;
    while (buf[i] != 'e') digits += buf[i++];
    const int exp10 = std::atoi(buf + i + 1);
    // value = 0.digits * 10^(exp10 + 1): the point sits after `point` digits.
    int point = exp10 + 1;
    if (point < 0) {
        digits.insert(0, static_cast<std::size_t>(-point), '0');
        point = 0;
    }
    if (static_cast<int>(digits.size()) < point) digits.append(static_cast<std::size_t>(point) - digits.size(), '0');
    // Round half up at the decimal place.
    const int keep = point + decimals;
    if (keep < static_cast<int>(digits.size())) {
        const bool up = digits[static_cast<std::size_t>(keep)] >= '5';
        digits.resize(static_cast<std::size_t>(keep));
        if (up) {
            int k = keep - 1;
            while (k >= 0 && digits[static_cast<std::size_t>(k)] == '9') digits[static_cast<std::size_t>(k--)] = '0';
            if (k >= 0)
                ++digits[static_cast<std::size_t>(k)];
            else {
                digits.insert(digits.begin(), '1');
                ++point;
            }
        }
    } else {
        digits.append(static_cast<std::size_t>(keep) - digits.size(), '0');
    }
    int_part = digits.substr(0, static_cast<std::size_t>(point));
    frac = digits.substr(static_cast<std::size_t>(point));
    std::size_t nz = int_part.find_first_not_of('0');
    int_part = nz == std::string::npos ? std::string() : int_part.substr(nz);
}

std::string group(const std::string& digits, char sep) {
    std::string out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += sep;
        out += digits[static_cast<std::size_t>(i)];
    }
    return out;
}

std::string write_section(std::string_view sec, double value, bool sign) {
    const section_info s = scan(sec);
    std::string number;
    bool zero = true;
    if (s.has_digits) {
        std::string ip, frac;
        decimal_digits(value, s.dec_max, ip, frac);
        zero = ip.find_first_not_of('0') == std::string::npos && frac.find_first_not_of('0') == std::string::npos;
        while (static_cast<int>(frac.size()) > s.dec_min && !frac.empty() && frac.back() == '0') frac.pop_back();
        if (static_cast<int>(ip.size()) < s.int_min) ip.insert(0, static_cast<std::size_t>(s.int_min) - ip.size(), '0');
        const format_settings& fs = formats();
        number = s.grouping ? group(ip, fs.thousand_separator) : ip;
        if (!frac.empty()) {
            number += fs.decimal_separator;
            number += frac;
        }
    }
    std::string out;
    if (sign && !zero) out += '-';
    bool written = false;
    char quote = 0;
    for (char ch : sec) {
        if (quote) {
            if (ch == quote)
                quote = 0;
            else
                out += ch;
            continue;
        }
        switch (ch) {
            case '"':
            case '\'': quote = ch; break;
            case '0':
            case '#':
            case '.':
            case ',':
                if (!written) {
                    out += number;
                    written = true;
                }
                break;
            default: out += ch; break;
        }
    }
    return out;
}

}  // namespace

std::string format_number(std::string_view pattern, double value) {
    if (pattern.empty()) return float_to_str(value);
    const std::vector<std::string_view> secs = split_sections(pattern);
    if (value < 0 && secs.size() >= 2 && !secs[1].empty()) {
        // A negative value that rounds to zero takes the zero section.
        std::string ip, frac;
        decimal_digits(value, scan(secs[1]).dec_max, ip, frac);
        const bool zero = ip.empty() && frac.find_first_not_of('0') == std::string::npos;
        if (!zero) return write_section(secs[1], value, false);
        if (secs.size() >= 3 && !secs[2].empty()) return write_section(secs[2], 0, false);
        return write_section(secs[0], 0, false);
    }
    if (value == 0 && secs.size() >= 3 && !secs[2].empty()) return write_section(secs[2], value, false);
    return write_section(secs[0], value, value < 0);
}

}  // namespace tb
