#include "shell/single_copy.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "shell/app_settings.h"
#include "tests/shell/shell_fixture.h"

namespace {

const char* const kWarning =
    "Повторный запуск программы.\r\rНастройками запрещен запуск более одной копии программы.   \r";

class SingleCopyTest : public ::testing::Test {
protected:
    void TearDown() override { tb::release_single_copy(); }

    tb::t_registry& settings() {
        static tb::t_registry s;
        return s;
    }
    tbtest::recording_display screen;
};

TEST_F(SingleCopyTest, ASecondCopyIsRefusedWhileTheSettingForbidsIt) {
    settings().OnceLaunch = "1";
    ASSERT_TRUE(tb::check_single_copy(settings()));
    EXPECT_TRUE(screen.boxes.empty());

    // Another copy: its own handle of the same mutex.
    EXPECT_FALSE(tb::check_single_copy(settings()));
    ASSERT_EQ(screen.boxes.size(), 1u);
    EXPECT_EQ(screen.boxes[0].caption, " Внимание");
    EXPECT_EQ(screen.boxes[0].text, kWarning);
    EXPECT_EQ(screen.boxes[0].icon, tb::box_icon::exclamation);

    // Once the first copy ends, a new one may start.
    tb::release_single_copy();
    EXPECT_TRUE(tb::check_single_copy(settings()));
}

TEST_F(SingleCopyTest, AnyOtherSettingLetsCopiesRunSideBySide) {
    for (const char* value : {"0", "", "yes", "1 "}) {
        settings().OnceLaunch = value;
        EXPECT_TRUE(tb::check_single_copy(settings())) << value;
        EXPECT_TRUE(tb::check_single_copy(settings())) << value;
    }
    EXPECT_TRUE(screen.boxes.empty());
}

// A second copy of the program: this test program started again with
// TB_SECOND_COPY_RUNTIME and TB_SECOND_COPY_REGISTRY set. Like the program it
// makes its settings object and checks the rule as it starts, before any
// test runs, and ends there: status 0 when it may run, 1 when refused.
std::string second_copy_status(const std::string& runtime, const std::string& registry) {
    const std::string command = "TB_SECOND_COPY_RUNTIME='" + runtime + "' TB_SECOND_COPY_REGISTRY='" + registry +
                                "' /proc/" + std::to_string(::getpid()) + "/exe >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? std::to_string(WEXITSTATUS(status)) : "signal";
}

class second_copy : public ::testing::Environment {
public:
    void SetUp() override {
        const char* runtime = std::getenv("TB_SECOND_COPY_RUNTIME");
        const char* registry = std::getenv("TB_SECOND_COPY_REGISTRY");
        if (!runtime || !registry) return;
        ::setenv("XDG_RUNTIME_DIR", runtime, 1);
        ::setenv("TALLYBROOK_REGISTRY_DIR", registry, 1);
        tb::t_registry settings;
        tb::enforce_single_copy(settings);
        std::exit(0);
    }
};

const auto* const second_copy_started = ::testing::AddGlobalTestEnvironment(new second_copy);

TEST_F(SingleCopyTest, ASecondProcessEndsWithAFailureStatus) {
    (void)second_copy_started;
    tbtest::temp_dir tmp("tbcopy");
    const std::string runtime = tmp.path() + "run", registry = tmp.path() + "reg/";
    ASSERT_EQ(::mkdir(runtime.c_str(), 0700), 0);
    auto once_launch = [&](const char* value) {
        const std::string old = std::getenv("TALLYBROOK_REGISTRY_DIR");
        ::setenv("TALLYBROOK_REGISTRY_DIR", registry.c_str(), 1);
        tb::t_registry s;
        s.OnceLaunch = value;
        s.WriteOnceLaunch();
        ::setenv("TALLYBROOK_REGISTRY_DIR", old.c_str(), 1);
    };
    once_launch("1");
    EXPECT_EQ(second_copy_status(runtime, registry), "0");   // alone it runs

    // This process holds the mutex of that runtime folder, as a running copy.
    const std::string old_runtime = std::getenv("XDG_RUNTIME_DIR");
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    settings().OnceLaunch = "1";
    ASSERT_TRUE(tb::check_single_copy(settings()));
    ::setenv("XDG_RUNTIME_DIR", old_runtime.c_str(), 1);
    EXPECT_EQ(second_copy_status(runtime, registry), "1");

    once_launch("0");
    EXPECT_EQ(second_copy_status(runtime, registry), "0");
}

}  // namespace
