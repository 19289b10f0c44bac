#include "core/tables/value_text.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace tb::memo_detail {

char* put_int(char* p, std::int32_t x) { return std::to_chars(p, p + 11, x).ptr; }

void append_int(std::string& out, std::int32_t x) {
    char buf[16];
    out.append(buf, put_int(buf, x));
}

namespace {

constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// n / 10^K in fixed notation without trailing zeros in the decimals.
template <int K>
char* put_fixed(char* p, std::uint64_t n, char dec) {
    static_assert(K % 2 == 0, "decimals go two at a time");
    std::uint64_t unit = 1;
    for (int j = 0; j < K; ++j) unit *= 10;
    p = std::to_chars(p, p + 16, n / unit).ptr;
    if constexpr (K > 0) {
        auto frac = static_cast<std::uint32_t>(n % unit);
        if (frac) {
            // The K decimals with their leading zeros, two at a time.
            *p++ = dec;
            for (int d = K - 2; d >= 0; d -= 2) {
                std::memcpy(p + d, kPairs + 2 * (frac % 100), 2);
                frac /= 100;
            }
            p += K;
            while (p[-1] == '0') --p;
        }
    }
    return p;
}

}  // namespace

char* put_float(char* p, double x, char dec) {
    // The shortest digits that read back as x, when there are at most K
    // decimals of them: N = x * 10^K rounded is then the one number for
    // which N / 10^K (N < 10^15 and 10^K exact doubles, so the division
    // rounds as reading the text would) gives x back, and N without its
    // trailing zeros holds those digits. Below 10^15 the general float text
    // writes them in fixed notation from 0.0001 up. K is 2, else 8 below
    // 10^7 and 4 below 10^11, and 0 from 10^13 (so that N stays below 10^15).
    const double a = std::fabs(x);
    if (!(a >= 0.0001 && a < 1e13)) {
        if (!(a >= 1e13 && a < 1e15) || std::floor(a) != a) return nullptr;
        if (x < 0) *p++ = '-';
        return put_fixed<0>(p, static_cast<std::uint64_t>(a), dec);
    }
    // Amounts have two decimals: tried first, then eight (or four).
    double n = std::floor(a * 100 + 0.5);
    if (n / 100 == a) {
        if (x < 0) *p++ = '-';
        return put_fixed<2>(p, static_cast<std::uint64_t>(n), dec);
    }
    if (a >= 1e11) return nullptr;
    const bool eight = a < 1e7;
    const double unit = eight ? 1e8 : 1e4;
    n = std::floor(a * unit + 0.5);
    if (n / unit != a) return nullptr;
    if (x < 0) *p++ = '-';
    const auto digits = static_cast<std::uint64_t>(n);
    return eight ? put_fixed<8>(p, digits, dec) : put_fixed<4>(p, digits, dec);
}

void append_float(std::string& out, double x) {
    {
        char quick[kValueRoom];
        if (char* e = put_float(quick, x, formats().decimal_separator)) {
            out.append(quick, e);
            return;
        }
    }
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

// v (0..99) as two digits.
inline char* two(char* p, int v) {
    std::memcpy(p, kPairs + 2 * v, 2);
    return p + 2;
}

// decode_date and decode_time for the dates the fast form writes, in the
// same arithmetic without the calls (the writer runs them a million times):
// the day is the integral part truncated, counted from 30.12.1899 in the
// proleptic Gregorian calendar; the time is the fraction in milliseconds,
// rounded half away from zero. False for days outside 01.03.0000 ..
// 31.12.9999, which the general formatter takes.
struct date_parts {
    int y, mo, d, h, mi, s, ms;
};

inline bool split_dttm(tdatetime x, date_parts& out) {
    const double day = std::trunc(x);
    if (!(day >= -693899.0 && day <= 2958465.0)) return false;
    // Days since 01.03.0000, as civil_from_days counts them.
    const auto z = static_cast<std::uint32_t>(static_cast<std::int64_t>(day) + 693899);
    const std::uint32_t era = z / 146097;
    const std::uint32_t doe = z - era * 146097;
    const std::uint32_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::uint32_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::uint32_t mp = (5 * doy + 2) / 153;
    out.d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    out.mo = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    out.y = static_cast<int>(yoe + era * 400) + (out.mo <= 2);
    if (x == day) {
        out.h = out.mi = out.s = out.ms = 0;
        return true;
    }
    // v - trunc(v) is exact for v >= 0, so this is llround(v).
    const double v = std::fabs(x - day) * 86400000.0;
    const double whole = std::trunc(v);
    auto total = static_cast<std::int64_t>(whole) + (v - whole >= 0.5);
    if (total >= 86400000) total = 86399999;
    out.h = static_cast<int>(total / 3600000);
    out.mi = static_cast<int>(total / 60000 % 60);
    out.s = static_cast<int>(total / 1000 % 60);
    out.ms = static_cast<int>(total % 1000);
    return true;
}

}  // namespace

dttm_writer::dttm_writer() {
    const format_settings& f = formats();
    time_kind_ = f.long_time_format == "hh:mm:ss" ? 1 : f.long_time_format == "h:mm:ss" ? 2 : 0;
    fast_date_ = f.short_date_format == "dd/mm/yyyy";
    date_sep_ = f.date_separator;
    time_sep_ = f.time_separator;
}

