#pragma once
#include <string>
#include <string_view>

// The database keeps its texts in windows-1251. Text a user typed or a file
// brought in is checked with these before anything is written, so that a
// character the database cannot hold is refused by name instead of reaching
// the engine (which would refuse the whole statement with a transliteration
// error).
namespace tb {

// The first character of the UTF-8 text that windows-1251 lacks (an invalid
// byte counts as U+FFFD); 0 when the database can hold every character.
char32_t find_unstorable_char(std::string_view text);
// The character as the messages name it: «☕» (U+2615).
std::string unstorable_char_name(char32_t c);
// "Символ «☕» (U+2615) нельзя сохранить в базе данных."
std::string unstorable_char_text(char32_t c);
// Raises e_error with unstorable_char_text (two blanks after it) for the
// first character the database cannot hold; returns when there is none.
void require_storable_text(std::string_view text);
// The same for the name of a file to be stored with it (an attachment, a
// picture): "Имя файла «чек ☕.png» нельзя сохранить в базе данных: символ
// «☕» (U+2615).  ".
void require_storable_file_name(std::string_view name);

}  // namespace tb
