#include "platform/registry/registry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "core/base/utf8.h"
#include "platform/registry/registry_hive.h"
#include "tests/support/temp_dir.h"

namespace {

// Puts an environment variable back when the test ends.
class env_guard {
public:
    explicit env_guard(const char* name) : name_(name) {
        if (const char* v = std::getenv(name)) old_ = v;
    }
    ~env_guard() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    void set(const std::string& value) { ::setenv(name_, value.c_str(), 1); }
    void unset() { ::unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

bool tbtest_make_folder(const std::string& path) {
    std::string error;
    return tb::reg::make_private_folder(path, error);
}

unsigned mode_of(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = tmp.path() + "norvane/Tallybrook/";   // not there yet
        dir.set(folder);
        previous = tb::set_registry_failure_handler([this](const std::string& text) { failures.push_back(text); });
    }
    void TearDown() override { tb::set_registry_failure_handler(previous); }

    tbtest::temp_dir tmp{"tbreg"};
    env_guard dir{"TALLYBROOK_REGISTRY_DIR"};
    std::string folder;
    std::vector<std::string> failures;
    tb::registry_failure_handler previous;
};

const char* const kSetup = "Software\\norvane inc\\Tallybrook\\Setup";

TEST_F(RegistryTest, FolderComesFromTheOverrideOrTheConfigFolder) {
    EXPECT_EQ(tb::registry_folder(), folder);
    EXPECT_EQ(tb::hive_file(tb::reg_hive::local_machine), folder + "HKEY_LOCAL_MACHINE.ini");

    env_guard xdg("XDG_CONFIG_HOME");
    dir.unset();
    xdg.set("/home/someone/.cfg");
    EXPECT_EQ(tb::registry_folder(), "/home/someone/.cfg/norvane inc/Tallybrook/");
    dir.set("/srv/reg");
    EXPECT_EQ(tb::registry_folder(), "/srv/reg/");
}

TEST_F(RegistryTest, ValuesSurviveInAPrivateFileWithTheirBackslashKeys) {
    const std::vector<std::pair<std::string, std::string>> values = {
        {"DBFile", "C:\\Данные\\tbdata.fdb"},
        {"Empty", ""},
        {"Blanks", "  two blanks around  "},
        {"Odd=name;[x", "a=b; [c] 100% \r\n second line\ttab"},
        {"Пользователь", "Иван Петров"},
    };
    {
        tb::t_regaccess reg;
        ASSERT_TRUE(reg.open_key(kSetup, true));
        for (const auto& [name, value] : values) ASSERT_TRUE(reg.write_string(name, value)) << reg.last_error();
    }
    tb::t_regaccess other;
    // Paths and names compare without regard to case, as the system's do.
    ASSERT_TRUE(other.open_key("SOFTWARE\\Norvane Inc\\TALLYBROOK\\setup\\", false));
    for (const auto& [name, value] : values) {
        std::string read = "untouched";
        ASSERT_TRUE(other.read_string(tb::utf8::upper(name), read)) << name;
        EXPECT_EQ(read, value) << name;
    }
    std::string missing = "untouched";
    EXPECT_FALSE(other.read_string("NoSuchValue", missing));
    EXPECT_EQ(missing, "untouched");

    const std::string file = folder + "HKEY_LOCAL_MACHINE.ini";
    const std::string text = tbtest::read_file(file);
    EXPECT_NE(text.find("[Software\\norvane inc\\Tallybrook\\Setup]\n"), std::string::npos) << text;
    EXPECT_NE(text.find("DBFile=C:\\Данные\\tbdata.fdb\n"), std::string::npos) << text;
    EXPECT_EQ(mode_of(file), 0600u);
    EXPECT_EQ(mode_of(folder), 0700u);
    EXPECT_TRUE(failures.empty());
}

TEST_F(RegistryTest, KeysAreCreatedOnlyWhenAsked) {
    tb::t_regaccess reg;
    EXPECT_FALSE(reg.open_key(kSetup, false));
    EXPECT_FALSE(reg.key_open());
    EXPECT_TRUE(failures.empty());   // a missing key is no failure
    struct stat st {};
    EXPECT_NE(::stat(folder.c_str(), &st), 0) << "nothing is written for a read";

    ASSERT_TRUE(reg.open_key("Software\\norvane inc\\Tallybrook\\Users\\ivan", true));
    EXPECT_EQ(reg.current_path(), "Software\\norvane inc\\Tallybrook\\Users\\ivan");
    reg.close_key();
    EXPECT_TRUE(reg.key_exists("Software\\norvane inc\\Tallybrook\\Users\\IVAN"));
    EXPECT_TRUE(reg.key_exists("Software\\norvane inc\\Tallybrook\\Users"));   // a parent key
    EXPECT_TRUE(reg.open_key("Software\\norvane inc\\Tallybrook\\Users", false));
    EXPECT_FALSE(reg.key_exists("Software\\norvane inc\\Tallybrook\\Use"));
    EXPECT_FALSE(reg.open_key("", true));
    EXPECT_EQ(failures.size(), 1u);
}

TEST_F(RegistryTest, TwoWritersKeepEachOthersValues) {
    tb::t_regaccess a, b;
    ASSERT_TRUE(a.open_key(kSetup, true));
    ASSERT_TRUE(b.open_key(kSetup, true));
    ASSERT_TRUE(a.write_string("DBServer", "alpha"));
    ASSERT_TRUE(b.write_string("BackupFile", "beta"));   // b read its key before a wrote
    ASSERT_TRUE(b.write_string("DBServer", "gamma"));    // the last writer of a value wins

    tb::t_regaccess c;
    ASSERT_TRUE(c.open_key(kSetup, false));
    std::string server, backup;
    EXPECT_TRUE(c.read_string("DBServer", server));
    EXPECT_TRUE(c.read_string("BackupFile", backup));
    EXPECT_EQ(server, "gamma");
    EXPECT_EQ(backup, "beta");
}

TEST_F(RegistryTest, FailuresAreReportedWithoutValuesAndNeverOverwrite) {
    // A hive in place of which there is a folder cannot be read.
    ASSERT_TRUE(tbtest_make_folder(folder + "HKEY_LOCAL_MACHINE.ini"));
    tb::t_regaccess reg;
    EXPECT_FALSE(reg.open_key(kSetup, true));
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("HKEY_LOCAL_MACHINE\\Software\\norvane inc\\Tallybrook\\Setup"), std::string::npos)
        << failures[0];
    EXPECT_FALSE(reg.write_string("DBPassword", "secret-value"));
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_NE(failures[1].find("DBPassword"), std::string::npos);

