#include "core/base/pchar.h"

#include <cstdlib>
#include <cstring>

#include "core/base/display.h"
#include "core/base/messages.h"

namespace tb {

t_pchar::~t_pchar() { std::free(start_); }

void t_pchar::add(std::string_view text) {
    std::size_t used = length();
    std::size_t cap = start_ ? static_cast<std::size_t>(end_ - start_) : 0;
    std::size_t need = used + text.size() + 1;
    if (need > cap) {
        std::size_t steps = (need - cap + step - 1) / step;
        std::size_t grown = cap + steps * step;
        auto* p = static_cast<char*>(std::realloc(start_, grown));
        if (!p) raise_error("Error allocated of memory (t_pchar.add).");
        start_ = p;
        pos_ = p + used;
        end_ = p + grown;
    }
    if (!text.empty()) std::memcpy(pos_, text.data(), text.size());
    pos_ += text.size();
    *pos_ = '\0';
}

void t_pchar::toclipboard() const {
    // The desktop's clipboard takes Unicode text, so no keyboard layout has
    // to be switched around the call.
    current_display().set_clipboard_text(std::string(text()));
}

char* new_pchar(std::string_view text) {
    char* p = new char[text.size() + 1];
    str_topchar(p, text);
    return p;
}

void free_pchar(char*& p) {
    char* held = p;
    p = nullptr;
    delete[] held;
}

void str_topchar(char* dest, std::string_view text) {
    if (!text.empty()) std::memcpy(dest, text.data(), text.size());
    dest[text.size()] = '\0';
}

std::string pchar_tostr(const char* p) { return p ? std::string(p) : std::string(); }

}  // namespace tb
