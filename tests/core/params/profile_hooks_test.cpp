#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/base/lang.h"
#include "core/params/app_params.h"
#include "core/params/profile_hooks.h"
#include "core/params/user_profile.h"
#include "tests/core/params/params_test_util.h"
#include "tests/support/recording_display.h"
#include "tests/support/temp_dir.h"

namespace {

// What the hooks of this file saw; the hooks are registered once per process
// (the lists only grow) and record only while a test asks them to.
struct hook_log {
    bool recording = false;
    std::vector<std::string> events;
};
hook_log& hooklog() {
    static hook_log l;
    return l;
}

void register_test_hooks() {
    static bool done = false;
    if (done) return;
    done = true;
    tb::add_profile_loader([](tb::t_inifile& ini) {
        if (!hooklog().recording) return;
        // The unit's own loader has already run.
        hooklog().events.push_back("loader A, date_1=" + tb::get_param("date_1"));
        hooklog().events.push_back("loader A, profile " + ini.filename());
    });
    tb::add_profile_loader([](tb::t_inifile&) {
        if (hooklog().recording) hooklog().events.push_back("loader B");
    });
    tb::add_profile_saver([](tb::t_inifile& ini) {
        if (!hooklog().recording) return;
        // The unit's own saver has already written (or failed to).
        hooklog().events.push_back("saver A, Begin date=" + ini.read_string("Application", "Begin date", "-"));
    });
    tb::add_profile_saver([](tb::t_inifile&) {
        if (hooklog().recording) hooklog().events.push_back("saver B");
    });
}

class ProfileHooks : public ::testing::Test {
protected:
    void SetUp() override {
        register_test_hooks();
        tb::profile_close();
        tb::set_param("profile defs", dir.file("tbapp.ini"));
        tb::set_param("profile user", "");
        hooklog().events.clear();
        hooklog().recording = true;
    }
    void TearDown() override {
        hooklog().recording = false;
        tb::profile_close();
    }

    paramtest::params_guard guard{{"profile defs", "profile user", "date_1", "date_2", "dlist_1", "dlist_2"}};
    tbtest::temp_dir dir{"tbhooks"};
    tbtest::recording_display screen;
};

TEST_F(ProfileHooks, LoadOpensTheProfileAndRunsLoadersInRegistrationOrder) {
    tbtest::write_file(dir.file("tbapp.ini"),
                       "[Application]\nBegin date=01.03.2023\nEnd date=31.03.2023\ndlist_1=pm\n");
    tb::set_param("dlist_2", "cy");
    EXPECT_TRUE(tb::profile_load());
    ASSERT_NE(tb::user_profile(), nullptr);
    EXPECT_EQ(tb::get_param("date_1"), "01.03.2023");
    EXPECT_EQ(tb::get_param("date_2"), "31.03.2023");
    EXPECT_EQ(tb::get_param("dlist_1"), "pm");
    EXPECT_EQ(tb::get_param("dlist_2"), "cy");   // missing key: the current value stays
    EXPECT_EQ(hooklog().events, (std::vector<std::string>{"loader A, date_1=01.03.2023",
                                                      "loader A, profile " + dir.file("tbapp.ini"),
                                                      "loader B"}));
}

TEST_F(ProfileHooks, SaveWritesThePeriodFirstThenRunsTheOtherSavers) {
    tb::set_param("date_1", "01.01.2024");
    tb::set_param("date_2", "31.12.2024");
    tb::set_param("dlist_1", "cy");
    tb::set_param("dlist_2", "");
    EXPECT_TRUE(tb::profile_save());
    EXPECT_EQ(tbtest::read_file(dir.file("tbapp.ini")),
              "[Application]\nBegin date=01.01.2024\nEnd date=31.12.2024\ndlist_1=cy\ndlist_2=\n");
    EXPECT_EQ(hooklog().events, (std::vector<std::string>{"saver A, Begin date=01.01.2024", "saver B"}));
    EXPECT_TRUE(screen.boxes.empty());

    // A later start reads back what was saved.
    tb::profile_close();
    tb::set_param("date_1", "01.01.2006");
    tb::set_param("dlist_2", "cd");
    tb::profile_load();
    EXPECT_EQ(tb::get_param("date_1"), "01.01.2024");
    EXPECT_EQ(tb::get_param("dlist_2"), "");
}

TEST_F(ProfileHooks, AFailedOwnSaveIsShownAndTheOtherSaversStillRun) {
    const bool russian = tb::lang_russian();
    tb::set_lang_russian(true);
    tb::set_param("profile user", dir.file("missing/tbapp.ini"));   // its folder does not exist
    EXPECT_TRUE(tb::profile_save());
    tb::set_lang_russian(russian);
    ASSERT_EQ(screen.boxes.size(), 1u);
    EXPECT_EQ(screen.boxes[0].caption, " Информация");
    EXPECT_EQ(screen.boxes[0].text, "Не могу сохранить данные в \"INI\" файл.");
    EXPECT_EQ(hooklog().events, (std::vector<std::string>{"saver A, Begin date=-", "saver B"}));
    EXPECT_FALSE(std::filesystem::exists(dir.file("missing")));
}

}  // namespace
