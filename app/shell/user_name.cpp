#include "app/shell/user_name.h"

#include "app/shell/server_calls.h"
#include "core/base/messages.h"
#include "core/db/memo_facade.h"

namespace tb {

std::string UserContactName(bool exactly_one) {
    std::unique_ptr<TMemoTableX> t = memo_create(0);
    memo_open_max(t.get(), "select cont_name from contacts where cont_id=" + people_id_sql(), 2);
    if (t->count() == 1) return t->get_item(0)->gettextbyname("cont_name");
    if (exactly_one) raise_error("Пользователь не найден.  ");
    return "null";
}

}  // namespace tb
