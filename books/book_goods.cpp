#include "books/book_goods.h"

#include "core/db/memo_facade.h"
#include "core/tables/memo_record.h"
#include "core/tables/tparam.h"

namespace tb {

void t_booktovr::selecttext(std::string& select) {
    select =
        "select t.*,t.rdb$record_version as rec_version, c.curr_sign, c.curr_display, k.klass_name from tovars t, klasses k, currency c where "
        "t.klass_id=k.klass_id and t.price_curr=c.curr_id and k.klass_type=2 ";
}

void t_bookinto::selecttext(std::string& select) {
    select = "select t.*,t.rdb$record_version as rec_version from tovars t, klasses k where t.klass_id=k.klass_id "
             "and k.klass_type=1 ";
}

void t_bookcred::selecttext(std::string& select) {
    select = "select t.*,t.rdb$record_version as rec_version from tovars t, klasses k where t.klass_id=k.klass_id "
             "and k.klass_type=5 ";
}

std::string t_booktovr::by_key() {
    std::string select;
    selecttext(select);
    return select + " and t.tovar_id=" + whole_number(det("tovar_id"));
}

bool t_booktovr::insert() {
    new_key("tovar_id", "gen_tv");
    memo_insert("tovars", det_pairs({"tovar_id", "klass_id", "tovar_name", "tovar_price", "price_curr", "tovar_group",
                                     "tovar_active", "tovar_flag"}));
    append_reread("tovar_id", by_key());
    return true;
}

bool t_booktovr::update(t_record* record) {
    update_checked(
        static_cast<TMemoRecdX*>(record),
        [this] {
            memo_update_checked("tovars",
                                det_pairs({"klass_id", "tovar_name", "tovar_price", "price_curr", "tovar_group",
                                           "tovar_active", "tovar_flag"}),
                                det_pairs({"tovar_id"}), det_version());
        },
        [&] { reread(static_cast<TMemoRecdX*>(record), by_key()); });
    return true;
}

bool t_booktovr::delete_(t_record* record) {
    delete_in_transaction(record, [this] { memo_delete_checked("tovars", det_pairs({"tovar_id"}), det_version()); });
    return true;
}

void t_booktovr::load() {
    std::string select;
    selecttext(select);
    memo_open_order(table, select, false, "tovar_name");
}

}  // namespace tb
