// The end of a desktop session with the main window open: the real program
// on the test's own Xvfb display with openbox, logged in by typing, is sent
// SIGTERM and ends as the exit command ends it.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/app/main/desktop_program.h"
#include "tests/support/desktop_driver.h"
#include "tests/support/engine_root.h"
#include "tests/support/schema_database.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(DesktopSessionEnd, SigtermWithTheMainWindowOpenEndsWithStatusZeroAndASoundDatabase) {
    tbtest::desktop_session desk;
    if (!desk.ready()) GTEST_SKIP() << "no desktop for this test: " << desk.reason();
    const std::string tbapp = tbtest::engine_root::binary_dir() + "tbapp";
    if (access(tbapp.c_str(), X_OK) != 0) GTEST_SKIP() << "no " << tbapp;

    // A fresh database and the settings of a user who logged in as the
    // administrator before.
    tbtest::temp_dir home("tbdeskend");
    const std::string db = tbtest::engine_root::get().data_dir() + "deskend_" + std::to_string(getpid()) + ".fdb";
    std::filesystem::remove(db);
    std::filesystem::copy_file(tbtest::schema_database::template_path(), db);
    const auto program = maintest::start_on_desktop(desk, db, home, {"/ns"});
    tbtest::desktop_driver d(desk);

    // The administrator logs in and sets the first password.
    ASSERT_NO_FATAL_FAILURE(maintest::first_login(d));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    // The session ends: no box waits for an answer, the status is 0.
    ASSERT_EQ(::kill(program->pid(), SIGTERM), 0);
    const int status = program->wait_exit(5000);
    if (status < 0) d.screenshot("desktop_sigterm_hung.png");
    ASSERT_EQ(status, 0);

    // The engine finds the file sound, and the login's history row, written
    // before the signal, is in it.
    EXPECT_EQ(tbtest::run_program("gfix", {"-v", "-full", db, "-user", "SYSDBA"}), 0);
    {
        tbtest::schema_database after("deskend_after", db);
        const auto rows = after.query("select count(*) from history where history_comment=?", {"Вход в программу"});
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0][0], "1");
    }
    std::filesystem::remove(db);
}

}  // namespace
