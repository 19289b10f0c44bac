#include "app/shell/login_calls.h"

#include "app/shell/app_services.h"
#include "app/shell/password_hash.h"
#include "app/shell/server_calls.h"
#include "core/base/messages.h"
#include "core/db/memo_facade.h"

namespace tb {

namespace {

constexpr const char* kSaltSelect =
    "select first 1 cont_salt from contacts where cont_code<>'' and upper(cont_code)=upper(?) order by cont_id";
// Stands for the salt of a name the database doesn't know.
constexpr const char* kNoSalt = "00000000000000000000000000000000";

}  // namespace

std::string ReadPasswordSalt(const std::string& login) {
    return memo_value(kSaltSelect, {sql_param::of_text(login)});
}

std::string ContactEnter(const std::string& login, const std::string& password) {
    std::string salt = ReadPasswordSalt(login);
    const bool known = salt != "null";
    std::string hash = password_hash(password, known ? salt : kNoSalt);
    if (!known) {
        wipe_text(hash);
        return "null";
    }
    sql_params params{sql_param::of_text(login), sql_param::of_text(hash)};
    wipe_text(hash);
    std::string id = ProcValue("contact_enter(?,?)", params);
    wipe_text(params[1].text);
    return id;
}

bool ContactUpdate(const std::string& login, const std::string& password, bool flag) {
    const std::string salt = ReadPasswordSalt(login);
    if (salt == "null") raise_error("Пользователь с таким именем не найден.");
    std::string hash = password_hash(password, salt);
    sql_params params{sql_param::of_text(login), sql_param::of_text(hash), sql_param::of_text(flag ? "1" : "0")};
    wipe_text(hash);
    try {
        memo_exec("execute procedure contact_update(?,?,?)", params);
    } catch (...) {
        wipe_text(params[1].text);
        throw;
    }
    wipe_text(params[1].text);
    AddHistory(1, "Смена пароля для \"" + login + "\"");
    return true;
}

}  // namespace tb
