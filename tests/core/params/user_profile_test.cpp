#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/base/special_folders.h"
#include "core/base/string_list.h"
#include "core/params/app_params.h"
#include "core/params/user_profile.h"
#include "tests/core/params/params_test_util.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> lines_of(const tb::tslst& list) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < list.count(); ++i) out.push_back(list[i]);
    return out;
}

// The profile opened on a file of a temporary folder: "profile user" and
// "profile defs" point there, and everything is put back afterwards.
class Profile : public ::testing::Test {
protected:
    void SetUp() override {
        tb::profile_close();
        tb::set_param("profile defs", dir.file("tbapp.ini"));
        tb::set_param("profile user", "");
    }
    void TearDown() override { tb::profile_close(); }

    paramtest::params_guard guard{{"profile defs", "profile user"}};
    tbtest::temp_dir dir{"tbprofile"};
};

// The program folder maps to nothing: the defaults file beside the program
// is the profile itself.
TEST(ProfileLocation, ProgramElsewhereUsesTheFileBesideIt) {
    tbtest::temp_dir dir("tbprofile");
    const std::string defs = dir.file("tbapp.ini");
    auto no_twin = [](std::string_view) { return std::string(); };
    EXPECT_EQ(tb::choose_profile_file(defs, no_twin), defs);   // missing: made by the first write
    tbtest::write_file(defs, "[s]\nk=1\n");
    EXPECT_EQ(tb::choose_profile_file(defs, no_twin), defs);
    EXPECT_EQ(tbtest::read_file(defs), "[s]\nk=1\n");
}

