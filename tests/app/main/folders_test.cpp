// The folders and the database location at start-up, and the temporary
// folder at the end.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/main/start_steps.h"
#include "core/params/app_params.h"
#include "core/params/help_path.h"
#include "core/params/params_getters.h"
#include "core/tables/tparam.h"
#include "shell/app_settings.h"
#include "tests/app/main/main_fixture.h"
#include "tests/support/engine_root.h"

namespace {

namespace fs = std::filesystem;

class Folders : public maintest::start_test {};

TEST_F(Folders, DatabaseLocationFromTheSettings) {
    tb::t_registry& s = tb::app_settings();
    const std::string dir = program->path();
    struct {
        const char* what;
        std::string server;
        std::string file;
        const char* env;
        std::string name;
    } cases[] = {
        {"local, relative to the program", "", "tbdata.fdb", nullptr, dir + "tbdata.fdb"},
        {"local, absolute, case kept", "", "/Data/Base.FDB", nullptr, "/Data/Base.FDB"},
        {"server", "Srv", "/data/tb.fdb", nullptr, "Srv:/data/tb.fdb"},
        {"server with its colon", "srv/3051:", "/data/tb.fdb", nullptr, "srv/3051:/data/tb.fdb"},
        {"the environment names the file", "", "tbdata.fdb", "/run/tb/other.fdb", "/run/tb/other.fdb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        s.DBServer = c.server;
        s.DBFile = c.file;
        if (c.env) ::setenv("TALLYBROOK_DB", c.env, 1);
        EXPECT_TRUE(tb::InitFolders());
        ::unsetenv("TALLYBROOK_DB");
        EXPECT_EQ(tb::get_servername(), c.name);
    }
    s.DBPassword = "geheim";
    tb::InitFolders();
    EXPECT_EQ(tb::get_hidden_param("server password"), "geheim");
    EXPECT_THROW(tb::get_param("server password"), std::exception);   // hidden
    // The errors and temporary folders exist.
    EXPECT_TRUE(fs::is_directory(dir + "errors"));
    EXPECT_TRUE(fs::is_directory(dir + "temp"));
    EXPECT_FALSE(fs::exists(dir + "res"));
}

TEST_F(Folders, ProgramFolderFileIsCopiedOnceToTheDataFolder) {
    tb::t_registry& s = tb::app_settings();
    s.DBFile = "base/tb.fdb";
    tbtest::temp_dir data;
    fs::create_directories(program->path() + "base");
    tbtest::write_file(program->path() + "base/tb.fdb", "program copy");
    EXPECT_EQ(tb::resolve_database_path(s, program->path(), data.path()), data.path() + "base/tb.fdb");
    EXPECT_EQ(tbtest::read_file(data.path() + "base/tb.fdb"), "program copy");
    // A second start uses the copy and never copies again.
    tbtest::write_file(data.path() + "base/tb.fdb", "changed copy");
    EXPECT_EQ(tb::resolve_database_path(s, program->path(), data.path()), data.path() + "base/tb.fdb");
    EXPECT_EQ(tbtest::read_file(data.path() + "base/tb.fdb"), "changed copy");
    EXPECT_EQ(tbtest::read_file(program->path() + "base/tb.fdb"), "program copy");
}

TEST_F(Folders, TemporaryFilesGoUnlessTheSettingKeepsThem) {
    tb::InitFolders();
    const std::string temp = tb::get_tempdir();
    ASSERT_EQ(temp, tb::own_temp_folder());
    struct {
        const char* setting;
        bool deleted;
    } cases[] = {{"0", false}, {"1", true}, {"", true}, {"no", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        tbtest::write_file(temp + "courses.txt", "x");
        tb::app_settings().ClearTempOnExit = c.setting;
        EXPECT_EQ(tb::ClearTempOnExit(), c.deleted);
        EXPECT_EQ(fs::exists(temp + "courses.txt"), !c.deleted);
    }
    // Only the program's own temporary folder is ever emptied.
    tbtest::temp_dir other;
    tbtest::write_file(other.file("keep.txt"), "x");
    tb::app_settings().ClearTempOnExit = "1";
    for (const std::string& folder : {other.path(), std::string(), std::string("/")}) {
        tb::set_param("temp dir", folder);
        EXPECT_FALSE(tb::ClearTempOnExit()) << folder;
    }
    EXPECT_TRUE(fs::exists(other.file("keep.txt")));
}

TEST(DatabaseState, MessagesInTheirOrder) {
    struct {
        int flags;
        const char* text;
    } cases[] = {
        {0, ""},
        {16 | 1 | 4, "Неверный пароль для соединения с сервером базы данных.  \r\rsrv"},
        {1 | 8 | 2, "Ошибка соединения с базой данных:  \r\rsrv:/d/tb.fdb"},
        {8 | 2 | 4, "Не найден файл базы данных:  \r\rsrv:/d/tb.fdb"},
        {2 | 4, "База данных в shutdown.  "},
        {4, "На базе данных не включен параметр прямой записи на диск.  "},
        {32, "Неизвестная ошибка базы данных.  "},
    };
    for (const auto& c : cases) EXPECT_EQ(tb::database_state_message(c.flags, "srv:/d/tb.fdb"), c.text) << c.flags;
}

}  // namespace

namespace {

std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(RuntimeFiles, TheBuildPlacesThemBesideTheProgram) {
    const std::string bin = tbtest::engine_root::binary_dir();
    const std::string src = tbtest::engine_root::source_dir();
    // The folders as the program run from the build folder computes them.
    tb::app_environment env;
    env.program_file = bin + "tbapp";
    tb::TParam params;
    tb::fill_app_params(params, env);
    const std::string program = params.getvalue("program_dir");
    const std::string help = params.getvalue("help_dir");
    ASSERT_TRUE(fs::is_regular_file(program + "tbapp"));
    EXPECT_EQ(file_text(program + "tbapp.mdu"), file_text(src + "db/tbapp.mdu"));
    EXPECT_TRUE(fs::is_directory(program + "reports"));
    for (const auto& page : fs::directory_iterator(src + "resources/help")) {
        const std::string name = page.path().filename().string();
        if (name == ".keep") continue;
        EXPECT_EQ(file_text(help + name), file_text(page.path().string())) << name;
    }
    // The help menu's pages open from there.
    const std::string before = tb::get_param("help_dir");
    tb::set_param("help_dir", help);
    for (const char* page : {"index.html", "begin.html", "changes.html", "bookcurr.html"})
        EXPECT_EQ(tb::GetHelpPath(page), help + page);
    tb::set_param("help_dir", before);
}
