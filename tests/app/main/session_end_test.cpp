// The end of the program on a signal: the open transaction is rolled back,
// what was committed stays, and no box is shown; the real program ends
// with status 0 when it is sent SIGTERM at the login dialog.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#include "app/main/session_end.h"
#include "app/shell/app_services.h"
#include "core/db/ib_base.h"
#include "core/db/memo_facade.h"
#include "core/params/app_params.h"
#include "tests/app/main/main_fixture.h"
#include "tests/support/engine_root.h"

namespace {

namespace fs = std::filesystem;
using clock_type = std::chrono::steady_clock;

class SessionEnd : public maintest::start_test {};

TEST_F(SessionEnd, RollsBackTheOpenTransactionAndKeepsWhatWasCommitted) {
    connect_and_login();
    tb::memo_exec("insert into country (country_id, country_name) values (901, 'Сохранена')");
    tb::memo_start();
    tb::memo_exec("insert into country (country_id, country_name) values (902, 'Не сохранена')");
    int status = -1;
    tb::EndSessionBySignal([&status](int s) { status = s; });
    tb::install_display(screen.get());
    EXPECT_EQ(status, 0);
    EXPECT_EQ(tb::memo_connection(), nullptr);
    EXPECT_EQ(tb::ib_counter(), 0);
    EXPECT_EQ(value("select count(*) from country where country_id=901"), "1");
    EXPECT_EQ(value("select count(*) from country where country_id=902"), "0");
}

// Whether some process holds the file as the embedded engine does.
bool held_open(const std::string& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool busy = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return busy;
}

// Waits for the child's end; -1 when it did not end in time.
int wait_for(pid_t pid, std::chrono::milliseconds limit) {
    const auto until = clock_type::now() + limit;
    while (clock_type::now() < until) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return -1;
}

// SIGTERM, SIGINT and SIGHUP all end the real program waiting at the login
// dialog with status 0, and leave the database sound.
TEST_F(SessionEnd, TheRealProgramEndsOnTheSessionSignalsAtTheLoginDialog) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(::strsignal(signal));
        const std::string database = detached_copy("signal");
        // The program from a folder of its own, which it writes its folders into.
        tbtest::temp_dir home("tbsignal");
        const std::string exe = home.file("tbapp");
        std::error_code linked;
        fs::create_hard_link(tbtest::engine_root::binary_dir() + "tbapp", exe, linked);
        if (linked) fs::copy_file(tbtest::engine_root::binary_dir() + "tbapp", exe);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::setenv("TALLYBROOK_DB", database.c_str(), 1);
            ::setenv("TALLYBROOK_REGISTRY_DIR", home.file("registry").c_str(), 1);
            ::setenv("HOME", home.path().c_str(), 1);
            ::setenv("XDG_RUNTIME_DIR", home.path().c_str(), 1);
            ::setenv("XDG_DATA_HOME", home.file("data").c_str(), 1);
            ::setenv("XDG_CONFIG_HOME", home.file("config").c_str(), 1);
            ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
            const int null = ::open("/dev/null", O_RDWR);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::execl(exe.c_str(), exe.c_str(), "/ns", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // The program holds the database once it attached, before the login.
        const auto until = clock_type::now() + std::chrono::seconds(30);
        while (!held_open(database) && clock_type::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_TRUE(held_open(database)) << "the program never attached";
        std::this_thread::sleep_for(std::chrono::milliseconds(500));   // the dialog opens
        ASSERT_EQ(::kill(pid, signal), 0);
        EXPECT_EQ(wait_for(pid, std::chrono::seconds(5)), 0);
        EXPECT_FALSE(held_open(database));
        gfix(database, {"-v", "-full"});
        fs::remove(database);
    }
}

}  // namespace
