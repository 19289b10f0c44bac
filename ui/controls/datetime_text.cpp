#include "ui/controls/datetime_text.h"

#include <climits>

#include "core/base/errors.h"
#include "core/base/utf8.h"

namespace tb {

namespace {

// The month's length; an unknown month counts 31 (a text with a day but no
// month yet).
int month_length(int year, int month) {
    if (month < 1 || month > 12) return 31;
    return days_in_month(year, month);
}

void cut_day(t_dtparts& p) {
    const int len = month_length(p.year, p.month);
    if (p.day > len) p.day = len;
}

}  // namespace

bool is_datetime_separator_char(char32_t c) {
    return c == U' ' || c == U'/' || c == U'\\' || c == static_cast<char32_t>(formats().date_separator) ||
           c == static_cast<char32_t>(formats().time_separator);
}

bool is_datetime_separator(std::string_view text) {
    if (utf8::length(text) != 1) return false;
    std::size_t pos = 0;
    return is_datetime_separator_char(utf8::decode(text, pos));
}

int digits_to_int(std::string_view text, int def) {
    long long v = 0;
    bool any = false;
    for (char c : text) {
        if (c < '0' || c > '9') continue;
        any = true;
        if (v < INT_MAX) v = v * 10 + (c - '0');
    }
    if (!any) return def;
    return v > INT_MAX ? INT_MAX : static_cast<int>(v);
}

double text_to_number(std::string_view text) {
    const char dec = formats().decimal_separator;
    std::string kept;
    bool have_dec = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            kept += c;
        } else if (c == '-' && kept.empty()) {
            kept += c;
        } else if (c == dec && !have_dec) {
            kept += c;
            have_dec = true;
        }
    }
    if (kept.empty()) return 0;
    return str_to_float(kept);
}

bool is_time_only(std::string_view text) {
    const char ts = formats().time_separator, ds = formats().date_separator;
    return text.find(ts) != std::string_view::npos && text.find(ds) == std::string_view::npos &&
           text.find(' ') == std::string_view::npos;
}

std::string time_part(std::string_view text) {
    const char ts = formats().time_separator;
    const std::size_t blank = text.rfind(' ');
    if (blank == std::string_view::npos)
        return text.find(ts) != std::string_view::npos ? std::string(text) : std::string();
    const std::string_view after = text.substr(blank + 1);
    return after.find(ts) != std::string_view::npos ? std::string(after) : std::string();
}

void split_datetime(std::string_view text_in, t_dtparts& parts) {
    parts = t_dtparts{};
    std::string text(text_in);
    if (is_time_only(text)) text = date_to_str(today()) + " " + text;
    std::string token;
    int number = 1;
    auto close = [&] {
        if (!token.empty() && number >= 1 && number <= 5) {
            switch (number) {
                case 1: parts.day = digits_to_int(token, 1); break;
                case 2: parts.month = digits_to_int(token, 1); break;
                case 3: parts.year = digits_to_int(token, 2000); break;
                case 4: parts.hour = digits_to_int(token, 0); break;
                case 5: parts.minute = digits_to_int(token, 0); break;
            }
        }
        token.clear();
        ++number;
    };
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        const char32_t c = utf8::decode(text, pos);
        const bool last = pos >= text.size();
        if (is_datetime_separator_char(c)) {
            close();
        } else {
            token.append(text, start, pos - start);
            if (last) close();
        }
    }
}

void step_datetime_part(t_dtparts& p, int part, int delta) {
    switch (part) {
        case dtp_day: {
            const int len = month_length(p.year, p.month);
            p.day += delta;
            if (p.day < 1)
                p.day += len;
            else if (p.day > len)
                p.day -= len;
            if (p.day < 1) p.day = 1;
            cut_day(p);
            break;
        }
        case dtp_month:
            p.month += delta % 12;
            if (p.month < 1)
                p.month += 12;
            else if (p.month > 12)
                p.month -= 12;
            if (p.month > 12) p.month = 12;
            if (p.month < 1) p.month = 1;
            cut_day(p);
            break;
        case dtp_year:
            p.year += delta;
            if (p.year < 1900) p.year = 1900;
            if (p.year > 2050) p.year = 2050;
            cut_day(p);
            break;
        case dtp_hour:
            p.hour += delta % 24;
            if (p.hour < 0)
                p.hour += 24;
            else if (p.hour > 23)
                p.hour -= 24;
            if (p.hour >= 24) p.hour = 23;
            if (p.hour < 0) p.hour = 0;
            break;
        case dtp_minute:
            p.minute += delta % 60;
            if (p.minute < 0)
                p.minute += 60;
            else if (p.minute > 59)
                p.minute -= 60;
            if (p.minute >= 60) p.minute = 59;
            if (p.minute < 0) p.minute = 0;
            break;
        default: break;
    }
}

bool parts_to_datetime(const t_dtparts& p, tdatetime& out) {
    tdatetime date;
    if (!try_encode_date(p.year, p.month, p.day, date)) return false;
    if (p.hour < 0 || p.hour > 23 || p.minute < 0 || p.minute > 59) return false;
    out = date + encode_time(p.hour, p.minute, 0, 0);
    return true;
}

namespace {
tdatetime to_value(const t_dtparts& p, std::string_view text) {
    tdatetime v;
    if (!parts_to_datetime(p, v)) throw e_error("'" + std::string(text) + "' is not a valid date and time");
    return v;
}
}  // namespace

tdatetime text_to_datetime(std::string_view text) {
    t_dtparts p;
    split_datetime(text, p);
    for (int part = dtp_day; part <= dtp_minute; ++part) step_datetime_part(p, part, 0);
    return to_value(p, text);
}

tdatetime step_datetime_text(std::string_view text, int part, int delta) {
    t_dtparts p;
    split_datetime(text, p);
    step_datetime_part(p, part, delta);
    return to_value(p, text);
}

}  // namespace tb
