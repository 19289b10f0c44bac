#include <gtest/gtest.h>

#include <random>

#include "core/base/formats.h"
#include "core/base/lang.h"
#include "core/db/ib_base.h"
#include "core/db/ib_sql.h"
#include "core/db/isc_error.h"
#include "tests/core/db/db_fixture.h"

namespace {

std::string random_bytes(std::size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    std::string s(n, '\0');
    for (auto& c : s) c = static_cast<char>(gen() & 0xFF);
    return s;
}

class Statement : public dbtest::db_test {
protected:
    void SetUp() override {
        db_test::SetUp();
        db->execute(
            "create table ft (id integer not null primary key, si smallint, d double precision, "
            "n numeric(9,2), ts date, vc varchar(20), ch char(10), mt blob sub_type 1, mb blob sub_type 0)");
        tb::memo_start();
    }
    void TearDown() override {
        while (tb::ib_counter() > 0) tb::memo_rollback();
        db_test::TearDown();
    }
    void exec(const std::string& sql, const tb::sql_params& params = {}) {
        tb::tibsql q;
        q.sql().add(sql);
        q.exec_query(params);
        q.close();
    }
};

TEST_F(Statement, ReadsEveryFieldTypeThroughItsGetters) {
    exec("insert into ft values (1, -7, 2.5, 12.34, '31.12.2024 18:00', 'где  ', 'абв', 'Ёлка текст', null)");
    const std::string binary = random_bytes(40000, 1);
    exec("update ft set mb = ? where id = 1", {tb::sql_param::of_block(binary.data(), binary.size())});

    tb::tibsql q;
    q.sql().add("select id, si, d, n, ts, vc, ch, mt, mb");
    q.sql().add("from ft");
    q.exec_query();
    ASSERT_FALSE(q.eof());
    ASSERT_EQ(q.column_count(), 9);
    EXPECT_EQ(q.statement_type(), 1);

    struct {
        int index;
        const char* alias;
        int type, length;
    } columns[] = {
        {0, "ID", SQL_LONG, 4},     {1, "SI", SQL_SHORT + 1, 2}, {2, "D", SQL_DOUBLE + 1, 8},
        {3, "N", SQL_LONG + 1, 4},  {4, "TS", SQL_TIMESTAMP + 1, 8}, {5, "VC", SQL_VARYING + 1, 80},
        {6, "CH", SQL_TEXT + 1, 40}, {7, "MT", SQL_BLOB + 1, 8},    {8, "MB", SQL_BLOB + 1, 8},
    };
    for (const auto& c : columns) {
        tb::sql_column_info info = q.column_info(c.index);
        EXPECT_EQ(info.alias, c.alias);
        EXPECT_EQ(info.type, c.type) << c.alias;
        EXPECT_EQ(info.length, c.length) << c.alias;
    }
    EXPECT_EQ(q.column_info(7).subtype, 1);
    EXPECT_EQ(q.column_info(8).subtype, 0);
    EXPECT_EQ(q.column_info(3).scale, -2);

    EXPECT_EQ(q.get_int(0), 1);
    EXPECT_EQ(q.get_int(1), -7);
    EXPECT_DOUBLE_EQ(q.get_float(2), 2.5);
    EXPECT_EQ(q.get_int(3), 1234);             // the scale is not applied to integers
    EXPECT_DOUBLE_EQ(q.get_float(3), 12.34);   // but to the floating-point value
    EXPECT_DOUBLE_EQ(q.get_dttm(4), 45657.75);
    EXPECT_EQ(q.get_text(4), "31.12.2024 18:00:00");
    EXPECT_EQ(q.get_text(5), "где  ");         // trailing blanks of a varchar stay
    EXPECT_EQ(q.get_text(6), "абв");           // a fixed text loses its padding
    EXPECT_EQ(q.get_text(2), "2.5");
    EXPECT_EQ(q.get_text(0), "1");
    EXPECT_EQ(q.get_text(7), "");              // blobs have no text form
    EXPECT_EQ(q.read_blob(7), "Ёлка текст");   // a text blob comes back in UTF-8
    EXPECT_EQ(q.read_blob(8), binary);         // a binary blob over several segments
    q.next();
    EXPECT_TRUE(q.eof());
    q.close();
}

TEST_F(Statement, NullValuesGiveTheZeroOfEachKind) {
    exec("insert into ft (id) values (2)");
    tb::tibsql q;
    q.sql().add("select si, d, n, ts, vc, ch, mt, mb from ft");
    q.exec_query();
    ASSERT_FALSE(q.eof());
    for (int i = 0; i < q.column_count(); ++i) EXPECT_TRUE(q.is_null(i)) << i;
    EXPECT_EQ(q.get_int(0), 0);
    EXPECT_EQ(q.get_float(1), 0.0);
    EXPECT_EQ(q.get_dttm(3), 0.0);
    EXPECT_EQ(q.get_text(4), "");
    EXPECT_EQ(q.read_blob(6), "");
    q.close();
    // A not-null column is never null.
    q.sql().clear();
    q.sql().add("select id from ft");
    q.exec_query();
    EXPECT_FALSE(q.is_null(0));
    q.close();
}

TEST_F(Statement, StatementKindsRowsAndEndOfData) {
    db->execute(
        "create procedure p_pair (a integer) returns (x integer, y varchar(10)) as "
        "begin x = a * 2; y = 'пара'; end");
    exec("insert into ft (id) values (1)");
    exec("insert into ft (id) values (2)");

    tb::tibsql q;
    q.sql().add("select id from ft where id > 100");
    q.exec_query();
    EXPECT_TRUE(q.eof());   // no rows: end of data at once
    q.close();

    q.sql().clear();
    q.sql().add("execute procedure p_pair(21)");
    q.exec_query();
    EXPECT_EQ(q.statement_type(), 8);
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.get_int(0), 42);
    EXPECT_EQ(q.get_text(1), "пара");
    q.next();
    EXPECT_TRUE(q.eof());
    q.close();

