#include <gtest/gtest.h>

#include "core/db/ib_base.h"
#include "core/db/ib_service.h"
#include "core/db/ib_sql.h"
#include "core/db/isc_error.h"
#include "tests/core/db/db_fixture.h"
#include "tests/support/engine_server.h"

namespace {

// Against a private server on 127.0.0.1.
class Server : public ::testing::Test {
protected:
    void TearDown() override { dbtest::close_connection(); }
    tbtest::engine_server& server = tbtest::engine_server::get();
    tbtest::recording_display screen;
};

TEST_F(Server, WrongPasswordGivesThePasswordFlag) {
    const std::string path = server.create_database("state");
    const std::string connection = server.connection(path);
    EXPECT_EQ(tb::memo_dbstate(connection, "wrong-password"), tb::dbstate_password);
    EXPECT_EQ(tb::memo_dbstate(connection, server.password()), 0);
    EXPECT_EQ(tb::memo_dbstate(server.connection(path + ".missing"), server.password()),
              tb::dbstate_noforce | tb::dbstate_notfound);
}

TEST_F(Server, HostPortPathAttachesThroughTheServer) {
    const std::string path = server.create_database("attach");
    tb::memo_connect(server.connection(path), server.password());
    EXPECT_EQ(tb::memo_connection()->database_name, server.connection(path));
    EXPECT_EQ(tb::memo_dialect(), 1);
    tb::memo_start_read();
    tb::tibsql q;
    q.sql().add("select mon$remote_protocol from mon$attachments where mon$attachment_id = current_connection");
    q.exec_query();
    EXPECT_EQ(q.get_text(0).rfind("TCP", 0), 0u) << q.get_text(0);
    q.close();
    tb::memo_commit();
    tb::memo_disconnect();
}

TEST_F(Server, WrongPasswordRefusesAttachAndBackup) {
    const std::string path = server.create_database("refused");
    try {
        tb::memo_connect(server.connection(path), "wrong-password");
        FAIL() << "attached with a wrong password";
    } catch (const tb::e_isc_error& e) {
        EXPECT_NE(std::string(e.what()).find("VENDOR: isc_attach_database"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("password are not defined"), std::string::npos) << e.what();
    }
    try {
        tb::memo_backup(server.connection(path), "wrong-password", path + ".gbk");
        FAIL() << "backup with a wrong password";
    } catch (const tb::e_isc_error& e) {
        EXPECT_NE(std::string(e.what()).find("VENDOR: isc_service_attach"), std::string::npos);
    }
    // With the right password the server makes the backup.
    tb::memo_backup(server.connection(path), server.password(), path + ".gbk");
    tb::memo_restore("127.0.0.1/" + std::to_string(server.port()), server.password(), path + ".gbk",
                     path + ".restored.fdb");
    tb::memo_connect(server.connection(path + ".restored.fdb"), server.password());
    EXPECT_TRUE(tb::memo_connection()->connected);
}

}  // namespace
