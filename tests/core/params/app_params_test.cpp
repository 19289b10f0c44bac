#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <string>
#include <vector>

#include "core/base/errors.h"
#include "core/base/formats.h"
#include "core/base/special_folders.h"
#include "core/base/system_helpers.h"
#include "core/base/time_helpers.h"
#include "core/params/app_params.h"
#include "core/params/params_getters.h"
#include "core/params/params_viewer.h"
#include "tests/core/params/params_test_util.h"
#include "tests/support/temp_dir.h"

namespace {

using paramtest::ids_of;
using paramtest::params_guard;

// The message of the error that f raises, or "" when it raises none.
template <class F>
std::string error_of(F f) {
    try {
        f();
    } catch (const tb::e_error& e) {
        return e.what();
    }
    return {};
}

// A program file in a temporary folder, last written at a known local time.
struct fake_program {
    tbtest::temp_dir dir{"tbparams"};
    std::string file;

    explicit fake_program(const std::string& name) : file(dir.file(name)) {
        tbtest::write_file(file, "x");
        std::tm tm{};
        tm.tm_year = 2024 - 1900;
        tm.tm_mon = 2;
        tm.tm_mday = 15;
        tm.tm_hour = 13;
        tm.tm_min = 45;
        tm.tm_sec = 30;
        tm.tm_isdst = -1;
        timespec times[2];
        times[0].tv_sec = times[1].tv_sec = std::mktime(&tm);
        times[0].tv_nsec = times[1].tv_nsec = 0;
        ::utimensat(AT_FDCWD, file.c_str(), times, 0);
    }

