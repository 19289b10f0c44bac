#include "shell/except_handler.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "core/base/errors.h"
#include "core/base/lang.h"
#include "core/db/isc_error.h"
#include "core/db/memo_facade.h"
#include "core/params/error_log.h"
#include "shell/rights.h"
#include "tests/shell/shell_fixture.h"
#include "ui/vcl/application.h"

namespace {

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t p = 0;
    while (p < text.size()) {
        std::size_t e = text.find('\n', p);
        if (e == std::string::npos) e = text.size();
        lines.push_back(text.substr(p, e - p));
        p = e + 1;
    }
    return lines;
}

template <class E>
std::exception_ptr error_of(const std::string& text) {
    return std::make_exception_ptr(E(text));
}

class ExceptTest : public ::testing::Test {
protected:
    void TearDown() override { tb::UninstallExceptLog(); }

    std::string log() const { return shelltest::file_text(folder + tb::error_log_name); }

    tbtest::recording_display screen;
    tbtest::temp_dir tmp{"tbexcept"};
    std::string folder = tmp.path() + "errors/";   // made by the first entry
};

TEST_F(ExceptTest, DatabaseErrorsGetTheirCodeInFront) {
    bool database = false;
    const std::string message = "\r\rVENDOR: isc_dsql_execute2\r\rSQLCODE: -803\r\rSQL ERROR: violation\r\r";
    EXPECT_EQ(tb::except_text(error_of<tb::e_isc_error>(message), database),
              "Ошибка выполнения операции с базой данных.   \r\rНеизвестный номер ошибки: -803\r" + message + "\r");
    EXPECT_TRUE(database);

    struct code_case {
        const char *message, *code;
    };
    const code_case cases[] = {
        {"SQLCODE: -803\r", "-803"},
        {"SQLCODE:-901 and more", "-901"},
        {"Ошибка 123# SQLCODE: -803", "123"},   // "#" comes first
        {"Ш# текст", "Ш"},
        {"no code here", ""},
    };
    for (const code_case& c : cases) EXPECT_EQ(tb::dberror_code(c.message), c.code) << c.message;

    EXPECT_EQ(tb::except_text(error_of<tb::e_isc_error>("\r\rno code\r\r"), database), "\r\rno code\r\r");
    EXPECT_TRUE(database);
    EXPECT_EQ(tb::except_text(error_of<tb::e_error>("SQLCODE: -803"), database), "SQLCODE: -803");
    EXPECT_FALSE(database);
    tb::set_lang_russian(true);
    EXPECT_EQ(tb::except_text(std::make_exception_ptr(42), database), "Неизвестная ошибка.");
}

TEST_F(ExceptTest, ErrorsAreLoggedNewestFirstAndShownInTheirBox) {
    tb::t_except handler(folder);
    handler.HandleAppException(error_of<tb::e_error>("Первая ошибка"));
    handler.HandleAppException(error_of<tb::e_isc_error>("\r\rSQLCODE: -803\r\r"));
    handler.HandleAppException(error_of<std::runtime_error>("Третья\rв две строки"));

    ASSERT_EQ(screen.boxes.size(), 3u);
    EXPECT_EQ(screen.boxes[0].caption, " Ошибка");
    EXPECT_EQ(screen.boxes[0].text, "Первая ошибка");
    EXPECT_EQ(screen.boxes[1].caption, " Ошибка БД");
    EXPECT_EQ(screen.boxes[1].icon_resource, "XDBERROR");
    EXPECT_NE(screen.boxes[1].text.find("Неизвестный номер ошибки: -803"), std::string::npos);

    const std::vector<std::string> lines = lines_of(log());
    ASSERT_GE(lines.size(), 6u) << log();
    // date and time, then the text; the newest entry first
    EXPECT_EQ(lines[0].size(), std::string("31.12.2024 10:00:00").size()) << lines[0];
    EXPECT_EQ(lines[1], "Третья");
    EXPECT_EQ(lines[2], "в две строки");
    EXPECT_EQ(lines.back(), "Первая ошибка");
    EXPECT_NE(log().find("Ошибка выполнения операции с базой данных."), std::string::npos);
    EXPECT_LT(log().find("Неизвестный номер"), log().find("Первая ошибка"));
    EXPECT_EQ(shelltest::file_mode(folder), 0700u);
    EXPECT_EQ(shelltest::file_mode(folder + tb::error_log_name), 0600u);
}

