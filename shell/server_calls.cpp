#include "shell/server_calls.h"

#include <cmath>

#include "core/base/formats.h"
#include "core/base/messages.h"
#include "core/db/sql_builder.h"
#include "core/params/params_getters.h"

namespace tb {

std::string ProcValue(const std::string& procedure, const sql_params& params) {
    return memo_proc_value(procedure, params);
}

std::string GetServerNow() { return ProcValue("get_now"); }

std::string GetServerToday() {
    const std::string moment = GetServerNow();
    tdatetime dt;
    if (!try_str_to_datetime(moment, dt)) raise_error("Неверное время сервера \"" + moment + "\".");
    return date_to_str(std::floor(dt));
}

std::optional<int> people_id_number() {
    std::string text;
    try {
        text = get_peopleid();
    } catch (const std::exception&) {
        return std::nullopt;
    }
    int id;
    if (text == "null" || !try_str_to_int(text, id)) return std::nullopt;
    return id;
}

std::string people_id_sql() {
    const std::optional<int> id = people_id_number();
    return id ? std::to_string(*id) : std::string("null");
}

}  // namespace tb
