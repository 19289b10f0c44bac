#include "journals/money_docs.h"

#include <exception>
#include <string_view>

#include "core/base/messages.h"
#include "core/db/ib_base.h"
#include "core/db/memo_facade.h"
#include "core/tables/memo_record.h"
#include "core/tables/memo_table.h"
#include "core/tables/tparam.h"
#include "journals/journal_writes.h"
#include "shell/book_names.h"
#include "shell/server_calls.h"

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

// The columns a list read from moving holds, as the view names them; the
// name columns come last but for the file count. The expense list shows no
// receiving account.
struct list_column {
    const char* expression;   // over moving m
    const char* name;
};
const list_column kListColumns[] = {
    {"m.moving_id", "v_moving_id"},       {"m.moving_num", "v_moving_num"},     {"m.moving_date", "v_moving_date"},
    {"m.cont_out", "v_cont_out"},         {"m.sklad_out", "v_sklad_out"},       {"m.cont_in", "v_cont_in"},
    {"m.sklad_in", "v_sklad_in"},         {"m.curr_id", "v_curr_id"},           {"m.moving_sum", "v_moving_sum"},
    {"m.moving_sopl", "v_moving_sopl"},   {"m.moving_comment", "v_moving_comment"},
    {"m.moving_fix", "v_moving_fix"},     {"m.moving_flag", "v_moving_flag"},   {"m.cont_writer", "v_cont_writer"},
    {"m.blob_link", "v_blob_link"},       {"m.data_change", "v_data_change"},
    // The version the row's values were read at, which a write checks.
    {"m.rdb$record_version", "v_rec_version"}};

struct name_column {
    t_namecolumn column;
    const char* book_select;   // the name of one row, over moving m
    const char* type;          // the book column's type
};
const name_column kNameColumns[] = {
    {{"v_cont_out", "v_cont_outname", t_namebook::contacts},
     "select c.cont_name from contacts c where c.cont_id=m.cont_out", "varchar(100)"},
    {{"v_cont_in", "v_cont_inname", t_namebook::contacts},
     "select c.cont_name from contacts c where c.cont_id=m.cont_in", "varchar(100)"},
    {{"v_sklad_out", "v_sklad_outname", t_namebook::accounts},
     "select s.sklad_name from sklads s where s.sklad_id=m.sklad_out", "varchar(64)"},
    {{"v_sklad_in", "v_sklad_inname", t_namebook::accounts},
     "select s.sklad_name from sklads s where s.sklad_id=m.sklad_in", "varchar(64)"},
    {{"v_curr_id", "v_curr_display", t_namebook::currencies},
     "select r.curr_display from currency r where r.curr_id=m.curr_id", "varchar(16)"},
    {{"v_cont_writer", "v_writer_name", t_namebook::contacts},
     "select c.cont_name from contacts c where c.cont_id=m.cont_writer", "varchar(100)"}};

bool shows_column(int kind, const name_column& c) {
    return kind != 2 || std::string_view(c.column.value_field) != "v_sklad_inname";
}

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

std::string t_nacdouts::listtext(bool with_names) const {
    const int kind = listkind();
    std::string text = "select ";
    for (const list_column& c : kListColumns) text += std::string(c.expression) + " as " + c.name + ",";
    for (const name_column& c : kNameColumns) {
        if (!shows_column(kind, c)) continue;
        text += with_names ? "(" + std::string(c.book_select) + ")" : "cast(null as " + std::string(c.type) + ")";
        text += " as " + std::string(c.column.value_field) + ",";
    }
    // Most documents have no files: the count is looked up only for a link.
    return text +
           "case when m.blob_link is null then 0 else (select count(*) from blobs b where b.blob_link=m.blob_link and "
           "b.blob_type=0) end as v_blob_count from moving m where m.moving_type=" +
           std::to_string(kind) + " ";
}

void t_nacdouts::load() {
    if (listkind() == 0) {
        const t_journalquery q{.date_column = "v.v_moving_date",
                               .writer_column = "v.v_cont_writer",
                               .flag_column = "v.v_moving_flag",
                               .other_param = "outs_other",
                               .order = "v_moving_date",
                               .optional_period = true};
        load_journal(selecttext(), q);
        return;
    }
    const t_journalquery q{.date_column = "m.moving_date",
                           .writer_column = "m.cont_writer",
                           .flag_column = "m.moving_flag",
                           .other_param = "outs_other",
                           .order = "v_moving_date",
                           .optional_period = true};
    load_journal(listtext(false), q);
}

void t_nacdouts::calcfields(TMemoRecdX* record) {
    if (record || listkind() == 0) return;
    std::vector<t_namecolumn> names;
    for (const name_column& c : kNameColumns)
        if (shows_column(listkind(), c)) names.push_back(c.column);
    fill_names(*table, names);
}

void t_nacdouts::refreshrecord(TMemoRecdX* record) {
    if (listkind() == 0)
        refresh_by_key(record, selecttext(), "v_moving_id");
    else
        refresh_by_key(record, listtext(true), "m.moving_id", "v_moving_id");
}

void t_nacdouts::detailparams(TMemoRecdX& record, TParam& into) {
    if (listkind() == 0) return;
    auto row = memo_create(0);
    memo_open_max(row.get(), selecttext() + " and v.v_moving_id=" + whole_number(record.gettextbyname("v_moving_id")),
                  1);
    // A document gone meanwhile cannot be edited.
    if (row->count() == 0) raise_error(cannot_refresh_text);
    const TMemoRecdX& full = *row->get_item(0);
    for (int i = 0; i < row->fieldcount(); ++i) {
        const std::string& name = row->fields(i)->name;
        if (record.fieldindex(name) < 0) into.setvalue("det_" + name, full.gettext(i));
    }
}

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
