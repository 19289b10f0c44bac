#include <gtest/gtest.h>

#include "core/db/ib_base.h"
#include "core/db/ib_sql.h"
#include "core/db/isc_error.h"
#include "tests/core/db/db_fixture.h"

namespace {

class IscError : public dbtest::db_test {
protected:
    // Runs one statement in its own level; the error it raises, if any.
    std::string error_of(const std::string& sql) {
        tb::memo_start();
        tb::tibsql q;
        q.sql().add(sql);
        try {
            q.exec_query();
            q.close();
            tb::memo_commit();
        } catch (const tb::e_isc_error& e) {
            tb::memo_rollback();
            return e.what();
        }
        return {};
    }
};

TEST_F(IscError, ReportOfARealServerErrorHasTheExactLayout) {
    const std::string text = error_of("select * from no_such_table");
    EXPECT_EQ(text,
              "\r\rVENDOR: isc_dsql_prepare\r\r"
              "SQLCODE: -204\r\r"
              "SQL ERROR: Undefined name\r\r"
              "ISC STATUS:Dynamic SQL Error\r\r"
              "SQL error code = -204\r\r"
              "Table unknown\r\r"
              "NO_SUCH_TABLE\r\r"
              "At line 1, column 15\r\r"
              "\r\r");
    // A failed prepare is raised without a box.
    EXPECT_TRUE(screen->boxes.empty());
}

TEST_F(IscError, NegativeCodesAndOneLinePerStatusMessage) {
    db->execute("create table t (id integer not null primary key)");
    db->execute("insert into t values (1)");
    const std::string text = error_of("insert into t values (1)");
    EXPECT_NE(text.find("VENDOR: isc_dsql_execute\r\r"), std::string::npos) << text;
    EXPECT_NE(text.find("SQLCODE: -803\r\r"), std::string::npos) << text;
    EXPECT_NE(text.find("ISC STATUS:violation of PRIMARY or UNIQUE KEY constraint"), std::string::npos) << text;
    // Every status line is followed by CR CR; the text ends with four CRs.
    ASSERT_GE(text.size(), 5u);
    EXPECT_EQ(text.substr(text.size() - 4), "\r\r\r\r");
    EXPECT_NE(text[text.size() - 5], '\r');
    EXPECT_EQ(text.find("\n"), std::string::npos);
}

TEST_F(IscError, FailedCommitShowsTheBoxFirstAndLeavesTheRollbackToTheCaller) {
    db->execute("create table t (id integer)");
    db->execute("create exception e_no_commit 'commit refused'");
    db->execute(
        "create trigger t_no_commit on transaction commit as begin "
        "if (rdb$get_context('USER_TRANSACTION','NO_COMMIT') = '1') then exception e_no_commit; end");
    tb::memo_reconnect();

    tb::memo_start();
    tb::tibsql q;
    q.sql().add("insert into t values (1)");
    q.exec_query();
    q.close();
    q.sql().clear();
    q.sql().add("select rdb$set_context('USER_TRANSACTION','NO_COMMIT','1') from rdb$database");
    q.exec_query();
    q.close();
    std::string message;
    try {
        tb::memo_commit();
        FAIL() << "commit passed";
    } catch (const tb::e_isc_error& e) {
        message = e.what();
    }
    ASSERT_EQ(screen->boxes.size(), 1u);
    const tb::box_request& box = screen->boxes[0];
    EXPECT_EQ(box.caption, "ISC ERROR");
    EXPECT_EQ(box.icon, tb::box_icon::exclamation);
    EXPECT_EQ(box.buttons, tb::box_buttons::ok);
    // The box holds the sentence and the report (the message less its outer CRs).
    EXPECT_EQ(box.text, "Критическая ошибка при вызове функции \"isc_commit_transaction\".\r\r" +
                            message.substr(2, message.size() - 4));
    EXPECT_NE(message.find("commit refused"), std::string::npos) << message;

    // The server transaction is still open: the caller's rollback ends it.
    EXPECT_EQ(tb::ib_counter(), 1);
    tb::memo_rollback();
    EXPECT_EQ(tb::ib_counter(), 0);
    EXPECT_EQ(scalar("select count(*) from t"), "0");
    // The connection works on with a fresh transaction.
    tb::memo_start();
    tb::memo_commit();
}

TEST(IscErrorText, RaiseTextWrapsTheTextInTwoCarriageReturns) {
    try {
        tb::raise_isc_text("abc");
        FAIL();
    } catch (const tb::e_isc_error& e) {
        EXPECT_STREQ(e.what(), "\r\rabc\r\r");
    } catch (...) {
        FAIL() << "not an e_isc_error";
    }
    // e_isc_error is the program's general error, so general handlers catch it.
    EXPECT_THROW(tb::raise_isc_text("x"), tb::e_error);
}

TEST(IscErrorText, ServerDatesAndTimesBecomeDayNumbers) {
    EXPECT_DOUBLE_EQ(tb::server_date_to_dttm(15018), 0.0);        // 30.12.1899
    EXPECT_DOUBLE_EQ(tb::server_date_to_dttm(0), -15018.0);       // 17.11.1858
    EXPECT_DOUBLE_EQ(tb::server_date_to_dttm(60675), 45657.0);    // 31.12.2024
    EXPECT_DOUBLE_EQ(tb::server_time_to_dttm(432000000u), 0.5);
    EXPECT_DOUBLE_EQ(tb::server_time_to_dttm(0u), 0.0);
    ISC_TIMESTAMP stamp{60675, 216000000u};
    EXPECT_DOUBLE_EQ(tb::server_stamp_to_dttm(stamp), 45657.25);
    // Before 30.12.1899 the time counts away from zero: 29.12.1899 06:00 is -1.25.
    const struct {
        ISC_TIMESTAMP stamp;
        double value;
    } early[] = {{{15017, 216000000u}, -1.25}, {{15018, 216000000u}, 0.25}, {{15019, 648000000u}, 1.75},
                 {{-21504, 648000000u}, -36522.75}};   // 01.01.1800 18:00
    for (const auto& e : early) EXPECT_DOUBLE_EQ(tb::server_stamp_to_dttm(e.stamp), e.value) << e.stamp.timestamp_date;
}

}  // namespace
