#include <gtest/gtest.h>

#include <string>

#include "core/base/formats.h"
#include "core/params/app_params.h"
#include "core/params/filter_period.h"
#include "tests/core/params/params_test_util.h"

namespace {

void period(tb::TParam& p, const std::string& code1, const std::string& code2) {
    p.setvalue("date_1", "01.01.2006");
    p.setvalue("date_2", "31.05.2010");
    p.setvalue("dlist_1", code1);
    p.setvalue("dlist_2", code2);
}

TEST(FilterPeriod, CodesAgainstAnInjectedToday) {
    struct row {
        int y, m, d;          // today
        const char* code;
        const char* start;    // filter_date1
        const char* end;      // filter_date2
    };
    const row rows[] = {
        {2024, 3, 15, "cd", "15.03.2024", "15.03.2024"},
        {2024, 3, 15, "pd", "14.03.2024", "14.03.2024"},
        {2024, 3, 1, "pd", "29.02.2024", "29.02.2024"},
        {2024, 1, 1, "pd", "31.12.2023", "31.12.2023"},
        {2024, 3, 15, "cm", "01.03.2024", "31.03.2024"},
        {2024, 3, 15, "pm", "01.02.2024", "29.02.2024"},   // leap year
        {2023, 3, 15, "pm", "01.02.2023", "28.02.2023"},
        {2024, 12, 10, "cm", "01.12.2024", "31.12.2024"},  // December: 1 January next year - 1
        {2024, 1, 20, "pm", "01.12.2023", "31.12.2023"},
        {2024, 4, 30, "cm", "01.04.2024", "30.04.2024"},
        {2024, 3, 15, "cy", "01.01.2024", "31.12.2024"},
        {2024, 3, 15, "py", "01.01.2023", "31.12.2023"},
        {2024, 3, 15, "", "01.01.2006", "31.05.2010"},      // empty code: the stored dates
        {2024, 3, 15, "CM", "01.01.2006", "31.05.2010"},    // codes compare exactly
        {2024, 3, 15, "xx", "01.01.2006", "31.05.2010"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(std::string(r.code) + " on " + std::to_string(r.d) + "." + std::to_string(r.m));
        tb::TParam p;
        period(p, r.code, r.code);
        const tb::tdatetime today = tb::encode_date(r.y, r.m, r.d);
        EXPECT_EQ(tb::filter_date1(p, today), r.start);
        EXPECT_EQ(tb::filter_date2(p, today), r.end);
    }
}

TEST(FilterPeriod, StartAndEndCodesAreIndependent) {
    tb::TParam p;
    period(p, "pm", "cd");
    const tb::tdatetime today = tb::encode_date(2024, 3, 15);
    EXPECT_EQ(tb::filter_date1(p, today), "01.02.2024");
    EXPECT_EQ(tb::filter_date2(p, today), "15.03.2024");
}

TEST(FilterPeriod, StoreDefaultsGiveThisMonthToToday) {
    paramtest::params_guard guard({"dlist_1", "dlist_2"});
    tb::set_param("dlist_1", "cm");
    tb::set_param("dlist_2", "cd");
    const tb::tdatetime today = tb::today();
    int y, m, d;
    tb::decode_date(today, y, m, d);
    EXPECT_EQ(tb::filter_date1(), tb::date_to_str(tb::encode_date(y, m, 1)));
    EXPECT_EQ(tb::filter_date2(), tb::date_to_str(today));
}

}  // namespace
