#include "core/base/lang.h"

#include <cstdlib>
#include <string_view>

namespace tb {

namespace {

bool& lang_flag() {
    static bool russian = russian_locale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                                         std::getenv("LANG"));
    return russian;
}

}  // namespace

bool russian_locale(const char* lc_all, const char* lc_messages, const char* lang) {
    std::string_view value;
    for (const char* v : {lc_all, lc_messages, lang}) {
        if (v && *v) {
            value = v;
            break;
        }
    }
    // language[_territory][.codeset][@modifier]
    if (value.size() < 2 || value.substr(0, 2) != "ru") return false;
    return value.size() == 2 || value[2] == '_' || value[2] == '.' || value[2] == '@';
}

bool language_switch::operator()() const { return lang_flag(); }

void set_lang_russian(bool russian) { lang_flag() = russian; }

}  // namespace tb
