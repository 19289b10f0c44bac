#include "core/base/storable_text.h"

#include <cstdio>

#include "core/base/errors.h"
#include "core/base/utf8.h"

namespace tb {

char32_t find_unstorable_char(std::string_view text) {
    for (std::size_t p = 0; p < text.size();) {
        // Plain ASCII is the common case and always fits.
        if (static_cast<unsigned char>(text[p]) < 0x80) {
            ++p;
            continue;
        }
        const char32_t c = utf8::decode(text, p);
        if (utf8::cp1251_code(c) < 0) return c;
    }
    return 0;
}

std::string unstorable_char_name(char32_t c) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    return "«" + utf8::encode(c) + "» (" + code + ")";
}

std::string unstorable_char_text(char32_t c) {
    return "Символ " + unstorable_char_name(c) + " нельзя сохранить в базе данных.";
}

void require_storable_text(std::string_view text) {
    if (const char32_t c = find_unstorable_char(text)) throw e_error(unstorable_char_text(c) + "  ");
}

void require_storable_file_name(std::string_view name) {
    if (const char32_t c = find_unstorable_char(name))
        throw e_error("Имя файла «" + std::string(name) + "» нельзя сохранить в базе данных: символ " +
                      unstorable_char_name(c) + ".  ");
}

}  // namespace tb
