// The secret store against a real Secret Service (gnome-keyring in a
// D-Bus session of the test's own, tests/support/with-secret-service):
// entries written, read, replaced and deleted; no session bus means no
// store; a service that hangs gives no answer within the time-out, and is
// not asked again.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "platform/secrets/secret_store.h"

namespace {

using tb::secret_status;

bool under_secret_service() {
    const char* v = std::getenv("TB_TEST_SECRET_SERVICE");
    return v && *v;
}

class SecretStore : public ::testing::Test {
protected:
    void SetUp() override {
        if (!under_secret_service()) GTEST_SKIP() << "runs inside tests/support/with-secret-service";
        tb::reset_secret_store();
        tb::set_secret_timeout(10000);
    }
    void TearDown() override { tb::reset_secret_store(); }
};

TEST_F(SecretStore, EntriesAreWrittenReadReplacedAndDeleted) {
    const std::string key = "Software\\norvane inc\\Tallybrook\\Setup\\DBPassword";
    std::string value = "old";
    EXPECT_EQ(tb::secret_read(key, value), secret_status::missing);
    EXPECT_EQ(value, "old");
    for (const std::string& password : {std::string("masterkey"), std::string("пароль с ' и \" и пробелом")}) {
        ASSERT_TRUE(tb::secret_write(key, password));
        EXPECT_EQ(tb::secret_read(key, value), secret_status::found);
        EXPECT_EQ(value, password);
    }
    // Keys are told apart.
    EXPECT_EQ(tb::secret_read(key + "2", value), secret_status::missing);
    EXPECT_TRUE(tb::secret_delete(key));
    EXPECT_EQ(tb::secret_read(key, value), secret_status::missing);
    EXPECT_TRUE(tb::secret_delete(key));   // nothing left to delete is no failure
}

TEST_F(SecretStore, WithoutASessionBusThereIsNoStore) {
    const std::string bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    std::string value;
    EXPECT_EQ(tb::secret_read("k", value), secret_status::no_store);
    EXPECT_FALSE(tb::secret_write("k", "v"));
    ::setenv("DBUS_SESSION_BUS_ADDRESS", bus.c_str(), 1);
    EXPECT_EQ(tb::secret_read("k", value), secret_status::missing);
}

// Stopped with SIGSTOP the daemon keeps its name on the bus and answers
// nothing: the job gives up after the time-out, and the store is not asked
// again, so a second read returns at once.
TEST_F(SecretStore, AHungServiceIsGivenUpAfterTheTimeOut) {
    const char* pid_text = std::getenv("TB_TEST_KEYRING_PID");
    ASSERT_NE(pid_text, nullptr);
    const pid_t daemon = static_cast<pid_t>(std::atoi(pid_text));
    ASSERT_TRUE(tb::secret_write("hung", "value"));
    tb::set_secret_timeout(700);
    ASSERT_EQ(::kill(daemon, SIGSTOP), 0);
    std::string value;
    const auto start = std::chrono::steady_clock::now();
    const secret_status first = tb::secret_read("hung", value);
    const auto waited = std::chrono::steady_clock::now() - start;
    const secret_status second = tb::secret_read("hung", value);
    const bool written = tb::secret_write("hung", "other");
    const auto all = std::chrono::steady_clock::now() - start;
    ::kill(daemon, SIGCONT);
    EXPECT_EQ(first, secret_status::no_store);
    EXPECT_GE(waited, std::chrono::milliseconds(600));
    EXPECT_LT(waited, std::chrono::milliseconds(5000));
    EXPECT_EQ(second, secret_status::no_store);
    EXPECT_FALSE(written);
    EXPECT_LT(all - waited, std::chrono::milliseconds(200));
    // Once it answers again and the program asks anew, the entry is there.
    tb::reset_secret_store();
    tb::set_secret_timeout(10000);
    EXPECT_EQ(tb::secret_read("hung", value), secret_status::found);
    EXPECT_EQ(value, "value");
}

}  // namespace
