#include <gtest/gtest.h>

#include "core/db/ib_base.h"
#include "core/db/ib_load.h"
#include "core/db/isc_error.h"
#include "core/db/memo_facade.h"
#include "core/db/sql_builder.h"
#include "tests/core/db/db_fixture.h"

namespace {

TEST(SqlQuote, BareQuotedAndRefusedValues) {
    struct {
        const char* value;
        const char* text;
    } cases[] = {
        {"null", "null"},
        {"NULL", "NULL"},
        {"NuLl", "NuLl"},
        {"nullx", "'nullx'"},
        {"null ", "'null '"},
        // Texts that look like SQL are constants all the same.
        {"?", "'?'"},
        {"?" "?", "'?" "?'"},
        {"gen_id(gen_blid,1)", "'gen_id(gen_blid,1)'"},
        {"GEN_ID(G_1,-5)", "'GEN_ID(G_1,-5)'"},
        {"gen_id(gen_blid,1) + 1", "'gen_id(gen_blid,1) + 1'"},
        {"1 -- rest", "'1 -- rest'"},
        {"/* c */", "'/* c */'"},
        {"", "''"},
        {"Ёлка", "'Ёлка'"},
        {"31.12.2024", "'31.12.2024'"},
    };
    for (const auto& c : cases) EXPECT_EQ(tb::sql_quote(c.value), c.text) << c.value;
    try {
        tb::sql_quote("O'Brien");
        FAIL() << "a quote passed";
    } catch (const tb::e_error& e) {
        EXPECT_STREQ(e.what(), "Недопустимый символ \"кавычка\" в значении поля.");
    }
}

TEST(SqlBuilder, StatementShapes) {
    EXPECT_EQ(tb::build_insert("T", {"a", "1", "b", "null"}), "insert into T(a,b)values('1',null)");
    EXPECT_EQ(tb::build_insert("T", {"a", "x"}), "insert into T(a)values('x')");
    EXPECT_EQ(tb::build_update("T", {"a", "1", "b", tb::sql_block()}, {"k", "5", "l", "6"}),
              "update T set a='1',b=? where k='5' and l='6'");
    EXPECT_EQ(tb::build_insert("T", {"id", tb::sql_gen_id("gen_blid", 1), "b", "?"}),
              "insert into T(id,b)values(gen_id(gen_blid,1),'?')");
    EXPECT_EQ(tb::build_insert("T", {"id", tb::sql_gen_id("G_1", -5)}), "insert into T(id)values(gen_id(G_1,-5))");
    for (const char* bad : {"", "g,1", "g) from x --", "г"}) EXPECT_THROW(tb::sql_gen_id(bad, 1), tb::e_error) << bad;
    EXPECT_EQ(tb::build_delete("T", {"k", "5", "l", "null"}), "delete from T where k='5' and l=null");
    EXPECT_EQ(tb::build_exists("T", {"k", "5"}), "select * from T where k='5'");
    EXPECT_EQ(tb::build_procedure("get_now"), "execute procedure get_now");
    EXPECT_EQ(tb::build_gen_id("gen_blid", "1"), "select gen_id(gen_blid,1) from rdb$database");
    EXPECT_THROW(tb::build_update("T", {"a", "it's"}, {"k", "1"}), tb::e_error);
    EXPECT_THROW(tb::build_delete("T", {"k", "'"}), tb::e_error);
}

TEST(SqlBuilder, LongValuesAndTheBlockAreBound) {
    const std::string long_text(tb::kBindLength + 1, 'x');
    const std::string bytes = "raw";
    tb::t_block block(bytes);
    tb::sql_statement s = tb::build_insert_bound("T", {"a", "1", "b", long_text, "c", tb::sql_block()}, &block);
    EXPECT_EQ(s.text, "insert into T(a,b,c)values('1',?,?)");
    ASSERT_EQ(s.params.size(), 2u);
    EXPECT_EQ(s.params[0].type, tb::sql_param::kind::text);
    EXPECT_EQ(s.params[0].text, long_text);
    EXPECT_EQ(s.params[1].type, tb::sql_param::kind::block);
    EXPECT_EQ(s.params[1].size, 3u);
    // Values that fit stay in the text.
    tb::sql_statement u = tb::build_update_bound("T", {"a", std::string(tb::kBindLength, 'y')}, {"k", "1"}, nullptr);
    EXPECT_TRUE(u.params.empty());
    // A long value with a quote is refused like any other.
    EXPECT_THROW(tb::build_insert_bound("T", {"a", long_text + "'"}, nullptr), tb::e_error);
    // A value "?" is a constant, not the block.
    tb::sql_statement q = tb::build_insert_bound("T", {"a", "?"}, &block);
    EXPECT_EQ(q.text, "insert into T(a)values('?')");
    EXPECT_TRUE(q.params.empty());
}

class SingleValues : public dbtest::db_test {
protected:
    void SetUp() override {
        db_test::SetUp();
        db->execute("create table t (id integer, name varchar(20))");
        db->execute("insert into t values (1, 'один')");
        db->execute("insert into t values (2, null)");
        db->execute("create generator gen_blid");
        db->execute(
            "create procedure p_iso returns (iso integer, ro integer) as begin "
            "select mon$isolation_mode, mon$read_only from mon$transactions "
            "where mon$transaction_id = current_transaction into :iso, :ro; end");
        db->execute(
            "create procedure p_rows returns (id integer) as begin "
            "for select id from t into :id do suspend; end");
        db->execute(
            "create procedure p_enter (login varchar(20), pw varchar(64)) returns (id integer) as begin "
            "id = null; if (login = 'O''Brien' and pw = 'a''b\"c') then id = 7; end");
    }
};

TEST_F(SingleValues, MemoValue) {
    EXPECT_EQ(tb::memo_value("select name from t where id = 1"), "один");
    EXPECT_EQ(tb::memo_value("select name from t where id = 5"), "null");
    EXPECT_EQ(tb::memo_value("select name from t where id = 2"), "null");
    EXPECT_EQ(tb::memo_value("select id from t order by id"), "1");
    EXPECT_EQ(tb::memo_value("select id from t where name = ?", {tb::sql_param::of_text("один")}), "1");
    EXPECT_EQ(tb::ib_counter(), 0);
}

TEST_F(SingleValues, MemoRecdValueWantsExactlyOneRow) {
    EXPECT_EQ(tb::memo_recd_value("select name from t where id = 1"), "один");
    for (const char* sql : {"select id from t", "select id from t where id > 5"}) {
        try {
            tb::memo_recd_value(sql);
            FAIL() << sql;
        } catch (const tb::e_isc_error&) {
            FAIL() << "server error for " << sql;
        } catch (const tb::e_error& e) {
            EXPECT_EQ(std::string(e.what()),
                      std::string("Ошибка получения значения для ") + sql + " функция \"memo_recd_value\"");
        }
    }
}

TEST_F(SingleValues, MemoProcValueRunsInAReadCommittedWriteLevel) {
    EXPECT_EQ(tb::memo_proc_value("p_iso"), "2");   // read committed
    EXPECT_EQ(tb::memo_proc_value("p_rows"), "1");   // execute gives the one row of the first suspend
    // Values typed by users travel as parameters, quotes included.
    EXPECT_EQ(tb::memo_proc_value("p_enter(?, ?)",
                                  {tb::sql_param::of_text("O'Brien"), tb::sql_param::of_text("a'b\"c")}),
              "7");
    EXPECT_EQ(tb::memo_proc_value("p_enter(?, ?)",
                                  {tb::sql_param::of_text("O'Brien"), tb::sql_param::of_text("wrong")}),
              "null");
    // A failing call ends its level.
    EXPECT_THROW(tb::memo_proc_value("no_such_procedure"), tb::e_isc_error);
    EXPECT_EQ(tb::ib_counter(), 0);
}

// Value texts that read like SQL reach the table as the texts themselves and
// never run: the generator stays where it was.
TEST_F(SingleValues, ValueTextsNeverRunAsSql) {
    db->execute("create table v (id integer, name varchar(60))");
    db->execute("create generator g");
    const char* values[] = {"?", "gen_id(g,1000000)", "GEN_ID(g,-3)", "x -- comment", "/* c */ y", "null"};
    int id = 0;
    for (const char* v : values) {
        const std::string key = std::to_string(++id);
        tb::memo_exec(tb::build_insert("v", {"id", key, "name", v}));
        const bool is_null = std::string(v) == "null";
        EXPECT_EQ(tb::memo_value("select name from v where id = " + key), is_null ? "null" : v) << v;
        EXPECT_EQ(tb::memo_value("select count(*) from v where name is null and id = " + key), is_null ? "1" : "0");
    }
    EXPECT_THROW(tb::build_insert("v", {"id", "99", "name", "a' || 'b"}), tb::e_error);
    EXPECT_EQ(tb::memo_gen_id("g", "0"), "0");
}

TEST_F(SingleValues, MemoGenId) {
    EXPECT_EQ(tb::memo_gen_id("gen_blid", "1"), "1");
    EXPECT_EQ(tb::memo_gen_id("gen_blid", "10"), "11");
    EXPECT_EQ(tb::memo_gen_id("gen_blid", "0"), "11");
}

}  // namespace
