// The real program under a real window manager, as a new user meets it: the
// built tbapp on a fresh database from tools/mkdb, on the test's own Xvfb
// display with openbox, typed at with xdotool. Each step leaves a screenshot
// in the build folder (desktop_*.png).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/main/desktop_program.h"
#include "tests/support/desktop_driver.h"
#include "tests/support/engine_root.h"
#include "tests/support/temp_dir.h"

namespace {

using tbtest::desktop_driver;
using tbtest::desktop_session;
using tbtest::wait_until;

std::size_t index_of(const std::vector<std::string>& ids, const std::string& id) {
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (ids[i] == id) return i;
    return ids.size();
}

TEST(DesktopStart, LoginAndPasswordPageTakeTheKeyboardAboveTheSplash) {
    desktop_session desk;
    if (!desk.ready()) GTEST_SKIP() << "no desktop for this test: " << desk.reason();
    const std::string tbapp = tbtest::engine_root::binary_dir() + "tbapp";
    if (!tbtest::on_path("import") || access(tbapp.c_str(), X_OK) != 0) GTEST_SKIP() << "no " << tbapp;

    // A fresh database from the create tool, and settings of a user who
    // logged in as the administrator before (the login name is filled in).
    tbtest::engine_root& root = tbtest::engine_root::get();
    tbtest::temp_dir home("tbdesk");
    const std::string db = root.data_dir() + "desktop_" + std::to_string(getpid()) + ".fdb";
    std::filesystem::remove(db);   // left by an earlier round of the same process
    ASSERT_EQ(tbtest::run_program(tbtest::engine_root::source_dir() + "tools/mkdb", {db}), 0);
    const auto program = maintest::start_on_desktop(desk, db, home);
    desktop_driver d(desk);

    // The login dialog comes up active, above the splash.
    const std::string login = d.wait_active("Вход в программу");
    d.screenshot("desktop_login.png");
    ASSERT_FALSE(login.empty()) << "active: " << d.title_of(d.active_window());
    const std::string splash = d.window("Splash");
    if (!splash.empty()) {
        const std::vector<std::string> stack = d.stacking();
        EXPECT_LT(index_of(stack, splash), index_of(stack, login)) << "the splash covers the login dialog";
    }

    // The focus is in the password edit: the password and Enter log in.
    d.type("admin");
    d.key("Return");

    // The first password has expired: the notice, then the password page.
    const std::string notice = d.wait_active("Информация");
    d.screenshot("desktop_password_notice.png");
    ASSERT_FALSE(notice.empty()) << "active: " << d.title_of(d.active_window());
    d.key("Return");
    const std::string page = d.wait_active("Смена пароля");
    ASSERT_FALSE(page.empty()) << "active: " << d.title_of(d.active_window());
    d.type("Secret12");
    d.key("Tab");
    d.type("Secret12");
    d.screenshot("desktop_password_page.png");
    d.key("Return");

    // Enter accepted the page: the main window opens.
    const std::string main = d.wait_active("Tallybrook");
    ASSERT_FALSE(main.empty()) << "active: " << d.title_of(d.active_window());
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    d.screenshot("desktop_main_window.png");
    // It shows the program's own icon (the toolkit sets none of its own).
    const std::string icon = desk.run("xprop", {"-id", main, "_NET_WM_ICON"});
    EXPECT_NE(icon.find("_NET_WM_ICON(CARDINAL) ="), std::string::npos) << icon.substr(0, 200);

    // Closing: Alt+F4, and any question on the way out is declined.
    d.key("alt+F4");
    wait_until(
        [&] {
            if (!program->running()) return true;
            const std::string active = d.active_window();
            if (!active.empty() && active != main) d.key("Escape");
            return false;
        },
        20000);
    EXPECT_FALSE(program->running());
}

}  // namespace
