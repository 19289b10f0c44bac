#pragma once
#include <cstddef>
#include <string_view>

// Scanning of text in place between a start and an end pointer: the range is
// [p, end), nothing outside it is read, and a null p gives null (or false).
// Used by the download code, the rate-line reader and the mark-up renderer.
//
// The text is UTF-8: the routines step by characters and return pointers to
// the first byte of a character; `len` counts characters; a `set` is a text
// whose characters are its members. Blanks are " " only.
namespace tb {

// False when fewer than len characters are left before end; otherwise true
// when the len characters at p equal the first len characters of s, compared
// without regard to case (a missing character of a short s compares as 0).
bool pchar_match(const char* p, std::string_view s, std::size_t len, const char* end);
// The first position where s matches (pchar_match with s's length).
const char* pchar_find(const char* p, std::string_view s, const char* end);
// pchar_find, then back to the start of the word that holds the match: while
// the character before is not a blank and the position is after p.
const char* pchar_findword(const char* p, std::string_view s, const char* end);
// The first character of the set / the first not in the set.
const char* pchar_findset(const char* p, std::string_view set, const char* end);
const char* pchar_skipset(const char* p, std::string_view set, const char* end);
// The first blank / the first character that is neither a blank nor 0.
const char* pchar_findblank(const char* p, const char* end);
const char* pchar_skipblank(const char* p, const char* end);
// The range is not empty and all its characters are in the set (digits).
bool pchar_allin(const char* p, std::string_view set, const char* end);
bool pchar_isnumber(const char* p, const char* end);
// Writes ch at p when p is not null.
void pchar_setchar(char* p, char ch);
// Splits a line into words in place: returns the start of the next word,
// writes a 0 over the blank that ends it and moves p to the start of the
// word after it (null when there is none).
char* pchar_nextword(char*& p, char* end);

// The same on writable text.
inline char* pchar_find(char* p, std::string_view s, char* end) {
    return const_cast<char*>(pchar_find(static_cast<const char*>(p), s, end));
}
inline char* pchar_findword(char* p, std::string_view s, char* end) {
    return const_cast<char*>(pchar_findword(static_cast<const char*>(p), s, end));
}
inline char* pchar_findset(char* p, std::string_view set, char* end) {
    return const_cast<char*>(pchar_findset(static_cast<const char*>(p), set, end));
}
inline char* pchar_skipset(char* p, std::string_view set, char* end) {
    return const_cast<char*>(pchar_skipset(static_cast<const char*>(p), set, end));
}
inline char* pchar_findblank(char* p, char* end) {
    return const_cast<char*>(pchar_findblank(static_cast<const char*>(p), end));
}
inline char* pchar_skipblank(char* p, char* end) {
    return const_cast<char*>(pchar_skipblank(static_cast<const char*>(p), end));
}

}  // namespace tb
