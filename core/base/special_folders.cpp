#include "core/base/special_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "core/base/file_helpers.h"
#include "core/base/text_utils.h"

namespace tb {

namespace {

std::string absolute_env(const char* name) {
    const char* v = std::getenv(name);
    if (v && v[0] == '/') return v;
    return {};
}

std::string home_dir() {
    std::string home = absolute_env("HOME");
    if (!home.empty()) return home;
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buf(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd pw;
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/')
        return found->pw_dir;
    return {};
}

std::string xdg_dir(const char* name, const char* below_home) {
    std::string v = absolute_env(name);
    if (!v.empty()) return add_backslash(v);
    std::string home = home_dir();
    if (home.empty()) return {};
    return add_backslash(home) + below_home;
}

}  // namespace

std::string program_file() {
    std::vector<char> buf(4096);
    for (;;) {
        ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size());
        if (n < 0) return {};
        if (static_cast<std::size_t>(n) < buf.size()) return std::string(buf.data(), static_cast<std::size_t>(n));
        buf.resize(buf.size() * 2);
    }
}

std::string program_dir() { return extract_path(program_file()); }

std::string folder_of_kind(folder_kind kind) {
    switch (kind) {
        case folder_kind::home: {
            std::string home = home_dir();
            return home.empty() ? home : add_backslash(home);
        }
        case folder_kind::config: return xdg_dir("XDG_CONFIG_HOME", ".config/");
        case folder_kind::appdata: return xdg_dir("XDG_DATA_HOME", ".local/share/");
        case folder_kind::cache: return xdg_dir("XDG_CACHE_HOME", ".cache/");
        case folder_kind::temp: {
            const char* t = std::getenv("TMPDIR");
            return add_backslash(t && *t ? t : "/tmp");
        }
        case folder_kind::programfiles: {
            std::string dir = program_dir();
            if (dir.size() < 2 || ::access(dir.c_str(), W_OK) == 0) return {};
            return extract_path(dir.substr(0, dir.size() - 1));
        }
    }
    return {};
}

std::string special_folder(std::string_view sub_path, folder_kind kind) {
    std::string base = folder_of_kind(kind);
    if (base.empty() || !make_path(base)) return {};
    std::string sub = strip_char(sub_path, U'/');
    std::string path = sub.empty() ? base : base + sub + "/";
    return make_path(path) ? path : std::string();
}

std::string appdata_folder(std::string_view sub_path) { return special_folder(sub_path, folder_kind::appdata); }

std::string programfiles_folder(std::string_view sub_path) {
    return special_folder(sub_path, folder_kind::programfiles);
}

std::string appdata_path(std::string_view path, std::string_view programfiles, std::string_view appdata) {
    if (path.empty() || programfiles.empty() || appdata.empty()) return {};
    std::string p = add_backslash(path);
    std::string prefix = add_backslash(programfiles);
    if (p.compare(0, prefix.size(), prefix) != 0) return {};
    std::string mapped = add_backslash(appdata) + p.substr(prefix.size());
    return make_path(mapped) ? mapped : std::string();
}

std::string appdata_path(std::string_view path) {
    return appdata_path(path, folder_of_kind(folder_kind::programfiles), folder_of_kind(folder_kind::appdata));
}

}  // namespace tb
