#pragma once
#include <string>
#include <string_view>

// The DES text cipher of stored passwords, on the program's UTF-8 text. The
// cipher works on the windows-1251 bytes of the text and of the key, so that
// the program and the server functions library (which sees the same text as
// windows-1251 bytes in the database) give identical cipher texts.
namespace tb {

// Raises e_error when the text or the key holds a character that
// windows-1251 lacks.
std::string des_encipher(std::string_view text, std::string_view key);

// The plain text back, as UTF-8. Raises e_error when the key holds a
// character that windows-1251 lacks.
std::string des_decipher(std::string_view text, std::string_view key);

}  // namespace tb
