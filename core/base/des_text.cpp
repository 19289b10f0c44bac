#include "core/base/des_text.h"

#include <cstdio>

#include "core/base/des_cipher.h"
#include "core/base/lang.h"
#include "core/base/messages.h"
#include "core/base/utf8.h"

namespace tb {

namespace {

std::string cp1251_or_raise(std::string_view s, const char* method) {
    std::string out;
    char32_t bad = 0;
    if (utf8::to_cp1251(s, out, &bad)) return out;
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(bad));
    std::string shown;
    utf8::append(shown, bad);
    raise_error(std::string(lang_russian() ? "Символ \"" : "Character \"") + shown + "\" (" + code +
                (lang_russian() ? ") нельзя записать в кодировке windows-1251 метод \""
                                : ") cannot be written in windows-1251 method \"") +
                method + "\"");
}

}  // namespace

std::string des_encipher(std::string_view text, std::string_view key) {
    const std::string k = cp1251_or_raise(key, "des_encipher");
    return des::encipher_bytes(cp1251_or_raise(text, "des_encipher"), k);
}

std::string des_decipher(std::string_view text, std::string_view key) {
    const std::string k = cp1251_or_raise(key, "des_decipher");
    // The cipher text is ASCII; any other character is outside the alphabet
    // and counts as one character, whatever its UTF-8 length.
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t cp = utf8::decode(text, pos);
        bytes.push_back(cp < 0x80 ? static_cast<char>(cp) : '\x80');
    }
    return utf8::from_cp1251(des::decipher_bytes(bytes, k));
}

}  // namespace tb
