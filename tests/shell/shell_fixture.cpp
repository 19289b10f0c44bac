#include "tests/shell/shell_fixture.h"

#include "platform/registry/registry.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "core/base/lang.h"
#include "core/db/ib_base.h"
#include "core/params/app_params.h"
#include "shell/rights.h"

namespace shelltest {

namespace {

// Made before main: the settings object and the lock files then never touch
// the machine's own folders.
struct process_environment {
    tbtest::temp_dir folder{"tbshell"};
    process_environment() {
        ::setenv("TALLYBROOK_REGISTRY_DIR", (folder.path() + "registry/").c_str(), 1);
        ::mkdir((folder.path() + "runtime").c_str(), 0700);
        ::setenv("XDG_RUNTIME_DIR", (folder.path() + "runtime").c_str(), 1);
        tb::set_lang_russian(true);   // the boxes' Russian captions
    }
};

process_environment& environment() {
    static process_environment env;
    return env;
}

const bool made_early = (environment(), true);

}  // namespace

const std::string& process_folder() { return environment().folder.path(); }
std::string registry_dir() { return process_folder() + "registry/"; }
std::string errors_dir() { return process_folder() + "errors/"; }

params_guard::params_guard(std::vector<std::string> ids) {
    tb::TParam& p = tb::app_params();
    for (const std::string& id : ids)
        saved_[id] = p.exists(id) ? std::optional<std::string>(p.getvalue(id)) : std::nullopt;
}

params_guard::~params_guard() {
    for (const auto& [id, value] : saved_)
        if (value) tb::app_params().setvalue(id, *value);
}

void db_test::SetUp() {
    (void)made_early;
    screen = std::make_unique<tbtest::recording_display>();
    params = std::make_unique<params_guard>(
        std::vector<std::string>{"people id", "people_name", "currency default", "error dir", "mashname"});
    tb::set_param("people id", "null");
    db = std::make_unique<tbtest::schema_database>("shell");
    tb::memo_connect(db->path(), "");
}

void db_test::TearDown() {
    tb::FreeRights();
    try {
        while (tb::ib_counter() > 0) tb::memo_rollback();
        tb::memo_disconnect();
    } catch (...) {
    }
    db.reset();
    params.reset();
    screen.reset();
}

void db_test::login_as(int id, const std::string& name) {
    tb::set_param("people id", std::to_string(id));
    tb::set_param("people_name", name);
}

std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

unsigned file_mode(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return 0;
    return st.st_mode & 07777;
}

std::string registry_value(const std::string& key, const std::string& name) {
    tb::t_regaccess reg;
    std::string value = "<missing>";
    if (reg.open_key(key, false)) reg.read_string(name, value);
    return value;
}

void put_registry_value(const std::string& key, const std::string& name, const std::string& value) {
    tb::t_regaccess reg;
    ASSERT_TRUE(reg.open_key(key, true));
    ASSERT_TRUE(reg.write_string(name, value));
}

}  // namespace shelltest
