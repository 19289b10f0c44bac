#include <gtest/gtest.h>

#include "core/db/ib_base.h"
#include "core/db/ib_sql.h"
#include "core/db/isc_error.h"
#include "tests/core/db/db_fixture.h"

namespace {

struct tx_facts {
    int isolation = -1;   // MON$ISOLATION_MODE: 1 snapshot, 2 read committed record version
    int read_only = -1;
    int lock_timeout = -2;   // 0 no wait
    int id = 0;
};

// What MON$TRANSACTIONS says of the current transaction.
tx_facts current_tx() {
    tb::tibsql q;
    q.sql().add("select mon$isolation_mode, mon$read_only, mon$lock_timeout, current_transaction");
    q.sql().add("from mon$transactions where mon$transaction_id = current_transaction");
    q.exec_query();
    tx_facts f;
    if (!q.eof()) f = {q.get_int(0), q.get_int(1), q.get_int(2), q.get_int(3)};
    q.close();
    return f;
}

void run(const std::string& sql) {
    tb::tibsql q;
    q.sql().add(sql);
    q.exec_query();
    q.close();
}

class Connection : public dbtest::db_test {};

TEST_F(Connection, AttachReadsDialectAndPageSizeAndUsesUtf8) {
    ASSERT_NE(tb::memo_connection(), nullptr);
    EXPECT_TRUE(tb::memo_connection()->connected);
    EXPECT_EQ(tb::memo_connection()->user_name, "SYSDBA");
    EXPECT_EQ(tb::memo_dialect(), 1);
    EXPECT_EQ(tb::memo_pagesize(), 8192);
    tb::memo_start_read();
    tb::tibsql q;
    q.sql().add("select trim(c.rdb$character_set_name) from mon$attachments a");
    q.sql().add("join rdb$character_sets c on c.rdb$character_set_id = a.mon$character_set_id");
    q.sql().add("where a.mon$attachment_id = current_connection");
    q.exec_query();
    EXPECT_EQ(q.get_text(0), "UTF8");
    q.close();
    tb::memo_commit();
}

TEST_F(Connection, TheThreeStartKindsHaveTheirIsolationAndAccess) {
    struct {
        void (*start)();
        const char* name;
        int isolation, read_only;
        bool waits;   // for another user's row lock, the lock wait
    } kinds[] = {
        {tb::memo_start, "memo_start", 2, 0, true},
        {tb::memo_start_read, "memo_start_read", 1, 1, false},
        {tb::memo_start_write, "memo_start_write", 1, 0, true},
    };
    // The setting's value; out of range, the default.
    for (const auto& [setting, wait] : {std::pair{2, 2}, {0, tb::kDefaultLockWait}, {61, tb::kDefaultLockWait}}) {
        tb::memo_set_lock_wait(setting);
        for (const auto& k : kinds) {
            k.start();
            tx_facts f = current_tx();
            tb::memo_commit();
            EXPECT_EQ(f.isolation, k.isolation) << k.name;
            EXPECT_EQ(f.read_only, k.read_only) << k.name;
            EXPECT_EQ(f.lock_timeout, k.waits ? wait : 0) << k.name << " with the setting " << setting;
        }
    }
}

TEST_F(Connection, NestedLevelsShareTheOutermostTransaction) {
    db->execute("create table t (id integer)");
    tb::memo_start();
    tx_facts outer = current_tx();
    tb::memo_start_read();   // nested: still the read-committed, read-write one
    tx_facts inner = current_tx();
    run("insert into t values (1)");
    tb::memo_commit();
    EXPECT_EQ(tb::ib_counter(), 1);
    EXPECT_EQ(scalar("select count(*) from t"), "0");   // nothing reached the server yet
    tb::memo_commit();
    EXPECT_EQ(inner.id, outer.id);
    EXPECT_EQ(inner.isolation, 2);
    EXPECT_EQ(inner.read_only, 0);
    EXPECT_EQ(scalar("select count(*) from t"), "1");
    tb::memo_start();
    EXPECT_NE(current_tx().id, outer.id);
    tb::memo_commit();
}

TEST_F(Connection, OnlyTheOutermostEndDecidesCommitOrRollback) {
    db->execute("create table t (id integer)");
    count_server_transactions();
    const int starts = server_count("g_start"), commits = server_count("g_commit"),
              rollbacks = server_count("g_rollback");

    // start_write, start_read, rollback, commit: the inner rollback only counts down.
    tb::memo_start_write();
    tb::memo_start_read();
    run("insert into t values (1)");
    tb::memo_rollback();
    tb::memo_commit();
    EXPECT_EQ(scalar("select count(*) from t"), "1");

    // start, start, commit, rollback: the outer rollback undoes the inner work.
    tb::memo_start();
    tb::memo_start();
    run("insert into t values (2)");
    tb::memo_commit();
    tb::memo_rollback();
    EXPECT_EQ(scalar("select count(*) from t"), "1");

    EXPECT_EQ(server_count("g_start") - starts, 2);
    EXPECT_EQ(server_count("g_commit") - commits, 1);
    EXPECT_EQ(server_count("g_rollback") - rollbacks, 1);
}

TEST_F(Connection, MoreEndsThanStartsRaiseTheCounterError) {
    const std::string expected =
        "\r\rЧисло вызовов \"rollback+commit\" превышает число вызовов \"start_transaction\".\r\r";
    for (void (*end)() : {tb::memo_commit, tb::memo_rollback}) {
        try {
            end();
            FAIL() << "no counter error";
        } catch (const tb::e_isc_error& e) {
            EXPECT_EQ(e.what(), expected);
        }
    }
    EXPECT_EQ(tb::ib_counter(), -2);
    // The counter stays negative: every check and every end raises again.
    EXPECT_THROW(tb::memo_connection()->check(), tb::e_isc_error);
    EXPECT_THROW(tb::memo_commit(), tb::e_isc_error);
    EXPECT_EQ(tb::ib_counter(), -3);
}

TEST_F(Connection, DisconnectCommitsEveryOpenLevelOnceThenDetaches) {
    db->execute("create table t (id integer)");
    count_server_transactions();
    const int commits = server_count("g_commit");
    tb::memo_start();
    tb::memo_start_write();
    tb::memo_start();
    run("insert into t values (7)");
    tb::memo_disconnect();
    EXPECT_EQ(tb::memo_connection(), nullptr);
    EXPECT_EQ(server_count("g_commit") - commits, 1);
    EXPECT_EQ(scalar("select count(*) from t"), "1");
    tb::memo_disconnect();   // nothing left: does nothing
}

TEST_F(Connection, RefusedStartDoesNotCount) {
    db->execute("create exception e_no_start 'start refused'");
    db->execute(
        "create trigger t_no_start on transaction start as begin "
        "if (rdb$get_context('USER_SESSION','NO_START') = '1') then exception e_no_start; end");
    tb::memo_reconnect();
    tb::memo_start();
    run("select rdb$set_context('USER_SESSION','NO_START','1') from rdb$database");
    tb::memo_commit();
    try {
        tb::memo_start();
        FAIL() << "start passed";
    } catch (const tb::e_isc_error& e) {
        EXPECT_NE(std::string(e.what()).find("VENDOR: isc_start_transaction\r\r"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("start refused"), std::string::npos);
    }
    EXPECT_EQ(tb::ib_counter(), 0);
    tb::memo_reconnect();   // a new session starts again
    tb::memo_start();
    EXPECT_EQ(tb::ib_counter(), 1);
    tb::memo_commit();
}

TEST_F(Connection, RefusedAttachKeepsTheConnectionForALaterTry) {
    tb::memo_disconnect();
    try {
        tb::memo_connect(db->path() + ".missing", "");
        FAIL() << "attached a missing file";
    } catch (const tb::e_isc_error& e) {
        EXPECT_NE(std::string(e.what()).find("VENDOR: isc_attach_database\r\r"), std::string::npos);
    }
    ASSERT_NE(tb::memo_connection(), nullptr);
    EXPECT_FALSE(tb::memo_connection()->connected);
    tb::memo_connect(db->path(), "");
    EXPECT_TRUE(tb::memo_connection()->connected);
}

TEST_F(Connection, LocalhostInAnyCaseAttachesTheFileAlone) {
    for (const char* host : {"localhost:", "LocalHost:", "LOCALHOST:"}) {
        tb::memo_disconnect();
        tb::memo_connect(host + db->path(), "");
        EXPECT_EQ(tb::memo_connection()->database_name, db->path()) << host;
        EXPECT_TRUE(tb::memo_connection()->connected);
    }
    // Any other server name is passed whole (here it cannot be reached).
    tb::memo_disconnect();
    EXPECT_THROW(tb::memo_connect("no-such-host.invalid:" + db->path(), ""), tb::e_isc_error);
    EXPECT_EQ(tb::memo_connection()->database_name, "no-such-host.invalid:" + db->path());
}

TEST(ConnectionSplit, ServerAndFileParts) {
    struct {
        const char* path;
        const char* server;
        const char* file;
    } cases[] = {
        {"/data/tb.fdb", "", "/data/tb.fdb"},
        {"localhost:/data/tb.fdb", "", "/data/tb.fdb"},
        {"LocalHost:/data/tb.fdb", "", "/data/tb.fdb"},
        {"srv:/data/tb.fdb", "srv", "/data/tb.fdb"},
        {"127.0.0.1/3051:/data/tb.fdb", "127.0.0.1/3051", "/data/tb.fdb"},
        {"/data/a:b.fdb", "", "/data/a:b.fdb"},
    };
    for (const auto& c : cases) {
        std::string server, file;
        tb::split_db_path(c.path, server, file);
        EXPECT_EQ(server, c.server) << c.path;
        EXPECT_EQ(file, c.file) << c.path;
    }
}

TEST(ConnectionNone, TransactionCallsWithoutAConnectionRaise) {
    dbtest::close_connection();
    ASSERT_EQ(tb::memo_connection(), nullptr);
    EXPECT_THROW(tb::memo_start(), tb::e_isc_error);
    EXPECT_THROW(tb::memo_commit(), tb::e_isc_error);
    EXPECT_THROW(tb::memo_rollback(), tb::e_isc_error);
    tb::memo_reconnect();   // nothing to reconnect: does nothing
    EXPECT_EQ(tb::memo_connection(), nullptr);
}

}  // namespace
