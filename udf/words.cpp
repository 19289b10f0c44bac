// Text functions on single-byte (windows-1251) text: words separated by a
// delimiter character, substrings, positions, trimming and number lists.

#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "udf/udf_frame.h"

namespace {

// The text without every leading and every trailing c.
std::string_view trim_char(std::string_view s, char c) {
    const std::size_t first = s.find_first_not_of(c);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(c) - first + 1);
}

// The words of s after trimming c, separated by runs of c. An empty text is
// one empty word.
std::vector<std::string_view> split_words(std::string_view s, char c) {
    s = trim_char(s, c);
    std::vector<std::string_view> words;
    std::size_t pos = 0;
    while (true) {
        const std::size_t end = s.find(c, pos);
        words.push_back(s.substr(pos, end == std::string_view::npos ? s.size() - pos : end - pos));
        if (end == std::string_view::npos) break;
        pos = s.find_first_not_of(c, end);   // never npos: s ends with a non-c
    }
    return words;
}

// Upper case of the windows-1251 letters, Russian rules: Latin, Cyrillic
// (with the letters of the other Cyrillic alphabets of the code page).
unsigned char upper_1251(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
    if (c >= 0xE0) return static_cast<unsigned char>(c - 32);
    switch (c) {
        case 0x83: return 0x81;   // ѓ
        case 0x90: return 0x80;   // ђ
        case 0x9A: return 0x8A;   // љ
        case 0x9C: return 0x8C;   // њ
        case 0x9D: return 0x8D;   // ќ
        case 0x9E: return 0x8E;   // ћ
        case 0x9F: return 0x8F;   // џ
        case 0xA2: return 0xA1;   // ў
        case 0xB3: return 0xB2;   // і
        case 0xB4: return 0xA5;   // ґ
        case 0xB8: return 0xA8;   // ё
        case 0xBA: return 0xAA;   // є
        case 0xBC: return 0xA3;   // ј
        case 0xBE: return 0xBD;   // ѕ
        case 0xBF: return 0xAF;   // ї
        default: return c;
    }
}

std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(upper_1251(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

// An empty delimiter names no character: the whole text is the one word.
TBUDF_EXPORT int word_count(const char* s, const char* delimiter) {
    return tbudf::guarded(0, [&] {
        const std::string_view d = tbudf::arg(delimiter);
        if (d.empty()) return 1;
        return static_cast<int>(split_words(tbudf::arg(s), d[0]).size());
    });
}

TBUDF_EXPORT char* word_item(const char* s, const char* delimiter, const std::int32_t* n) {
    return tbudf::guarded_text([&] {
        const std::string_view text = tbudf::arg(s), d = tbudf::arg(delimiter);
        const std::int64_t k = tbudf::arg(n);
        if (d.empty()) return tbudf::text_result(k == 1 ? text : std::string_view());
        const auto words = split_words(text, d[0]);
        if (k < 1 || k > static_cast<std::int64_t>(words.size())) return tbudf::text_result({});
        return tbudf::text_result(trim_char(words[k - 1], d[0]));
    });
}

TBUDF_EXPORT char* word_substr(const char* s, const std::int32_t* from, const std::int32_t* count) {
    return tbudf::guarded_text([&] {
        const std::string_view text = tbudf::arg(s);
        std::int64_t start = tbudf::arg(from);
        const std::int64_t n = tbudf::arg(count);
        if (start < 1) start = 1;
        if (n < 0 || start > static_cast<std::int64_t>(text.size())) return tbudf::text_result({});
        return tbudf::text_result(text.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(n)));
    });
}

TBUDF_EXPORT int str_pos(const char* needle, const char* text, const std::int32_t* mode) {
    return tbudf::guarded(0, [&] {
        const std::int32_t m = tbudf::arg(mode);
        if (m != 0 && m != 1) return -1;
        const std::string_view what = tbudf::arg(needle), where = tbudf::arg(text);
        if (what.empty()) return 0;
        const std::size_t pos = m == 0 ? upper(where).find(upper(what)) : where.find(what);
        return pos == std::string::npos ? 0 : static_cast<int>(pos + 1);
    });
}

TBUDF_EXPORT char* word_lrtrim(const char* s) {
    return tbudf::guarded_text([&] { return tbudf::text_result(trim_char(tbudf::arg(s), ' ')); });
}

TBUDF_EXPORT int int_found(const char* list, const std::int32_t* n) {
    return tbudf::guarded(0, [&] {
        char buf[16];
        const auto r = std::to_chars(buf, buf + sizeof buf, tbudf::arg(n));
        const std::string item = "," + std::string(buf, r.ptr) + ",";
        const std::string all = "," + std::string(trim_char(tbudf::arg(list), ' ')) + ",";
        return all.find(item) != std::string::npos ? 1 : 0;
    });
}
