#include "tests/app/main/desktop_program.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "shell/app_settings.h"
#include "tests/support/engine_root.h"

namespace maintest {

std::unique_ptr<tbtest::child_process> start_on_desktop(const tbtest::desktop_session& desk, const std::string& db,
                                                        const tbtest::temp_dir& home,
                                                        const std::vector<std::string>& args) {
    const std::string registry = home.path() + "registry/";
    const char* own_registry = std::getenv("TALLYBROOK_REGISTRY_DIR");
    const std::string kept = own_registry ? own_registry : "";
    ::setenv("TALLYBROOK_REGISTRY_DIR", registry.c_str(), 1);
    tb::t_registry().WriteLastUser("admin");
    ::setenv("TALLYBROOK_REGISTRY_DIR", kept.c_str(), 1);
    ::mkdir((home.path() + "runtime").c_str(), 0700);
    return std::make_unique<tbtest::child_process>(tbtest::engine_root::binary_dir() + "tbapp", args,
                                                   std::map<std::string, std::string>{
                                                       {"DISPLAY", desk.display()},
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
}

void first_login(const tbtest::desktop_driver& d) {
    ASSERT_FALSE(d.wait_active("Вход в программу").empty()) << "active: " << d.title_of(d.active_window());
    d.type("admin");
    d.key("Return");
    ASSERT_FALSE(d.wait_active("Информация").empty()) << "active: " << d.title_of(d.active_window());
    d.key("Return");
    ASSERT_FALSE(d.wait_active("Смена пароля").empty()) << "active: " << d.title_of(d.active_window());
    d.type("Secret12");
    d.key("Tab");
    d.type("Secret12");
    d.key("Return");
    ASSERT_FALSE(d.wait_active("Tallybrook").empty()) << "active: " << d.title_of(d.active_window());
}

}  // namespace maintest