    // A registry folder that cannot be made: the value is lost, its name is
    // reported, its content never.
    tbtest::write_file(tmp.file("plain"), "x");
    dir.set(tmp.file("plain") + "/reg/");
    tb::t_regaccess other;
    EXPECT_FALSE(other.open_key(kSetup, true));
    ASSERT_EQ(failures.size(), 3u);
    for (const std::string& f : failures) EXPECT_EQ(f.find("secret-value"), std::string::npos) << f;
    EXPECT_EQ(tbtest::read_file(tmp.file("plain")), "x");
}

TEST(RegistryHive, ReadsWhatPeopleAndOtherProgramsWrite) {
    const std::string text =
        "; a comment\r\n"
        "loose=before any key\r\n"
        "[Software\\\\A\\]\r\n"
        "Name=first\r\n"
        "name=second\r\n"
        "Line=one%0D%0Atwo %41 %4 %zz\r\n"
        "no equals sign\r\n"
        "[broken\r\n"
        "Lost=value\r\n"
        "[software\\a]\r\n"
        "Other=x=y\r\n";
    const tb::reg::hive_data hive = tb::reg::parse_hive(text);
    ASSERT_EQ(hive.keys.size(), 1u);
    const tb::reg::key_section& key = hive.keys[0];
    EXPECT_EQ(key.path, "Software\\A");
    ASSERT_EQ(key.values.size(), 3u);
    EXPECT_EQ(tb::reg::find_value(key, "NAME")->value, "first");   // the first of equal names counts
    EXPECT_EQ(tb::reg::find_value(key, "line")->value, "one\r\ntwo A %4 %zz");
    EXPECT_EQ(tb::reg::find_value(key, "other")->value, "x=y");

    // What is written reads back the same.
    const tb::reg::hive_data again = tb::reg::parse_hive(tb::reg::compose_hive(hive, "HKEY_LOCAL_MACHINE"));
    ASSERT_EQ(again.keys.size(), 1u);
    ASSERT_EQ(again.keys[0].values.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(again.keys[0].values[i].value, key.values[i].value);
}

}  // namespace
