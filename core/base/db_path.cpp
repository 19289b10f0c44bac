#include "core/base/db_path.h"

#include <unistd.h>

#include <vector>

namespace tb {

namespace {

bool host_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
           c == '_';
}

bool all_host_chars(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!host_char(c)) return false;
    return true;
}

std::string current_dir() {
    std::vector<char> buf(4096);
    while (!::getcwd(buf.data(), buf.size())) {
        if (buf.size() > (1u << 20)) return {};
        buf.resize(buf.size() * 2);
    }
    std::string d = buf.data();
    if (d.empty() || d.back() != '/') d += '/';
    return d;
}

}  // namespace

bool db_names_server(std::string_view path) {
    std::size_t colon = path.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    std::string_view host = path.substr(0, colon);
    std::size_t slash = host.find('/');
    if (slash == std::string_view::npos) return all_host_chars(host);
    return all_host_chars(host.substr(0, slash)) && all_host_chars(host.substr(slash + 1));
}

std::string db_server(std::string_view path) {
    if (!db_names_server(path)) return {};
    return std::string(path.substr(0, path.find(':')));
}

std::string db_file(std::string_view path) {
    if (!db_names_server(path)) return std::string(path);
    return std::string(path.substr(path.find(':') + 1));
}

std::string db_connectpath(std::string_view path) {
    if (path.empty() || db_names_server(path)) return std::string(path);
    if (path.front() == '/') return std::string(path);
    return current_dir() + std::string(path);
}

}  // namespace tb
