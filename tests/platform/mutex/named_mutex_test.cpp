#include "platform/mutex/named_mutex.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "core/base/errors.h"
#include "tests/support/temp_dir.h"

namespace {

class NamedMutex : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("XDG_RUNTIME_DIR");
        had = old != nullptr;
        saved = old ? old : "";
        ::setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
    }
    void TearDown() override {
        if (had)
            ::setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
    }
    tbtest::temp_dir runtime;
    std::string saved;
    bool had = false;
};

TEST_F(NamedMutex, LivesInTheRuntimeFolder) {
    tb::named_mutex m("connect_mutex");
    EXPECT_EQ(tb::mutex_folder(), runtime.path() + "tallybrook/");
    struct stat st {};
    ASSERT_EQ(::stat((runtime.path() + "tallybrook").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(::access((runtime.path() + "tallybrook/connect_mutex.lock").c_str(), F_OK), 0);
}

TEST_F(NamedMutex, TwoHandlesExcludeEachOther) {
    tb::named_mutex a("connect_mutex");
    tb::named_mutex b("connect_mutex");
    EXPECT_FALSE(a.existed());
    EXPECT_TRUE(b.existed());
    ASSERT_TRUE(a.wait(0));
    auto t0 = std::chrono::steady_clock::now();
    EXPECT_FALSE(b.wait(150));
    EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(140));
    // Ownership is counted for its owner.
    EXPECT_TRUE(a.wait(0));
    EXPECT_TRUE(a.release());
    EXPECT_FALSE(b.wait(0));
    EXPECT_TRUE(a.release());
    EXPECT_FALSE(a.release());
    EXPECT_TRUE(b.wait(0));
    EXPECT_TRUE(b.owned());
}

TEST_F(NamedMutex, OtherNamesAreOtherMutexes) {
    tb::named_mutex a("connect_mutex");
    tb::named_mutex b("TALLYBROOK_LAUNCH");
    EXPECT_FALSE(b.existed());
    ASSERT_TRUE(a.wait(0));
    EXPECT_TRUE(b.wait(0));
}

TEST_F(NamedMutex, ExistsOnlyWhileAHandleIsOpen) {
    {
        tb::named_mutex first("TALLYBROOK_LAUNCH");
        EXPECT_FALSE(first.existed());
    }
    tb::named_mutex again("TALLYBROOK_LAUNCH");
    EXPECT_FALSE(again.existed());
}

TEST_F(NamedMutex, AnotherProcessSeesItAndWaitsForIt) {
    tb::named_mutex m("connect_mutex");
    ASSERT_TRUE(m.wait(0));
    int to_parent[2], to_child[2];
    ASSERT_EQ(::pipe(to_parent), 0);
    ASSERT_EQ(::pipe(to_child), 0);
    pid_t pid = ::fork();
    if (pid == 0) {
        // The child: sees the mutex, cannot take it while the parent owns
        // it, gets it once the parent has released it.
        int code = 0;
        try {
            tb::named_mutex c("connect_mutex");
            if (!c.existed()) code |= 1;
            if (c.wait(100)) code |= 2;
            char go;
            if (::write(to_parent[1], "w", 1) != 1) code |= 8;
            if (::read(to_child[0], &go, 1) != 1) code |= 8;
            if (!c.wait(5000)) code |= 4;
        } catch (...) {
            code |= 16;
        }
        ::_exit(code);
    }
    char ready;
    ASSERT_EQ(::read(to_parent[0], &ready, 1), 1);
    m.release();
    ASSERT_EQ(::write(to_child[1], "g", 1), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    for (int fd : {to_parent[0], to_parent[1], to_child[0], to_child[1]}) ::close(fd);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(NamedMutex, OwnerThatEndsLeavesItFree) {
    pid_t pid = ::fork();
    if (pid == 0) {
        tb::named_mutex c("connect_mutex");
        c.wait(0);
        ::_exit(0);   // ends without releasing
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    tb::named_mutex m("connect_mutex");
    EXPECT_TRUE(m.wait(0));
}

TEST_F(NamedMutex, BadNamesAreRefused) {
    for (const char* bad : {"", "a/b", "../x", ".hidden"})
        EXPECT_THROW(tb::named_mutex{bad}, tb::e_error) << bad;
}

TEST_F(NamedMutex, WithoutRuntimeFolderUsesAFolderOfItsOwnInTheTemporaryFolder) {
    ::unsetenv("XDG_RUNTIME_DIR");
    tbtest::temp_dir tmp;
    const char* old_tmp = std::getenv("TMPDIR");
    std::string saved_tmp = old_tmp ? old_tmp : "";
    ::setenv("TMPDIR", tmp.path().c_str(), 1);
    std::string folder = tb::mutex_folder();
    EXPECT_EQ(folder, tmp.path() + "tallybrook-" + std::to_string(::getuid()) + "/");
    tb::named_mutex m("connect_mutex");
    EXPECT_TRUE(m.wait(0));
    if (old_tmp)
        ::setenv("TMPDIR", saved_tmp.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
}

}  // namespace
