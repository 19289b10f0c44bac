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
#include "core/db/ib_base.h"
#include "core/db/memo_facade.h"
#include "core/params/app_params.h"
#include "shell/app_services.h"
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

// Starts the real program from a folder of its own (which it writes its
// folders into) on the database, offscreen; its pid once it attached the
// database and had time to open the login dialog, or -1.
pid_t start_at_login(const std::string& database, const tbtest::temp_dir& home) {
    const std::string exe = home.file("tbapp");
    std::error_code linked;
    fs::create_hard_link(tbtest::engine_root::binary_dir() + "tbapp", exe, linked);
    if (linked) fs::copy_file(tbtest::engine_root::binary_dir() + "tbapp", exe);
    const pid_t pid = ::fork();
    if (pid < 0) return -1;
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
    if (!held_open(database)) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));   // the dialog opens
    return pid;
}

// SIGTERM, SIGINT and SIGHUP all end the real program waiting at the login
// dialog with status 0, and leave the database sound.
TEST_F(SessionEnd, TheRealProgramEndsOnTheSessionSignalsAtTheLoginDialog) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(::strsignal(signal));
        const std::string database = detached_copy("signal");
        tbtest::temp_dir home("tbsignal");
        const pid_t pid = start_at_login(database, home);
        ASSERT_GT(pid, 0) << "the program never attached";
        ASSERT_EQ(::kill(pid, signal), 0);
        EXPECT_EQ(wait_for(pid, std::chrono::seconds(5)), 0);
        EXPECT_FALSE(held_open(database));
        gfix(database, {"-v", "-full"});
        fs::remove(database);
    }
}

// A second signal ends the program at once, whatever the first one's end
// is doing. The program is stopped while the two come, so that both wait
// together when it goes on: the first one's orderly end (which needs the
// main thread) cannot be over before the second one is taken.
TEST_F(SessionEnd, ASecondSignalEndsTheRealProgramAtOnce) {
    const std::string database = detached_copy("second");
    tbtest::temp_dir home("tbsignal2");
    const pid_t pid = start_at_login(database, home);
    ASSERT_GT(pid, 0) << "the program never attached";
    ASSERT_EQ(::kill(pid, SIGSTOP), 0);
    // Stopped: wait until the kernel shows it so.
    for (int i = 0; i < 100; ++i) {
        int status = 0;
        if (::waitpid(pid, &status, WUNTRACED | WNOHANG) == pid && WIFSTOPPED(status)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_EQ(::kill(pid, SIGHUP), 0);
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    ASSERT_EQ(::kill(pid, SIGCONT), 0);
    // The process ends by its own _exit with 128 + the second signal's
    // number, not by the signal's default action and not with status 0.
    const auto until = clock_type::now() + std::chrono::seconds(3);
    int status = 0;
    pid_t ended = 0;
    while (ended != pid && clock_type::now() < until) {
        ended = ::waitpid(pid, &status, WNOHANG);
        if (ended != pid) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (ended != pid) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        FAIL() << "the second signal did not end the program";
    }
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_TRUE(WEXITSTATUS(status) == 128 + SIGHUP || WEXITSTATUS(status) == 128 + SIGTERM) << WEXITSTATUS(status);
    fs::remove(database);
}

}  // namespace