// Existing temporary and error folders are made the user's alone; their
// parents are left as they are.
TEST_F(ExceptTest, AnExistingFolderBecomesPrivate) {
    const std::string parent = tmp.file("open/");
    const std::string child = parent + "temp/";
    ASSERT_EQ(::mkdir(parent.c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(child.c_str(), 0777), 0);
    ::chmod(child.c_str(), 0777);
    ASSERT_TRUE(tb::make_private_path(child));
    EXPECT_EQ(shelltest::file_mode(child), 0700u);
    EXPECT_EQ(shelltest::file_mode(parent), 0755u);
}

TEST_F(ExceptTest, TheLogIsCutTo300LinesBeforeTheNewEntry) {
    ASSERT_TRUE(tb::make_private_path(folder));
    std::string old;
    for (int i = 1; i <= 500; ++i) old += "old " + std::to_string(i) + "\r\n";
    tbtest::write_file(folder + tb::error_log_name, old);

    tb::t_except handler(folder);
    handler.HandleAppException(error_of<tb::e_error>("Новая"));
    const std::vector<std::string> lines = lines_of(log());
    ASSERT_EQ(lines.size(), 302u);
    EXPECT_EQ(lines[1], "Новая");
    EXPECT_EQ(lines[2], "old 1");
    EXPECT_EQ(lines[301], "old 300");
}

TEST_F(ExceptTest, TheSilentAbortLeavesNoTraceAndAFailedLogHidesNothing) {
    tb::t_except handler(folder);
    handler.HandleAppException(std::make_exception_ptr(tb::e_abort()));
    // A refused right ends in the silent abort after its own box.
    try {
        tb::RaiseNoAccess("Нет прав.  ");
    } catch (...) {
        handler.HandleAppException(std::current_exception());
    }
    ASSERT_EQ(screen.boxes.size(), 1u);
    EXPECT_EQ(screen.boxes[0].caption, " Права");
    EXPECT_EQ(log(), "");

    // A log folder that cannot exist: the box all the same.
    tbtest::write_file(tmp.file("file"), "x");
    tb::t_except broken(tmp.file("file") + "/errors/");
    broken.HandleAppException(error_of<tb::e_error>("Всё равно видно"));
    EXPECT_EQ(screen.boxes.back().text, "Всё равно видно");

    // No folder: shown, not logged.
    tb::t_except unlogged("");
    unlogged.HandleAppException(error_of<tb::e_error>("Без журнала"));
    EXPECT_EQ(screen.boxes.back().text, "Без журнала");
}

TEST_F(ExceptTest, TheInstalledHandlerTakesTheApplicationsErrorsAfterThePreviousOne) {
    std::vector<std::string> seen;
    auto before = tb::vcl::set_exception_handler([&seen](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& x) {
            seen.push_back(x.what());
        }
    });
    tb::InstallExceptLog(folder);
    tb::InstallExceptLog(tmp.path() + "other/");   // a later call does nothing
    ASSERT_NE(tb::except_log(), nullptr);
    EXPECT_EQ(tb::except_log()->log_folder(), folder);
    EXPECT_EQ(tb::error_log_folder(), folder);

    tb::vcl::guarded([] { throw tb::e_error("Из обработчика окна"); });
    EXPECT_EQ(seen, std::vector<std::string>{"Из обработчика окна"});
    ASSERT_EQ(screen.boxes.size(), 1u);
    EXPECT_NE(log().find("Из обработчика окна"), std::string::npos);

    tb::UninstallExceptLog();
    tb::vcl::guarded([] { throw tb::e_error("После"); });
    EXPECT_EQ(seen.size(), 2u);         // the previous handler is back
    EXPECT_EQ(screen.boxes.size(), 1u);
    EXPECT_EQ(log().find("После"), std::string::npos);
    tb::vcl::set_exception_handler(before);
}

using ExceptDbTest = shelltest::db_test;

TEST_F(ExceptDbTest, AKeyViolationOfTheServerIsShownWithItsCode) {
    tbtest::temp_dir tmp("tbexceptdb");
    tb::t_except handler(tmp.path());
    try {
        tb::memo_exec("insert into currency(curr_id,curr_name) values(1,'Дубль')");
        FAIL() << "no error";
    } catch (const tb::e_isc_error&) {
        handler.HandleAppException(std::current_exception());
    }
    ASSERT_EQ(screen->boxes.size(), 1u);
    const std::string& text = screen->boxes[0].text;
    EXPECT_EQ(screen->boxes[0].icon_resource, "XDBERROR");
    EXPECT_EQ(text.rfind("Ошибка выполнения операции с базой данных.   \r\rНеизвестный номер ошибки: -803\r", 0), 0u)
        << text;
    EXPECT_NE(shelltest::file_text(tmp.path() + tb::error_log_name).find("-803"), std::string::npos);
}

}  // namespace