    tb::app_environment env(std::vector<std::string> args = {}) const {
        tb::app_environment e;
        e.program_file = file;
        e.args = std::move(args);
        e.today = tb::encode_date(2025, 7, 9);
        e.computer_name = "kitchen-pc";
        e.default_charset = "(204) RUSSIAN_CHARSET";
        return e;
    }
};

TEST(AppParams, DefaultsInOrderWithCaptionsAndTypes) {
    fake_program prog("tbapp.bin");
    const std::string& dir = prog.dir.path();
    tb::TParam p;
    tb::fill_app_params(p, prog.env({"/ns", "/b"}));

    const std::vector<std::string> ids = {
        "program exename", "news_file", "prog exeversion", "prog oldversion", "prog baseversion",
        "prog dbgversion", "compiler date", "server version", "server name", "db_dialect", "db_pagesize",
        "metadata basever", "metadata version", "server place name", "gdb id", "gdb name", "date_1",
        "date_2", "dlist_1", "dlist_2", "grid link", "grid hint", "group_np", "number copy", "firm id",
        "firm name", "sklad id", "sklad id all", "sklad name", "day_updmo", "day_updop", "day_upddo",
        "last balance", "program_dir", "help_dir", "program cmdline", "mashname", "error dir", "temp dir",
        "res dir", "program id", "nds_values", "nds_access", "rate_goldgroup", "rate_silvergroup",
        "people id", "people_name", "people_fio", "people_sklad_id", "profile defs", "profile user",
        "default_charset"};
    EXPECT_EQ(ids_of(p), ids);

    struct row {
        const char* id;
        std::string value, type, caption;
    };
    const row rows[] = {
        {"program exename", "TBAPP", "", "Имя программы"},
        {"news_file", dir + "tbapp.new", "", ""},
        {"prog exeversion", "0", "", "Версия программы"},
        {"prog dbgversion", "12", "", "Релиз версии программы"},
        {"compiler date", "15.03.2024 13:45:30", "", "Дата компиляции программы"},
        {"server name", "", "", "Путь к базе данных"},
        {"gdb id", "null", "n", "Идентификатор базы данных"},
        {"gdb name", "", "n", "Имя базы данных"},
        {"date_1", "01.01.2006", "", ""},
        {"date_2", "09.07.2025", "", ""},
        {"dlist_1", "cm", "", ""},
        {"dlist_2", "cd", "", ""},
        {"grid link", "Нет", "boln", "Использовать ссылки в таблицах"},
        {"grid hint", "Да", "boln", "Использовать подсказки для длинных строк"},
        {"last balance", "01.01.9000", "n", "Дата последнего баланса"},
        {"program_dir", dir, "", ""},
        {"help_dir", dir + "help/", "", ""},
        {"program cmdline", dir + "tbapp.bin /ns /b", "", ""},   // the missing third argument is empty
        {"mashname", "kitchen-pc", "", ""},
        {"error dir", dir + "errors/", "", ""},
        {"temp dir", dir + "temp/", "", ""},
        {"res dir", dir + "res/", "", ""},
        {"nds_values", "10,18,20", "", ""},
        {"nds_access", "10,18", "", ""},
        {"people id", "null", "n", "Идентификатор пользователя"},
        {"people_name", "null", "", ""},
        {"people_fio", "null", "n", "Пользователь"},
        {"profile defs", dir + "tbapp.ini", "", ""},
        {"profile user", "", "", ""},
        {"default_charset", "(204) RUSSIAN_CHARSET", "", "Набор символов по умолчанию в системе"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.id);
        EXPECT_EQ(p.getvalue(r.id), r.value);
        EXPECT_EQ(p.gettype(r.id), r.type);
        EXPECT_EQ(p.getname(r.id), r.caption);
        EXPECT_FALSE(p.gethidden(r.id));
    }
    EXPECT_FALSE(p.exists("server password"));   // set by the shell, not here
}

TEST(AppParams, ProgramNamesFromFilesWithAndWithoutExtension) {
    struct row {
        const char* name;
        const char* exename;
        const char* news;
        const char* profile;
    };
    const row rows[] = {
        {"tbapp", "TBAPP", "tbapp.new", "tbapp.ini"},
        {"TbApp.exe", "TBAPP", "TbApp.new", "TbApp.ini"},
        {"книга.v2.run", "КНИГА.V2", "книга.v2.new", "книга.v2.ini"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        fake_program prog(r.name);
        tb::TParam p;
        tb::fill_app_params(p, prog.env());
        EXPECT_EQ(p.getvalue("program exename"), r.exename);
        EXPECT_EQ(p.getvalue("news_file"), prog.dir.path() + r.news);
        EXPECT_EQ(p.getvalue("profile defs"), prog.dir.path() + r.profile);
        EXPECT_EQ(p.getvalue("program cmdline"), prog.file);   // no arguments: blanks dropped
    }
}

TEST(AppParams, CommandLineKeepsOnlyTheFirstThreeArguments) {
    fake_program prog("tbapp");
    tb::TParam p;
    tb::fill_app_params(p, prog.env({"/ns", "", "/r", "/x"}));
    EXPECT_EQ(p.getvalue("program cmdline"), prog.file + " /ns  /r");
}

TEST(AppParams, StoreOfThisProcess) {
    tb::TParam& p = tb::app_params();
    EXPECT_EQ(&p, &tb::app_params());
    const std::string exe = tb::program_file();
    const std::string dir = tb::program_dir();
    EXPECT_EQ(tb::get_programdir(), dir);
    EXPECT_EQ(tb::get_helpdir(), dir + "help/");
    EXPECT_EQ(tb::get_errordir(), dir + "errors/");
    EXPECT_EQ(tb::get_tempdir(), dir + "temp/");
    EXPECT_EQ(tb::get_param("res dir"), dir + "res/");
    EXPECT_EQ(tb::get_param("profile defs"), exe + ".ini");
    EXPECT_EQ(tb::get_param("program exename"), "TEST_CORE_PARAMS");
    EXPECT_EQ(tb::get_mashname(), tb::get_computername());
    EXPECT_EQ(tb::get_param("date_2"), tb::date_to_str(tb::today()));
    EXPECT_EQ(tb::get_param("compiler date"), tb::datetime_to_str(tb::get_filetime(exe)));
    EXPECT_EQ(tb::get_param("program cmdline").rfind(exe, 0), 0u);
}

TEST(AppParams, GettersReadTheirParameters) {
    params_guard guard({"people id", "people_name", "server name", "mashname"});
    tb::set_param("people id", "17");
    tb::set_param("People_Name", "Анна");   // ids ignore case
    tb::set_param("server name", "db-host:/data/tbdata.fdb");
    tb::set_param("mashname", "kitchen");
    EXPECT_EQ(tb::get_peopleid(), "17");
    EXPECT_EQ(tb::get_peoplename(), "Анна");
    EXPECT_EQ(tb::get_servername(), "db-host:/data/tbdata.fdb");
    EXPECT_EQ(tb::get_mashname(), "kitchen");
    EXPECT_EQ(tb::app_params().getvalue("people_name"), "Анна");
}

TEST(AppParams, SetParamAppendsAndGetParamOfUnknownIdRaises) {
    params_guard guard({"printer name"});
    EXPECT_EQ(error_of([] { tb::get_param("no such thing"); }), "Не найден параметр \"no such thing\"");
    const bool existed = tb::app_params().exists("printer name");
    const int before = tb::app_params().table().count();
    tb::set_param("printer name", "PDF");
    EXPECT_EQ(tb::get_param("PRINTER NAME"), "PDF");
    if (!existed) {
        EXPECT_EQ(tb::app_params().table().count(), before + 1);
        EXPECT_EQ(ids_of(tb::app_params()).back(), "printer name");
    }
}

TEST(AppParams, GridSwitches) {
    params_guard guard({"grid link", "grid hint"});
    EXPECT_FALSE(tb::param_gridlink());   // the defaults
    EXPECT_TRUE(tb::param_gridhint());
    tb::set_param("grid link", "Да");
    tb::set_param("grid hint", "да");   // only the stored word itself counts
    EXPECT_TRUE(tb::param_gridlink());
    EXPECT_FALSE(tb::param_gridhint());
}

// The database password is hidden: the plain getter, listings and the viewer
// never see it; get_serverpassword (get_hidden_param) does.
TEST(AppParams, ServerPasswordIsHiddenFromEverythingButItsGetter) {
    const std::string missing = "Не найден параметр \"server password\"";
    if (!tb::app_params().exists("server password")) {
        EXPECT_EQ(error_of([] { tb::get_serverpassword(); }), missing);
    }

    params_guard guard({"server password"});
    tb::set_param("server password", "s3cret");
    EXPECT_TRUE(tb::app_params().gethidden("server password"));
    EXPECT_EQ(tb::get_serverpassword(), "s3cret");
    EXPECT_EQ(tb::get_hidden_param("Server Password"), "s3cret");
    EXPECT_EQ(error_of([] { tb::get_param("server password"); }), missing);

    // Setting it again, in any case, keeps it hidden.
    tb::set_param("SERVER PASSWORD", "other");
    EXPECT_TRUE(tb::app_params().gethidden("server password"));
    EXPECT_EQ(tb::get_serverpassword(), "other");

    std::unique_ptr<tb::TParam> listed = tb::visible_params(tb::app_params());
    EXPECT_FALSE(listed->exists("server password"));
    EXPECT_EQ(listed->getvalue("program_dir"), tb::get_programdir());

    std::vector<std::string> seen;
    tb::set_param_viewer([&](tb::TParam& list) {
        for (int i = 0; i < list.table().count(); ++i)
            seen.push_back(list.table().get_item(i)->gettext(tb::TParam::fi_value));
    });
    tb::show_params(tb::app_params());
    tb::set_param_viewer({});
    ASSERT_FALSE(seen.empty());
    for (const std::string& v : seen) EXPECT_NE(v, "other");
}

TEST(AppParams, HiddenParametersOfAnyListStayOutOfListingsAndViewer) {
    tb::TParam list;
    list.setvalue("mode", "append");
    list.setvalue("det_pass", "x");
    list.sethidden("det_pass", true);
    list.setvalue("det_name", "null");
    list.setname("det_name", "Имя");
    list.settype("det_name", "n");

    std::unique_ptr<tb::TParam> shown = tb::visible_params(list);
    EXPECT_EQ(ids_of(*shown), (std::vector<std::string>{"mode", "det_name"}));
    EXPECT_TRUE(shown->isnull("det_name"));
    EXPECT_EQ(shown->getname("det_name"), "Имя");
    EXPECT_EQ(shown->gettype("det_name"), "n");

    int calls = 0;
    tb::set_param_viewer([&](tb::TParam& l) {
        ++calls;
        EXPECT_EQ(ids_of(l), (std::vector<std::string>{"mode", "det_name"}));
    });
    tb::show_params(list);
    tb::set_param_viewer({});
    tb::show_params(list);   // no viewer: nothing
    EXPECT_EQ(calls, 1);
}

TEST(AppParams, SetHiddenParamHidesAnyParameter) {
    params_guard guard({"proxy password"});
    tb::set_hidden_param("proxy password", "pw");
    EXPECT_EQ(tb::get_hidden_param("proxy password"), "pw");
    EXPECT_EQ(error_of([] { tb::get_param("proxy password"); }), "Не найден параметр \"proxy password\"");
    tb::set_param("proxy password", "pw2");   // stays hidden
    EXPECT_TRUE(tb::app_params().gethidden("proxy password"));
}

}  // namespace