// A program in a read-only install folder: its twin under the user's data
// folder gets a copy of the defaults on the first start and is reused.
TEST(ProfileLocation, InstalledProgramCopiesTheDefaultsOnceIntoTheDataFolder) {
    tbtest::temp_dir root("tbprofile");
    const std::string programfiles = root.file("opt/");
    const std::string appdata = root.file("home/.local/share/");
    fs::create_directories(programfiles + "Tallybrook");
    const std::string defs = programfiles + "Tallybrook/tbapp.ini";
    tbtest::write_file(defs, "[Application]\ndlist_1=pm\n");
    auto twin = [&](std::string_view folder) { return tb::appdata_path(folder, programfiles, appdata); };

    const std::string mapped = appdata + "Tallybrook/tbapp.ini";
    EXPECT_EQ(tb::choose_profile_file(defs, twin), mapped);
    EXPECT_EQ(tbtest::read_file(mapped), "[Application]\ndlist_1=pm\n");
    struct stat st;
    ASSERT_EQ(::stat(mapped.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // Next start: the user's copy stays as the user left it.
    tbtest::write_file(mapped, "[Application]\ndlist_1=cy\n");
    tbtest::write_file(defs, "[Application]\ndlist_1=py\n");
    EXPECT_EQ(tb::choose_profile_file(defs, twin), mapped);
    EXPECT_EQ(tbtest::read_file(mapped), "[Application]\ndlist_1=cy\n");
}

TEST(ProfileLocation, InstalledProgramWithoutDefaultsStillGetsItsTwinFolder) {
    tbtest::temp_dir root("tbprofile");
    const std::string programfiles = root.file("opt/");
    const std::string appdata = root.file("data/");
    fs::create_directories(programfiles + "Tallybrook");
    const std::string defs = programfiles + "Tallybrook/tbapp.ini";
    auto twin = [&](std::string_view folder) { return tb::appdata_path(folder, programfiles, appdata); };
    EXPECT_EQ(tb::choose_profile_file(defs, twin), appdata + "Tallybrook/tbapp.ini");
    EXPECT_TRUE(fs::is_directory(appdata + "Tallybrook"));
    EXPECT_FALSE(fs::exists(appdata + "Tallybrook/tbapp.ini"));
}

TEST_F(Profile, OpenChoosesTheFileOnceAndRemembersIt) {
    EXPECT_EQ(tb::user_profile(), nullptr);
    tb::profile_open();
    ASSERT_NE(tb::user_profile(), nullptr);
    tb::t_inifile* first = tb::user_profile();
    EXPECT_EQ(first->filename(), dir.file("tbapp.ini"));
    EXPECT_EQ(tb::get_param("profile user"), dir.file("tbapp.ini"));
    tb::profile_open();   // nothing the second time
    EXPECT_EQ(tb::user_profile(), first);
}

TEST_F(Profile, OpenTakesAFileAlreadyChosen) {
    tb::set_param("profile user", dir.file("mine.ini"));
    tb::profile_open();
    EXPECT_EQ(tb::user_profile()->filename(), dir.file("mine.ini"));
}

TEST_F(Profile, TextsLiveInSectionString) {
    tbtest::write_file(dir.file("tbapp.ini"), "[string]\nattach_folder=/home/anna/Документы/\n");
    // Before the profile is open nothing is read or written.
    EXPECT_EQ(tb::profile_read("attach_folder"), "");
    tb::profile_write("user_p_12", "3,-,5");
    EXPECT_EQ(tbtest::read_file(dir.file("tbapp.ini")), "[string]\nattach_folder=/home/anna/Документы/\n");

    tb::profile_open();
    EXPECT_EQ(tb::profile_read("attach_folder"), "/home/anna/Документы/");
    EXPECT_EQ(tb::profile_read("user_p_12"), "");
    tb::profile_write("user_p_12", "3,-,5");
    tb::profile_write("V_NacdOutsN/date_1", "01.02.2024");   // a remembered filter date
    EXPECT_EQ(tb::profile_read("V_NacdOutsN/date_1"), "01.02.2024");

    tb::profile_close();
    tb::profile_open();   // read back from disk
    EXPECT_EQ(tb::profile_read("user_p_12"), "3,-,5");
    EXPECT_EQ(tb::profile_read("v_nacdoutsn/DATE_1"), "01.02.2024");
    EXPECT_EQ(tbtest::read_file(dir.file("tbapp.ini")),
              "[string]\nattach_folder=/home/anna/Документы/\nuser_p_12=3,-,5\n"
              "V_NacdOutsN/date_1=01.02.2024\n");
}

TEST_F(Profile, ListsKeepAtMostElevenItemsEachEndedBySemicolon) {
    tb::profile_open();
    tb::tslst list;
    for (int i = 1; i <= 12; ++i) list.add("поиск " + std::to_string(i));
    tb::profile_writelist(list, "memofindlines");
    EXPECT_EQ(tb::user_profile()->read_string("strings", "memofindlines", ""),
              "поиск 1;поиск 2;поиск 3;поиск 4;поиск 5;поиск 6;поиск 7;поиск 8;поиск 9;поиск 10;поиск 11;");

    tb::tslst back;
    back.add("stale");
    tb::profile_readlist(back, "memofindlines");
    ASSERT_EQ(back.count(), 11u);
    EXPECT_EQ(back[0], "поиск 1");
    EXPECT_EQ(back[10], "поиск 11");

    tb::tslst empty;
    tb::profile_writelist(empty, "memofindlines");
    EXPECT_EQ(tb::user_profile()->read_string("strings", "memofindlines", "?"), "");
    tb::profile_readlist(back, "memofindlines");
    EXPECT_EQ(back.count(), 0u);
}

TEST_F(Profile, ReadingAListDropsTextAfterTheLastSemicolon) {
    tbtest::write_file(dir.file("tbapp.ini"), "[strings]\nmemofindlines=a;;b;tail\nnone=tail only\n");
    tb::profile_open();
    tb::tslst list;
    tb::profile_readlist(list, "memofindlines");
    EXPECT_EQ(lines_of(list), (std::vector<std::string>{"a", "", "b"}));
    tb::profile_readlist(list, "none");
    EXPECT_EQ(list.count(), 0u);
}

TEST_F(Profile, ListsDoNothingWithoutAProfile) {
    tbtest::write_file(dir.file("tbapp.ini"), "[strings]\nmemofindlines=a;b;\n");
    tb::tslst list;
    list.add("kept");
    tb::profile_readlist(list, "memofindlines");
    EXPECT_EQ(lines_of(list), (std::vector<std::string>{"kept"}));
    tb::profile_writelist(list, "memofindlines");
    EXPECT_EQ(tbtest::read_file(dir.file("tbapp.ini")), "[strings]\nmemofindlines=a;b;\n");
}

// Grid and panel layouts go through the profile object directly.
TEST_F(Profile, LayoutsThroughTheProfileObject) {
    tb::profile_open();
    tb::t_inifile& ini = *tb::user_profile();
    const std::string grid = "V_BookContN_mg_main" + std::to_string(1517);
    ini.write_integer(grid, "fontsize", 9);
    ini.write_integer(grid, "cont_name#index", 1);
    ini.write_integer(grid, "cont_name#width", 240);
    ini.write_integer("V_BookContN\\PN_Note", "height", 120);
    ini.write_integer("V_BookContN\\PN_Note", "top", 300);

    tb::profile_close();
    tb::profile_open();
    tb::t_inifile& again = *tb::user_profile();
    EXPECT_EQ(again.read_integer(grid, "cont_name#width", 64), 240);
    EXPECT_EQ(again.read_integer(grid, "cont_name#index", -1), 1);
    EXPECT_EQ(again.read_integer(grid, "fontsize", 8), 9);
    EXPECT_EQ(again.read_integer("V_BookContN\\PN_Note", "height", 0), 120);
    EXPECT_EQ(again.read_integer("V_BookContN\\PN_Note", "top", 0), 300);
    EXPECT_EQ(again.read_integer("V_BookContN\\PN_Note", "width", 77), 77);
}

}  // namespace
