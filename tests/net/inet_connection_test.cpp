#include "net/inet_connection.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/base/errors.h"
#include "platform/dialup/dialup.h"
#include "tests/support/temp_dir.h"

namespace {

// A phone book with one entry, standing in for the dial-up services Linux
// does not have.
class fake_phone_book : public tb::dialup_system {
public:
    bool network = false;          // a connection the system already has
    bool autodial_works = false;
    bool dial_works = true;
    int status_queries_until_down = 0;
    int autodials = 0, autodial_hangups = 0, dials = 0, hangups = 0;
    bool last_unattended = false;
    std::vector<tb::ras_connection> active;

    bool internet_connected() override { return network; }
    bool internet_autodial(bool unattended) override {
        ++autodials;
        last_unattended = unattended;
        network = autodial_works;
        return autodial_works;
    }
    void internet_autodial_hangup() override {
        ++autodial_hangups;
        network = false;
    }
    std::string default_entry() override { return "Provider"; }
    std::vector<tb::ras_connection> active_connections() override { return active; }
    bool dial_dialog(const std::string& entry, bool unattended) override {
        ++dials;
        last_unattended = unattended;
        if (dial_works) active.push_back({42, entry});
        return dial_works;
    }
    int connect_status(tb::ras_handle h) override {
        for (const auto& c : active)
            if (c.handle == h) {
                if (hanging_up && --status_queries_until_down < 0) {
                    active.clear();
                    return tb::ras_invalid_handle;
                }
                return 0;
            }
        return tb::ras_invalid_handle;
    }
    int hang_up(tb::ras_handle) override {
        ++hangups;
        hanging_up = true;
        return 0;
    }

private:
    bool hanging_up = false;
};

class InetConnection : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("XDG_RUNTIME_DIR");
        saved_runtime = old ? old : "";
        had_runtime = old != nullptr;
        ::setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
        tb::set_dialup(&book);
    }
    void TearDown() override {
        tb::inet_shutdown();
        tb::set_dialup(nullptr);
        if (had_runtime)
            ::setenv("XDG_RUNTIME_DIR", saved_runtime.c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
    }
    tbtest::temp_dir runtime;
    std::string saved_runtime;
    bool had_runtime = false;
    fake_phone_book book;
};

TEST_F(InetConnection, ExistingNetworkIsJoinedAndNeverHungUp) {
    book.network = true;
    ASSERT_TRUE(tb::inet_connect("win", false));
    EXPECT_EQ(book.autodials, 0);
    EXPECT_EQ(tb::inet_object()->refcount, 1);
    EXPECT_EQ(tb::inet_object()->kind, "");
    tb::inet_disconnect();
    EXPECT_EQ(book.autodial_hangups, 0);
    EXPECT_EQ(tb::inet_object()->refcount, 0);
}

TEST_F(InetConnection, DialledLineIsSharedAndHungUpByTheLastRelease) {
    ASSERT_TRUE(tb::inet_connect("ras", true));
    EXPECT_EQ(book.dials, 1);
    EXPECT_TRUE(book.last_unattended);
    EXPECT_EQ(tb::inet_object()->kind, "ras");
    EXPECT_EQ(tb::inet_object()->ras->handle, 42u);
    ASSERT_TRUE(tb::inet_connect("ras", false));
    EXPECT_EQ(book.dials, 1);   // the line is up: joined
    EXPECT_EQ(tb::inet_object()->refcount, 2);

    tb::inet_disconnect();
    EXPECT_EQ(book.hangups, 0);
    tb::inet_disconnect();
    EXPECT_EQ(book.hangups, 1);
    EXPECT_TRUE(book.active.empty());
    EXPECT_EQ(tb::inet_object()->kind, "");
    EXPECT_EQ(tb::inet_object()->ras->handle, 0u);

    try {
        tb::inet_disconnect();
        ADD_FAILURE() << "a third release must raise";
    } catch (const tb::e_error& e) {
        EXPECT_STREQ(e.what(), "Неверное число вызовов соединения с интернет.  ");
    }
}

