#include "pages/party_lists.h"

#include <cmath>

#include "core/base/formats.h"
#include "core/base/messages.h"
#include "core/db/memo_facade.h"
#include "core/tables/memo_table.h"
#include "shell/server_calls.h"
#include "ui/controls/comb_m.h"

namespace tb {

namespace {

// Ids reach the statement text only as numbers the program holds.
std::string id_text(const std::string& id) {
    int n;
    if (!try_str_to_int(id, n)) raise_error("Неверный идентификатор \"" + id + "\"");
    return std::to_string(n);
}

}  // namespace

// Every column but the password's salt and hash, which no list needs.
constexpr const char* kContactColumns =
    "cont_id,cont_name,cont_nick,cont_org,cont_job,cont_assistant,cont_comment,cont_bday,cont_flag,cont_active,"
    "cont_writer,blob_link,cont_code,cont_dpass";

std::string statement_id(const std::string& id) { return id == "null" ? id : id_text(id); }

std::string contact_list_select(const std::string& extra_id, bool only_owners, bool include_system) {
    const std::string user = people_id_sql();
    std::string sql = std::string("select ") + kContactColumns + " from contacts where cont_id in (" + user;
    if (!extra_id.empty() && extra_id != "null") sql += "," + id_text(extra_id);
    sql += ") or ( ";
    if (only_owners) sql += "cont_id in (select cont_id from sklads) and ";
    if (!include_system) sql += " cont_flag<>'S' and ";
    sql += " cont_active='Y' and (cont_flag<>'P' or cont_writer=" + user + ")) ";
    return sql;
}

void LoadContactList(TMemoTableX& table, const std::string& extra_id, bool only_owners, bool include_system) {
    table.clear();
    memo_open(&table, contact_list_select(extra_id, only_owners, include_system), false);
    const int nick = table.fieldindex("cont_nick");
    const int name = table.fieldindex("cont_name");
    if (nick >= 0 && name >= 0)
        for (int i = 0; i < table.count(); ++i) {
            TMemoRecdX* r = table.get_item(i);
            if (r->isnull(nick) || r->gettext(nick).empty()) r->settext(nick, r->gettext(name));
        }
    table.sortby("cont_nick");
    table.acceptchanges();
}

std::string account_list_select(const std::string& contact_id, const std::string& doc_contact,
                                const std::string& doc_account) {
    const std::string contact = id_text(contact_id);
    std::string sql = "select * from sklads where ";
    if (contact_id == doc_contact && doc_account != "null" && !doc_account.empty())
        sql += " sklad_id=" + id_text(doc_account) + " or ";
    sql += "(sklad_active='Y' and cont_id =" + contact;
    sql += " and (sklad_flag<>'P' or cont_id=" + people_id_sql() + "))";
    sql += " order by sklad_name";
    return sql;
}

void LoadAccountList(TMemoTableX& table, TCombM& contact_combo, TCombM& account_combo,
                     const std::string& doc_contact, const std::string& doc_account, bool system_fallback) {
    const std::string contact = contact_combo.getfield("cont_id");
    memo_open(&table, account_list_select(contact, doc_contact, doc_account), false);
    if (system_fallback && table.count() == 0) memo_open(&table, "select * from sklads where sklad_flag='S'", false);
    account_combo.settable(&table, "sklad_name");
    bool listed = false;
    const int id = table.fieldindex("sklad_id");
    for (int i = 0; id >= 0 && i < table.count() && !listed; ++i)
        listed = table.get_item(i)->gettext(id) == doc_account;
    account_combo.locate("sklad_id", listed ? doc_account : "null");
}

void FitPictureRect(QRect& rect, const QRect& frame) {
    if (rect.width() <= 0 || rect.height() <= 0) return;
    const double ratio = static_cast<double>(rect.height()) / rect.width();
    const int d = rect.width() - frame.width();
    if (d > 0) {
        const int dy = static_cast<int>(std::lround(d * ratio));
        rect.adjust(d / 2, dy / 2, -(d - d / 2), -(dy - dy / 2));
    }
    const int e = rect.height() - frame.height();
    if (e > 0 && ratio > 0) {
        const int dx = static_cast<int>(std::lround(e / ratio));
        rect.adjust(dx / 2, e / 2, -(dx - dx / 2), -(e - e / 2));
    }
}

}  // namespace tb