    q.sql().clear();
    q.sql().add("select id from ft order by id for update");
    q.exec_query();
    EXPECT_EQ(q.statement_type(), 12);   // a select as well
    int rows = 0;
    for (; !q.eof(); q.next()) ++rows;
    EXPECT_EQ(rows, 2);
    q.close();

    q.sql().clear();
    q.sql().add("delete from ft where id = 2");
    q.exec_query();
    EXPECT_EQ(q.statement_type(), 4);
    EXPECT_EQ(q.column_count(), 0);
    EXPECT_TRUE(q.eof());
    EXPECT_EQ(q.relations(), "");
    q.close();
}

TEST_F(Statement, PlanAndSourceRelations) {
    db->execute("create table u (id integer, ft_id integer)");
    tb::tibsql q;
    q.sql().add("select f.id, u.id as uid, f.vc, 1 + 1 as two from ft f join u on u.ft_id = f.id");
    q.exec_query();
    EXPECT_EQ(q.relations(), "FT,U");
    EXPECT_NE(q.plan().find("PLAN"), std::string::npos) << q.plan();
    EXPECT_NE(q.plan()[0], '\n');
    EXPECT_EQ(q.column_info(1).alias, "UID");
    q.close();
}

TEST_F(Statement, MoreColumnsThanTheDescriptorAreaHolds) {
    std::string sql = "select ";
    for (int i = 0; i < 70; ++i) sql += (i ? ", " : "") + std::to_string(i * 3) + " as c" + std::to_string(i);
    sql += " from rdb$database";
    tb::tibsql q;
    q.sql().add(sql);
    q.exec_query();
    ASSERT_EQ(q.column_count(), 70);
    for (int i = 0; i < 70; ++i) EXPECT_EQ(q.get_int(i), i * 3) << i;
    EXPECT_EQ(q.column_info(69).alias, "C69");
    EXPECT_THROW(q.get_int(70), tb::e_error);
    q.close();
    // The grown area serves a smaller statement again.
    q.sql().clear();
    q.sql().add("select 5 from rdb$database");
    q.exec_query();
    EXPECT_EQ(q.column_count(), 1);
    EXPECT_EQ(q.get_int(0), 5);
    q.close();
}

