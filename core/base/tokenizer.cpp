#include "core/base/tokenizer.h"

#include "core/base/utf8.h"

namespace tb {

namespace {

bool is_latin(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_digit(char32_t c) { return c >= '0' && c <= '9'; }

// Ё ё № and А..я: the letters of the Russian alphabet and the number sign.
bool is_cyrillic(char32_t c) { return c == U'Ё' || c == U'ё' || c == U'№' || (c >= U'А' && c <= U'я'); }

bool word_start(char32_t c) { return c == '$' || c == '_' || is_latin(c) || is_cyrillic(c); }
bool word_part(char32_t c) { return word_start(c) || c == '.' || is_digit(c); }
bool number_part(char32_t c) { return c == '.' || is_digit(c); }

bool is_operator(char32_t c) {
    switch (c) {
        case '!': case '%': case '&': case '*': case '+': case '-': case '/': case ':': case '<':
        case '=': case '>': case '?': case '@': case '\\': case '^': case '|': return true;
        default: return false;
    }
}

}  // namespace

void split_tokens(std::string_view text, const std::function<void(std::string_view token)>& callback) {
    const std::size_t n = text.size();
    std::size_t pos = 0;
    // The character at p and the offset after it.
    auto peek = [&](std::size_t p, std::size_t& after) {
        after = p;
        return utf8::decode(text, after);
    };
    // Moves pos over the characters for which part() holds.
    auto run = [&](bool (*part)(char32_t)) {
        while (pos < n) {
            std::size_t after;
            if (!part(peek(pos, after))) break;
            pos = after;
        }
    };
    while (pos < n) {
        auto b = static_cast<unsigned char>(text[pos]);
        if (b >= 1 && b <= 32) {
            ++pos;
            continue;
        }
        std::size_t start = pos;
        std::size_t after;
        char32_t c = peek(pos, after);
        if (c == '"' || c == '\'') {
            // Quotes, CR and LF are single bytes, so the scan can go by bytes.
            pos = after;
            while (pos < n && text[pos] != static_cast<char>(c) && text[pos] != '\r' && text[pos] != '\n') ++pos;
            if (pos < n && text[pos] == static_cast<char>(c)) ++pos;
        } else if (word_start(c)) {
            pos = after;
            run(word_part);
        } else if (number_part(c)) {
            pos = after;
            run(number_part);
        } else if (is_operator(c)) {
            pos = after;
            run(is_operator);
        } else {
            pos = after;   // a bracket, a separator or any other character alone
        }
        callback(text.substr(start, pos - start));
    }
}

}  // namespace tb
