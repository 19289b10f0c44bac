#pragma once
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

// Certificates for TLS tests, made with the openssl command (Debian package
// openssl) in a temporary folder: a CA of the test's own, which the client
// is handed as its CA file, another CA the client does not know, and the
// server certificates they sign.
namespace tbtest {

// Runs the program (argv[0] a path; no shell) with its output and errors
// into the file; true when it exits with 0.
bool run_capturing(const std::vector<std::string>& argv, const std::string& output);

class test_pki {
public:
    struct identity {
        std::string cert;   // PEM files
        std::string key;
    };

    // True when the openssl command is installed.
    static bool available();

    // One CA for the whole test run.
    static test_pki& shared();

    test_pki();
    test_pki(const test_pki&) = delete;
    test_pki& operator=(const test_pki&) = delete;

    // The test CA's certificate: the file the client trusts.
    std::string ca_file() const { return dir_.file("ca.pem"); }
    // A server certificate for the subject alternative names ("DNS:name",
    // "IP:address", comma-separated), signed by the test CA or by the CA
    // the client does not know, valid for 30 days from now or expired long
    // ago. Empty files when openssl failed (failure() says why).
    identity issue(const std::string& alt_names, bool expired = false, bool unknown_ca = false);
    // The test CA's certificate for "localhost" and 127.0.0.1, made once.
    const identity& localhost();
    // What openssl said when something could not be made.
    const std::string& failure() const { return failure_; }
    bool ok() const { return failure_.empty(); }

private:
    bool openssl(std::vector<std::string> args);
    bool make_ca(const std::string& name, const std::string& subject);

    temp_dir dir_{"tbpki"};
    int issued_ = 0;
    std::string failure_;
    identity localhost_;
};

}  // namespace tbtest
