#include "shell/clear_database.h"

#include <set>
#include <sstream>
#include <vector>

#include "core/base/formats.h"
#include "core/base/progress.h"
#include "core/db/ib_base.h"
#include "shell/app_services.h"
#include "shell/server_calls.h"

namespace tb {

namespace {

constexpr int kProgressSteps = 40;

// The period condition on a date column. The bounds are parsed dates,
// written back in the program's format; the last day reaches to its end
// (the stored values carry a time of day).
class period {
public:
    period(const std::string& first_day, const std::string& last_day) {
        if (first_day != "null") from_ = date_to_str(str_to_date(first_day));
        if (last_day != "null") until_ = date_to_str(str_to_date(last_day) + 1);
    }
    std::string on(const std::string& column) const {
        std::string c;
        if (!from_.empty()) c += " and " + column + ">='" + from_ + "'";
        if (!until_.empty()) c += " and " + column + "<'" + until_ + "'";
        return c;
    }

private:
    std::string from_, until_;
};

std::set<std::string> codes_of(const std::string& list) {
    std::set<std::string> codes;
    std::stringstream in(list);
    std::string item;
    while (std::getline(in, item, ',')) codes.insert(item);
    return codes;
}

// The attachments of the rows the select names.
std::string attachments_of(const std::string& table, const std::string& where) {
    return "delete from blobs where blob_link in (select blob_link from " + table + " where " + where + ")";
}

std::vector<std::string> statements(const period& p, const std::set<std::string>& codes, const std::string& user) {
    std::vector<std::string> s;
    const std::string dated = p.on("moving_date");
    const auto documents = [&](const char* type) {
        const std::string rows = "moving_type=" + std::string(type) + dated;
        s.push_back(attachments_of("moving", rows));
        s.push_back("delete from detailmoving where moving_id in (select moving_id from moving where " + rows + ")");
        s.push_back("delete from moving where " + rows);
    };
    const auto linked_documents = [&](const char* type) {
        const std::string main = "moving_type=" + std::string(type) + " and moving_iw=0" + dated;
        const std::string linked = "moving_type=" + std::string(type) +
                                   " and moving_iw in (select moving_id from moving where " + main + ")";
        s.push_back(attachments_of("moving", linked));
        s.push_back(attachments_of("moving", main));
        s.push_back("delete from detailmoving where moving_id in (select moving_id from moving where " + linked + ")");
        s.push_back("delete from detailmoving where moving_id in (select moving_id from moving where " + main + ")");
        s.push_back("delete from moving where " + linked);
        s.push_back("delete from moving where " + main);
    };
    const auto notes = [&](const char* type) {
        const std::string rows = "note_type=" + std::string(type) + p.on("note_date");
        s.push_back(attachments_of("notes", rows));
        s.push_back("delete from notes where " + rows);
    };
    if (codes.count("nacdinto")) documents("1");
    if (codes.count("nacdouts")) documents("2");
    if (codes.count("nacdmove")) documents("3");
    if (codes.count("nacdexch")) linked_documents("4");
    if (codes.count("nacdcred")) linked_documents("5");
    if (codes.count("nacdrems")) documents("20");
    if (codes.count("nacdnote")) notes("1");
    if (codes.count("nacdfile")) notes("2");
    if (codes.count("nacdeven")) {
        const std::string rows = "1=1" + p.on("event_date");
        const std::string ids = "(select event_id from events where " + rows + ")";
        s.push_back(attachments_of("events", rows));
        s.push_back("delete from questions where event_id in " + ids);
        s.push_back("delete from members where event_id in " + ids);
        s.push_back("delete from events where " + rows);
    }
    if (codes.count("booktovr"))
        s.push_back("delete from tovars where tovar_flag<>'S' and klass_id in "
                    "(select klass_id from klasses where klass_type=2)");
    if (codes.count("bookskld")) {
        s.push_back(attachments_of("sklads", "sklad_flag<>'S'"));
        s.push_back("delete from sklads where sklad_flag<>'S'");
    }
    if (codes.count("bookcont")) {
        const std::string others = "cont_id<>" + user + " and cont_flag<>'S'";
        const std::string ids = "(select cont_id from contacts where " + others + ")";
        s.push_back(attachments_of("contacts", others));
        s.push_back("delete from addrbook where cont_id in " + ids);
        s.push_back("delete from rights where cont_id in " + ids);
        s.push_back("delete from contacts where " + others);
        s.push_back("update contacts set cont_writer=" + user + " where cont_id=" + user);
    }
    if (codes.count("bookcour")) s.push_back("delete from course where 1=1" + p.on("course_date"));
    if (codes.count("history")) s.push_back("delete from history where 1=1" + p.on("history_date"));
    return s;
}

}  // namespace

void ClearDatabase(const std::string& first_day, const std::string& last_day, const std::string& kinds) {
    const std::vector<std::string> work = statements(period(first_day, last_day), codes_of(kinds), people_id_sql());
    show_progress(" Очистка базы данных...", kProgressSteps);
    try {
        memo_start();
        try {
            for (const std::string& statement : work) ExecWithStatus(statement);
            AddHistory(2, "Очистка базы данных");
            memo_commit();
        } catch (...) {
            memo_rollback();
            throw;
        }
    } catch (...) {
        hide_progress();
        throw;
    }
    hide_progress();
}

}  // namespace tb
