// The stored passwords of the settings with a real Secret Service
// (gnome-keyring in a D-Bus session of its own): run by CTest inside
// tests/support/with-secret-service, skipped otherwise. The plain run of
// this folder's tests has no session bus, so there the settings keep the
// enciphered values (settings_test.cpp).
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <string>

#include "core/base/des_text.h"
#include "platform/registry/registry.h"
#include "platform/secrets/secret_store.h"
#include "shell/app_settings.h"
#include "tests/shell/shell_fixture.h"

namespace {

const std::string kDbKey = std::string(tb::setup_key) + "\\DBPassword";
const std::string kUser = std::string(tb::users_key) + "\\Иван";

class SettingsSecretStore : public ::testing::Test {
protected:
    void SetUp() override {
        const char* own = std::getenv("TB_TEST_SECRET_SERVICE");
        if (!own || !*own) GTEST_SKIP() << "runs inside tests/support/with-secret-service";
        folder = tmp.path() + "reg/";
        ::setenv("TALLYBROOK_REGISTRY_DIR", folder.c_str(), 1);
        tb::reset_secret_store();
        tb::set_secret_timeout(10000);
        tb::secret_delete(kDbKey);
        tb::secret_delete(kUser + "\\ProxyPassword");
    }
    void TearDown() override {
        ::setenv("TALLYBROOK_REGISTRY_DIR", shelltest::registry_dir().c_str(), 1);
        tb::reset_secret_store();
    }
    static std::string stored(const std::string& key, const std::string& name) {
        return shelltest::registry_value(key, name);
    }
    static void store(const std::string& key, const std::string& name, const std::string& value) {
        shelltest::put_registry_value(key, name, value);
    }
    static std::string secret(const std::string& key) {
        std::string value;
        return tb::secret_read(key, value) == tb::secret_status::found ? value : "<none>";
    }
    std::string hive() const { return shelltest::file_text(folder + "HKEY_LOCAL_MACHINE.ini"); }

    tbtest::recording_display screen;
    tbtest::temp_dir tmp{"tbsecrets"};
    std::string folder;
};

TEST_F(SettingsSecretStore, AnOlderSettingsFileMovesItsPasswordsIntoTheStore) {
    store(tb::setup_key, "DBPassword", tb::des_encipher("сервер'пароль", tb::db_password_key()));
    store(kUser, "ProxyPassword", tb::des_encipher("прокси", tb::proxy_password_key()));
    {
        tb::t_registry s;
        EXPECT_EQ(s.DBPassword, "сервер'пароль");
        s.ReadUserSettings("Иван");
        EXPECT_EQ(s.ProxyPassword, "прокси");
    }
    EXPECT_EQ(stored(tb::setup_key, "DBPassword"), "");
    EXPECT_EQ(stored(kUser, "ProxyPassword"), "");
    EXPECT_EQ(secret(kDbKey), "сервер'пароль");
    EXPECT_EQ(secret(kUser + "\\ProxyPassword"), "прокси");
    // The next start reads them from the store.
    tb::t_registry again;
    EXPECT_EQ(again.DBPassword, "сервер'пароль");
    again.ReadUserSettings("Иван");
    EXPECT_EQ(again.ProxyPassword, "прокси");
}

TEST_F(SettingsSecretStore, WrittenPasswordsGoToTheStoreOnly) {
    tb::t_registry s;
    s.DBPassword = "masterkey";
    s.WriteDatabaseSettings();
    s.ProxyPassword = "p-secret";
    s.WriteUserSettings("Иван");
    EXPECT_EQ(stored(tb::setup_key, "DBPassword"), "");
    EXPECT_EQ(stored(kUser, "ProxyPassword"), "");
    EXPECT_EQ(hive().find(tb::des_encipher("masterkey", tb::db_password_key())), std::string::npos);
    EXPECT_EQ(secret(kDbKey), "masterkey");
    EXPECT_EQ(tb::t_registry().DBPassword, "masterkey");
    // An empty password leaves no entry.
    s.DBPassword.clear();
    s.WriteDatabaseSettings();
    EXPECT_EQ(secret(kDbKey), "<none>");
    EXPECT_EQ(tb::t_registry().DBPassword, "");
}

// A service that hangs: the settings are written enciphered after the
// time-out, and move into the store once it answers again.
TEST_F(SettingsSecretStore, AHungStoreFallsBackToTheEncipheredValue) {
    const char* pid_text = std::getenv("TB_TEST_KEYRING_PID");
    ASSERT_NE(pid_text, nullptr);
    const pid_t daemon = static_cast<pid_t>(std::atoi(pid_text));
    tb::set_secret_timeout(500);
    ASSERT_EQ(::kill(daemon, SIGSTOP), 0);
    {
        tb::t_registry s;
        s.DBPassword = "offline";
        s.WriteDatabaseSettings();
    }
    ::kill(daemon, SIGCONT);
    EXPECT_EQ(stored(tb::setup_key, "DBPassword"), tb::des_encipher("offline", tb::db_password_key()));
    tb::reset_secret_store();
    tb::set_secret_timeout(10000);
    EXPECT_EQ(tb::t_registry().DBPassword, "offline");
    EXPECT_EQ(stored(tb::setup_key, "DBPassword"), "");
    EXPECT_EQ(secret(kDbKey), "offline");
}

}  // namespace
