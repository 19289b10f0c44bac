#include "core/base/formats.h"

#include <langinfo.h>
#include <locale.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <cctype>
#include <ctime>

#include "core/base/errors.h"

namespace tb {

namespace {

format_settings g_formats;
std::string g_hour = "hh";

// Days from 01.01.1970 for a civil date (proleptic Gregorian).
long long days_from_civil(long long y, unsigned m, unsigned d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void civil_from_days(long long z, int& y, int& m, int& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long yy = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

// Day number of 30.12.1899 counted from 01.01.1970.
const long long kEpochOffset = days_from_civil(1899, 12, 30);

std::string two(int v) {
    char b[3] = {char('0' + (v / 10) % 10), char('0' + v % 10), 0};
    return b;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Splits "a<sep>b<sep>c" into at most three non-negative numbers.
int split_numbers(std::string_view s, char sep, int out[3]) {
    int n = 0;
    std::size_t p = 0;
    while (true) {
        if (n == 3) return -1;
        std::size_t q = s.find(sep, p);
        std::string_view part = s.substr(p, q == std::string_view::npos ? std::string_view::npos : q - p);
        part = trim(part);
        if (part.empty() || part.size() > 4) return -1;
        int v = 0;
        auto r = std::from_chars(part.data(), part.data() + part.size(), v);
        if (r.ec != std::errc() || r.ptr != part.data() + part.size()) return -1;
        out[n++] = v;
        if (q == std::string_view::npos) return n;
        p = q + 1;
    }
}

}  // namespace

const format_settings& formats() { return g_formats; }

std::string hour_format_from(std::string_view t_fmt) {
    // %k and %l pad with a blank, the flags "-" and "_" drop or blank the zero.
    static constexpr std::string_view no_zero[] = {"%k", "%l", "%-H", "%-I", "%_H", "%_I"};
    for (std::string_view code : no_zero)
        if (t_fmt.find(code) != std::string_view::npos) return "h";
    return "hh";
}

std::string set_date_formats() {
    // The user's time format decides only whether hours get a leading zero.
    std::string hour = "hh";
    if (locale_t loc = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0))) {
        if (const char* t = nl_langinfo_l(T_FMT, loc)) hour = hour_format_from(t);
        freelocale(loc);
    }
    format_settings f;
    f.short_time_format = hour + ":mm";
    f.long_time_format = hour + ":mm:ss";
    g_formats = f;
    g_hour = hour;
    return hour;
}

std::string event_timeformat() { return g_hour + ":nn"; }
std::string event_dateformat() { return g_formats.short_date_format + " " + event_timeformat(); }

bool is_leap_year(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int days_in_month(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12) return 0;
    return m == 2 && is_leap_year(y) ? 29 : days[m - 1];
}

bool try_encode_date(int y, int m, int d, tdatetime& out) {
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > days_in_month(y, m)) return false;
    out = static_cast<double>(days_from_civil(y, static_cast<unsigned>(m), static_cast<unsigned>(d)) - kEpochOffset);
    return true;
}

tdatetime encode_date(int y, int m, int d) {
    tdatetime r;
    if (!try_encode_date(y, m, d, r)) throw e_error("Invalid argument to date encode");
    return r;
}

tdatetime encode_time(int h, int mi, int s, int ms) {
    return (h * 3600000.0 + mi * 60000.0 + s * 1000.0 + ms) / 86400000.0;
}

tdatetime compose_datetime(tdatetime date, tdatetime time) { return date < 0 ? date - time : date + time; }

namespace {

// The day of the value: the integral part counts days; before the epoch it
// still truncates towards zero, as the fraction is then the time of that
// day. A value too large for a day number of the calendar (a date plus a
// huge number) or no number at all is refused.
long long day_number(tdatetime dt) {
    if (!(std::fabs(dt) < 1e9)) throw e_error("Invalid argument to date encode");
    return static_cast<long long>(std::trunc(dt));
}

}  // namespace

void decode_date(tdatetime dt, int& y, int& m, int& d) {
    const long long days = day_number(dt);
    civil_from_days(days + kEpochOffset, y, m, d);
}

void decode_time(tdatetime dt, int& h, int& mi, int& s, int& ms) {
    double frac = std::fabs(dt - std::trunc(dt));
    auto total = static_cast<long long>(std::llround(frac * 86400000.0));
    if (total >= 86400000) total = 86399999;
    h = static_cast<int>(total / 3600000);
    mi = static_cast<int>(total / 60000 % 60);
    s = static_cast<int>(total / 1000 % 60);
    ms = static_cast<int>(total % 1000);
}

int day_of_week(tdatetime dt) {
    // The same day as decode_date.
    const long long days = day_number(dt);
    // 30.12.1899 was a Saturday (7).
    long long r = (days + 6) % 7;
    if (r < 0) r += 7;
    return static_cast<int>(r) + 1;
}

tdatetime now() {
    // One reading of the clock, so that the milliseconds belong to the second.
    auto ms_total = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch()).count();
    auto t = static_cast<std::time_t>(ms_total / 1000);
    int ms = static_cast<int>(ms_total % 1000);
    if (ms < 0) {
        ms += 1000;
        --t;
    }
    std::tm tm{};
    localtime_r(&t, &tm);
    return encode_date(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday) +
           encode_time(tm.tm_hour, tm.tm_min, tm.tm_sec, ms);
}

