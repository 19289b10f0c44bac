#include "app/shell/rate_line.h"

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

std::string format_rate(double rate) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, rate, std::chars_format::fixed, 4);
    if (ec != std::errc()) return float_to_str(rate);
    std::string s(buf, end);
    // Trailing zeros go down to two decimals.
    while (s.size() > 3 && s.back() == '0' && s[s.size() - 3] != '.') s.pop_back();
    return s;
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
