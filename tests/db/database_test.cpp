// What a fresh database holds and what its procedures, keys, triggers and
// views give.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/db/sample_rows.h"
#include "tests/support/schema_database.h"

namespace {

using rows_t = std::vector<std::vector<std::string>>;

std::string value(tbtest::schema_database& db, const std::string& sql) {
    rows_t rows = db.query(sql);
    if (rows.size() != 1 || rows[0].empty()) throw std::runtime_error("not one value: " + sql);
    return rows[0][0];
}

double number(tbtest::schema_database& db, const std::string& sql) { return std::stod(value(db, sql)); }

// The error text of a statement that must fail ("" when it ran).
std::string failure(tbtest::schema_database& db, const std::string& sql) {
    try {
        db.execute(sql);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

TEST(FreshDatabase, HoldsWhatTheProgramNeedsToStart) {
    tbtest::schema_database db;
    EXPECT_EQ(value(db, "select cons_value from constants where upper(cons_sign)=upper('meta_version')"), "1.17");
    EXPECT_EQ(value(db, "select cons_value from constants where cons_sign='LAST_BALANCE'"), "01.01.2000");
    // Exactly one base currency: the rouble.
    rows_t base = db.query("select curr_id, curr_sign, curr_name from currency where curr_flag='Y'");
    ASSERT_EQ(base.size(), 1u);
    EXPECT_EQ(base[0][1], "RUB");
    EXPECT_EQ(base[0][2], "Российский рубль");
    // The feed's currencies, each code once, and one system currency.
    for (const char* code : {"USD", "EUR", "CNY", "GBP", "JPY", "KZT", "XDR"})
        EXPECT_EQ(value(db, std::string("select count(*) from currency where curr_sign='") + code + "'"), "1")
            << code;
    EXPECT_EQ(value(db, "select count(*) from (select curr_sign from currency group by curr_sign having count(*)>1)"),
              "0");
    EXPECT_EQ(value(db, "select count(*) from currency where curr_flag='S'"), "1");
    EXPECT_EQ(value(db, "select curr_display from currency where curr_sign='EUR'"), "€");
    // The defaults the pages fall back to.
    EXPECT_EQ(value(db, "select count(*) from contacts where cont_flag='S'"), "1");
    EXPECT_EQ(value(db, "select count(*) from sklads where sklad_flag='S'"), "2");
    EXPECT_NE(value(db, "select first 1 sklad_id from sklads where sklad_flag='S'"), "<null>");
    // The classes of the special kinds, one each, and the exchange item.
    for (const char* type : {"1", "4", "5"})
        EXPECT_EQ(value(db, std::string("select count(*) from klasses where klass_type=") + type), "1") << type;
    EXPECT_EQ(value(db, "select count(*) from tovars t, klasses k where t.klass_id=k.klass_id and k.klass_type=4"),
              "1");
    // Address types read by number, and enough of each group for the card's slots.
    EXPECT_EQ(value(db, "select adtp_group from addrtypes where adtp_id=1"), "P");
    EXPECT_EQ(value(db, "select adtp_group from addrtypes where adtp_id=11"), "P");
    EXPECT_EQ(value(db, "select adtp_group from addrtypes where adtp_id=19"), "M");
    EXPECT_GE(number(db, "select count(*) from addrtypes where adtp_group='P'"), 4);
    EXPECT_GE(number(db, "select count(*) from addrtypes where adtp_group='M'"), 2);
    EXPECT_GE(number(db, "select count(*) from addrtypes where adtp_group='A'"), 1);
    EXPECT_GE(number(db, "select count(*) from addrtypes where adtp_group='D'"), 8);
    EXPECT_EQ(value(db, "select count(*) from addrtypes where adtp_flag<>'S' or adtp_csv is null"), "0");
    EXPECT_GE(number(db, "select count(*) from groups"), 26);
    EXPECT_GT(number(db, "select count(*) from evetypes"), 0);
    EXPECT_GT(number(db, "select count(*) from country"), 0);
    // Generators stand past the seeded keys.
    EXPECT_EQ(value(db, "select gen_id(gen_cont,1) from rdb$database"), "3");
    EXPECT_EQ(value(db, "select gen_id(gen_adtp,1) from rdb$database"),
              std::to_string(static_cast<int>(number(db, "select max(adtp_id) from addrtypes")) + 1));
}

TEST(FreshDatabase, CreatedAsTheProgramExpects) {
    tbtest::schema_database db;
    rows_t info = db.query(
        "select mon$sql_dialect, mon$page_size, mon$forced_writes, rdb$character_set_name "
        "from mon$database, rdb$database");
    ASSERT_EQ(info.size(), 1u);
    EXPECT_EQ(info[0][0], "1");
    EXPECT_EQ(info[0][1], "8192");
    EXPECT_EQ(info[0][2], "1");
    EXPECT_EQ(info[0][3].substr(0, 7), "WIN1251");
}

TEST(GetCourse, GivesOneForACurrencyToItselfAndTheStoredRateOtherwise) {
    tbtest::schema_database db;
    // 2 USD, 3 EUR, 7 AMD (quoted per 100), base 1 RUB.
    db.execute("insert into course values (2, 1, '30.12.2024 12:00:00', 1, 100.5)");
    db.execute("insert into course values (2, 1, '20.12.2024 12:00:00', 1, 99)");
    db.execute("insert into course values (3, 1, '30.12.2024 12:00:00', 1, 110)");
    db.execute("insert into course values (7, 1, '30.12.2024 12:00:00', 100, 25)");
    struct {
        const char* args;
        double factor;
    } cases[] = {
        {"'31.12.2024',1,1", 1},
        {"'31.12.2024',2,2", 1},
        {"'31.12.2024',2,1", 100.5},
        {"'30.12.2024 08:00:00',2,1", 100.5},  // a rate holds for its whole day
        {"'25.12.2024',2,1", 99},              // the newest rate on or before the date
        {"'01.01.2000',2,1", 99},              // before the first rate: the oldest one
        {"'31.12.2024',1,2", 1 / 100.5},
        {"'31.12.2024',7,1", 0.25},            // per one unit, not per the nominal
        {"'31.12.2024',2,3", 100.5 / 110},     // cross rate through the base currency
        {"'31.12.2024',5,1", 1},               // no rate at all
        {"'31.12.2024',2,null", 1},            // no target currency (no base currency)
        {"null,2,1", 100.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        // As the exchange page runs it, and as the reports select it.
        EXPECT_NEAR(number(db, std::string("execute procedure get_course(") + c.args + ")"), c.factor, 1e-12);
        EXPECT_NEAR(number(db, std::string("select v_course_sum from get_course(") + c.args + ")"), c.factor,
                    1e-12);
        EXPECT_EQ(db.query(std::string("select * from get_course(") + c.args + ")").size(), 1u);
    }
}

TEST(GetCourse, ConvertsEveryDocumentOfAReport) {
    tbtest::schema_database db;
    tbtest::add_sample_rows(db);
    // The monthly report multiplies each amount by the factor; none drops out.
    rows_t rows = db.query(
        "select v.v_moving_id, v.v_moving_sopl*(select v_course_sum from get_course(v.v_moving_date,"
        "v.v_curr_id,1)) from v_moving v where v.v_moving_type in (1,2,4) order by 1");
    ASSERT_EQ(rows.size(), 4u);
    for (const auto& r : rows) EXPECT_NE(r[1], "<null>") << r[0];
    EXPECT_DOUBLE_EQ(std::stod(rows[3][1]), 10 * 100.5);  // 10 USD of the exchange's in leg
}

TEST(RecalcMove, SetsTheExpenseAmountFromItsGoodsLines) {
    tbtest::schema_database db;
    tbtest::add_sample_rows(db);
    db.execute("update detailmoving set detail_sum='100.1' where moving_id='100' and tovar_id='10'");
    db.execute("update detailmoving set detail_sum='0.2' where moving_id='100' and tovar_id='11'");
    db.execute("insert into tovars(tovar_id,klass_id,tovar_name,tovar_price,price_curr,tovar_group,tovar_active,"
               "tovar_flag)values('20','10','Соль','0','1','','Y','N')");
    db.execute("insert into detailmoving(moving_id,tovar_id,detail_total,detail_price,detail_sum)"
               "values('100','20',null,'5',null)");
    db.execute("execute procedure recalc_move(100)");
    EXPECT_DOUBLE_EQ(number(db, "select moving_sum from moving where moving_id=100"), 100.3);
    EXPECT_DOUBLE_EQ(number(db, "select v_moving_sopl from v_moving where v_moving_id=100"), 100.3);
    // Without lines the amount becomes 0, and other documents stay as they were.
    db.execute("delete from detailmoving where moving_id='100'");
    db.execute("execute procedure recalc_move(100)");
    EXPECT_DOUBLE_EQ(number(db, "select moving_sum from moving where moving_id=100"), 0);
    EXPECT_DOUBLE_EQ(number(db, "select moving_sum from moving where moving_id=101"), 1000);
}

TEST(Keys, ReferencedRowsCannotBeDeleted) {
    tbtest::schema_database db;
    tbtest::add_sample_rows(db);
    const char* in_use[] = {
        "delete from currency where curr_id='2'",       // a document's currency
        "delete from currency where curr_id='1'",       // the base currency, used everywhere
        "delete from contacts where cont_id='11'",      // a party of documents, owner of an account
        "delete from sklads where sklad_id='12'",       // an account of documents
        "delete from klasses where klass_id='10'",      // a class with goods
        "delete from tovars where tovar_id='10'",       // goods bought in an expense
        "delete from evetypes where type_id='1'",       // the type of an event
        "delete from addrtypes where adtp_id='19'",     // a type with addresses
        "delete from moving where moving_id='100'",     // a document with goods lines
        "delete from schemes where sch_id='1'",         // a scheme with actions
    };
    for (const char* sql : in_use) {
        std::string err = failure(db, sql);
        EXPECT_NE(err.find("FOREIGN KEY"), std::string::npos) << sql << ": " << err;
    }
    // Unused rows go.
    EXPECT_EQ(failure(db, "delete from currency where curr_id='44'"), "");
    EXPECT_EQ(failure(db, "delete from country where country_id='1'"), "");
    // A contact's delete as the contacts book runs it.
    const char* contact_delete[] = {
        "delete from blobs where blob_link='501'",
        "delete from rights where cont_id='10'",
        "delete from addrbook where cont_id='10'",
        "update contacts set cont_writer=cont_id where cont_writer=10",
        "update moving set cont_writer=1 where cont_writer=10",
        "update notes set cont_writer=1 where cont_writer=10",
        "delete from members where cont_id='10'",
        "delete from contacts where cont_id='10'",
    };
    for (const char* sql : contact_delete) EXPECT_EQ(failure(db, sql), "") << sql;
    EXPECT_EQ(value(db, "select count(*) from contacts where cont_id=10"), "0");
}

TEST(Triggers, FillWhatTheProgramLeavesToTheDatabase) {
    tbtest::schema_database db;
    tbtest::add_sample_rows(db);
    db.execute("insert into history(history_id,history_date,history_pc,cont_id,history_code,history_comment)"
               "values(null,null,'pc','1','2','Ввод неверного пароля.')");
    rows_t h = db.query("select history_id, history_date from history order by history_id");
    ASSERT_EQ(h.size(), 2u);
    EXPECT_NE(h[0][0], h[1][0]);
    EXPECT_NE(h[1][1], "<null>");
    // A note's creation and change time, a file's insert time.
    rows_t n = db.query("select note_date, note_change from notes where note_id=1");
    EXPECT_NE(n[0][0], "<null>");
    EXPECT_EQ(n[0][0], n[0][1]);
    EXPECT_EQ(value(db, "select count(*) from blobs where data_insert is null"), "0");
    // Inserts that do not name moving_iw link to 0: the credits journal lists them.
    EXPECT_EQ(value(db, "select moving_iw from moving where moving_id=105"), "0");
    EXPECT_EQ(value(db, "select moving_iw from moving where moving_id=101"), "0");
}

TEST(Views, ListTheDocumentsAsTheJournalsExpect) {
    tbtest::schema_database db;
    tbtest::add_sample_rows(db);
    // The amount never turns null, even without a discount or with a party missing.
    db.execute("insert into moving(moving_id,moving_type,moving_num,moving_date,curr_id,moving_sum,"
               "moving_discount,moving_fix,moving_flag,cont_writer)values('300','2','9','31.12.2024',"
               "'1','7.5',null,'Y','N','1')");
    EXPECT_DOUBLE_EQ(number(db, "select v_moving_sopl from v_moving where v_moving_id=300"), 7.5);
    EXPECT_EQ(value(db, "select v_cont_outname from v_moving where v_moving_id=300"), "<null>");
    EXPECT_EQ(value(db, "select v_writer_name from v_moving where v_moving_id=100"), "Администратор");
    EXPECT_EQ(value(db, "select v_sklad_inname from v_moving where v_moving_id=100"), "Касса");
    // Income with its kind; an income without a line has none.
    EXPECT_EQ(value(db, "select v_tovar_name from v_moving_i where v_moving_id=101"), "Зарплата");
    db.execute("delete from detailmoving where moving_id='101'");
    EXPECT_EQ(value(db, "select coalesce(v_tovar_id, -1) from v_moving_i where v_moving_id=101"), "-1");
    EXPECT_EQ(value(db, "select count(*) from v_moving_i"), "1");
    // Credits with their purpose, payments too; the journal picks the credits.
    EXPECT_EQ(value(db, "select v_tovar_name from v_moving_c where v_moving_id=105"), "Ремонт");
    EXPECT_EQ(value(db, "select count(*) from v_moving_c where v_moving_type=5 and v_moving_iw=0"), "1");
    EXPECT_EQ(value(db, "select count(*) from v_moving_c"), "2");
    // One row per exchange, with the in leg and the rate.
    rows_t e = db.query("select v_moving_id, v_moving_eid, v_moving_sum, v_moving_esum, v_detail_price, "
                        "v_curr_edisplay, v_cont_einname, v_sklad_einname from v_moving_e");
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0][0], "103");
    EXPECT_EQ(e[0][1], "104");
    EXPECT_DOUBLE_EQ(std::stod(e[0][2]), 1005);
    EXPECT_DOUBLE_EQ(std::stod(e[0][3]), 10);
    EXPECT_DOUBLE_EQ(std::stod(e[0][4]), 100.5);
    EXPECT_EQ(e[0][5], "$");
    EXPECT_EQ(e[0][6], "Администратор");
    EXPECT_EQ(e[0][7], "Карта");
    db.execute("delete from moving where moving_id='104'");
    EXPECT_EQ(value(db, "select count(*) from v_moving_e"), "0");
    // One row per goods line with the document's columns.
    rows_t d = db.query("select v_moving_id, v_tovar_name, v_tovar_group, v_klass_id, v_detail_sum, "
                        "v_cont_outname from v_detailmoving where v_moving_type=2 order by v_tovar_id");
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[1][0], "100");
    EXPECT_EQ(d[1][1], "Молоко");
    EXPECT_EQ(d[1][2], "AB");
    EXPECT_EQ(d[1][3], "10");
    EXPECT_DOUBLE_EQ(std::stod(d[1][4]), 50);
    EXPECT_EQ(d[1][5], "Администратор");
}

}  // namespace
