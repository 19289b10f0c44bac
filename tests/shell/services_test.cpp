#include "shell/app_services.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/base/errors.h"
#include "core/base/progress.h"
#include "core/db/ib_base.h"
#include "core/db/memo_facade.h"
#include "core/params/app_params.h"
#include "core/params/params_getters.h"
#include "shell/app_settings.h"
#include "shell/fixed_lists.h"
#include "shell/server_calls.h"
#include "tests/shell/shell_fixture.h"

namespace {

using ServicesTest = shelltest::db_test;

// Puts the settings' last-balance date back.
class last_balance {
public:
    explicit last_balance(const std::string& day) : old_(tb::app_settings().LastBalance) {
        tb::app_settings().LastBalance = tb::str_to_date(day);
    }
    ~last_balance() { tb::app_settings().LastBalance = old_; }

private:
    tb::tdatetime old_;
};

TEST(BalanceDates, OnlyDaysAfterTheLastBalanceAreOpen) {
    last_balance lock("31.12.2024");
    struct date_case {
        const char* a;
        const char* b;
        bool open;
    };
    const date_case cases[] = {
        {"null", "null", true},
        {"01.01.2025", "null", true},
        {"01.01.2025 00:00", "02.03.2025 23:59:59", true},
        {"31.12.2024", "null", false},            // the day of the balance itself is locked
        {"31.12.2024 23:59:59", "null", false},   // whatever the time
        {"null", "30.12.2024", false},
        {"01.01.2025", "15.06.2010", false},
    };
    for (const date_case& c : cases) EXPECT_EQ(tb::CheckBalanceDates(c.a, c.b), c.open) << c.a << " / " << c.b;
    EXPECT_THROW(tb::CheckBalanceDates("32.12.2024", "null"), tb::e_error);
    EXPECT_THROW(tb::CheckBalanceDates("NULL", "null"), tb::e_error);   // only "null" itself means none

    tbtest::recording_display screen;
    EXPECT_NO_THROW(tb::RequireBalanceDates("01.01.2025", "null"));
    EXPECT_THROW(tb::RequireBalanceDates("15.05.2024", "null"), tb::e_abort);
    ASSERT_EQ(screen.boxes.size(), 1u);
    EXPECT_EQ(screen.boxes[0].caption, " Правило");
    EXPECT_EQ(screen.boxes[0].icon_resource, "XLASTBALANCE");
    EXPECT_EQ(screen.boxes[0].text,
              "Дата документа меньше даты последнего баланса.\r\r"
              "Вы не можете добавить, изменить или удалить документ, дата которого меньше даты последнего "
              "баланса.  \rИзмените дату последнего баланса и повторите операцию.");
}

TEST(ContactAge, AgeAndBirthdayNearFollowTheCalendar) {
    struct age_case {
        const char* birthday;
        const char* today;
        const char* age;
        bool near;
    };
    const age_case cases[] = {
        // The age turns over by the day count from 30.12.1899, here the day
        // after the birthday.
        {"15.06.1980", "15.06.2024", "43", true},    // the birthday itself
        {"15.06.1980", "14.06.2024", "43", true},    // the day before
        {"15.06.1980", "16.06.2024", "44", true},    // the day after
        {"15.06.1980", "17.06.2024", "44", false},
        {"15.06.1980", "13.06.2024", "43", false},
        {"01.01.2023", "01.06.2024", "1", false},
        {"31.05.1980", "01.06.2024", "44", false},   // another month never counts
        {"01.01.2024", "01.06.2024", "-", false},    // under one year: the default
        {"01.01.2030", "01.06.2024", "-", false},    // not yet born
        {"01.01.1800", "01.06.2024", "-", false},    // 224 years
    };
    for (const age_case& c : cases) {
        bool near = !c.near;
        std::string age;
        tb::GetContactAge("-", near, age, tb::str_to_date(c.birthday), tb::str_to_date(c.today));
        EXPECT_EQ(age, c.age) << c.birthday << " on " << c.today;
        EXPECT_EQ(near, c.near) << c.birthday << " on " << c.today;
    }
    bool near = false;
    std::string age;
    tb::GetContactAge("", near, age, tb::today());
    EXPECT_TRUE(near);
    EXPECT_EQ(age, "");
}

TEST_F(ServicesTest, TheBaseCurrencyIsTheOneFlaggedCurrency) {
    std::string id = "untouched";
    tb::GetBaseCurrency(true, id);
    EXPECT_EQ(id, "1");
    EXPECT_EQ(tb::get_param("currency default"), "1");
    EXPECT_TRUE(screen->boxes.empty());

    // Two base currencies: "null", silently without the flag.
    db->execute("update currency set curr_flag='Y' where curr_id=2");
    tb::GetBaseCurrency(false, id);
    EXPECT_EQ(id, "null");
    EXPECT_EQ(tb::get_param("currency default"), "null");
    EXPECT_TRUE(screen->boxes.empty());

    tb::set_param("currency default", "kept");
    id = "untouched";
    EXPECT_THROW(tb::GetBaseCurrency(true, id), tb::e_abort);
    EXPECT_EQ(id, "untouched");
    EXPECT_EQ(tb::get_param("currency default"), "kept");
    ASSERT_EQ(screen->boxes.size(), 1u);
    EXPECT_EQ(screen->boxes[0].caption, " Внимание");
    EXPECT_EQ(screen->boxes[0].text,
              "Найдено несколько валют определенных как основная.\r\r"
              "Необходимо определить только одну основную валюту в справочнике валют.  \r");

    db->execute("update currency set curr_flag='N' where curr_flag='Y'");
    EXPECT_THROW(tb::GetBaseCurrency(true, id), tb::e_abort);
    EXPECT_EQ(screen->boxes.back().text,
              "Не определена основная валюта.\r\rНеобходимо определить основную валюту в справочнике валют.  \r");
    tb::GetBaseCurrency(false, id);
    EXPECT_EQ(id, "null");
}

TEST_F(ServicesTest, SharedListsAreReadOnceUnlessForced) {
    tb::LoadCountries(true);
    const int seeded = tb::countries().count();
    ASSERT_GT(seeded, 1);
    EXPECT_EQ(tb::countries().get_item(0)->gettextbyname("country_name"), "(Нет)");
    EXPECT_TRUE(tb::countries().get_item(0)->isnullbyname("country_id"));
    EXPECT_EQ(tb::countries().get_item(1)->gettextbyname("country_name"), "Австралия");   // by name

    db->execute("insert into country(country_id,country_name) values(100,'Ямайка')");
    tb::LoadCountries(false);
    EXPECT_EQ(tb::countries().count(), seeded);
    tb::LoadCountries(true);
    EXPECT_EQ(tb::countries().count(), seeded + 1);
    EXPECT_EQ(tb::countries().get_item(0)->gettextbyname("country_name"), "(Нет)");
    EXPECT_EQ(tb::countries().get_item(tb::countries().find({"country_id"}, {"100"}) - 1)->gettextbyname("country_name"),
              "Эстония");   // in name order

    tb::LoadAddrTypes(true);
    const int types = tb::address_types().count();
    EXPECT_EQ(tb::address_types().get_item(0)->gettextbyname("adtp_name"), "Мобильный телефон");   // order 10
    db->execute("insert into addrtypes(adtp_id,adtp_name,adtp_group,adtp_order) values(50,'Факс дачи','P',1)");
    tb::LoadAddrTypes(false);
    EXPECT_EQ(tb::address_types().count(), types);
    tb::LoadAddrTypes(true);
    EXPECT_EQ(tb::address_types().count(), types + 1);
    EXPECT_EQ(tb::address_types().get_item(0)->gettextbyname("adtp_name"), "Факс дачи");
}

TEST_F(ServicesTest, HistoryRowsAreWrittenOnlyAfterTheLogin) {
    tb::set_param("mashname", "desk-01");
    tb::AddHistory(2, "Ввод неверного пароля.");
    EXPECT_TRUE(db->query("select history_id from history").empty());

    login_as(1, "admin");
    tb::AddHistory(0, "Вход в программу");
    tb::AddHistory(1, "Смена пароля для \"O'Brien\"");   // names keep their quotes
    const auto rows =
        db->query("select history_pc, cont_id, history_code, history_comment, history_date from history order by history_id");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0], "desk-01");
    EXPECT_EQ(rows[0][1], "1");
    EXPECT_EQ(rows[0][2], "0");
    EXPECT_EQ(rows[0][3], "Вход в программу");
    EXPECT_NE(rows[0][4], "<null>");
    EXPECT_EQ(rows[1][2], "1");
    EXPECT_EQ(rows[1][3], "Смена пароля для \"O'Brien\"");

    // The row joins the caller's transaction.
    tb::memo_start();
    tb::AddHistory(2, "Очистка базы данных");
    tb::memo_rollback();
    EXPECT_EQ(db->query("select history_id from history").size(), 2u);
}

