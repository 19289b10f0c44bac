#include "net/http_headers.h"

#include <cstddef>
#include <string_view>

namespace tb {

namespace {

bool blank(char c) { return c == ' ' || c == '\t'; }

char lower_ascii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool iequal_ascii(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower_ascii(a[i]) != lower_ascii(b[i])) return false;
    return true;
}

std::string trim(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && blank(s[b])) ++b;
    while (e > b && blank(s[e - 1])) --e;
    return std::string(s.substr(b, e - b));
}

// The value of a line whose name is `name`; false for other lines.
bool line_value(const std::string& line, const std::string& name, std::string& value) {
    std::size_t colon = line.find(':');
    if (colon == std::string::npos || colon != name.size()) return false;
    if (!iequal_ascii(std::string_view(line).substr(0, colon), name)) return false;
    value = trim(std::string_view(line).substr(colon + 1));
    return true;
}

// Word n (from 0) of a text split at runs of blanks.
std::string word(const std::string& text, int n) {
    std::size_t i = 0;
    for (int k = 0;; ++k) {
        while (i < text.size() && blank(text[i])) ++i;
        if (i >= text.size()) return {};
        std::size_t b = i;
        while (i < text.size() && !blank(text[i])) ++i;
        if (k == n) return text.substr(b, i - b);
    }
}

}  // namespace

bool header_field(const std::vector<std::string>& lines, const std::string& name,
                  std::string& value) {
    bool found = false;
    std::string v;
    for (const std::string& line : lines) {
        if (line_value(line, name, v)) {
            value = v;
            found = true;
        }
    }
    return found;
}

std::vector<std::string> split_header_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t b = 0;
    for (;;) {
        std::size_t e = text.find("\r\n", b);
        if (e == std::string::npos) {
            lines.push_back(text.substr(b));
            return lines;
        }
        lines.push_back(text.substr(b, e - b));
        b = e + 2;
    }
}

std::string HeaderValue(const std::vector<std::string>& lines, int kind) {
    std::string v;
    switch (kind) {
    case 1: {
        std::string schemes;
        for (const std::string& line : lines) {
            if (!line_value(line, "Proxy-Authenticate", v)) continue;
            if (!schemes.empty()) schemes += ",";
            schemes += word(v, 0);
        }
        return schemes;
    }
    case 2:
        if (header_field(lines, "Content-Range", v)) {
            std::string range = word(v, 1);
            std::size_t slash = range.find('/');
            return slash == std::string::npos ? std::string() : range.substr(slash + 1);
        }
        if (header_field(lines, "Content-Length", v)) return word(v, 0);
        return "0";
    case 3:
        if (header_field(lines, "Content-Range", v)) {
            std::string range = word(v, 1);
            std::string start = range.substr(0, range.find('-'));
            return start == "*" ? "0" : start;
        }
        return "0";
    case 4:
        return header_field(lines, "Last-Modified", v) ? v : std::string();
    case 5:
        for (const std::string& line : lines)
            if (line_value(line, "Set-Cookie", v)) return v.substr(0, v.find(';'));
        return {};
    case 6:
        for (const std::string& line : lines) {
            std::size_t at = line.find("NTLM ");
            if (at != std::string::npos) return line.substr(at + 5);
        }
        return {};
    case 7:
        if (header_field(lines, "Connection", v)) return word(v, 0);
        if (header_field(lines, "Proxy-Connection", v)) return word(v, 0);
        return {};
    case 8:
        return header_field(lines, "Location", v) ? word(v, 0) : std::string();
    default:
        return {};
    }
}

}  // namespace tb
