#include "core/tables/value_text.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace tb::memo_detail {

void append_int(std::string& out, std::int32_t x) {
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, x);
    out.append(buf, r.ptr);
}

void append_float(std::string& out, double x) {
    if (!std::isfinite(x) || x == 0) {
        out += float_to_str(x);
        return;
    }
    // The shortest digits that read back as x; when there are at most 15 of
    // them they are also the 15-digit rounding that float_to_str writes.
    char buf[40];
    auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
    const char* p = buf;
    const char* end = r.ptr;
    bool neg = *p == '-';
    if (neg) ++p;
    char digits[24];
    int nd = 0;
    while (p < end && *p != 'e') {
        if (*p != '.') {
            if (nd >= 17) break;
            digits[nd++] = *p;
        }
        ++p;
    }
    if (nd > 15 || p >= end) {
        out += float_to_str(x);
        return;
    }
    int exp = 0;
    {
        const char* e = p + 1;
        if (*e == '+') ++e;
        std::from_chars(e, end, exp);
    }
    while (nd > 1 && digits[nd - 1] == '0') --nd;
    const char dec = formats().decimal_separator;
    if (neg) out.push_back('-');
    if (exp < -4 || exp >= 15) {
        out.push_back(digits[0]);
        if (nd > 1) {
            out.push_back(dec);
            out.append(digits + 1, static_cast<std::size_t>(nd - 1));
        }
        out.push_back('E');
        if (exp < 0) out.push_back('-');
        char eb[8];
        auto er = std::to_chars(eb, eb + sizeof eb, exp < 0 ? -exp : exp);
        out.append(eb, er.ptr);
    } else if (exp >= 0) {
        int intdigits = exp + 1;
        if (nd <= intdigits) {
            out.append(digits, static_cast<std::size_t>(nd));
            out.append(static_cast<std::size_t>(intdigits - nd), '0');
        } else {
            out.append(digits, static_cast<std::size_t>(intdigits));
            out.push_back(dec);
            out.append(digits + intdigits, static_cast<std::size_t>(nd - intdigits));
        }
    } else {
        out.push_back('0');
        out.push_back(dec);
        out.append(static_cast<std::size_t>(-exp - 1), '0');
        out.append(digits, static_cast<std::size_t>(nd));
    }
}

namespace {

inline void two(std::string& out, int v) {
    out.push_back(static_cast<char>('0' + (v / 10) % 10));
    out.push_back(static_cast<char>('0' + v % 10));
}

// 0: not a fast format; 1: "hh:mm:ss"; 2: "h:mm:ss".
int time_kind(const format_settings& f) {
    if (f.long_time_format == "hh:mm:ss") return 1;
    if (f.long_time_format == "h:mm:ss") return 2;
    return 0;
}

void put_time(std::string& out, const format_settings& f, int kind, int h, int mi, int s) {
    if (kind == 1) two(out, h);
    else append_int(out, h);
    out.push_back(f.time_separator);
    two(out, mi);
    out.push_back(f.time_separator);
    two(out, s);
}

}  // namespace

void append_dttm(std::string& out, tdatetime x) {
    const format_settings& f = formats();
    int kind = time_kind(f);
    bool fast_date = f.short_date_format == "dd/mm/yyyy";
    if (std::fabs(x) < 1) {
        if (!kind) {
            out += time_to_str(x);
            return;
        }
        int h, mi, s, ms;
        decode_time(x, h, mi, s, ms);
        put_time(out, f, kind, h, mi, s);
        return;
    }
    if (!kind || !fast_date) {
        out += datetime_to_str(x);
        return;
    }
    int y, mo, d, h, mi, s, ms;
    decode_date(x, y, mo, d);
    decode_time(x, h, mi, s, ms);
    if (y < 0 || y > 9999) {
        out += datetime_to_str(x);
        return;
    }
    two(out, d);
    out.push_back(f.date_separator);
    two(out, mo);
    out.push_back(f.date_separator);
    two(out, y / 100);
    two(out, y % 100);
    if (h || mi || s || ms) {
        out.push_back(' ');
        put_time(out, f, kind, h, mi, s);
    }
}

double parse_float(std::string_view text) {
    if (formats().decimal_separator != '.') return str_to_float(text);
    std::string_view t = text;
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    double v = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size()) return str_to_float(text);
    return v;
}

std::int32_t round_int(double x) {
    if (std::isnan(x)) return 0;
    double r = std::nearbyint(x);
    if (r >= 2147483647.0) return 2147483647;
    if (r <= -2147483648.0) return -2147483647 - 1;
    return static_cast<std::int32_t>(r);
}

}  // namespace tb::memo_detail
