#include "journals/credit_data.h"

#include <cmath>

#include "core/base/messages.h"
#include "core/db/memo_facade.h"
#include "core/tables/memo_record.h"
#include "core/tables/memo_table.h"
#include "core/tables/tparam.h"
#include "journals/journal_writes.h"
#include "shell/app_settings.h"
#include "shell/server_calls.h"

namespace tb {

namespace {

// The columns a credit writes; moving_iw keeps its default 0.
const std::vector<std::string> kCreditColumns{
    "moving_id",   "moving_type",  "moving_num",      "moving_date",  "moving_dopl",  "moving_odate",
    "cont_out",    "sklad_out",    "cont_in",         "sklad_in",     "curr_id",      "moving_sum",
    "moving_discount", "moving_comment", "moving_docum", "moving_fix", "moving_flag", "moving_state", "cont_writer"};

// An update sets all of them but the key.
const std::vector<std::string> kCreditUpdate(kCreditColumns.begin() + 1, kCreditColumns.end());

// A date of the row; an empty one reads as the date zero (long past).
tdatetime row_date(const TMemoRecdX* r, const char* column) {
    return r->isnullbyname(column) ? 0 : r->getdttmbyname(column);
}

// Runs the rule on the record, or on every row of the table for null.
template <class F>
void each_row(TMemoTableX& table, TMemoRecdX* record, F&& rule) {
    if (record) {
        rule(record);
        return;
    }
    for (int i = 0; i < table.count(); ++i) rule(table.get_item(i));
}

}  // namespace

int credit_state(bool settled, tdatetime repay_date, std::optional<tdatetime> unpaid_due, tdatetime now) {
    if (settled) return 1;
    if (repay_date < now) return 3;
    if (repay_date < now + 2.0) return 2;
    if (unpaid_due) return *unpaid_due < now ? 3 : 2;
    return 0;
}

int payment_state(bool paid, tdatetime due, tdatetime today) {
    if (paid) return 1;
    const double days = std::floor(due) - std::floor(today);
    if (days < 0) return 3;
    if (days < 3) return 2;
    return 0;
}

// ---- credits ----

std::string t_nacdcred::selecttext() const {
    return "select v.*,0 as v_credit_state ,(select first 1 m.moving_odate from moving m where m.moving_type=5  and "
           "m.moving_iw=v.v_moving_id  and m.moving_state<>'Y'      and m.moving_odate<='now'+2  order by "
           "m.moving_odate) as v_credit_date ,(select count(*) from blobs b where b.blob_link=v.v_blob_link and "
           "b.blob_type=0) as v_blob_count ," +
           std::string(journal_version_column) + " from v_moving_c v" + journal_version_join +
           "where v.v_moving_type=5 and v.v_moving_iw=0 ";
}

void t_nacdcred::filter() {
    table->acceptchanges();
    int mode = -1;
    try {
        mode = std::stoi(params->getvalue("show_mode"));
    } catch (const std::exception&) {
        mode = -1;   // not a number: no row
    }
    for (int i = 0; i < table->count(); ++i) {
        TMemoRecdX* r = table->get_item(i);
        const int state = r->getintbyname("v_credit_state");
        r->visible = mode == 0 || ((mode >= 1 && mode <= 3) && state == mode) || (mode == 4 && state != 1);
    }
}

void t_nacdcred::calcfields(TMemoRecdX* record) {
    const tdatetime now = str_to_datetime(GetServerNow());
    each_row(*table, record, [now](TMemoRecdX* r) {
        std::optional<tdatetime> unpaid;
        if (!r->isnullbyname("v_credit_date")) unpaid = r->getdttmbyname("v_credit_date");
        r->setintbyname("v_credit_state", credit_state(r->gettextbyname("v_moving_state") == "Y",
                                                        row_date(r, "v_moving_odate"), unpaid, now));
        if (r->isnullbyname("v_tovar_id")) r->settextbyname("v_tovar_name", "(Нет)");
    });
}

bool t_nacdcred::insert() {
    const std::string id = new_key("v_moving_id", "gen_mo");
    journal_insert(*table, [&](TMemoRecdX*& appended) {
        memo_insert("moving", moving_pairs(kCreditColumns));
        if (app_settings().AutoAppendCred == "1")
            memo_insert("moving", {"moving_id",       memo_gen_id("gen_mo", "1"), "moving_type",    "5",
                                   "moving_num",      det("v_moving_num"),        "moving_date",    det("v_moving_odate"),
                                   "moving_dopl",     "0",                        "moving_odate",   det("v_moving_odate"),
                                   "cont_out",        det("v_cont_in"),           "sklad_out",      det("v_sklad_in"),
                                   "cont_in",         det("v_cont_out"),          "sklad_in",       det("v_sklad_out"),
                                   "curr_id",         det("v_curr_id"),           "moving_sum",     det("v_moving_sum"),
                                   "moving_discount", "0",                        "moving_comment", "",
                                   "moving_docum",    "",                         "moving_iw",      id,
                                   "moving_fix",      "N",                        "moving_flag",    "Y",
                                   "moving_state",    "N",                        "cont_writer",    people_id_sql()});
        appended = table->append();
        appended->settextbyname("v_moving_id", id);
        appended->settextbyname("v_tovar_id", det("v_tovar_id"));
        savetovar();
        refreshrecord(appended);
    });
    return true;
}

bool t_nacdcred::update(t_record* record) {
    const std::string id = whole_number(det("v_moving_id"));
    sql_pairs set = moving_pairs(kCreditUpdate);
    auto* r = static_cast<TMemoRecdX*>(record);
    update_checked(
        r,
        [&] {
            set.insert(set.end(), {"data_change", GetServerNow()});
            memo_update_checked("moving", set, {"moving_id", id}, det_version());
            // The payments carry the credit's number.
            memo_update("moving", {"moving_num", det("v_moving_num")},
                        {"moving_type", det("v_moving_type"), "moving_iw", id});
            savetovar();
        },
        [&] { refreshrecord(r); });
    return true;
}

bool t_nacdcred::delete_(t_record* record) {
    const std::string id = whole_number(det("v_moving_id"));
    delete_in_transaction(record, [&] {
        // The credit as read first; its payments go with it.
        memo_claim_checked("moving", "moving_type", {"moving_id", id}, det_version());
        auto rows = memo_create(0);
        memo_open(rows.get(), "select * from moving where moving_id=" + id + " or moving_iw=" + id, false);
        for (int i = 0; i < rows->count(); ++i) {
            const TMemoRecdX* r = rows->get_item(i);
            const std::string row_id = r->gettextbyname("moving_id");
            memo_delete("blobs", {"blob_link", r->isnullbyname("blob_link") ? "null" : r->gettextbyname("blob_link")});
            memo_delete("detailmoving", {"moving_id", row_id});
            memo_delete("moving", {"moving_id", row_id});
        }
    });
    return true;
}

void t_nacdcred::savetovar() { save_kind_line(det("v_moving_id"), det("v_tovar_id")); }

// ---- the schedule of one credit ----

t_nacdcrdt::t_nacdcrdt(TMemoTableX* owner_table, const std::string& credit_id)
    : t_nacdouts(owner_table), credit_(memo_create(0)) {
    memo_open_max(credit_.get(), "select * from moving where moving_id=" + whole_number(credit_id), 1);
    if (credit_->count() == 0) raise_error(credit_missing_text);
}

std::string t_nacdcrdt::selecttext() const {
    const std::string id = credit_ ? whole_number(credit_->get_item(0)->gettextbyname("moving_id")) : "null";
    return "select v.*,0 as v_credit_state,(select count(*) from blobs b where b.blob_link=v.v_blob_link and "
           "b.blob_type=0) as v_blob_count ," +
           std::string(journal_version_column) + " from v_moving v" + journal_version_join +
           "where v.v_moving_type=5 and v.v_moving_iw=" + id + " ";
}

void t_nacdcrdt::calcfields(TMemoRecdX* record) {
    const tdatetime today = str_to_date(GetServerToday());
    each_row(*table, record, [today](TMemoRecdX* r) {
        const int state = payment_state(r->gettextbyname("v_moving_state") == "Y", row_date(r, "v_moving_odate"), today);
        if (state != 0) r->setintbyname("v_credit_state", state);
    });
}

void t_nacdcrdt::done() { credit_.reset(); }

TMemoRecdX* t_nacdcrdt::creditrecord() const { return credit_ ? credit_->get_item(0) : nullptr; }

}  // namespace tb
