#include "shell/text_forms.h"

#include <cstring>
#include <vector>

#include "core/base/utf8.h"

namespace tb {

namespace {

// Every separator is an ASCII byte, so the scans below work on the bytes of
// the UTF-8 text and never split a character.
bool name_separator(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 34 || (c != 0 && std::strchr("(),./;", c) != nullptr);
}

// Drops control characters and blanks at both ends.
std::string trim(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
    return s.substr(b, e - b);
}

std::string without_plus(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c != '+') out += c;
    return out;
}

void append_part(std::string& text, const std::string& part, const char* separator) {
    if (part.empty()) return;
    if (!text.empty()) text += separator;
    text += part;
}

// Lines as a list of lines reads them: CR, LF or CR LF end a line, and a
// break at the very end adds no empty line.
std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t p = 0;
    while (p < text.size()) {
        std::size_t e = text.find_first_of("\r\n", p);
        if (e == std::string::npos) {
            lines.push_back(text.substr(p));
            break;
        }
        lines.push_back(text.substr(p, e - p));
        p = e + 1;
        if (text[e] == '\r' && p < text.size() && text[p] == '\n') ++p;
    }
    return lines;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

constexpr std::size_t kMaxNumber = 1024;

}  // namespace

void JoinFullName(const std::string& first, const std::string& surname, const std::string& patronymic,
                  std::string& text) {
    text.clear();
    append_part(text, first, " ");
    append_part(text, surname, " ");
    append_part(text, patronymic, " ");
}

void SplitFullName(const std::string& text, std::string& first, std::string& surname, std::string& patronymic) {
    const std::size_t n = text.size();
    // The first word, with the separators in front of it.
    std::size_t end_first = 0;
    while (end_first < n && name_separator(text[end_first])) ++end_first;
    while (end_first < n && !name_separator(text[end_first])) ++end_first;
    first = text.substr(0, end_first);
    // The last word, with the separators behind it, never reaching into the first.
    std::size_t end_last = n;
    while (end_last > end_first && name_separator(text[end_last - 1])) --end_last;
    std::size_t start_last = end_last;
    while (start_last > end_first && !name_separator(text[start_last - 1])) --start_last;
    if (start_last == end_last) {
        surname.clear();
        patronymic.clear();
        return;
    }
    patronymic = text.substr(start_last);
    // start_last - 1 is the separator in front of the last word.
    surname = trim(text.substr(end_first, start_last - 1 - end_first));
}

void ComposeAddress(const std::string& street, const std::string& city, const std::string& region,
                    std::string& text, const std::string& country, const std::string& postcode) {
    std::string middle;
    append_part(middle, postcode, ", ");
    append_part(middle, city, ", ");
    append_part(middle, region, ", ");
    text.clear();
    append_part(text, street, "\r\n");
    append_part(text, middle, "\r\n");
    append_part(text, country, "\r\n");
}

void ParseAddress(const std::string& text, std::string& street, std::string& city, std::string& country,
                  std::string& postcode, std::string& region) {
    street.clear();
    city.clear();
    country.clear();
    postcode.clear();
    region.clear();
    const std::vector<std::string> lines = split_lines(text);
    if (lines.empty()) return;
    street = lines[0];
    if (lines.size() == 1) return;
    if (lines.size() == 2) {
        if (lines[1].find(',') == std::string::npos)
            country = lines[1];
        else
            ParseAddressLine(lines[1], postcode, city, region);
        return;
    }
    country = lines.back();
    std::string middle;
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) append_part(middle, lines[i], ", ");
    ParseAddressLine(middle, postcode, city, region);
}

void ParseAddressLine(const std::string& line, std::string& postcode, std::string& city, std::string& region) {
    postcode.clear();
    city.clear();
    region.clear();
    const std::string text = trim(line);
    std::string* fields[] = {&postcode, &city, &region};
    int current = !text.empty() && is_digit(text[0]) ? 0 : 1;
    const bool has_comma = text.find(',') != std::string::npos;
    for (char c : text) {
        const bool separator = c == '\r' || c == '\n' || c == ',' || (!has_comma && c == ' ');
        if (!separator)
            *fields[current] += c;
        else if (current < 2 && !fields[current]->empty())
            ++current;   // after the region the separators are dropped
    }
    postcode = trim(postcode);
    city = trim(city);
    region = trim(region);
}

void ComposePhone(const std::string& country_code, const std::string& city_code, const std::string& number,
                  std::string& text) {
    text.clear();
    const std::string country = without_plus(country_code);
    if (!country.empty() && !utf8::iequals(country, "null")) text = "+" + country;
    if (!city_code.empty()) append_part(text, "(" + city_code + ")", " ");
    append_part(text, number, " ");
}

void ParsePhone(const std::string& text, std::string& country_code, std::string& city_code, std::string& number) {
    const std::string t = trim(text);
    country_code.clear();
    city_code.clear();
    number.clear();
    const std::size_t open = t.find('(');
    const std::size_t close = open == std::string::npos ? std::string::npos : t.find(')', open);
    if (close != std::string::npos) {
        country_code = trim(without_plus(t.substr(0, open)));
        city_code = trim(t.substr(open + 1, close - open - 1));
        number = utf8::cut(trim(t.substr(close + 1)), kMaxNumber);
        return;
    }
    // Here any ")" has no "(" before it.
    if (t.empty() || t[0] != '+' || t.find(')') != std::string::npos) {
        number = t;
        return;
    }
    // "+" and no parentheses: country code, blank, city code, blank, number.
    int state = 0;
    for (std::size_t i = 1; i < t.size(); ++i) {
        const char c = t[i];
        if (state < 2 && c == ' ') {
            ++state;
        } else if (state == 0) {
            if (is_digit(c) || c == '-') country_code += c;
        } else if (state == 1) {
            if (is_digit(c)) city_code += c;
        } else {
            number += c;
        }
    }
}

}  // namespace tb
