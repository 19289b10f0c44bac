#include "tests/pages/money_fixture.h"

#include "core/params/app_params.h"
#include "core/tables/memo_table.h"
#include "shell/rights.h"
#include "ui/controls/comb_m.h"
#include "ui/controls/combo_popups.h"

namespace pagetest {

void MoneyPages::SetUp() {
    PageTest::SetUp();
    const char* statements[] = {
        "insert into contacts (cont_id, cont_name, cont_nick, cont_flag, cont_active, cont_writer) values "
        "(30, 'Борис Петров', 'Борис', 'N', 'Y', 1)",
        "insert into contacts (cont_id, cont_name, cont_nick, cont_flag, cont_active, cont_writer) values "
        "(31, 'Вера Иванова', 'Вера', 'N', 'Y', 1)",
        "insert into sklads (sklad_id, sklad_name, cont_id, sklad_flag, sklad_active) values (40, 'Карта Бориса', 30, 'N', 'Y')",
        "insert into sklads (sklad_id, sklad_name, cont_id, sklad_flag, sklad_active) values (41, 'Кошелек', 1, 'N', 'Y')",
        "insert into sklads (sklad_id, sklad_name, cont_id, sklad_flag, sklad_active) values (42, 'Сейф', 1, 'N', 'Y')",
        "insert into tovars (tovar_id, klass_id, tovar_name, price_curr, tovar_active) values (60, 1, 'Зарплата', 1, 'Y')",
        "insert into tovars (tovar_id, klass_id, tovar_name, price_curr, tovar_active) values (61, 1, 'Премия', 1, 'Y')",
        "insert into tovars (tovar_id, klass_id, tovar_name, price_curr, tovar_active) values (62, 3, 'Дом', 1, 'Y')",
    };
    for (const char* s : statements) db->execute(s);
}

void MoneyPages::TearDown() {
    tb::FreeRights();
    PageTest::TearDown();
}

key_values MoneyPages::base_list(const std::string& page) {
    key_values list = {{"mode", "append"},         {"det_v_moving_id", "null"},    {"det_v_moving_num", "7"},
                       {"det_v_moving_date", "10.03.2026 12:30"}, {"det_v_moving_odate", "10.03.2026 12:30"},
                       {"det_v_moving_sum", "100"}, {"det_v_curr_id", "1"},        {"det_v_moving_comment", ""},
                       {"det_v_moving_flag", "Y"},  {"det_v_moving_fix", "Y"},     {"det_v_moving_state", "N"},
                       {"det_v_cont_writer", "1"},  {"det_v_tovar_id", "null"}};
    auto add = [&list](key_values more) { list.insert(list.end(), more.begin(), more.end()); };
    if (page == "param outs")
        add({{"det_v_moving_type", "2"}, {"det_v_cont_out", "1"}, {"det_v_sklad_out", "41"}, {"det_v_cont_in", "30"},
             {"det_v_sklad_in", "40"}});
    if (page == "param into")
        add({{"det_v_moving_type", "1"}, {"det_v_cont_in", "1"}, {"det_v_sklad_in", "41"}, {"det_v_cont_out", "30"},
             {"det_v_sklad_out", "40"}});
    if (page == "param move")
        add({{"det_v_moving_type", "3"}, {"det_v_cont_out", "1"}, {"det_v_sklad_out", "41"}, {"det_v_cont_in", "1"},
             {"det_v_sklad_in", "42"}});
    if (page == "param exch")
        add({{"det_v_moving_type", "4"}, {"det_v_cont_out", "1"}, {"det_v_sklad_out", "41"}, {"det_v_cont_in", "2"},
             {"det_v_sklad_in", "1"}, {"det_v_cont_ein", "1"}, {"det_v_sklad_ein", "42"}, {"det_v_curr_eid", "2"},
             {"det_v_moving_esum", "1"}, {"det_v_detail_price", "1"}});
    if (page == "param cred")
        add({{"det_v_moving_type", "5"}, {"det_v_cont_out", "30"}, {"det_v_sklad_out", "40"}, {"det_v_cont_in", "1"},
             {"det_v_sklad_in", "41"}, {"det_v_moving_odate", "10.04.2026 12:30"}});
    if (page == "param crdt")
        add({{"det_v_moving_type", "5"}, {"det_v_moving_num", "3"}, {"det_v_cont_in", "30"}, {"det_v_sklad_in", "40"},
             {"det_v_cont_out", "1"}, {"det_v_sklad_out", "41"}, {"det_v_moving_odate", "10.04.2026 12:30"},
             {"det_v_moving_fix", "N"}});
    if (page == "param ncrm")
        add({{"det_v_moving_type", "20"}, {"det_v_moving_date", "10.03.2026"}, {"det_v_cont_in", "1"},
             {"det_v_sklad_in", "41"}});
    return list;
}

std::vector<std::string> MoneyPages::kind_names(tb::TV_FormUpdtN& d) {
    std::vector<std::string> out;
    auto* kinds = d.findChild<tb::TCombM*>("CB_TovarId");
    tb::TMemoTableX* t = kinds->list()->table();
    for (int i = 0; i < t->count(); ++i) out.push_back(t->get_item(i)->gettextbyname("tovar_name"));
    return out;
}

}  // namespace pagetest
