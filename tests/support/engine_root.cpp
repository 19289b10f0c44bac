#include "tests/support/engine_root.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace tbtest {

namespace {
std::string env_or(const char* name, const char* fallback) {
    const char* v = std::getenv(name);
    return (v && *v) ? std::string(v) : std::string(fallback);
}
}  // namespace

int run_program(const std::string& program, const std::initializer_list<std::string>& args) {
    std::vector<std::string> owned{program};
    owned.insert(owned.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : owned) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string engine_root::source_dir() { return env_or("TB_SOURCE_DIR", TB_SOURCE_DIR_DEFAULT) + "/"; }
std::string engine_root::binary_dir() { return env_or("TB_BINARY_DIR", TB_BINARY_DIR_DEFAULT) + "/"; }
std::string engine_root::udf_dir() { return env_or("TB_UDF_DIR", TB_UDF_DIR); }

engine_root& engine_root::get() {
    static engine_root root;
    return root;
}

engine_root::engine_root() {
    std::string base = std::filesystem::temp_directory_path().string() + "/tbengine.XXXXXX";
    std::vector<char> buf(base.begin(), base.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) throw std::runtime_error("cannot make the engine root folder");
    path_ = std::string(buf.data()) + "/";
    std::string script = source_dir() + "tools/make-engine-root";
    if (run_program(script, {path_, udf_dir()}) != 0)
        throw std::runtime_error("make-engine-root failed for " + path_);
    std::filesystem::create_directories(data_dir());
    setenv("FIREBIRD", path_.c_str(), 1);
    setenv("FIREBIRD_LOCK", (path_ + "lock").c_str(), 1);
    setenv("FIREBIRD_TMP", (path_ + "tmp").c_str(), 1);
}

engine_root::~engine_root() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace tbtest
