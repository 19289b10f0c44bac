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
    // The server takes a port of the system's choice and names it in a file:
    // a free port chosen here could be taken by another test meanwhile.
    std::vector<std::string> argv = {python_binary,
                                     engine_root::source_dir() + "tests/support/tls_front.py",
                                     "--port", "0",
                                     "--port-file", dir_.file("port.txt"),
                                     "--backend", std::to_string(backend_port),
                                     "--cert", identity.cert,
                                     "--key", identity.key,
                                     "--names", dir_.file("names.txt")};
    if (unclean) argv.push_back("--unclean");
    process_ = std::make_unique<proxy_process>(argv, dir_.path(), 0, dir_.file("port.txt"));
    port_ = process_->port();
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