char* dttm_writer::put(char* p, tdatetime x) const {
    if (!time_kind_) return nullptr;
    const bool time_only = std::fabs(x) < 1;
    if (!time_only && !fast_date_) return nullptr;
    date_parts t;
    if (!split_dttm(x, t)) return nullptr;
    const int y = t.y, mo = t.mo, d = t.d, h = t.h, mi = t.mi, s = t.s, ms = t.ms;
    if (!time_only) {
        p = two(p, d);
        *p++ = date_sep_;
        p = two(p, mo);
        *p++ = date_sep_;
        p = two(p, y / 100);
        p = two(p, y % 100);
        if (!(h || mi || s || ms)) return p;
        *p++ = ' ';
    }
    if (time_kind_ == 1 || h >= 10) p = two(p, h);
    else *p++ = static_cast<char>('0' + h);
    *p++ = time_sep_;
    p = two(p, mi);
    *p++ = time_sep_;
    return two(p, s);
}

void append_dttm(std::string& out, tdatetime x) {
    char buf[kValueRoom];
    if (char* e = dttm_writer().put(buf, x)) {
        out.append(buf, e);
        return;
    }
    out += std::fabs(x) < 1 ? time_to_str(x) : datetime_to_str(x);
}

double parse_float(std::string_view text) {
    double quick;
    if (quick_float(text, formats().decimal_separator, quick)) return quick;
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

namespace tb::memo_detail {

const char* scan_int(const char* p, const char* e, std::int32_t& out) {
    // from_chars takes neither blanks nor a plus sign: what it reads,
    // str_to_int reads alike.
    auto r = std::from_chars(p, e, out);
    return r.ec == std::errc() ? r.ptr : nullptr;
}

const char* scan_float(const char* p, const char* e, char dec, double& out) {
    // N / 10^k with N below 10^15 and k at most 15: both are exact doubles,
    // so the one division rounds correctly, as reading the text does.
    static constexpr double pow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const bool neg = p < e && *p == '-';
    if (neg) ++p;
    const char* first = p;
    std::uint64_t n = 0;
    while (p < e && static_cast<unsigned>(*p - '0') <= 9) n = n * 10 + static_cast<unsigned>(*p++ - '0');
    const auto whole = p - first;
    if (whole == 0) return nullptr;
    std::ptrdiff_t frac = 0;
    if (p < e && *p == dec) {
        const char* f = ++p;
        while (p < e && static_cast<unsigned>(*p - '0') <= 9) n = n * 10 + static_cast<unsigned>(*p++ - '0');
        frac = p - f;
        if (frac == 0) return nullptr;
    }
    if (whole + frac > 15) return nullptr;
    double v = static_cast<double>(n);
    if (frac) v /= pow10[frac];
    out = neg ? -v : v;
    return p;
}

namespace {

// The n digits at p as a number; −1 when one is not a digit.
inline int digits_at(const char* p, int n) {
    int v = 0;
    for (int k = 0; k < n; ++k) {
        const unsigned c = static_cast<unsigned char>(p[k]) - '0';
        if (c > 9) return -1;
        v = v * 10 + static_cast<int>(c);
    }
    return v;
}

}  // namespace

const char* scan_datetime(const char* p, const char* e, tdatetime& out) {
    date_memo memo;
    return scan_datetime(p, e, out, memo);
}

const char* scan_datetime(const char* p, const char* e, tdatetime& out, date_memo& memo) {
    const format_settings& f = formats();
    if (e - p < 10) return nullptr;
    tdatetime date;
    if (memo.set && std::memcmp(p, memo.text, 10) == 0) {
        date = memo.date;
    } else {
        if (p[2] != f.date_separator || p[5] != f.date_separator) return nullptr;
        const int d = digits_at(p, 2), m = digits_at(p + 3, 2), y = digits_at(p + 6, 4);
        if (d < 0 || m < 0 || y < 0) return nullptr;
        if (!try_encode_date(y, m, d, date)) return nullptr;
        std::memcpy(memo.text, p, 10);
        memo.date = date;
        memo.set = true;
    }
    if (e - p == 10 || p[10] != ' ') {
        out = date;
        return p + 10;
    }
    // " h:mm:ss" or " hh:mm:ss"
    const char* q = p + 11;
    const int hl = e - q >= 7 && q[1] == f.time_separator ? 1 : 2;
    if (e - q < hl + 6 || q[hl] != f.time_separator || q[hl + 3] != f.time_separator) return nullptr;
    const int h = digits_at(q, hl), mi = digits_at(q + hl + 1, 2), s = digits_at(q + hl + 4, 2);
    if (h < 0 || mi < 0 || s < 0 || h > 23 || mi > 59 || s > 59) return nullptr;
    // The same sum as str_to_datetime makes of its date and time.
    out = compose_datetime(date, encode_time(h, mi, s, 0));
    return q + hl + 6;
}

bool quick_int(std::string_view t, std::int32_t& out) {
    const char* e = t.data() + t.size();
    return scan_int(t.data(), e, out) == e && !t.empty();
}

bool quick_float(std::string_view t, char dec, double& out) {
    const char* e = t.data() + t.size();
    return scan_float(t.data(), e, dec, out) == e && !t.empty();
}

bool quick_datetime(std::string_view t, tdatetime& out) {
    const char* e = t.data() + t.size();
    return scan_datetime(t.data(), e, out) == e && !t.empty();
}

}  // namespace tb::memo_detail