TEST_F(InetConnection, AutodialWhenNoNetworkIsUp) {
    book.autodial_works = true;
    ASSERT_TRUE(tb::inet_connect("win", true));
    EXPECT_EQ(book.autodials, 1);
    EXPECT_TRUE(book.last_unattended);
    EXPECT_EQ(tb::inet_object()->kind, "win");
    tb::inet_disconnect();
    EXPECT_EQ(book.autodial_hangups, 1);

    book.autodial_works = false;
    EXPECT_FALSE(tb::inet_connect("win", false));
    EXPECT_EQ(tb::inet_object()->refcount, 0);
}

TEST_F(InetConnection, NoDialKindCountsNothing) {
    for (const char* kind : {"", "none", "other"}) {
        EXPECT_FALSE(tb::inet_connect(kind, false)) << kind;
        EXPECT_EQ(tb::inet_object()->refcount, 0);
    }
    EXPECT_EQ(book.dials + book.autodials, 0);
}

TEST_F(InetConnection, FailedDialCountsNothing) {
    book.dial_works = false;
    EXPECT_FALSE(tb::inet_connect("ras", false));
    EXPECT_EQ(tb::inet_object()->refcount, 0);
    EXPECT_EQ(tb::inet_object()->kind, "");
}

TEST_F(InetConnection, MutexHeldByAnotherCopyMakesBothCallsGiveUp) {
    tb::named_mutex mine(tb::inet_mutex_name);
    tb::named_mutex other_copy(tb::inet_mutex_name);
    EXPECT_TRUE(other_copy.existed());
    tb::t_inet inet(mine);
    inet.mutex_wait_ms = 200;
    book.network = true;
    ASSERT_TRUE(inet.ConnectKind("win", false));
    ASSERT_TRUE(other_copy.wait(0));
    EXPECT_FALSE(inet.ConnectKind("win", false));
    EXPECT_EQ(inet.refcount, 1);
    inet.Release();   // nothing happens
    EXPECT_EQ(inet.refcount, 1);
    other_copy.release();
    inet.Release();
    EXPECT_EQ(inet.refcount, 0);
    EXPECT_FALSE(mine.owned());
}

TEST_F(InetConnection, ProgramEndGivesBackWhatIsStillHeld) {
    ASSERT_TRUE(tb::inet_connect("ras", false));
    ASSERT_TRUE(tb::inet_connect("ras", false));
    tb::inet_shutdown();
    EXPECT_EQ(book.hangups, 1);
    EXPECT_EQ(tb::inet_object(), nullptr);
}

TEST_F(InetConnection, HangUpWaitsUntilTheLineIsDownWithinItsLimit) {
    book.status_queries_until_down = 3;
    ASSERT_TRUE(tb::inet_connect("ras", false));
    tb::inet_disconnect();
    EXPECT_TRUE(book.active.empty());

    // A line that never goes down: the wait ends at its limit.
    book.active = {{7, "Provider"}};
    book.status_queries_until_down = 1 << 30;
    tb::t_ras ras;
    ras.handle = 7;
    ras.RasHangUpAndWait(10, 200);
    EXPECT_EQ(ras.handle, 0u);
}

TEST_F(InetConnection, LinuxHasAnEmptyPhoneBook) {
    tb::set_dialup(nullptr);
    EXPECT_FALSE(tb::inet_connect("ras", false));
    EXPECT_EQ(tb::inet_object()->refcount, 0);
    tb::t_ras ras;
    EXPECT_EQ(ras.ActiveEntries(), "");
    EXPECT_EQ(tb::t_ras::DefaultRasEntry(), "");
    EXPECT_FALSE(ras.RasDialDefault(true));
    // "win" joins whatever network the machine has, and never dials.
    bool up = tb::dialup().internet_connected();
    EXPECT_EQ(tb::inet_connect("win", true), up);
    if (up) tb::inet_disconnect();
}

TEST(InetKinds, TheChoicesOfTheSetting) {
    EXPECT_STREQ(tb::inet_kinds[0].id, "");
    EXPECT_STREQ(tb::inet_kinds[0].name, "Не подключаться при отсутствии соединения");
    EXPECT_STREQ(tb::inet_kinds[1].id, "ras");
    EXPECT_STREQ(tb::inet_kinds[2].id, "win");
}

}  // namespace
