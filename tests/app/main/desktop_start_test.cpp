// The real program under a real window manager, as a new user meets it: the
// built tbapp on a fresh database from tools/mkdb, on the test's own Xvfb
// display with openbox, typed at with xdotool. Each step leaves a screenshot
// in the build folder (desktop_*.png).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/shell/app_settings.h"
#include "tests/support/desktop_session.h"
#include "tests/support/engine_root.h"
#include "tests/support/temp_dir.h"

namespace {

using tbtest::desktop_session;

// Polls until the condition holds or the time is up.
bool wait_for(const std::function<bool()>& condition, int milliseconds = 30000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

class desktop_driver {
public:
    explicit desktop_driver(const desktop_session& desk) : desk_(desk) {}

    // The id of a shown window whose title holds the text, or "".
    std::string window(const std::string& title) const {
        const std::string out = desk_.run("xdotool", {"search", "--onlyvisible", "--name", title});
        return out.substr(0, out.find('\n'));
    }
    std::string active_window() const { return desk_.run("xdotool", {"getactivewindow"}); }
    std::string title_of(const std::string& id) const { return desk_.run("xdotool", {"getwindowname", id}); }
    // Waits until the active window's title holds the text; its id.
    std::string wait_active(const std::string& title) const {
        std::string id;
        const bool seen = wait_for([&] {
            id = active_window();
            return !id.empty() && title_of(id).find(title) != std::string::npos;
        });
        return seen ? id : std::string();
    }
    // The managed windows from the bottom of the stack to the top.
    std::vector<std::string> stacking() const {
        std::string out = desk_.run("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"});
        std::vector<std::string> ids;
        for (std::size_t at = out.find("0x"); at != std::string::npos; at = out.find("0x", at + 2))
            ids.push_back(std::to_string(std::stoul(out.substr(at, out.find_first_of(", \n", at) - at), nullptr, 16)));
        return ids;
    }
    void type(const std::string& text) const { desk_.run("xdotool", {"type", "--delay", "40", text}); }
    void key(const std::string& name) const { desk_.run("xdotool", {"key", name}); }
    void screenshot(const std::string& name) const {
        int status = 1;
        const std::string file = tbtest::engine_root::binary_dir() + name;
        desk_.run("import", {"-window", "root", file}, &status);
        EXPECT_EQ(status, 0) << file;
    }

private:
    const desktop_session& desk_;
};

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
    ASSERT_EQ(tbtest::run_program(tbtest::engine_root::source_dir() + "tools/mkdb", {db}), 0);
    const std::string registry = home.path() + "registry/";
    const char* own_registry = std::getenv("TALLYBROOK_REGISTRY_DIR");
    const std::string kept = own_registry ? own_registry : "";
    ::setenv("TALLYBROOK_REGISTRY_DIR", registry.c_str(), 1);
    tb::t_registry().WriteLastUser("admin");
    ::setenv("TALLYBROOK_REGISTRY_DIR", kept.c_str(), 1);
    ::mkdir((home.path() + "runtime").c_str(), 0700);

    tbtest::child_process program(tbapp, {},
                                  {{"DISPLAY", desk.display()},
                                   {"QT_QPA_PLATFORM", "xcb"},
                                   {"TALLYBROOK_DB", db},
                                   {"TALLYBROOK_REGISTRY_DIR", registry},
                                   {"HOME", home.path()},
                                   {"XDG_CONFIG_HOME", home.path() + "config"},
                                   {"XDG_DATA_HOME", home.path() + "data"},
                                   {"XDG_RUNTIME_DIR", home.path() + "runtime"},
                                   {"LANG", "ru_RU.UTF-8"},
                                   {"LC_ALL", ""},
                                   {"LC_MESSAGES", ""}});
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
    wait_for(
        [&] {
            if (!program.running()) return true;
            const std::string active = d.active_window();
            if (!active.empty() && active != main) d.key("Escape");
            return false;
        },
        20000);
    EXPECT_FALSE(program.running());
}

}  // namespace
