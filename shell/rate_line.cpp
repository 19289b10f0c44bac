#include "shell/rate_line.h"

#include <charconv>
#include <cmath>

#include "core/base/errors.h"
#include "core/base/formats.h"

namespace tb {

rate_line_parts split_rate_line(std::string_view line) {
    rate_line_parts parts;
    std::string* items[] = {&parts.date, &parts.nominal, &parts.name, &parts.value};
    int index = 0;
    for (char c : line) {
        if (c == '|') {
            if (++index == 4) break;
        } else {
            items[index]->push_back(c);
        }
    }
    return parts;
}

namespace {

bool digits(std::string_view s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// dd.mm.yyyy, and a day of the calendar.
bool rate_date(std::string_view date) {
    const char sep = formats().date_separator;
    if (date.size() != 10 || date[2] != sep || date[5] != sep) return false;
    if (!digits(date.substr(0, 2)) || !digits(date.substr(3, 2)) || !digits(date.substr(6, 4))) return false;
    tdatetime day;
    return try_str_to_date(date, day);
}

}  // namespace

bool join_rate_line(const rate_line_parts& parts, std::string& line) {
    for (const std::string* item : {&parts.date, &parts.nominal, &parts.name, &parts.value})
        if (item->find('|') != std::string::npos) return false;
    if (!rate_date(parts.date)) return false;
    line = parts.date + "|" + parts.nominal + "|" + parts.name + "|" + parts.value;
    return true;
}

std::string format_rate(double rate) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, rate, std::chars_format::fixed, 4);
    if (ec != std::errc()) return float_to_str(rate);
    std::string s(buf, end);
    // Trailing zeros go down to two decimals.
    while (s.size() > 3 && s.back() == '0' && s[s.size() - 3] != '.') s.pop_back();
    return s;
}

bool rate_shown(double rate) {
    double shown = 0;
    return std::isfinite(rate) && try_str_to_float(format_rate(rate), shown) && shown > 0;
}

std::string display_rate(double value) {
    if (!std::isfinite(value) || value <= 0) throw e_error("'" + float_to_str(value) + "' is not a valid rate");
    return format_rate(value < 1 ? 1 / value : value);
}

std::string rate_line_display(std::string_view line) {
    const rate_line_parts parts = split_rate_line(line);
    const double nominal = str_to_float(parts.nominal);
    const double value = str_to_float(parts.value);
    if (nominal <= 0) throw e_error("'" + parts.nominal + "' is not a valid nominal");
    return display_rate(value / nominal);
}

}  // namespace tb
