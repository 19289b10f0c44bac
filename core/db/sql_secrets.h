#pragma once
#include <string>

namespace tb {

// True when a statement's text names a password or the stored login hashes
// ("password", "passwd", "пароль", "cont_hash", "cont_salt", in any case), or
// calls a procedure that takes a password (contact_update, contact_enter).
// Such texts are kept out of statement files, histories and journals.
bool sql_names_secret(const std::string& text);

}  // namespace tb
