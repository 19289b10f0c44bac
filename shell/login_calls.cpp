#include "shell/login_calls.h"

#include "core/base/messages.h"
#include "core/db/memo_facade.h"
#include "shell/app_services.h"
#include "shell/password_hash.h"
#include "shell/server_calls.h"

namespace tb {

namespace {

constexpr const char* kIdSelect =
    "select first 1 cont_id from contacts where cont_code<>'' and upper(cont_code)=upper(?) order by cont_id";
// Stands for the salt of a name the database doesn't know.
constexpr const char* kNoSalt = "00000000000000000000000000000000";

// The name and hash of the last successful login on this connection.
struct t_heldlogin {
    std::string login;
    std::string hash;
    ~t_heldlogin() { wipe_text(hash); }
};
t_heldlogin& held_login() {
    static t_heldlogin held;
    return held;
}

}  // namespace

std::string ReadPasswordSalt(const std::string& login) {
    return ProcValue("contact_salt(?)", {sql_param::of_text(login)});
}

std::string ContactEnter(const std::string& login, const std::string& password) {
    std::string salt = ReadPasswordSalt(login);
    const bool known = salt != "null";
    // An unknown name goes through the same hash and the same call (with
    // the hash under a salt no contact has), so it costs what a known one does.
    sql_params params{sql_param::of_text(login), sql_param::of_text(password_hash(password, known ? salt : kNoSalt))};
    std::string id;
    try {
        id = ProcValue("contact_enter(?,?)", params);
    } catch (...) {
        wipe_text(params[1].text);
        throw;
    }
    if (known && id != "null") {
        wipe_text(held_login().hash);
        held_login().login = login;
        held_login().hash = params[1].text;
    }
    wipe_text(params[1].text);
    return known ? id : "null";
}

bool ResumeLogin() {
    t_heldlogin& held = held_login();
    if (held.hash.empty()) return false;
    ProcValue("contact_enter(?,?)", {sql_param::of_text(held.login), sql_param::of_text(held.hash)});
    return true;
}

void ForgetLogin() {
    wipe_text(held_login().hash);
    held_login().hash.clear();
    held_login().login.clear();
}

// A change of password gets a salt of its own: the procedure stores the new
// salt with the new hash.
bool ContactUpdate(const std::string& login, const std::string& password, bool flag) {
    const std::string id = memo_value(kIdSelect, {sql_param::of_text(login)});
    if (id == "null") raise_error("Пользователь с таким именем не найден.");
    const std::string salt = new_password_salt();
    sql_params params{sql_param::of_text(login), sql_param::of_text(password_hash(password, salt)),
                      sql_param::of_text(flag ? "1" : "0"), sql_param::of_text(salt)};
    try {
        memo_exec("execute procedure contact_update(?,?,?,?)", params);
    } catch (...) {
        wipe_text(params[1].text);
        throw;
    }
    wipe_text(params[1].text);
    AddHistory(1, "Смена пароля для \"" + login + "\"");
    return true;
}

}  // namespace tb
