#include "books/book_contacts.h"

#include <functional>

#include "core/base/errors.h"
#include "core/base/messages.h"
#include "core/db/ib_base.h"
#include "core/db/memo_facade.h"
#include "core/tables/memo_record.h"
#include "core/tables/memo_stream.h"
#include "core/tables/tparam.h"
#include "shell/server_calls.h"

namespace tb {

namespace {

TMemoRecdX* as_record(t_record* record) { return static_cast<TMemoRecdX*>(record); }

// The object the window put into its list, null when there is none.
template <class T>
T* list_object(const TParam& params, const char* key) {
    return params.exists(key) ? params.getobject<T>(key) : nullptr;
}

}  // namespace

// ---- contacts ----

const char* t_bookcont::select_text() {
    return "select c.cont_id,c.cont_name,c.cont_nick,c.cont_org,c.cont_job,c.cont_assistant,c.cont_comment,"
           "c.cont_bday,c.cont_flag,c.cont_active,c.cont_writer,c.blob_link,c.cont_code,c.cont_dpass"
           " ,(select w.cont_name from contacts w where w.cont_id=c.cont_writer) as writer_name"
           " ,(select first 1 a.addr_name      from addrbook a                 where a.cont_id   = c.cont_id     "
           "and a.adtp_id   = 1             and a.addr_name is not null     and a.addr_name <> '' ) as addr_1"
           " ,(select first 1 a.addr_name      from addrbook a                 where a.cont_id   = c.cont_id     "
           "and a.adtp_id   = 11            and a.addr_name is not null     and a.addr_name <> '' ) as addr_11"
           " ,(select first 1 a.addr_name      from addrbook a                 where a.cont_id   = c.cont_id     "
           "and a.adtp_id   = 19            and a.addr_name is not null     and a.addr_name <> '' ) as addr_19"
           " ,(select count(*)   from blobs b      where b.blob_link=c.blob_link) as blob_count"
           " ,c.rdb$record_version as rec_version"
           " from contacts c  where c.cont_flag<>'S' ";
}

void t_bookcont::load() {
    const std::string user = people_id_sql();
    memo_open_order(table,
                    std::string(select_text()) + " and (c.cont_flag<>'P' or c.cont_writer =" + user +
                        " or c.cont_id=" + user + ")",
                    false, "cont_name");
}

void t_bookcont::refreshrecord(TMemoRecdX* record) {
    reread(record, std::string(select_text()) + " and c.cont_id=" + whole_number(record->gettextbyname("cont_id")));
}

void t_bookcont::save_parts() {
    saveaddresses(list_object<TMemoTableX>(*params, "table_address"));
    savepicture(list_object<t_memstream>(*params, "det_image_stream"));
}

bool t_bookcont::insert() {
    memo_in_transaction([this] {
        if (det("cont_id") == "null") new_key("cont_id", "gen_cont");
        whole_number(det("cont_id"));
        memo_insert_bound("contacts", det_pairs({"cont_id", "cont_nick", "cont_name", "cont_org", "cont_job",
                                                 "cont_comment", "cont_assistant", "cont_bday", "cont_flag",
                                                 "cont_writer", "cont_active", "blob_link"}));
        save_parts();
    });
    TMemoRecdX* record = table->append();
    record->settextbyname("cont_id", det("cont_id"));
    refreshrecord(record);
    return true;
}

bool t_bookcont::update(t_record* record) {
    update_checked(
        as_record(record),
        [this] {
            memo_update_checked("contacts",
                                det_pairs({"cont_nick", "cont_name", "cont_org", "cont_job", "cont_comment",
                                           "cont_assistant", "cont_bday", "cont_flag", "cont_active", "blob_link"}),
                                det_pairs({"cont_id"}), det_version(), true);
            save_parts();
        },
        [&] { refreshrecord(as_record(record)); });
    return true;
}

void t_bookcont::updatebloblink() { write_link("contacts", "cont_id"); }

void t_bookcont::ensurebloblink(TMemoRecdX* record, std::string& link) {
    link = ensure_link(record, "contacts", "cont_id");
}

void t_bookcont::saveaddresses(TMemoTableX* addresses) {
    if (!addresses) return;
    const std::string contact = whole_number(det("cont_id"));
    for (int i = 0; i < addresses->count(); ++i) {
        const TMemoRecdX* a = addresses->get_item(i);
        const std::string type = whole_number(a->gettextbyname("adtp_id"));
        const std::string name = a->isnullbyname("addr_name") ? std::string() : a->gettextbyname("addr_name");
        const std::string comment =
            a->isnullbyname("addr_comment") ? std::string() : a->gettextbyname("addr_comment");
        enum { none, insert, update, remove } action = none;
        if (!a->visible)
            action = remove;
        else if (a->modified)
            action = memo_exists("select 0 from addrbook where adtp_id=" + type + " and cont_id=" + contact)
                         ? update
                         : insert;
        if (action == insert && name.empty()) action = none;
        if (action == update && name.empty()) action = remove;
        const sql_pairs keys{"cont_id", contact, "adtp_id", type};
        switch (action) {
            case none: break;
            case insert:
                memo_exec("insert into addrbook (cont_id,adtp_id,addr_name,addr_comment) values (?,?,?,?)",
                          {sql_param::of_text(contact), sql_param::of_text(type), sql_param::of_text(name),
                           sql_param::of_text(comment)});
                break;
            case update:
                memo_update_bound("addrbook", {"addr_name", name, "addr_comment", comment}, keys);
                break;
            case remove: memo_delete("addrbook", keys); break;
        }
    }
}

bool t_bookcont::delete_(t_record* record) {
    const std::string contact = whole_number(det("cont_id"));
    const std::string user = people_id_sql();
    if (contact == user) raise_error("Вы не можете удалить себя из списка контактов.");
    delete_in_transaction(record, [&] {
        // The steps below may change the contact's own row first.
        memo_claim_checked("contacts", "cont_flag", {"cont_id", contact}, det_version());
        const std::string link = det("blob_link");
        if (link != "null") memo_delete("blobs", {"blob_link", whole_number(link)});
        memo_delete("rights", {"cont_id", contact});
        memo_delete("addrbook", {"cont_id", contact});
        memo_exec("update contacts set cont_writer=cont_id where cont_writer=" + contact);
        memo_exec("update moving set cont_writer=" + user + " where cont_writer=" + contact);
        memo_exec("update notes set cont_writer=" + user + " where cont_writer=" + contact);
        memo_delete("contacts", {"cont_id", contact});
    });
    return true;
}

// ---- accounts ----

void t_bookskld::load() {
    memo_open_order(table,
                    std::string(select_text) + " and s.sklad_flag<>'S' and (s.sklad_flag<>'P' or s.cont_id=" +
                        people_id_sql() + ")",
                    false, "cont_name,sklad_name");
}

void t_bookskld::refreshrecord(TMemoRecdX* record) {
    reread(record, std::string(select_text) + " and s.sklad_id=" + whole_number(record->gettextbyname("sklad_id")));
}

bool t_bookskld::insert() {
    memo_in_transaction([this] {
        new_key("sklad_id", "gen_sk");
        memo_insert_bound("sklads", det_pairs({"sklad_id", "sklad_name", "sklad_comment", "sklad_addr", "cont_id",
                                               "sklad_flag", "sklad_active"}));
        savepicture(list_object<t_memstream>(*params, "det_image_stream"));
    });
    TMemoRecdX* record = table->append();
    record->settextbyname("sklad_id", det("sklad_id"));
    refreshrecord(record);
    return true;
}

bool t_bookskld::update(t_record* record) {
    update_checked(
        as_record(record),
        [this] {
            memo_update_checked("sklads",
                                det_pairs({"sklad_name", "sklad_comment", "sklad_addr", "cont_id", "sklad_flag",
                                           "sklad_active"}),
                                det_pairs({"sklad_id"}), det_version(), true);
            savepicture(list_object<t_memstream>(*params, "det_image_stream"));
        },
        [&] { refreshrecord(as_record(record)); });
    return true;
}

bool t_bookskld::delete_(t_record* record) {
    delete_in_transaction(record, [this] {
        const std::string link = det("blob_link");
        if (link != "null") memo_delete("blobs", {"blob_link", whole_number(link)});
        memo_delete_checked("sklads", {"sklad_id", whole_number(det("sklad_id"))}, det_version());
    });
    return true;
}

void t_bookskld::updatebloblink() { write_link("sklads", "sklad_id"); }

void t_bookskld::ensurebloblink(TMemoRecdX* record, std::string& link) {
    link = ensure_link(record, "sklads", "sklad_id");
}

}  // namespace tb