TEST_F(ServicesTest, StatementsRunUnderTheProgressLine) {
    tb::show_progress("Очистка", 10);
    tb::ExecWithStatus("delete from groups where group_char='Z'");
    tb::ExecWithStatus("update groups set group_name='Еда' where group_char='A'");
    EXPECT_EQ(screen->bar_position, 2);   // one step per statement
    tb::hide_progress();
    EXPECT_EQ(db->query("select group_name from groups where group_char='A'")[0][0], "Еда");
    EXPECT_TRUE(db->query("select group_char from groups where group_char='Z'").empty());
    EXPECT_THROW(tb::ExecWithStatus("update no_such_table set x=1"), tb::e_isc_error);
}

TEST_F(ServicesTest, TheServerDateComesFromTheServer) {
    const auto parts = db->query(
        "select extract(day from current_timestamp), extract(month from current_timestamp), extract(year from current_timestamp) "
        "from rdb$database")[0];
    const std::string now = tb::GetServerNow();
    tb::tdatetime moment;
    ASSERT_TRUE(tb::try_str_to_datetime(now, moment)) << now;
    const std::string today = tb::GetServerToday();
    EXPECT_EQ(today, tb::date_to_str(std::floor(moment)));
    EXPECT_EQ(today.size(), 10u);
    EXPECT_EQ(tb::date_to_str(tb::encode_date(std::stoi(parts[2]), std::stoi(parts[1]), std::stoi(parts[0]))), today);
    EXPECT_EQ(tb::ProcValue("get_now").substr(0, 10), today);
}

TEST_F(ServicesTest, TheUserIdTakesOnlyTheFormOfANumber) {
    EXPECT_EQ(tb::people_id_sql(), "null");
    login_as(5, "x");
    EXPECT_EQ(tb::people_id_sql(), "5");
    tb::set_param("people id", "5;drop table history");
    EXPECT_EQ(tb::people_id_sql(), "null");
    EXPECT_FALSE(tb::people_id_number());
}

}  // namespace