tdatetime today() { return std::trunc(now()); }

std::string format_datetime(std::string_view fmt, tdatetime dt) {
    int y, mo, d, h, mi, s, ms;
    decode_date(dt, y, mo, d);
    decode_time(dt, h, mi, s, ms);
    std::string out;
    std::size_t i = 0;
    char last = 0;   // the last format code written: "m" after "h" means minutes
    auto count = [&](char c) {
        std::size_t n = 0;
        while (i + n < fmt.size() && (fmt[i + n] | 0x20) == c) ++n;
        return n;
    };
    while (i < fmt.size()) {
        char c = fmt[i];
        char lc = static_cast<char>(c | 0x20);
        if (c == '"' || c == '\'') {
            std::size_t e = fmt.find(c, i + 1);
            if (e == std::string_view::npos) e = fmt.size();
            out.append(fmt.substr(i + 1, e - i - 1));
            i = e + 1;
        } else if (c == '/') {
            out.push_back(g_formats.date_separator);
            ++i;
        } else if (c == ':') {
            out.push_back(g_formats.time_separator);
            ++i;
        } else if (lc == 'c' && count('c') == 1) {
            out += format_datetime(g_formats.short_date_format, dt);
            if (h || mi || s || ms) {
                out.push_back(' ');
                out += format_datetime(g_formats.long_time_format, dt);
            }
            ++i;
        } else if (lc == 'd') {
            std::size_t n = count('d');
            out += n >= 2 ? two(d) : std::to_string(d);
            i += n;
        } else if (lc == 'm') {
            std::size_t n = count('m');
            int v = last == 'h' ? mi : mo;
            out += n >= 2 ? two(v) : std::to_string(v);
            i += n;
        } else if (lc == 'y') {
            std::size_t n = count('y');
            if (n <= 2) out += two(y % 100);
            else {
                std::string ys = std::to_string(y);
                while (ys.size() < 4) ys = "0" + ys;
                out += ys;
            }
            i += n;
        } else if (lc == 'h') {
            std::size_t n = count('h');
            out += n >= 2 ? two(h) : std::to_string(h);
            i += n;
        } else if (lc == 'n') {
            std::size_t n = count('n');
            out += n >= 2 ? two(mi) : std::to_string(mi);
            i += n;
        } else if (lc == 's') {
            std::size_t n = count('s');
            out += n >= 2 ? two(s) : std::to_string(s);
            i += n;
        } else if (lc == 'z') {
            std::size_t n = count('z');
            std::string z = std::to_string(ms);
            if (n >= 3)
                while (z.size() < 3) z = "0" + z;
            out += z;
            i += n;
        } else {
            out.push_back(c);
            ++i;
        }
        if (lc == 'd' || lc == 'm' || lc == 'y' || lc == 'h' || lc == 'n' || lc == 's' || lc == 'z') last = lc;
    }
    return out;
}

std::string date_to_str(tdatetime dt) { return format_datetime(g_formats.short_date_format, dt); }
std::string time_to_str(tdatetime dt) { return format_datetime(g_formats.long_time_format, dt); }
std::string datetime_to_str(tdatetime dt) { return format_datetime("c", dt); }

