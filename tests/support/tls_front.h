#pragma once
#include <memory>
#include <string>
#include <vector>

#include "tests/support/proxy_process.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_certificates.h"

// A TLS server for network tests: tls_front.py beside this file, run by
// Debian's python3 on a free 127.0.0.1 port with a certificate of test_pki.
// It relays the plain bytes of each connection to a server on 127.0.0.1
// (the scripted servers of the network tests) and records the server name
// each client asked for.
namespace tbtest {

class tls_front {
public:
    // True when python3 is installed.
    static bool available();

    // unclean: when the backend closes, the client sees the TCP close but no
    // closing alert.
    tls_front(const test_pki::identity& identity, int backend_port, bool unclean = false);

    bool ready() const { return process_ && process_->ready(); }
    int port() const { return port_; }
    // "https://" + host + ":" + the port.
    std::string origin(const std::string& host = "localhost") const;
    // The server names the clients asked for, one a handshake ("" for none).
    std::vector<std::string> server_names() const;
    std::string output() const { return process_ ? process_->output() : std::string(); }

private:
    temp_dir dir_{"tbtls"};
    int port_ = 0;
    std::unique_ptr<proxy_process> process_;
};

}  // namespace tbtest
