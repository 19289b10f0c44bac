#include "tests/support/desktop_driver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/support/engine_root.h"

namespace tbtest {

bool wait_until(const std::function<bool()>& condition, int milliseconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

std::string desktop_driver::window(const std::string& title) const {
    const std::string out = desk_.run("xdotool", {"search", "--onlyvisible", "--name", title});
    return out.substr(0, out.find('\n'));
}

std::string desktop_driver::active_window() const { return desk_.run("xdotool", {"getactivewindow"}); }

std::string desktop_driver::title_of(const std::string& id) const {
    return desk_.run("xdotool", {"getwindowname", id});
}

std::string desktop_driver::wait_active(const std::string& title) const {
    std::string id;
    const bool seen = wait_until([&] {
        id = active_window();
        return !id.empty() && title_of(id).find(title) != std::string::npos;
    });
    return seen ? id : std::string();
}

std::vector<std::string> desktop_driver::stacking() const {
    std::string out = desk_.run("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"});
    std::vector<std::string> ids;
    for (std::size_t at = out.find("0x"); at != std::string::npos; at = out.find("0x", at + 2))
        ids.push_back(std::to_string(std::stoul(out.substr(at, out.find_first_of(", \n", at) - at), nullptr, 16)));
    return ids;
}

void desktop_driver::type(const std::string& text) const { desk_.run("xdotool", {"type", "--delay", "40", text}); }

void desktop_driver::key(const std::string& name) const { desk_.run("xdotool", {"key", name}); }

void desktop_driver::screenshot(const std::string& name) const {
    int status = 1;
    const std::string file = engine_root::binary_dir() + name;
    desk_.run("import", {"-window", "root", file}, &status);
    EXPECT_EQ(status, 0) << file;
}

}  // namespace tbtest
