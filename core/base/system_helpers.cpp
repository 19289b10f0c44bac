#include "core/base/system_helpers.h"

#include <netdb.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <vector>

#include "core/base/utf8.h"

namespace tb {

namespace {

const char* find_env(std::string_view name) {
    std::string n(name);
    if (const char* v = std::getenv(n.c_str())) return v;
    for (char& c : n)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return std::getenv(n.c_str());
}

bool name_char(char c, bool first) {
    return c == '_' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (!first && c >= '0' && c <= '9');
}

}  // namespace

std::string get_env(std::string_view name) {
    if (name.empty()) return {};
    const char* v = find_env(name);
    return v ? utf8::lower(v) : std::string();
}

std::string get_computername() {
    std::string name = get_env("computername");
    if (!name.empty()) return name;
    char buf[HOST_NAME_MAX + 1] = {};
    if (::gethostname(buf, sizeof buf - 1) != 0) return {};
    return utf8::lower(buf);
}

std::string get_username() {
    std::string user = get_env("USER");
    if (!user.empty()) return user;
    user = get_env("LOGNAME");
    if (!user.empty()) return user;
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buf(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd pw;
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_name)
        return utf8::lower(found->pw_name);
    return {};
}

std::string get_userdomain() {
    std::string domain = get_env("userdnsdomain");
    return domain.empty() ? get_env("userdomain") : domain;
}

std::string expand_env(std::string_view text) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '$' && i + 1 < text.size()) {
            std::size_t b = i + 1, e;
            bool braced = text[b] == '{';
            if (braced) ++b;
            e = b;
            while (e < text.size() && name_char(text[e], e == b)) ++e;
            bool closed = !braced || (e < text.size() && text[e] == '}');
            if (e > b && closed) {
                std::string name(text.substr(b, e - b));
                if (const char* v = std::getenv(name.c_str())) {
                    out += v;
                    i = e + (braced ? 1 : 0);
                    continue;
                }
            }
        } else if (c == '%') {
            std::size_t e = text.find('%', i + 1);
            if (e != std::string_view::npos && e > i + 1) {
                std::string name(text.substr(i + 1, e - i - 1));
                if (const char* v = std::getenv(name.c_str())) {
                    out += v;
                    i = e + 1;
                    continue;
                }
            }
        }
        out.push_back(c);
        ++i;
    }
    return out;
}

bool host_exists(std::string_view host) {
    if (host.empty()) return false;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* res = nullptr;
    int rc = ::getaddrinfo(std::string(host).c_str(), nullptr, &hints, &res);
    if (res) ::freeaddrinfo(res);
    return rc == 0;
}

}  // namespace tb
