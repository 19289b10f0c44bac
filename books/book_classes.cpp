#include "books/book_classes.h"

#include "core/db/memo_facade.h"
#include "core/tables/memo_record.h"
#include "core/tables/tparam.h"
#include "shell/fixed_lists.h"
#include "shell/rights.h"

namespace tb {

namespace {

TMemoRecdX* as_record(t_record* record) { return static_cast<TMemoRecdX*>(record); }

}  // namespace

// ---- rights schemes ----

bool t_bookshem::insert() {
    new_key("sch_id", "gen_sch");
    memo_insert("schemes", det_pairs({"sch_id", "sch_name"}));
    reread_scratch(nullptr, std::string(select_text) + " where sch_id=" + whole_number(det("sch_id")));
    return true;
}

bool t_bookshem::update(t_record* record) {
    update_checked(
        as_record(record),
        [this] { memo_update_checked("schemes", det_pairs({"sch_name"}), det_pairs({"sch_id"}), det_version()); },
        [&] { reread_scratch(as_record(record), std::string(select_text) + " where sch_id=" + whole_number(det("sch_id"))); });
    return true;
}

bool t_bookshem::delete_(t_record* record) {
    delete_in_transaction(record, [this] {
        const sql_pairs key = det_pairs({"sch_id"});
        memo_delete("detailschema", key);
        memo_delete("rights", key);
        memo_delete_checked("schemes", key, det_version());
    });
    return true;
}

void t_bookshem::load() { memo_open_order(table, select_text, false, "sch_id"); }

// ---- countries ----

bool t_bookcntr::insert() {
    new_key("country_id", "gen_cntr");
    memo_insert("country", det_pairs({"country_id", "country_pcode", "country_active", "country_name"}));
    reread_scratch(nullptr, std::string(select_text) + " where country_id=" + whole_number(det("country_id")));
    return true;
}

bool t_bookcntr::update(t_record* record) {
    update_checked(
        as_record(record),
        [this] {
            memo_update_checked("country", det_pairs({"country_name", "country_pcode", "country_active"}),
                                det_pairs({"country_id"}), det_version());
        },
        [&] {
            reread_scratch(as_record(record),
                           std::string(select_text) + " where country_id=" + whole_number(det("country_id")));
        });
    return true;
}

bool t_bookcntr::delete_(t_record* record) {
    delete_in_transaction(record, [this] { memo_delete_checked("country", det_pairs({"country_id"}), det_version()); });
    return true;
}

void t_bookcntr::load() { memo_open_order(table, select_text, false, "country_name"); }

// ---- goods classes ----

bool t_bookklas::insert() {
    new_key("klass_id", "gen_kl");
    memo_insert("klasses",
                det_pairs({"klass_id", "klass_type", "klass_name", "klass_parent", "klass_flag", "klass_color"}));
    append_reread("klass_id", std::string(select_text) + " and k.klass_id=" + whole_number(det("klass_id")));
    return true;
}

bool t_bookklas::update(t_record* record) {
    update_checked(
        as_record(record),
        [this] {
            memo_update_checked("klasses", det_pairs({"klass_name", "klass_parent", "klass_flag", "klass_color"}),
                                det_pairs({"klass_id"}), det_version());
        },
        [&] { reread(as_record(record), std::string(select_text) + " and k.klass_id=" + whole_number(det("klass_id"))); });
    return true;
}

bool t_bookklas::delete_(t_record* record) {
    delete_in_transaction(record, [this] { memo_delete_checked("klasses", det_pairs({"klass_id"}), det_version()); });
    return true;
}

void t_bookklas::load() { memo_open_order(table, select_text, false, "klass_name"); }

// ---- event types ----

bool t_bookevtp::insert() {
    new_key("type_id", "gen_evtp");
    memo_insert("evetypes", det_pairs({"type_id", "type_name", "type_flag"}));
    append_reread("type_id", std::string(select_text) + " and e.type_id=" + whole_number(det("type_id")));
    return true;
}

bool t_bookevtp::update(t_record* record) {
    update_checked(
        as_record(record),
        [this] {
            memo_update_checked("evetypes", det_pairs({"type_name", "type_flag"}), det_pairs({"type_id"}),
                                det_version());
        },
        [&] { reread(as_record(record), std::string(select_text) + " and e.type_id=" + whole_number(det("type_id"))); });
    return true;
}

bool t_bookevtp::delete_(t_record* record) {
    delete_in_transaction(record, [this] { memo_delete_checked("evetypes", det_pairs({"type_id"}), det_version()); });
    return true;
}

void t_bookevtp::load() { memo_open_order(table, select_text, false, "type_name"); }

// ---- goods groups ----

bool t_bookgrop::insert() { RaiseBalanceRule("Нельзя добавить запись в справочник групп товаров.  "); }

bool t_bookgrop::update(t_record* record) {
    update_checked(
        as_record(record),
        [this] {
            memo_update_checked("groups", det_pairs({"group_name"}), det_pairs({"group_char"}), det_version());
        },
        [&] {
            reread(as_record(record), std::string(select_text) + " and g.group_char=?",
                   {sql_param::of_text(det("group_char"))});
        });
    return true;
}

bool t_bookgrop::delete_(t_record*) { RaiseBalanceRule("Нельзя удалить запись из справочника групп товаров.  "); }

void t_bookgrop::load() { memo_open_order(table, select_text, false, "group_char"); }

// ---- address types ----

namespace {

void fill_group_name(TMemoRecdX* record) {
    record->settextbyname("group_name", GetAddrGroupName(record->gettextbyname("adtp_group")));
}

}  // namespace

bool t_bookadtp::insert() {
    new_key("adtp_id", "gen_adtp");
    memo_insert("addrtypes", det_pairs({"adtp_id", "adtp_name", "adtp_flag", "adtp_group", "adtp_show", "adtp_order"}));
    TMemoRecdX* record = table->append();
    record->settextbyname("adtp_id", det("adtp_id"));
    reread_type(record);
    return true;
}

bool t_bookadtp::update(t_record* record) {
    update_checked(
        as_record(record),
        [this] {
            memo_update_checked("addrtypes", det_pairs({"adtp_name", "adtp_show", "adtp_order"}),
                                det_pairs({"adtp_id"}), det_version());
        },
        [&] { reread_type(as_record(record)); });
    return true;
}

bool t_bookadtp::delete_(t_record* record) {
    delete_in_transaction(record, [this] { memo_delete_checked("addrtypes", det_pairs({"adtp_id"}), det_version()); });
    return true;
}

void t_bookadtp::load() {
    const std::string order = table->getorder();
    memo_open(table, select_text, false);
    for (int i = 0; i < table->count(); ++i) fill_group_name(table->get_item(i));
    table->acceptchanges();
    table->sortby(order.empty() ? std::string("adtp_order") : order);
}

// A vanished row raises the table's index error here.
void t_bookadtp::reread_type(TMemoRecdX* record) {
    auto row = memo_create(0);
    memo_open_max(row.get(),
                  std::string(select_text) + " and adtp_id=" + whole_number(record->gettextbyname("adtp_id")), 1);
    TMemoRecdX* source = row->get_item(0);
    fill_group_name(source);
    record->assignvalues(*source);
    record->changed = false;
}

// ---- currencies ----

bool t_bookcurr::insert() {
    new_key("curr_id", "gen_curr");
    memo_insert("currency",
                det_pairs({"curr_id", "curr_name", "curr_sign", "curr_display", "curr_flag", "curr_precision"}));
    reread_scratch(nullptr, std::string(select_text) + " where curr_id=" + whole_number(det("curr_id")));
    return true;
}

bool t_bookcurr::update(t_record* record) {
    update_checked(
        as_record(record),
        [this] {
            memo_update_checked("currency",
                                det_pairs({"curr_name", "curr_sign", "curr_display", "curr_flag", "curr_precision"}),
                                det_pairs({"curr_id"}), det_version());
        },
        [&] {
            reread_scratch(as_record(record), std::string(select_text) + " where curr_id=" + whole_number(det("curr_id")));
        });
    return true;
}

bool t_bookcurr::delete_(t_record* record) {
    delete_in_transaction(record, [this] { memo_delete_checked("currency", det_pairs({"curr_id"}), det_version()); });
    return true;
}

void t_bookcurr::load() {
    memo_open_order(table, std::string(select_text) + " where curr_flag<>'S' ", false, "curr_id");
}

}  // namespace tb
