#include "core/db/sql_secrets.h"

#include "core/base/utf8.h"

namespace tb {

bool sql_names_secret(const std::string& text) {
    const std::string t = utf8::lower(text);
    for (const char* w : {"password", "passwd", "пароль", "cont_hash", "cont_salt", "contact_update", "contact_enter"})
        if (t.find(w) != std::string::npos) return true;
    return false;
}

}  // namespace tb
