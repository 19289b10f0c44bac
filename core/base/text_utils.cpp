#include "core/base/text_utils.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "core/base/utf8.h"

namespace tb {

namespace {

// Characters of a valid UTF-8 text never start inside another character, so
// a character is found by searching for its bytes.
bool starts_with_at(std::string_view s, std::size_t pos, std::string_view what) {
    return !what.empty() && s.size() - pos >= what.size() && s.compare(pos, what.size(), what) == 0;
}

bool in_set(char32_t cp, std::string_view set) {
    if (cp < 0x80) {
        // Fast path: ASCII members are single bytes.
        return set.find(static_cast<char>(cp)) != std::string_view::npos;
    }
    for (std::size_t p = 0; p < set.size();)
        if (utf8::decode(set, p) == cp) return true;
    return false;
}

std::size_t left_keep(std::string_view s, std::string_view set) {
    std::size_t p = 0;
    while (p < s.size()) {
        std::size_t q = p;
        if (!in_set(utf8::decode(s, q), set)) break;
        p = q;
    }
    return p;
}

std::size_t right_keep(std::string_view s, std::string_view set) {
    // The end of the last character outside the set.
    std::size_t end = 0;
    for (std::size_t p = 0; p < s.size();) {
        char32_t cp = utf8::decode(s, p);
        if (!in_set(cp, set)) end = p;
    }
    return end;
}

std::string_view strip_front(std::string_view s, std::string_view sep) {
    while (starts_with_at(s, 0, sep)) s.remove_prefix(sep.size());
    return s;
}

std::string_view strip_back(std::string_view s, std::string_view sep) {
    while (!sep.empty() && s.size() >= sep.size() && s.substr(s.size() - sep.size()) == sep)
        s.remove_suffix(sep.size());
    return s;
}

}  // namespace

std::string strip_char(std::string_view s, char32_t ch) {
    std::string sep = utf8::encode(ch);
    return std::string(strip_back(strip_front(s, sep), sep));
}

std::string stripright_char(std::string_view s, char32_t ch) {
    return std::string(strip_back(s, utf8::encode(ch)));
}

std::string strip_set(std::string_view s, std::string_view set) {
    std::size_t b = left_keep(s, set);
    std::string_view rest = s.substr(b);
    return std::string(rest.substr(0, right_keep(rest, set)));
}

std::string stripright_set(std::string_view s, std::string_view set) {
    return std::string(s.substr(0, right_keep(s, set)));
}

std::string stripleft_set(std::string_view s, std::string_view set) {
    return std::string(s.substr(left_keep(s, set)));
}

int count_items(std::string_view s, char32_t ch) {
    std::string sep = utf8::encode(ch);
    std::string_view t = strip_back(strip_front(s, sep), sep);
    int n = 1;
    std::size_t p = 0;
    while ((p = t.find(sep, p)) != std::string_view::npos) {
        ++n;
        while (starts_with_at(t, p, sep)) p += sep.size();
    }
    return n;
}

std::string extract_item_raw(std::string_view s, char32_t ch, int n) {
    if (n < 1) return {};
    std::string sep = utf8::encode(ch);
    std::size_t pos = 0;
    for (int item = 1;; ++item) {
        std::size_t next = s.find(sep, pos);
        if (item == n)
            return std::string(s.substr(pos, next == std::string_view::npos ? std::string_view::npos : next - pos));
        if (next == std::string_view::npos) return {};
        pos = next;
        while (starts_with_at(s, pos, sep)) pos += sep.size();
    }
}

std::string extract_item(std::string_view s, char32_t ch, int n) {
    return extract_item_raw(strip_char(s, ch), ch, n);
}

std::string join_sep(std::string_view a, std::string_view b, char32_t ch) {
    std::string sep = utf8::encode(ch);
    std::string out(a);
    if (!a.empty() && !b.empty() && !(a.size() >= sep.size() && a.substr(a.size() - sep.size()) == sep))
        out += sep;
    out += b;
    return out;
}

bool in_array(std::string_view s, std::initializer_list<std::string_view> texts) {
    std::string key = utf8::lower(s);
    return std::any_of(texts.begin(), texts.end(), [&](std::string_view t) { return utf8::lower(t) == key; });
}

bool in_array(std::string_view s, const std::vector<std::string>& texts) {
    std::string key = utf8::lower(s);
    return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return utf8::lower(t) == key; });
}

