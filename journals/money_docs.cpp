#include "journals/money_docs.h"

#include <exception>

#include "app/shell/server_calls.h"
#include "core/db/ib_base.h"
#include "core/db/memo_facade.h"
#include "core/tables/memo_record.h"
#include "core/tables/memo_table.h"
#include "core/tables/tparam.h"
#include "journals/journal_writes.h"

namespace tb {

namespace {

// The columns of moving an expense writes on insert, in order.
const std::vector<std::string> kInsertColumns{
    "moving_id",   "moving_type", "moving_num",      "moving_date",    "moving_dopl",  "moving_odate", "cont_out",
    "sklad_out",   "cont_in",     "sklad_in",        "curr_id",        "moving_sum",   "moving_discount",
    "moving_comment", "moving_docum", "moving_iw",   "moving_fix",     "moving_flag",  "moving_state", "cont_writer"};

// Those an update sets: all but the key and moving_iw.
const std::vector<std::string> kUpdateColumns{
    "moving_type",  "moving_num",   "moving_date", "moving_dopl",     "moving_odate",   "cont_out",
    "sklad_out",    "cont_in",      "sklad_in",    "curr_id",         "moving_sum",     "moving_discount",
    "moving_comment", "moving_docum", "moving_fix", "moving_flag",    "moving_state",   "cont_writer"};

// The income's: without moving_iw and moving_state.
const std::vector<std::string> kIncomeColumns{
    "moving_id",   "moving_type", "moving_num",     "moving_date",  "moving_dopl", "moving_odate",
    "cont_out",    "sklad_out",   "cont_in",        "sklad_in",     "curr_id",     "moving_sum",
    "moving_discount", "moving_comment", "moving_docum", "moving_fix", "moving_flag", "cont_writer"};

const std::vector<std::string> kIncomeUpdateColumns{
    "moving_type", "moving_num", "moving_date",     "moving_dopl",    "moving_odate", "cont_out",
    "sklad_out",   "cont_in",    "sklad_in",        "curr_id",        "moving_sum",   "moving_discount",
    "moving_comment", "moving_docum", "moving_fix", "moving_flag",    "cont_writer"};

}  // namespace

// ---- expenses ----

std::string t_nacdouts::select_from(const std::string& view, const std::string& condition) {
    return std::string("select v.* ,(select count(*) from blobs b where b.blob_link=v.v_blob_link and b.blob_type=0) "
                       "as v_blob_count ,") +
           journal_version_column + " from " + view + " v" + journal_version_join + "where " + condition + " ";
}

std::string t_nacdouts::selecttext() const { return select_from("v_moving", "v.v_moving_type=2"); }

sql_pairs t_nacdouts::moving_pairs(const std::vector<std::string>& columns) const {
    sql_pairs pairs;
    pairs.reserve(columns.size() * 2 + 2);
    for (const std::string& c : columns) {
        pairs.push_back(c);
        pairs.push_back(det("v_" + c));
    }
    return pairs;
}

void t_nacdouts::load() {
    const t_journalquery q{"v.v_moving_date", "v.v_cont_writer", "v.v_moving_flag", "outs_other", "v_moving_date",
                           true};
    load_journal(selecttext(), q);
}

void t_nacdouts::refreshrecord(TMemoRecdX* record) { refresh_by_key(record, selecttext(), "v_moving_id"); }

void t_nacdouts::ensurebloblink(TMemoRecdX* record, std::string& link) {
    link = ensure_link(record, "moving", "moving_id", "v_blob_link", "v_moving_id");
}

bool t_nacdouts::insert() {
    new_key("v_moving_id", "gen_mo");
    memo_insert("moving", moving_pairs(kInsertColumns));
    append_by_key("v_moving_id");
    return true;
}

bool t_nacdouts::update(t_record* record) {
    sql_pairs set = moving_pairs(kUpdateColumns);
    set.push_back("data_change");
    set.push_back(GetServerNow());
    auto* r = static_cast<TMemoRecdX*>(record);
    update_checked(
        r, [&] { memo_update_checked("moving", set, {"moving_id", whole_number(det("v_moving_id"))}, det_version()); },
        [&] { refreshrecord(r); });
    return true;
}

bool t_nacdouts::delete_(t_record* record) {
    delete_in_transaction(record, [this] {
        memo_delete("blobs", {"blob_link", det("v_blob_link")});
        memo_delete("detailmoving", {"moving_id", det("v_moving_id")});
        memo_delete_checked("moving", {"moving_id", det("v_moving_id")}, det_version());
    });
    return true;
}

// ---- income ----

std::string t_nacdinto::selecttext() const { return select_from("v_moving_i", "1=1"); }

bool t_nacdinto::insert() {
    new_key("v_moving_id", "gen_mo");
    journal_insert(*table, [this](TMemoRecdX*& record) {
        memo_insert("moving", moving_pairs(kIncomeColumns));
        record = table->append();
        record->settextbyname("v_moving_id", det("v_moving_id"));
        record->settextbyname("v_tovar_id", det("v_tovar_id"));
        savetovar();
        refreshrecord(record);
    });
    return true;
}

bool t_nacdinto::update(t_record* record) {
    sql_pairs set = moving_pairs(kIncomeUpdateColumns);
    set.push_back("data_change");
    set.push_back(GetServerNow());
    auto* r = static_cast<TMemoRecdX*>(record);
    update_checked(
        r,
        [&] {
            memo_update_checked("moving", set, {"moving_id", whole_number(det("v_moving_id"))}, det_version());
            savetovar();
        },
        [&] { refreshrecord(r); });
    return true;
}

void t_nacdinto::savetovar() { save_kind_line(det("v_moving_id"), det("v_tovar_id")); }

void t_nacdinto::calcfields(TMemoRecdX* record) {
    auto one = [](TMemoRecdX* r) {
        if (r->isnullbyname("v_tovar_id")) r->settextbyname("v_tovar_name", "(Нет)");
    };
    if (record) {
        one(record);
        return;
    }
    for (int i = 0; i < table->count(); ++i) one(table->get_item(i));
}

// ---- transfers and initial balances ----

std::string t_nacdmove::selecttext() const { return select_from("v_moving", "v.v_moving_type=3"); }

std::string t_nacdrems::selecttext() const { return select_from("v_moving", "v.v_moving_type=20"); }

}  // namespace tb
