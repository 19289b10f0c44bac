#include "core/params/filter_period.h"

#include "core/base/text_utils.h"
#include "core/params/app_params.h"

namespace tb {

std::string filter_date1(const TParam& params, tdatetime today) {
    std::string code = params.getvalue("dlist_1");
    if (code == "cd") return date_to_str(today);
    if (code == "pd") return date_to_str(today - 1);
    if (code == "cm") return date_month_first(0, today);
    if (code == "pm") return date_month_first(1, today);
    if (code == "cy") return date_year_first(today);
    if (code == "py") return date_prevyear_first(today);
    return params.getvalue("date_1");
}

std::string filter_date2(const TParam& params, tdatetime today) {
    std::string code = params.getvalue("dlist_2");
    if (code == "cd") return date_to_str(today);
    if (code == "pd") return date_to_str(today - 1);
    int y, m, d;
    decode_date(today, y, m, d);
    if (code == "cm") return date_to_str(encode_date(y, m, days_in_month(y, m)));
    if (code == "pm") return date_to_str(encode_date(y, m, 1) - 1);
    if (code == "cy") return date_year_last(today);
    if (code == "py") return date_to_str(encode_date(y, 1, 1) - 1);
    return params.getvalue("date_2");
}

std::string filter_date1() { return filter_date1(app_params(), today()); }
std::string filter_date2() { return filter_date2(app_params(), today()); }

}  // namespace tb
