#include "shell/sql_ids.h"

#include "core/base/formats.h"
#include "core/base/messages.h"

namespace tb {

std::string sql_id(const std::string& id) {
    int n = 0;
    if (!try_str_to_int(id, n)) raise_error("Неверный идентификатор \"" + id + "\"");
    return std::to_string(n);
}

}  // namespace tb
