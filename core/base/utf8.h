#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// UTF-8 helpers. Text in the program is UTF-8; wherever the program counts,
// cuts, positions or classifies characters it means characters (code points),
// not bytes. Positions are 0-based character indexes unless said otherwise.
namespace tb::utf8 {

// Number of characters (code points). Invalid bytes (also those of cut-short,
// overlong or surrogate sequences) count one each.
std::size_t length(std::string_view s);
// Byte offset of character `index` (length(s) gives s.size()).
std::size_t byte_offset(std::string_view s, std::size_t index);
// The first `count` characters.
std::string cut(std::string_view s, std::size_t count);
// `count` characters from character `start` (clamped to the text).
std::string mid(std::string_view s, std::size_t start, std::size_t count = std::string::npos);
// Character index of the first `what` at or after character `from`, or npos.
std::size_t find(std::string_view s, std::string_view what, std::size_t from = 0);
// Decodes the code point at byte offset `pos` and advances `pos`.
// Invalid sequences give U+FFFD and advance one byte.
char32_t decode(std::string_view s, std::size_t& pos);
// Appends the UTF-8 form of a code point (U+FFFD for a surrogate or a value
// beyond U+10FFFF).
void append(std::string& out, char32_t cp);
// The UTF-8 form of one code point.
std::string encode(char32_t cp);
// True when the text is valid UTF-8.
bool valid(std::string_view s);

// Upper and lower case with Russian rules (ICU, locale "ru").
std::string upper(std::string_view s);
std::string lower(std::string_view s);
// Case folding for case-insensitive matches.
std::string fold(std::string_view s);
// Case-insensitive equality (by case folding).
bool iequals(std::string_view a, std::string_view b);

// windows-1251 conversion, for files and peers that demand it.
// to_cp1251 returns false when a character has no windows-1251 form
// (`bad` then holds the first such character); `out` is unchanged then.
bool to_cp1251(std::string_view s, std::string& out, char32_t* bad = nullptr);
std::string from_cp1251(std::string_view s);
// The windows-1251 code of a character, or -1 when it has none.
int cp1251_code(char32_t cp);
// The character of a windows-1251 code.
char32_t cp1251_char(unsigned char code);

}  // namespace tb::utf8