bool try_str_to_date(std::string_view s, tdatetime& out) {
    s = trim(s);
    int v[3];
    int n = split_numbers(s, g_formats.date_separator, v);
    if (n < 2) return false;
    int d = v[0], m = v[1], y;
    if (n == 3) {
        y = v[2];
        std::size_t last = s.rfind(g_formats.date_separator);
        std::size_t ylen = trim(s.substr(last + 1)).size();
        if (ylen <= 2) y += y < 50 ? 2000 : 1900;
    } else {
        int cd, cm;
        decode_date(today(), y, cm, cd);
    }
    return try_encode_date(y, m, d, out);
}

bool try_str_to_time(std::string_view s, tdatetime& out) {
    s = trim(s);
    int v[3];
    int n = split_numbers(s, g_formats.time_separator, v);
    if (n < 2) return false;
    int h = v[0], m = v[1], sec = n == 3 ? v[2] : 0;
    if (h > 23 || m > 59 || sec > 59) return false;
    out = encode_time(h, m, sec, 0);
    return true;
}

bool try_str_to_datetime(std::string_view s, tdatetime& out) {
    s = trim(s);
    std::size_t sp = s.find(' ');
    if (sp == std::string_view::npos) {
        if (s.find(g_formats.date_separator) == std::string_view::npos)
            return try_str_to_time(s, out);
        return try_str_to_date(s, out);
    }
    tdatetime d, t;
    if (!try_str_to_date(s.substr(0, sp), d) || !try_str_to_time(s.substr(sp + 1), t)) return false;
    out = compose_datetime(d, t);
    return true;
}

tdatetime str_to_date(std::string_view s) {
    tdatetime r;
    if (!try_str_to_date(s, r)) throw e_error("'" + std::string(s) + "' is not a valid date");
    return r;
}

tdatetime str_to_datetime(std::string_view s) {
    tdatetime r;
    if (!try_str_to_datetime(s, r)) throw e_error("'" + std::string(s) + "' is not a valid date and time");
    return r;
}

std::string float_to_str(double v) {
    if (std::isnan(v)) return "NAN";
    if (std::isinf(v)) return v > 0 ? "INF" : "-INF";
    if (v == 0) return "0";
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
    std::string s(buf, r.ptr);
    // to_chars writes "1.5e+20"; the program's form is "1.5E20", "1.5E-7".
    std::size_t e = s.find('e');
    if (e != std::string::npos) {
        std::string mant = s.substr(0, e);
        std::string ex = s.substr(e + 1);
        bool neg = ex[0] == '-';
        std::size_t k = (ex[0] == '+' || ex[0] == '-') ? 1 : 0;
        while (k + 1 < ex.size() && ex[k] == '0') ++k;
        s = mant + "E" + (neg ? "-" : "") + ex.substr(k);
    }
    if (g_formats.decimal_separator != '.')
        for (char& c : s)
            if (c == '.') c = g_formats.decimal_separator;
    return s;
}

bool try_str_to_float(std::string_view s, double& out) {
    s = trim(s);
    if (s.empty()) return false;
    std::string t(s);
    if (g_formats.decimal_separator != '.')
        for (char& c : t)
            if (c == g_formats.decimal_separator) c = '.';
    const char* b = t.data();
    const char* e = t.data() + t.size();
    // One sign at most, then a digit or the decimal point: no "+-1", no
    // "inf" or "nan".
    const char* d = (*b == '+' || *b == '-') ? b + 1 : b;
    if (d == e || !(std::isdigit(static_cast<unsigned char>(*d)) || *d == '.')) return false;
    if (*b == '+') ++b;   // from_chars takes no plus sign
    double v = 0;
    auto r = std::from_chars(b, e, v);
    if (r.ec != std::errc() || r.ptr != e || !std::isfinite(v)) return false;
    out = v;
    return true;
}

double str_to_float(std::string_view s) {
    double v;
    if (!try_str_to_float(s, v)) throw e_error("'" + std::string(s) + "' is not a valid floating point value");
    return v;
}

bool try_str_to_int(std::string_view s, int& out) {
    s = trim(s);
    if (s.empty()) return false;
    const char* b = s.data();
    const char* e = s.data() + s.size();
    if (*b == '+') {
        ++b;
        if (b == e || !std::isdigit(static_cast<unsigned char>(*b))) return false;   // no "+-1"
    }
    int v = 0;
    auto r = std::from_chars(b, e, v);
    if (r.ec != std::errc() || r.ptr != e) return false;
    out = v;
    return true;
}

int str_to_int(std::string_view s) {
    int v;
    if (!try_str_to_int(s, v)) throw e_error("'" + std::string(s) + "' is not a valid integer value");
    return v;
}

}  // namespace tb
