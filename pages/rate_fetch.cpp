#include "pages/rate_fetch.h"

#include "core/base/formats.h"
#include "core/base/messages.h"
#include "core/base/utf8.h"
#include "core/db/sql_builder.h"
#include "core/params/app_params.h"
#include "shell/course_service.h"
#include "shell/rate_line.h"
#include "shell/sql_ids.h"

namespace tb {

rate_fetch_result fetch_rate_line(const std::string& currency_sign, const std::string& date_text) {
    const std::string base = utf8::upper(
        memo_recd_value("select curr_sign from currency where curr_id=" + sql_id(get_param("currency default"))));
    rate_fetch_result r;
    RequestCourse(base, currency_sign, date_text, r.line);
    if (r.line.empty()) raise_error("Не удалось получить курс валюты.  ");
    const rate_line_parts parts = split_rate_line(r.line);
    r.nominal = parts.nominal;
    r.value = parts.value;
    return r;
}

std::string fetch_pair_rate(const std::string& from_sign, const std::string& to_sign, const std::string& date_text) {
    std::string line;
    RequestCourse(from_sign, to_sign, date_text, line);
    if (line.empty()) raise_error("Не удалось получить курс валюты.  ");
    return rate_line_display(line);
}

std::string stored_pair_rate(const std::string& date_text, const std::string& from_id, const std::string& to_id) {
    const std::string value =
        memo_proc_value("get_course(?," + sql_id(from_id) + "," + sql_id(to_id) + ")", {sql_param::of_text(date_text)});
    double rate = 0;
    if (!try_str_to_float(value, rate) || !(rate > 0)) return format_rate(0);
    return display_rate(rate);
}

}  // namespace tb
