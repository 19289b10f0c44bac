// The server goes away while the program is attached: the next action says
// plainly that the connection is lost, nothing of it is written, and once
// the server answers again the program attaches anew at the next action, as
// many times as it goes away. Against a private server on 127.0.0.1 that
// the test kills and starts again.
#include <gtest/gtest.h>

#include <iostream>

#include "core/db/ib_base.h"
#include "core/db/isc_error.h"
#include "core/db/memo_facade.h"
#include "tests/core/db/db_fixture.h"
#include "tests/support/engine_server.h"

namespace {

class Reconnect : public ::testing::Test {
protected:
    void SetUp() override {
        path = server.create_database("reconnect");
        tb::memo_connect(server.connection(path), server.password());
        tb::memo_exec("create table doc (id integer not null primary key, txt varchar(40))");
        tb::memo_on_reattach([this] { ++reattached; });
    }
    void TearDown() override {
        tb::memo_on_reattach(nullptr);
        server.start_again();
        dbtest::close_connection();
    }
    // One user action: a new document and its re-read, in one transaction.
    void save(int id) {
        tb::memo_in_transaction([&] {
            tb::memo_insert("doc", {"id", std::to_string(id), "txt", "Расход"});
            tb::memo_value("select txt from doc where id=" + std::to_string(id));
        });
    }

    tbtest::engine_server& server = tbtest::engine_server::get();
    tbtest::recording_display screen;
    std::string path;
    int reattached = 0;
};

TEST_F(Reconnect, ALostServerIsSaidPlainlyAndAttachedAgainWithoutARestart) {
    const int rounds = 3;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(round);
        server.kill_now();
        // The save during the outage: the plain sentence, nothing kept
        // half-way, and the program's transaction count back at 0.
        try {
            save(100 + round);
            ADD_FAILURE() << "a save reported success without a server";
        } catch (const tb::e_connection_lost& e) {
            const std::string text = e.what();
            EXPECT_EQ(text.rfind(tb::isc_failure_lead(tb::isc_failure::connection_lost), 0), 0u) << text;
            EXPECT_NE(text.find("ISC STATUS:"), std::string::npos);   // the engine's report follows
        }
        EXPECT_TRUE(tb::memo_is_lost());
        EXPECT_EQ(tb::ib_counter(), 0);
        // Still away: the next action fails the same way, quickly.
        EXPECT_THROW(tb::memo_value("select count(*) from doc"), tb::e_connection_lost);
        EXPECT_EQ(tb::ib_counter(), 0);

        server.start_again();
        // The same save again (what the user typed was kept by the page):
        // the program attaches anew and writes it once.
        save(100 + round);
        EXPECT_FALSE(tb::memo_is_lost());
        EXPECT_EQ(tb::memo_value("select count(*) from doc where id=" + std::to_string(100 + round)), "1");
    }
    EXPECT_EQ(reattached, rounds);
    EXPECT_EQ(tb::memo_value("select count(*) from doc"), std::to_string(rounds));
    std::cout << "[ figures ] reconnects after a server restart: " << reattached << " of " << rounds << "\n";
}

TEST_F(Reconnect, RetryingAttachesAtOnceOnceTheServerAnswers) {
    server.kill_now();
    EXPECT_THROW(tb::memo_value("select count(*) from doc"), tb::e_connection_lost);
    EXPECT_THROW(tb::memo_reattach(), tb::e_connection_lost);   // still away
    EXPECT_EQ(reattached, 0);
    server.start_again();
    EXPECT_TRUE(tb::memo_reattach());
    EXPECT_EQ(reattached, 1);
    EXPECT_EQ(tb::memo_value("select count(*) from doc"), "0");
}

}  // namespace
