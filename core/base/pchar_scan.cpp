#include "core/base/pchar_scan.h"

#include <unicode/uchar.h>

#include "core/base/utf8.h"

namespace tb {

namespace {

// The character at p (inside [p, end)) and the pointer after it.
char32_t take(const char*& p, const char* end) {
    std::string_view rest(p, static_cast<std::size_t>(end - p));
    std::size_t pos = 0;
    char32_t cp = utf8::decode(rest, pos);
    p += pos;
    return cp;
}

char32_t fold_char(char32_t cp) {
    if (cp < 0x80) return (cp >= 'A' && cp <= 'Z') ? cp + 32 : cp;
    return static_cast<char32_t>(u_foldCase(static_cast<UChar32>(cp), U_FOLD_CASE_DEFAULT));
}

bool in_set(char32_t cp, std::string_view set) {
    if (cp < 0x80) return set.find(static_cast<char>(cp)) != std::string_view::npos;
    for (std::size_t p = 0; p < set.size();)
        if (utf8::decode(set, p) == cp) return true;
    return false;
}

const char* find_if_set(const char* p, std::string_view set, const char* end, bool member) {
    if (!p) return nullptr;
    while (p < end) {
        const char* here = p;
        if (in_set(take(p, end), set) == member) return here;
    }
    return nullptr;
}

}  // namespace

bool pchar_match(const char* p, std::string_view s, std::size_t len, const char* end) {
    if (!p) return false;
    std::size_t sp = 0;
    for (std::size_t i = 0; i < len; ++i) {
        if (p >= end) return false;   // fewer than len characters left
        char32_t a = take(p, end);
        char32_t b = sp < s.size() ? utf8::decode(s, sp) : 0;
        if (a != b && fold_char(a) != fold_char(b)) return false;
    }
    return true;
}

const char* pchar_find(const char* p, std::string_view s, const char* end) {
    if (!p) return nullptr;
    std::size_t len = utf8::length(s);
    while (p < end) {
        if (pchar_match(p, s, len, end)) return p;
        take(p, end);
    }
    return nullptr;
}

const char* pchar_findword(const char* p, std::string_view s, const char* end) {
    const char* hit = pchar_find(p, s, end);
    if (!hit) return nullptr;
    // A blank is one byte, so stepping back byte by byte stops only on a
    // character boundary.
    while (hit > p && hit[-1] != ' ') --hit;
    return hit;
}

const char* pchar_findset(const char* p, std::string_view set, const char* end) {
    return find_if_set(p, set, end, true);
}

const char* pchar_skipset(const char* p, std::string_view set, const char* end) {
    return find_if_set(p, set, end, false);
}

const char* pchar_findblank(const char* p, const char* end) {
    if (!p) return nullptr;
    for (; p < end; ++p)
        if (*p == ' ') return p;
    return nullptr;
}

const char* pchar_skipblank(const char* p, const char* end) {
    if (!p) return nullptr;
    for (; p < end; ++p)
        if (*p != ' ' && *p != '\0') return p;
    return nullptr;
}

bool pchar_allin(const char* p, std::string_view set, const char* end) {
    if (!p || p >= end) return false;
    return find_if_set(p, set, end, false) == nullptr;
}

bool pchar_isnumber(const char* p, const char* end) { return pchar_allin(p, "0123456789", end); }

void pchar_setchar(char* p, char ch) {
    if (p) *p = ch;
}

char* pchar_nextword(char*& p, char* end) {
    char* w = pchar_skipblank(p, end);
    p = pchar_findblank(w, end);
    pchar_setchar(p, '\0');
    p = pchar_skipblank(p, end);
    return w;
}

}  // namespace tb
