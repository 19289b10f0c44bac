#include "net/http_date.h"

#include <cmath>
#include <string_view>
#include <vector>

#include "core/base/errors.h"

namespace tb {

namespace {

const char* const month_names[12] = {"jan", "feb", "mar", "apr", "may", "jun",
                                     "jul", "aug", "sep", "oct", "nov", "dec"};
const char* const weekday_names[7] = {"sun", "mon", "tue", "wed", "thu", "fri", "sat"};

std::string lower_ascii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

int month_of(const std::string& w) {
    std::string l = lower_ascii(w);
    for (int i = 0; i < 12; ++i)
        if (l == month_names[i]) return i + 1;
    return 0;
}

bool is_weekday(const std::string& w) {
    std::string l = lower_ascii(w);
    for (const char* d : weekday_names)
        if (l == d) return true;
    return false;
}

std::vector<std::string> words_of(const std::string& text) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        std::size_t b = i;
        while (i < text.size() && text[i] != ' ') ++i;
        if (i > b) out.push_back(text.substr(b, i - b));
    }
    return out;
}

int number(const std::string& w) { return str_to_int(w); }

tdatetime read_time(const std::string& w) {
    std::vector<int> parts;
    std::size_t b = 0;
    for (;;) {
        std::size_t e = w.find(':', b);
        parts.push_back(number(w.substr(b, e == std::string::npos ? std::string::npos : e - b)));
        if (e == std::string::npos) break;
        b = e + 1;
    }
    while (parts.size() < 3) parts.push_back(0);
    if (parts.size() > 3 || parts[0] < 0 || parts[0] > 23 || parts[1] < 0 || parts[1] > 59 ||
        parts[2] < 0 || parts[2] > 59)
        throw e_error("'" + w + "' is not a valid time");
    return encode_time(parts[0], parts[1], parts[2], 0);
}

// +hhmm / -hhmm as a fraction of a day; 0 for any other zone.
tdatetime zone_offset(const std::string& w) {
    if (w.size() != 5 || (w[0] != '+' && w[0] != '-')) return 0;
    for (std::size_t i = 1; i < 5; ++i)
        if (w[i] < '0' || w[i] > '9') return 0;
    int hours = (w[1] - '0') * 10 + (w[2] - '0');
    int minutes = (w[3] - '0') * 10 + (w[4] - '0');
    tdatetime off = (hours * 60 + minutes) / 1440.0;
    return w[0] == '-' ? -off : off;
}

}  // namespace

tdatetime ParseHttpDate(const std::string& text) { return ParseHttpDate(text, today()); }

tdatetime ParseHttpDate(const std::string& text, tdatetime today_date) {
    std::vector<std::string> all = words_of(text);
    // 1. The weekday with its comma.
    std::size_t first = 0;
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].find(',') != std::string::npos) {
            first = i + 1;
            break;
        }
    // 2. Time and zone.
    std::vector<std::string> date_words;
    tdatetime time = 0, zone = 0;
    for (std::size_t i = first; i < all.size(); ++i) {
        if (all[i].find(':') != std::string::npos) {
            time = read_time(all[i]);
            if (i + 1 < all.size()) zone = zone_offset(all[i + 1]);
            break;
        }
        date_words.push_back(all[i]);
    }
    if (date_words.size() > 3) date_words.resize(3);

    // 3. The date.
    int ty, tm, td;
    decode_date(today_date, ty, tm, td);
    int day = 1, month = 1, year = -1;   // -1: no year given
    bool whole_date = false;
    tdatetime date = 0;
    if (date_words.size() == 3 && is_weekday(date_words[0])) {
        date_words[0] = date_words[2];
        date_words.resize(2);
    }
    switch (date_words.size()) {
    case 3: {
        day = number(date_words[0]);
        int m = month_of(date_words[1]);
        month = m ? m : tm;
        year = number(date_words[2]);
        break;
    }
    case 2:
        if (int m = month_of(date_words[0])) {
            month = m;
            year = number(date_words[1]);
        } else if (int m2 = month_of(date_words[1])) {
            day = number(date_words[0]);
            month = m2;
        }
        break;
    case 1:
        if (date_words[0].find('.') != std::string::npos) {
            date = str_to_date(date_words[0]);
            whole_date = true;
        } else {
            year = number(date_words[0]);
        }
        break;
    default:
        day = td;
        month = tm;
        break;
    }

    if (!whole_date) {
        // 4. The year.
        auto later_than_ten_days = [&](int y) { return encode_date(y, month, day) > today_date + 10; };
        if (year < 0) {
            year = ty;
            if (later_than_ten_days(year)) --year;
        } else if (year < 1000) {
            int y = 2000 + year;
            year = later_than_ten_days(y) ? 1900 + year : y;
        }
        date = encode_date(year, month, day);
    }
    return date + time - zone;
}

}  // namespace tb
