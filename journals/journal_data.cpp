#include "journals/journal_data.h"

#include "core/base/messages.h"
#include "core/db/memo_facade.h"
#include "core/tables/memo_record.h"
#include "core/tables/memo_table.h"
#include "core/tables/tparam.h"
#include "shell/server_calls.h"

namespace tb {

std::string statement_date(const std::string& text) {
    bool ok = !text.empty() && text.size() <= 24;
    for (char c : text) ok = ok && ((c >= '0' && c <= '9') || c == '.' || c == ':' || c == ' ' || c == '-');
    if (!ok) raise_error("Неверная дата \"" + text + "\".  ");
    return text;
}

void t_nacdcust::calcfields(TMemoRecdX*) {}

std::string t_nacdcust::journal_where(const t_journalquery& q, const std::string& own) const {
    std::string where;
    if (!q.optional_period || params->exists("date_1"))
        where += " and " + q.date_column + ">='" + statement_date(params->getvalue("date_1")) + "' ";
    if (!q.optional_period || params->exists("date_2"))
        where += "and " + q.date_column + "<'" + statement_date(params->getvalue("date_2")) + "'+1 ";
    where += own;
    const std::string id = people_id_sql();
    if (params->getvalue(q.other_param) == "null")
        where += " and  " + q.writer_column + "=" + id;
    else
        where += " and (" + q.writer_column + "=" + id + " or " + q.flag_column + "<>'P')";
    return where;
}

void t_nacdcust::load_journal(const std::string& select, const t_journalquery& q, const std::string& own) {
    const std::string statement = select + journal_where(q, own);
    const std::string order = table->getorder();
    memo_open_interruptible(table, statement);
    calcfields(nullptr);
    table->sortby(order.empty() ? q.order : order);
}

void t_nacdcust::refresh_by_key(TMemoRecdX* record, const std::string& select, const std::string& key_column) {
    refresh_by_key(record, select, key_column, key_column.substr(key_column.find('.') + 1));
}

void t_nacdcust::refresh_by_key(TMemoRecdX* record, const std::string& select, const std::string& key_column,
                                const std::string& key_field) {
    reread(record, select + " and " + key_column + "=" + whole_number(record->gettextbyname(key_field)));
    calcfields(record);
    record->changed = false;
    record->modified = false;
}

TMemoRecdX* t_nacdcust::append_by_key(const std::string& key) {
    TMemoRecdX* record = table->append();
    record->settextbyname(key, det(key));
    refreshrecord(record);
    return record;
}

}  // namespace tb
