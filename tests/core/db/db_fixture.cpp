#include "tests/core/db/db_fixture.h"

#include "core/db/ib_base.h"
#include "core/db/ib_sql.h"

namespace dbtest {

void close_connection() {
    try {
        while (tb::ib_counter() < 0) tb::memo_start();   // only counts up to 0
        tb::memo_disconnect();
    } catch (...) {
    }
}

void db_test::SetUp() {
    screen = std::make_unique<tbtest::recording_display>();
    db = std::make_unique<tbtest::test_database>("core_db");
    tb::memo_connect(db->path(), "");
}

void db_test::TearDown() {
    close_connection();
    screen.reset();
    db.reset();
}

void db_test::count_server_transactions() {
    for (const char* g : {"g_start", "g_commit", "g_rollback"}) db->execute(std::string("create generator ") + g);
    const char* when[][2] = {{"start", "g_start"}, {"commit", "g_commit"}, {"rollback", "g_rollback"}};
    for (auto& w : when)
        db->execute(std::string("create trigger t_count_") + w[0] + " on transaction " + w[0] +
                    " as declare variable x integer; begin "
                    "if (rdb$get_context('USER_SESSION','TB_COUNT') = '1') then x = gen_id(" +
                    w[1] + ",1); end");
    // The triggers take effect for new attachments.
    tb::memo_reconnect();
    tb::memo_start();
    tb::tibsql q;
    q.sql().add("select rdb$set_context('USER_SESSION','TB_COUNT','1') from rdb$database");
    q.exec_query();
    q.close();
    tb::memo_commit();
}

int db_test::server_count(const std::string& generator) {
    return std::stoi(scalar("select gen_id(" + generator + ",0) from rdb$database"));
}

std::string db_test::scalar(const std::string& sql) {
    auto rows = db->query(sql);
    if (rows.empty() || rows[0].empty()) return "<none>";
    return rows[0][0];
}

}  // namespace dbtest
