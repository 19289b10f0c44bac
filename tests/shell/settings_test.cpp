#include "shell/app_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/base/des_text.h"
#include "core/base/system_helpers.h"
#include "core/base/win_helpers.h"
#include "core/params/app_params.h"
#include "core/params/error_log.h"
#include "platform/registry/registry.h"
#include "tests/shell/shell_fixture.h"

namespace {

// Each test gets its own empty registry folder.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = tmp.path() + "reg/";
        ::setenv("TALLYBROOK_REGISTRY_DIR", folder.c_str(), 1);
    }
    void TearDown() override { ::setenv("TALLYBROOK_REGISTRY_DIR", shelltest::registry_dir().c_str(), 1); }

    std::string hive() const { return shelltest::file_text(folder + "HKEY_LOCAL_MACHINE.ini"); }
    // The stored text of a value, read as another program would.
    static std::string stored(const std::string& key, const std::string& name) {
        return shelltest::registry_value(key, name);
    }
    static void store(const std::string& key, const std::string& name, const std::string& value) {
        shelltest::put_registry_value(key, name, value);
    }

    tbtest::recording_display screen;
    tbtest::temp_dir tmp{"tbsettings"};
    std::string folder;
};

const std::string kIvan = std::string(tb::users_key) + "\\Иван";

TEST_F(SettingsTest, AFreshMachineHasTheDefaultsAndGetsItsKeys) {
    tb::t_registry s;
    EXPECT_EQ(s.ProgramVersion, "1.5");
    EXPECT_EQ(s.ProductTitle, "Tallybrook");
    EXPECT_EQ(s.LastUser, "user");
    EXPECT_EQ(s.DBServer, "");
    EXPECT_EQ(s.DBFile, "tbdata.fdb");
    EXPECT_EQ(s.DBPassword, "");
    EXPECT_EQ(s.BackupFile, "(Нет)");
    EXPECT_EQ(s.BackupDate, "(Нет)");
    EXPECT_EQ(s.OnceLaunch, "1");
    EXPECT_EQ(s.ProxyPort, "80");
    EXPECT_EQ(s.ProxyUser, tb::get_username());
    EXPECT_EQ(s.CourseServer, "cbr");
    EXPECT_EQ(s.OpenListOnStart, "outs");
    EXPECT_EQ(s.CalcOuts, "ask");
    EXPECT_EQ(s.InternetConnect, "none");
    EXPECT_EQ(s.ShowOutAll, "0");
    EXPECT_EQ(s.BackupOldDays, "3");
    EXPECT_EQ(s.FontTextName, "Verdana");
    EXPECT_EQ(s.FontTextSize, 12);   // the newest version class
    EXPECT_EQ(s.FontCaptionSize, 20);
    EXPECT_EQ(s.FontCaptionName, tb::sys_messagefont().face);
    EXPECT_EQ(s.FontGridName, tb::sys_messagefont().face);
    EXPECT_EQ(s.FontGridSize, tb::sys_messagefont().points);
    EXPECT_EQ(s.LastBalance, 0.0);
    EXPECT_EQ(tb::t_registry::DefaultFontName(0), "Verdana");
    EXPECT_EQ(tb::t_registry::DefaultFontSize(1), 20);

    // Reading created the machine's keys; the login creates the user's.
    EXPECT_NE(hive().find("[Software\\norvane inc\\Tallybrook\\Setup]"), std::string::npos) << hive();
    EXPECT_NE(hive().find("[Software\\norvane inc\\Tallybrook\\Users]"), std::string::npos);
    EXPECT_EQ(hive().find("Users\\Иван]"), std::string::npos);
    s.ReadUserSettings("Иван");
    EXPECT_NE(hive().find("[Software\\norvane inc\\Tallybrook\\Users\\Иван]"), std::string::npos);
    EXPECT_EQ(shelltest::file_mode(folder + "HKEY_LOCAL_MACHINE.ini"), 0600u);
}

TEST_F(SettingsTest, DatabaseSettingsAndPasswordsKeepTheirStoredForms) {
    {
        tb::t_registry s;
        s.DBServer = "db.example";
        s.DBFile = "/data/дом.fdb";
        s.DBPassword = "masterkey";
        s.WriteDatabaseSettings();
        s.BackupFile = "/backup/tb[1].gbk";
        s.BackupDate = "31.12.2024 10:00:00";
        s.WriteBackupInfo();
        s.OnceLaunch = "0";
        s.WriteOnceLaunch();
    }
    const std::string cipher = stored(tb::setup_key, "DBPassword");
    EXPECT_EQ(cipher, tb::des_encipher("masterkey", tb::db_password_key()));
    EXPECT_EQ(cipher.size(), 22u);   // two blocks of 11 characters
    EXPECT_EQ(hive().find("masterkey"), std::string::npos);

    tb::t_registry again;
    EXPECT_EQ(again.DBServer, "db.example");
    EXPECT_EQ(again.DBFile, "/data/дом.fdb");
    EXPECT_EQ(again.DBPassword, "masterkey");
    EXPECT_EQ(again.BackupFile, "/backup/tb[1].gbk");
    EXPECT_EQ(again.BackupDate, "31.12.2024 10:00:00");
    EXPECT_EQ(again.OnceLaunch, "0");

    // An empty password is stored empty, without the cipher.
    again.DBPassword.clear();
    again.WriteDatabaseSettings();
    EXPECT_EQ(stored(tb::setup_key, "DBPassword"), "");
    EXPECT_EQ(tb::t_registry().DBPassword, "");
}

