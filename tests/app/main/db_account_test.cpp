// The program's database account on a shared server: an account of its
// own in the program's role instead of the server's administrator.
#include <unistd.h>

#include <atomic>
#include <filesystem>

#include "app/main/metadata.h"
#include "app/main/start_steps.h"
#include "core/db/ib_base.h"
#include "core/db/isc_error.h"
#include "core/db/memo_facade.h"
#include "core/params/app_params.h"
#include "shell/app_services.h"
#include "shell/app_settings.h"
#include "shell/login_calls.h"
#include "tests/app/main/main_fixture.h"
#include "tests/support/engine_server.h"

namespace {

const char* const kClerkPassword = "Clerk-pw1";

class DbAccount : public maintest::start_test {
protected:
    void SetUp() override {
        start_test::SetUp();
        static std::atomic<int> counter{0};
        served = server.root() + "account_" + std::to_string(::getpid()) + "_" + std::to_string(counter++) + ".fdb";
        std::filesystem::copy_file(tbtest::schema_database::template_path(), served);
        // The server's administrator makes the accounts; only clerk gets the role.
        tb::memo_connect(server.connection(served), server.password());
        tb::memo_exec(std::string("create or alter user clerk password '") + kClerkPassword + "'");
        tb::memo_exec(std::string("create or alter user outsider password '") + kClerkPassword + "'");
        tb::memo_exec("grant tallybrook to clerk");
        tb::memo_disconnect();
    }
    void TearDown() override {
        tb::memo_setuser("SYSDBA");
        start_test::TearDown();
        std::error_code ec;
        std::filesystem::remove(served, ec);
    }
    // The settings of a program that uses the served database as the account.
    void use_account(const std::string& user) {
        tb::t_registry& s = tb::app_settings();
        s.DBServer = "127.0.0.1/" + std::to_string(server.port());
        s.DBFile = served;
        s.DBUser = user;
        s.DBPassword = kClerkPassword;   // not the administrator's password
    }
    // The start-up as far as the login, then the login and its history row.
    void start_and_log_in() {
        ASSERT_TRUE(tb::InitFolders());
        EXPECT_EQ(tb::memo_user(), tb::app_settings().DBUser);
        ASSERT_TRUE(tb::CheckServer());
        ASSERT_TRUE(tb::ConnectAndReadVersion());
        ASSERT_TRUE(tb::CheckMetadata());
        ASSERT_TRUE(tb::ReadDatabaseParams());
        ASSERT_EQ(tb::ContactEnter("admin", "admin"), "1");
        tb::set_param("people id", "1");
        tb::AddHistory(0, "Вход в программу");
    }

    tbtest::engine_server& server = tbtest::engine_server::get();
    std::string served;
};

TEST_F(DbAccount, AnAccountInTheRoleRunsTheProgram) {
    use_account("clerk");
    start_and_log_in();
    EXPECT_TRUE(screen->boxes.empty());
    const std::string who = tb::memo_recd_value(
        "select trim(mon$user) || ' ' || trim(mon$role) from mon$attachments "
        "where mon$attachment_id = current_connection");
    EXPECT_EQ(who, "CLERK TALLYBROOK");
    EXPECT_EQ(tb::memo_value("select count(*) from history where history_comment = 'Вход в программу'"), "1");
    // The administrator never attached for the program: nothing else is
    // attached to the database as SYSDBA.
    EXPECT_EQ(tb::memo_value("select count(*) from mon$attachments where mon$user = 'SYSDBA' "
                             "and mon$remote_protocol is not null"),
              "0");
}

TEST_F(DbAccount, AnAccountWithoutTheRoleIsRefusedByTheEngine) {
    use_account("outsider");
    ASSERT_TRUE(tb::InitFolders());
    ASSERT_TRUE(tb::CheckServer());
    try {
        tb::ConnectAndReadVersion();
        tb::CheckMetadata();
        FAIL() << "an account without the role read the database";
    } catch (const tb::e_isc_error& e) {
        EXPECT_NE(std::string(e.what()).find("no permission"), std::string::npos) << e.what();
    }
}

}  // namespace
