#include "core/base/system_helpers.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "core/base/utf8.h"

namespace {

using namespace tb;

class env_override {
public:
    env_override(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~env_override() {
        if (had_) ::setenv(name_.c_str(), old_.c_str(), 1);
        else ::unsetenv(name_.c_str());
    }

private:
    std::string name_, old_;
    bool had_ = false;
};

TEST(SystemHelpers, EnvironmentValuesAreLowerCased) {
    env_override a("TB_TEST_VALUE", "Привет WORLD");
    EXPECT_EQ(get_env("TB_TEST_VALUE"), "привет world");
    EXPECT_EQ(get_env("tb_test_value"), "привет world");   // the lower-case name finds it
    EXPECT_EQ(get_env("TB_TEST_MISSING"), "");
    EXPECT_EQ(get_env(""), "");
    {
        env_override user("USER", "Ivanov");
        EXPECT_EQ(get_username(), "ivanov");
    }
    {
        env_override dns("USERDNSDOMAIN", "CORP.Example");
        env_override dom("USERDOMAIN", "CORP");
        EXPECT_EQ(get_userdomain(), "corp.example");
    }
    {
        env_override dns("USERDNSDOMAIN", nullptr);
        env_override dom("USERDOMAIN", "Corp");
        EXPECT_EQ(get_userdomain(), "corp");
    }
    {
        env_override dns("USERDNSDOMAIN", nullptr);
        env_override dom("USERDOMAIN", nullptr);
        EXPECT_EQ(get_userdomain(), "");
    }
    env_override no_name("COMPUTERNAME", nullptr);
    char host[HOST_NAME_MAX + 1] = {};
    ASSERT_EQ(::gethostname(host, sizeof host - 1), 0);
    EXPECT_EQ(get_computername(), utf8::lower(host));
}

// A computer name set in the environment wins over the host name; an empty
// one does not count.
TEST(SystemHelpers, ComputerNameFromTheEnvironment) {
    char host[HOST_NAME_MAX + 1] = {};
    ASSERT_EQ(::gethostname(host, sizeof host - 1), 0);
    {
        env_override name("COMPUTERNAME", "WORKSTN1");
        EXPECT_EQ(get_computername(), "workstn1");
    }
    {
        env_override name("COMPUTERNAME", "ПК-Бухгалтерия");
        EXPECT_EQ(get_computername(), "пк-бухгалтерия");
    }
    {
        env_override name("COMPUTERNAME", "");
        EXPECT_EQ(get_computername(), utf8::lower(host));
    }
}

TEST(SystemHelpers, ExpandEnvironmentReferences) {
    env_override a("TB_DIR", "/opt/Программа");
    env_override b("TB_EMPTY", "");
    env_override c("TB_UNSET", nullptr);
    struct {
        const char* text;
        const char* expanded;
    } cases[] = {
        {"$TB_DIR/bin", "/opt/Программа/bin"},
        {"${TB_DIR}x", "/opt/Программаx"},
        {"%TB_DIR%\\x", "/opt/Программа\\x"},
        {"viewer %f", "viewer %f"},          // not a reference
        {"a%TB_UNSET%b", "a%TB_UNSET%b"},    // not set: stays
        {"$TB_UNSET/x ${TB_UNSET}", "$TB_UNSET/x ${TB_UNSET}"},
        {"[$TB_EMPTY]", "[]"},
        {"100% $", "100% $"},
        {"${TB_DIR", "${TB_DIR"},
        {"%%", "%%"},
        {"$1", "$1"},
    };
    for (const auto& c : cases) EXPECT_EQ(expand_env(c.text), c.expanded) << c.text;
}

TEST(SystemHelpers, HostNamesResolveWithoutConnecting) {
    EXPECT_TRUE(host_exists("localhost"));
    EXPECT_TRUE(host_exists("127.0.0.1"));
    EXPECT_FALSE(host_exists(""));
    EXPECT_FALSE(host_exists("no-such-host.invalid"));
}

}  // namespace