bool in_list(std::string_view item, std::string_view list, char32_t ch) {
    std::string sep = utf8::encode(ch);
    std::string hay = sep + std::string(list) + sep;
    std::string needle = sep + std::string(item) + sep;
    return hay.find(needle) != std::string::npos;
}

std::string iif_str(bool condition, const std::string& a, const std::string& b) { return condition ? a : b; }
int iif_int(bool condition, int a, int b) { return condition ? a : b; }
double iif_float(bool condition, double a, double b) { return condition ? a : b; }

bool str_inset(std::string_view s, std::string_view set) {
    for (std::size_t p = 0; p < s.size();)
        if (!in_set(utf8::decode(s, p), set)) return false;
    return true;
}

bool find_charset(std::string_view s, std::string_view set, int& pos, int last) {
    int i = 1;
    for (std::size_t p = 0; p < s.size() && i <= last; ++i) {
        char32_t cp = utf8::decode(s, p);
        if (i >= pos && in_set(cp, set)) {
            pos = i;
            return true;
        }
    }
    pos = 0;
    return false;
}

std::string replace_char(std::string_view s, char32_t ch, char32_t with) {
    std::string from = utf8::encode(ch);
    std::string to = utf8::encode(with);
    std::string out;
    out.reserve(s.size());
    std::size_t p = 0;
    for (std::size_t hit; (hit = s.find(from, p)) != std::string_view::npos; p = hit + from.size()) {
        out.append(s.substr(p, hit - p));
        out += to;
    }
    out.append(s.substr(p));
    return out;
}

std::string replace_charset(std::string_view s, std::string_view set, char32_t with) {
    std::string to = utf8::encode(with);
    std::string out;
    out.reserve(s.size());
    for (std::size_t p = 0; p < s.size();) {
        std::size_t start = p;
        char32_t cp = utf8::decode(s, p);
        if (in_set(cp, set)) out += to;
        else out.append(s.substr(start, p - start));
    }
    return out;
}

std::string remove_charset(std::string_view s, std::string_view set) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t p = 0; p < s.size();) {
        std::size_t start = p;
        char32_t cp = utf8::decode(s, p);
        if (!in_set(cp, set)) out.append(s.substr(start, p - start));
    }
    return out;
}

