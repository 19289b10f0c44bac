#include "journals/event_data.h"

#include <functional>

#include "core/db/memo_facade.h"
#include "core/params/error_log.h"
#include "core/tables/memo_record.h"
#include "core/tables/memo_table.h"
#include "core/tables/tparam.h"
#include "shell/fixed_lists.h"
#include "shell/server_calls.h"

namespace tb {

namespace {

const std::vector<std::string> event_columns = {"event_type",       "event_num",         "event_date",
                                                "event_place",      "event_comment",     "event_flag",
                                                "event_fix",        "event_level",       "event_quality",
                                                "event_interest",   "event_commitment",  "event_interaction"};

}  // namespace

std::string t_nacdeven::selecttext() {
    return "select e.*,c.cont_name as writer_name,t.type_name ,(select first 1 w.cont_name from contacts w,members m "
           "where m.event_id=e.event_id and m.memb_flag='Y' and m.cont_id=w.cont_id) as cont_resp ,cast(null as "
           "char(15)) as level_name ,(select count(*) from blobs b where b.blob_link=e.blob_link and b.blob_type=0) "
           "as blob_count ,e.rdb$record_version as rec_version from events e,contacts c,evetypes t where c.cont_id=e.cont_writer and "
           "t.type_id=e.event_type ";
}

void t_nacdeven::load() {
    load_journal(selecttext(), {.date_column = "e.event_date",
                                .writer_column = "e.cont_writer",
                                .flag_column = "e.event_flag",
                                .other_param = "event_other",
                                .order = "event_date"});
}

void t_nacdeven::level_name(TMemoRecdX* r) {
    const std::string level = r->gettextbyname("event_level");
    TParam& names = event_level_names();
    if (names.exists(level)) {
        r->settextbyname("level_name", names.getvalue(level));
        return;
    }
    r->settextbyname("level_name", "");
    write_error_log(error_log_folder(), "Неизвестная важность события " + r->gettextbyname("event_id") + ": \"" +
                                            level + "\"");
}

void t_nacdeven::calcfields(TMemoRecdX* record) {
    if (record) {
        level_name(record);
        return;
    }
    for (int i = 0; i < table->count(); ++i) level_name(table->get_item(i));
}

void t_nacdeven::refreshrecord(TMemoRecdX* record) { refresh_by_key(record, selecttext(), "event_id"); }

void t_nacdeven::ensurebloblink(TMemoRecdX* record, std::string& link) {
    link = ensure_link(record, "events", "event_id");
}

bool t_nacdeven::insert() {
    const std::string now = GetServerNow();
    new_key("event_id", "gen_ev");
    sql_pairs pairs = det_pairs({"event_id"});
    const sql_pairs values = det_pairs(event_columns);
    pairs.insert(pairs.end(), values.begin(), values.end());
    pairs.insert(pairs.end(), {"data_insert", now, "data_change", now, "cont_writer", det("cont_writer")});
    memo_insert("events", pairs);
    append_by_key("event_id");
    return true;
}

bool t_nacdeven::update(t_record* record) {
    sql_pairs set = det_pairs(event_columns);
    set.insert(set.end(), {"cont_writer", det("cont_writer"), "data_change", GetServerNow()});
    auto* r = static_cast<TMemoRecdX*>(record);
    update_checked(
        r, [&] { memo_update_checked("events", set, det_pairs({"event_id"}), det_version()); },
        [&] { refreshrecord(r); });
    return true;
}

bool t_nacdeven::delete_(t_record* record) {
    delete_in_transaction(record, [this] {
        memo_delete("blobs", {"blob_link", det("blob_link")});
        memo_delete("questions", det_pairs({"event_id"}));
        memo_delete("members", det_pairs({"event_id"}));
        memo_delete_checked("events", det_pairs({"event_id"}), det_version());
    });
    return true;
}

void t_nacdeven::savemembers(TMemoRecdX* event, TMemoTableX& members) {
    const std::string id = whole_number(event->gettextbyname("event_id"));
    memo_in_transaction([&] {
        for (int i = 0; i < members.count(); ++i) {
            const TMemoRecdX* m = members.get_item(i);
            const bool was_member = !m->isnullbyname("old_flag");
            const std::string contact = whole_number(m->gettextbyname("cont_id"));
            const std::string flag = m->gettextbyname("memb_flag");
            if (!was_member && m->checked)
                memo_insert("members", {"event_id", id, "cont_id", contact, "memb_flag", flag});
            else if (was_member && m->checked && m->gettextbyname("old_flag") != flag)
                memo_update("members", {"memb_flag", flag}, {"event_id", id, "cont_id", contact});
            else if (was_member && !m->checked)
                memo_delete("members", {"event_id", id, "cont_id", contact});
        }
    });
}

void t_nacdeven::savequestions(TMemoRecdX* event, TMemoTableX& questions) {
    const std::string id = whole_number(event->gettextbyname("event_id"));
    memo_in_transaction([&] {
        for (int i = 0; i < questions.count(); ++i) {
            const TMemoRecdX* q = questions.get_item(i);
            const bool stored = !q->isnullbyname("que_id");
            const bool empty = q->isnullbyname("que_name") || q->gettextbyname("que_name").empty();
            enum { none, insert, update, remove } action = none;
            if (!stored && q->modified && q->visible)
                action = empty ? none : insert;
            else if (stored && q->modified && q->visible)
                action = empty ? remove : update;
            else if (stored && !q->visible)
                action = remove;
            const sql_pairs values = {"que_flag", q->gettextbyname("que_flag"), "que_name",
                                      q->gettextbyname("que_name"), "que_answer", q->gettextbyname("que_answer")};
            switch (action) {
                case none: break;
                case insert: {
                    sql_pairs pairs = {"que_id", memo_gen_id("gen_ques", "1"), "event_id", id};
                    pairs.insert(pairs.end(), values.begin(), values.end());
                    memo_insert("questions", pairs);
                    break;
                }
                case update:
                    memo_update("questions", values, {"que_id", whole_number(q->gettextbyname("que_id"))});
                    break;
                case remove: memo_delete("questions", {"que_id", whole_number(q->gettextbyname("que_id"))}); break;
            }
        }
    });
}

}  // namespace tb
