#include "tests/support/tls_front.h"

#include <unistd.h>

#include <sstream>

#include "tests/support/engine_root.h"

namespace tbtest {

namespace {

const char* const python_binary = "/usr/bin/python3";

}  // namespace

bool tls_front::available() { return ::access(python_binary, X_OK) == 0; }

tls_front::tls_front(const test_pki::identity& identity, int backend_port, bool unclean) {
    port_ = free_port();
    std::vector<std::string> argv = {python_binary,
                                     engine_root::source_dir() + "tests/support/tls_front.py",
                                     "--port", std::to_string(port_),
                                     "--backend", std::to_string(backend_port),
                                     "--cert", identity.cert,
                                     "--key", identity.key,
                                     "--names", dir_.file("names.txt")};
    if (unclean) argv.push_back("--unclean");
    process_ = std::make_unique<proxy_process>(argv, dir_.path(), port_);
}

std::string tls_front::origin(const std::string& host) const {
    return "https://" + host + ":" + std::to_string(port_);
}

std::vector<std::string> tls_front::server_names() const {
    std::vector<std::string> names;
    std::istringstream in(read_text(dir_.file("names.txt")));
    for (std::string line; std::getline(in, line);) names.push_back(line);
    return names;
}

}  // namespace tbtest
