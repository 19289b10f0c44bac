#include "core/base/utf8.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>

namespace tb::utf8 {

namespace {

// Continuation byte test.
inline bool is_cont(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the sequence that starts with byte c (1 for invalid leads).
// C0, C1 and F5..FF never start a character.
inline std::size_t seq_len(unsigned char c) {
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) return 2;
    if ((c & 0xF0) == 0xE0) return 3;
    if (c >= 0xF0 && c <= 0xF4) return 4;
    return 1;
}

// Advances over one character at byte offset pos. A sequence that is cut
// short, overlong, a surrogate or beyond U+10FFFF counts as one invalid byte.
inline std::size_t next(std::string_view s, std::size_t pos) {
    auto c = static_cast<unsigned char>(s[pos]);
    std::size_t n = seq_len(c);
    if (n == 1) return pos + 1;
    if (pos + n > s.size()) return pos + 1;
    for (std::size_t i = 1; i < n; ++i)
        if (!is_cont(static_cast<unsigned char>(s[pos + i]))) return pos + 1;
    auto c1 = static_cast<unsigned char>(s[pos + 1]);
    if (c == 0xE0 && c1 < 0xA0) return pos + 1;   // overlong
    if (c == 0xED && c1 > 0x9F) return pos + 1;   // surrogate
    if (c == 0xF0 && c1 < 0x90) return pos + 1;   // overlong
    if (c == 0xF4 && c1 > 0x8F) return pos + 1;   // beyond U+10FFFF
    return pos + n;
}

// windows-1251 codes 0x80..0xFF; 0x98 is unassigned (0).
constexpr std::array<char16_t, 128> kCp1251High = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

std::string from_icu(const icu::UnicodeString& u) {
    std::string out;
    u.toUTF8String(out);
    return out;
}

icu::UnicodeString to_icu(std::string_view s) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())));
}

const icu::Locale& russian() {
    static const icu::Locale ru("ru");
    return ru;
}

}  // namespace

std::size_t length(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t p = 0; p < s.size(); p = next(s, p)) ++n;
    return n;
}

std::size_t byte_offset(std::string_view s, std::size_t index) {
    std::size_t p = 0;
    while (index > 0 && p < s.size()) {
        p = next(s, p);
        --index;
    }
    return p;
}

std::string cut(std::string_view s, std::size_t count) {
    return std::string(s.substr(0, byte_offset(s, count)));
}

std::string mid(std::string_view s, std::size_t start, std::size_t count) {
    std::size_t b = byte_offset(s, start);
    std::string_view rest = s.substr(b);
    if (count == std::string::npos) return std::string(rest);
    return std::string(rest.substr(0, byte_offset(rest, count)));
}

std::size_t find(std::string_view s, std::string_view what, std::size_t from) {
    std::size_t b = byte_offset(s, from);
    if (b == s.size() && from > length(s)) return std::string::npos;
    std::size_t hit = s.find(what, b);
    if (hit == std::string_view::npos) return std::string::npos;
    return from + length(s.substr(b, hit - b));
}

char32_t decode(std::string_view s, std::size_t& pos) {
    std::size_t start = pos;
    std::size_t end = next(s, pos);
    pos = end;
    auto c = static_cast<unsigned char>(s[start]);
    std::size_t n = end - start;
    if (n == 1) return c < 0x80 ? char32_t(c) : char32_t(0xFFFD);
    char32_t cp = c & (0xFF >> (n + 1));
    for (std::size_t i = 1; i < n; ++i) cp = (cp << 6) | (static_cast<unsigned char>(s[start + i]) & 0x3F);
    return cp;
}

void append(std::string& out, char32_t cp) {
    // Surrogates and values beyond Unicode have no UTF-8 form.
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = 0xFFFD;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string encode(char32_t cp) {
    std::string out;
    append(out, cp);
    return out;
}

bool valid(std::string_view s) {
    for (std::size_t p = 0; p < s.size();) {
        auto c = static_cast<unsigned char>(s[p]);
        std::size_t q = next(s, p);
        if (q == p + 1 && c >= 0x80) return false;
        p = q;
    }
    return true;
}

std::string upper(std::string_view s) {
    icu::UnicodeString u = to_icu(s);
    u.toUpper(russian());
    return from_icu(u);
}

std::string lower(std::string_view s) {
    icu::UnicodeString u = to_icu(s);
    u.toLower(russian());
    return from_icu(u);
}

std::string fold(std::string_view s) {
    // Plain ASCII needs no ICU round trip.
    if (std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        std::string out(s);
        for (char& c : out)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
        return out;
    }
    icu::UnicodeString u = to_icu(s);
    u.foldCase();
    return from_icu(u);
}

bool iequals(std::string_view a, std::string_view b) {
    if (a.size() == b.size() && a == b) return true;
    return fold(a) == fold(b);
}

int cp1251_code(char32_t cp) {
    if (cp < 0x80) return static_cast<int>(cp);
    if (cp >= 0x0410 && cp <= 0x044F) return static_cast<int>(cp - 0x0410 + 0xC0);
    for (int i = 0; i < 128; ++i)
        if (kCp1251High[i] != 0 && kCp1251High[i] == cp) return 0x80 + i;
    return -1;
}

char32_t cp1251_char(unsigned char code) {
    if (code < 0x80) return code;
    char16_t c = kCp1251High[code - 0x80];
    return c ? char32_t(c) : char32_t(0xFFFD);
}

bool to_cp1251(std::string_view s, std::string& out, char32_t* bad) {
    std::string r;
    r.reserve(s.size());
    for (std::size_t p = 0; p < s.size();) {
        char32_t cp = decode(s, p);
        int code = cp1251_code(cp);
        if (code < 0) {
            if (bad) *bad = cp;
            return false;
        }
        r.push_back(static_cast<char>(code));
    }
    out = std::move(r);
    return true;
}

std::string from_cp1251(std::string_view s) {
    std::string out;
    out.reserve(s.size() * 2);
    for (unsigned char c : s) append(out, cp1251_char(c));
    return out;
}

}  // namespace tb::utf8
