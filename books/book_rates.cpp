#include "books/book_rates.h"

#include "core/base/messages.h"
#include "core/db/memo_facade.h"
#include "core/tables/memo_record.h"
#include "core/tables/tparam.h"
#include "shell/app_services.h"

namespace tb {

std::string date_part(const std::string& text) {
    const std::size_t blank = text.find(' ');
    return blank == std::string::npos ? text : text.substr(0, blank);
}

void t_bookcour::load() {
    std::string base;
    GetBaseCurrency(true, base);
    base = whole_number(base);
    const std::string select = std::string(select_text) + " and (c.curr_out=" + base + " or c.curr_in=" + base + ")" +
                               " and c.course_date>=? and c.course_date<cast(? as timestamp)+1";
    memo_open_order(table, select,
                    {sql_param::of_text(date_part(params->getvalue("date_1"))),
                     sql_param::of_text(date_part(params->getvalue("date_2")))},
                    false, "course_date");
}

void t_bookcour::filter() {
    t_bookcust::filter();
    const std::string curr = params && params->exists("curr_id") ? params->getvalue("curr_id") : "null";
    const std::string show = params && params->exists("show_type") ? params->getvalue("show_type") : "0";
    if (curr == "null" && show == "0") return;
    const std::string order = table->getorder();
    table->sortby("curr_in,course_date-");
    if (show == "1") {
        std::int32_t last = 0;
        for (int i = 0; i < table->count(); ++i) {
            TMemoRecdX* r = table->get_item(i);
            const std::int32_t in = r->getintbyname("curr_in");
            r->visible = in != last;
            last = in;
        }
    }
    if (curr != "null") {
        const std::int32_t id = std::stoi(whole_number(curr));
        for (int i = 0; i < table->count(); ++i) {
            TMemoRecdX* r = table->get_item(i);
            r->visible = r->visible && r->getintbyname("curr_in") == id;
        }
    }
    table->sortby(order);
}

TMemoRecdX* t_bookcour::reread_rate(TMemoRecdX* record) {
    return reread_scratch(record,
                          std::string(select_text) + "  and c.curr_in    =" + whole_number(det("curr_in")) +
                              "  and c.curr_out   =" + whole_number(det("curr_out")) + " and c.course_date=?",
                          {sql_param::of_text(det("course_date"))});
}

bool t_bookcour::insert() {
    params->setvalue("det_course_date", date_part(det("course_date")));
    if (memo_exists_keys("course", det_pairs({"curr_in", "curr_out", "course_date"})))
        raise_error("Курс валюты на указанную дату уже существует в базе данных.  ");
    memo_insert("course", det_pairs({"curr_in", "curr_out", "course_date", "course_numb", "course_price"}));
    reread_rate(nullptr);
    return true;
}

bool t_bookcour::update(t_record* record) {
    update_checked(
        static_cast<TMemoRecdX*>(record),
        [this] {
            memo_update_checked("course", det_pairs({"course_numb", "course_price"}),
                                det_pairs({"curr_in", "curr_out", "course_date"}), det_version());
        },
        [&] { reread_rate(static_cast<TMemoRecdX*>(record)); });
    return true;
}

bool t_bookcour::delete_(t_record* record) {
    delete_in_transaction(record,
                          [this] { memo_delete_checked("course", det_pairs({"curr_in", "curr_out", "course_date"}), det_version()); });
    return true;
}

}  // namespace tb
