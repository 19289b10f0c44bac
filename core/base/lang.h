#pragma once

// The program's language switch. Every text that exists in Russian and
// English takes the Russian one when lang_russian() is true.
namespace tb {

// Russian when the locale of the process's messages is Russian; decided once,
// from the environment, on first use, and fixed for the run. Reads as a
// boolean both ways: `lang_russian ? ru : en` and `lang_russian()`.
class language_switch {
public:
    bool operator()() const;
    operator bool() const { return (*this)(); }
};
inline constexpr language_switch lang_russian{};

// True when the locale values name the Russian language. The first non-empty
// of LC_ALL, LC_MESSAGES and LANG decides, as POSIX does; null counts as empty.
// Only the language "ru" itself counts ("ru", "ru_RU.UTF-8", "ru_UA@x"), not
// other languages written in Cyrillic nor codes that merely begin with "ru"
// (Rusyn "rue").
bool russian_locale(const char* lc_all, const char* lc_messages, const char* lang);

// Switches the language for the rest of the run. For tests, which check the
// texts of both languages; the program itself never calls it.
void set_lang_russian(bool russian);

}  // namespace tb