TEST_F(SettingsTest, EachUserKeepsHisOwnPreferences) {
    tb::t_registry s;
    s.ReadUserSettings("Иван");
    s.ProxyServer = "proxy.local";
    s.ProxyPort = "3128";
    s.ProxyPassword = "прокси'пароль";
    s.OpenListOnStart = "";
    s.ShowWriter = "1";
    s.FontGridName = "DejaVu Sans";
    s.FontGridSize = 11;
    s.WriteUserSettings("Иван");
    s.WriteLastUser("Иван");

    tb::t_registry t;
    t.ReadUserSettings("maria");
    t.ProxyServer = "other.proxy";
    t.CalcOuts = "never";
    t.WriteUserSettings("maria");
    t.WriteLastUser("maria");

    EXPECT_EQ(stored(kIvan, "ProxyPassword"), tb::des_encipher("прокси'пароль", tb::proxy_password_key()));
    EXPECT_NE(stored(kIvan, "ProxyPassword"), tb::des_encipher("прокси'пароль", tb::db_password_key()));
    EXPECT_EQ(stored(kIvan, "FontGrid"), "11,DejaVu Sans");
    EXPECT_EQ(stored(kIvan, "FontText"), "12,Verdana");
    EXPECT_EQ(stored(kIvan, "OpenListOnStart"), "");

    tb::t_registry u;
    EXPECT_EQ(u.LastUser, "maria");
    u.ReadUserSettings("ИВАН");   // the login name as typed; keys ignore case
    EXPECT_EQ(u.ProxyServer, "proxy.local");
    EXPECT_EQ(u.ProxyPort, "3128");
    EXPECT_EQ(u.ProxyPassword, "прокси'пароль");
    EXPECT_EQ(u.OpenListOnStart, "");
    EXPECT_EQ(u.ShowWriter, "1");
    EXPECT_EQ(u.CalcOuts, "ask");
    EXPECT_EQ(u.FontGridName, "DejaVu Sans");
    EXPECT_EQ(u.FontGridSize, 11);

    tb::t_registry m;
    m.ReadUserSettings("maria");
    EXPECT_EQ(m.ProxyServer, "other.proxy");
    EXPECT_EQ(m.CalcOuts, "never");
    EXPECT_EQ(m.ProxyPassword, "");
    EXPECT_EQ(stored(std::string(tb::users_key) + "\\maria", "ProxyPassword"), "");

    // A name that names no key of its own never writes into the Users key.
    m.WriteUserSettings("\\");
    EXPECT_EQ(stored(tb::users_key, "ProxyServer"), "<missing>");
}

TEST_F(SettingsTest, FontValuesAreReadByTheirSizeAndName) {
    struct font_case {
        const char* stored;
        int size;
        const char* name;
    };
    const font_case cases[] = {
        {"80,Arial", 52, "Arial"},      // sizes above 52 are capped
        {"52,Arial", 52, "Arial"},
        {"14,", 14, "Verdana"},         // no name: the name stays
        {"9", 9, "Verdana"},
        {"Arial", 12, "Verdana"},       // no size: nothing changes
        {"x9,Arial", 12, "Verdana"},
        {",Arial", 12, "Verdana"},
        {"16,Times New Roman", 16, "Times New Roman"},
    };
    for (const font_case& c : cases) {
        store(kIvan, "FontText", c.stored);
        tb::t_registry s;
        s.ReadUserSettings("Иван");
        EXPECT_EQ(s.FontTextSize, c.size) << c.stored;
        EXPECT_EQ(s.FontTextName, c.name) << c.stored;
    }
}

TEST_F(SettingsTest, AKeyThatCannotBeOpenedChangesNothingAndIsLogged) {
    shelltest::params_guard guard({"error dir"});
    const std::string errors = tmp.path() + "errors/";
    tb::set_param("error dir", errors);
    {
        tb::t_registry s;
        s.DBPassword = "hidden-pass";
        s.WriteDatabaseSettings();
    }
    // The hive becomes unreadable: a folder stands in its place.
    const std::string file = folder + "HKEY_LOCAL_MACHINE.ini";
    ASSERT_EQ(std::rename(file.c_str(), (folder + "saved.ini").c_str()), 0);
    ASSERT_EQ(::mkdir(file.c_str(), 0700), 0);

    tb::t_registry s;
    EXPECT_EQ(s.DBPassword, "");
    EXPECT_EQ(s.DBFile, "tbdata.fdb");
    s.DBPassword = "hidden-pass";
    s.WriteDatabaseSettings();   // lost, reported nowhere on the screen
    EXPECT_TRUE(screen.boxes.empty());

    const std::string log = shelltest::file_text(errors + tb::error_log_name);
    EXPECT_NE(log.find("Software\\norvane inc\\Tallybrook\\Setup"), std::string::npos) << log;
    EXPECT_EQ(log.find("hidden-pass"), std::string::npos) << log;
    EXPECT_EQ(log.find(tb::des_encipher("hidden-pass", tb::db_password_key())), std::string::npos);
    EXPECT_EQ(shelltest::file_mode(errors + tb::error_log_name), 0600u);
    EXPECT_EQ(shelltest::file_mode(errors), 0700u);
}

}  // namespace