TEST_F(Statement, BoundTextsReachTheServerUnchanged) {
    const std::string quoted = "O'Brien \"x\" -- ;'";
    const std::string long_text(100000, 'z');
    exec("insert into ft (id, vc, ts, d, mt) values (?, ?, ?, ?, ?)",
         {tb::sql_param::of_text("5"), tb::sql_param::of_text(quoted.substr(0, 20)),
          tb::sql_param::of_text("01.02.2023"), tb::sql_param::of_text("3.25"),
          tb::sql_param::of_text(long_text)});
    exec("insert into ft (id, vc, ch, mt) values (?, ?, ?, ?)",
         {tb::sql_param::of_text("6"), tb::sql_param::of_text("Ёжик"), tb::sql_param::null_value(),
          tb::sql_param::of_text("Текст в блобе")});
    tb::memo_commit();
    EXPECT_EQ(scalar("select vc from ft where id = 5"), quoted.substr(0, 20));
    EXPECT_EQ(scalar("select extract(month from ts) from ft where id = 5"), "2");
    EXPECT_DOUBLE_EQ(std::stod(scalar("select d from ft where id = 5")), 3.25);
    EXPECT_EQ(scalar("select char_length(mt) from ft where id = 5"), "100000");
    EXPECT_EQ(scalar("select vc from ft where id = 6"), "Ёжик");
    EXPECT_EQ(scalar("select octet_length(vc) from ft where id = 6"), "4");   // stored as WIN1251
    EXPECT_EQ(scalar("select ch from ft where id = 6"), "<null>");
    EXPECT_EQ(scalar("select mt from ft where id = 6"), "Текст в блобе");
    tb::memo_start();

    // A select with a bound condition.
    tb::tibsql q;
    q.sql().add("select id from ft where vc = ?");
    q.exec_query({tb::sql_param::of_text("Ёжик")});
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.get_int(0), 6);
    q.close();
}

TEST_F(Statement, WrongParameterCountsAndOverlongTextsAreRefused) {
    struct {
        const char* sql;
        tb::sql_params params;
        const char* expected;
    } cases[] = {
        {"insert into ft (id, vc) values (?, ?)", {tb::sql_param::of_text("1")},
         "The statement has 2 parameters, but 1 values were given."},
        {"insert into ft (id) values (1)", {tb::sql_param::of_text("1")},
         "The statement has 0 parameters, but 1 values were given."},
        {"insert into ft (id, vc) values (?, ?)",
         {tb::sql_param::of_text("1"), tb::sql_param::of_text(std::string(40000, 'a'))},
         "The value of parameter 2 is longer than 32767 bytes."},
    };
    const bool russian = tb::lang_russian();
    tb::set_lang_russian(false);
    for (const auto& c : cases) {
        try {
            exec(c.sql, c.params);
            ADD_FAILURE() << c.sql << " ran";
        } catch (const tb::e_isc_error& e) {
            EXPECT_EQ(std::string(e.what()), std::string("\r\r") + c.expected + "\r\r");
        }
    }
    tb::set_lang_russian(true);
    try {
        exec(cases[0].sql, cases[0].params);
        ADD_FAILURE() << "ran";
    } catch (const tb::e_isc_error& e) {
        EXPECT_NE(std::string(e.what()).find("Число значений параметров (1) не совпадает с числом "
                                             "параметров запроса (2)."),
                  std::string::npos);
    }
    tb::set_lang_russian(russian);
    tb::memo_commit();
    EXPECT_EQ(scalar("select count(*) from ft"), "0");
    tb::memo_start();
}

TEST_F(Statement, BlobParameterOfEveryNeededSize) {
    for (std::size_t size : {std::size_t(0), std::size_t(1), std::size_t(16384), std::size_t(16385),
                             std::size_t(40000)}) {
        const std::string bytes = random_bytes(size, static_cast<unsigned>(size) + 3);
        exec("delete from ft");
        tb::tibsql w;
        w.sql().add("insert into ft (id, mb) values (1, ?)");
        w.execute_with_blob(bytes.data(), bytes.size());
        tb::tibsql q;
        q.sql().add("select mb, octet_length(mb) from ft");
        q.exec_query();
        ASSERT_FALSE(q.eof());
        EXPECT_EQ(q.read_blob(0), bytes) << size;
        EXPECT_EQ(q.get_int(1), static_cast<int>(size));
        q.close();
    }
}

TEST_F(Statement, FailedStatementIsDroppedAndTheObjectRunsAgain) {
    tb::tibsql q;
    q.sql().add("insert into ft (id) values ('x')");
    EXPECT_THROW(q.exec_query(), tb::e_isc_error);
    EXPECT_TRUE(q.eof());
    EXPECT_EQ(q.column_count(), 0);
    q.sql().clear();
    q.sql().add("select count(*) from ft");
    q.exec_query();
    EXPECT_EQ(q.get_int(0), 0);
    q.close();
}

}  // namespace