std::string sort_chars(std::string_view s) {
    // Each character keeps its own bytes (an invalid byte stays as it was).
    std::vector<std::pair<char32_t, std::string_view>> chars;
    for (std::size_t p = 0; p < s.size();) {
        std::size_t start = p;
        char32_t cp = utf8::decode(s, p);
        chars.emplace_back(cp, s.substr(start, p - start));
    }
    std::stable_sort(chars.begin(), chars.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string out;
    out.reserve(s.size());
    for (const auto& c : chars) out.append(c.second);
    return out;
}

char32_t first_char(std::string_view s) {
    if (s.empty()) return 0;
    std::size_t p = 0;
    return utf8::decode(s, p);
}

char32_t last_char(std::string_view s) {
    char32_t cp = 0;
    for (std::size_t p = 0; p < s.size();) cp = utf8::decode(s, p);
    return cp;
}

int pos_nth(std::string_view s, char32_t ch, int n) {
    if (n < 1) return 0;
    int i = 1;
    for (std::size_t p = 0; p < s.size(); ++i)
        if (utf8::decode(s, p) == ch && --n == 0) return i;
    return 0;
}

std::string extract_charset(std::string_view s, std::string_view set) {
    std::size_t p = 0;
    std::size_t start = std::string_view::npos;
    while (p < s.size()) {
        std::size_t here = p;
        bool member = in_set(utf8::decode(s, p), set);
        if (start == std::string_view::npos) {
            if (member) start = here;
        } else if (!member) {
            return std::string(s.substr(start, here - start));
        }
    }
    return start == std::string_view::npos ? std::string() : std::string(s.substr(start));
}

int extract_int(std::string_view s) {
    std::string digits = extract_charset(s, "0123456789");
    if (digits.empty()) return 0;
    return str_to_int(digits);
}

std::string extract_alpha(std::string_view s) {
    std::size_t p = 0;
    std::size_t start = std::string_view::npos;
    while (p < s.size()) {
        std::size_t here = p;
        bool alpha = utf8::decode(s, p) >= 65;
        if (start == std::string_view::npos) {
            if (alpha) start = here;
        } else if (!alpha) {
            return std::string(s.substr(start, here - start));
        }
    }
    return start == std::string_view::npos ? std::string() : std::string(s.substr(start));
}

std::string add_lastchar(std::string_view s, char32_t ch) {
    std::string sep = utf8::encode(ch);
    std::string out(s);
    if (!(s.size() >= sep.size() && s.substr(s.size() - sep.size()) == sep)) out += sep;
    return out;
}

std::string add_backslash(std::string_view s) { return add_lastchar(s, U'/'); }

std::string format_money(double x) {
    if (!std::isfinite(x)) return float_to_str(x);
    // Thirty decimals of the exact binary value decide the cent: a double of
    // a cent or more lies far enough from a half cent that the third decimal
    // alone tells up from down, and an exact half goes away from zero.
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::fixed, 30);
    std::string digits(buf, r.ptr);
    std::size_t dot = digits.find('.');
    std::string whole = digits.substr(0, dot);
    std::string cents = digits.substr(dot + 1, 2);
    bool up = digits[dot + 3] >= '5';
    std::string num = whole + cents;   // the amount in cents
    if (up) {
        std::size_t i = num.size();
        while (i > 0) {
            --i;
            if (num[i] == '9') {
                num[i] = '0';
                if (i == 0) num.insert(num.begin(), '1');
            } else {
                ++num[i];
                break;
            }
        }
    }
    whole = num.substr(0, num.size() - 2);
    cents = num.substr(num.size() - 2);
    const format_settings& f = formats();
    std::string grouped;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) grouped.push_back(f.thousand_separator);
        grouped.push_back(whole[i]);
    }
    bool zero = num.find_first_not_of('0') == std::string::npos;
    std::string out = (x < 0 && !zero) ? "-" : "";
    return out + grouped + f.decimal_separator + cents;
}

std::string date_prevyear_first(tdatetime today) {
    int y, m, d;
    decode_date(today, y, m, d);
    return date_to_str(encode_date(y - 1, 1, 1));
}

std::string date_year_first(tdatetime today) {
    int y, m, d;
    decode_date(today, y, m, d);
    return date_to_str(encode_date(y, 1, 1));
}

std::string date_year_last(tdatetime today) {
    int y, m, d;
    decode_date(today, y, m, d);
    return date_to_str(encode_date(y, 12, 31));
}

std::string date_month_first(int n, tdatetime today) {
    int y, m, d;
    decode_date(today, y, m, d);
    long long months = static_cast<long long>(y) * 12 + (m - 1) - n;
    long long ny = months >= 0 ? months / 12 : (months - 11) / 12;
    int nm = static_cast<int>(months - ny * 12) + 1;
    return date_to_str(encode_date(static_cast<int>(ny), nm, 1));
}

std::string date_prevyear_first() { return date_prevyear_first(tb::today()); }
std::string date_year_first() { return date_year_first(tb::today()); }
std::string date_year_last() { return date_year_last(tb::today()); }
std::string date_month_first(int n) { return date_month_first(n, tb::today()); }

}  // namespace tb
