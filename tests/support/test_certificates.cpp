#include "tests/support/test_certificates.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/proxy_process.h"

extern char** environ;

namespace tbtest {

namespace {

const char* const openssl_binary = "/usr/bin/openssl";

// Dates of a certificate whose time is long over.
const char* const expired_start = "20200101000000Z";
const char* const expired_end = "20200201000000Z";

}  // namespace

bool run_capturing(const std::vector<std::string>& argv, const std::string& output) {
    std::vector<std::string> owned = argv;
    std::vector<char*> args;
    for (std::string& a : owned) args.push_back(a.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return false;
    int status = 0;
    if (::waitpid(pid, &status, 0) < 0) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool test_pki::available() { return ::access(openssl_binary, X_OK) == 0; }

test_pki& test_pki::shared() {
    static test_pki made;
    return made;
}

const test_pki::identity& test_pki::localhost() {
    if (localhost_.cert.empty()) localhost_ = issue("DNS:localhost,IP:127.0.0.1");
    return localhost_;
}

test_pki::test_pki() {
    // One configuration for the requests, the CAs' own extensions and the
    // signing (openssl ca, which alone can date a certificate in the past).
    write_file(dir_.file("index.txt"), "");
    write_file(dir_.file("serial"), "1000\n");
    write_file(dir_.file("pki.cnf"),
               "[req]\n"
               "distinguished_name = dn\n"
               "prompt = no\n"
               "[dn]\n"
               "CN = unused\n"
               "[ca_ext]\n"
               "basicConstraints = critical,CA:TRUE\n"
               "keyUsage = critical,keyCertSign,cRLSign\n"
               "subjectKeyIdentifier = hash\n"
               "[ca]\n"
               "default_ca = test_ca\n"
               "[test_ca]\n"
               "database = " + dir_.file("index.txt") + "\n"
               "new_certs_dir = " + dir_.path() + "\n"
               "serial = " + dir_.file("serial") + "\n"
               "default_md = sha256\n"
               "policy = any_name\n"
               "unique_subject = no\n"
               "copy_extensions = none\n"
               "email_in_dn = no\n"
               "[any_name]\n"
               "commonName = supplied\n");
    if (make_ca("ca", "/CN=Tallybrook Test CA")) make_ca("other_ca", "/CN=Unknown Test CA");
}

bool test_pki::openssl(std::vector<std::string> args) {
    args.insert(args.begin(), openssl_binary);
    const std::string output = dir_.file("openssl.out");
    if (run_capturing(args, output)) return true;
    std::string line;
    for (const std::string& a : args) line += a + " ";
    failure_ = line + "\n" + read_text(output);
    return false;
}

bool test_pki::make_ca(const std::string& name, const std::string& subject) {
    return openssl({"req", "-x509", "-new", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                    "-keyout", dir_.file(name + ".key"), "-out", dir_.file(name + ".pem"), "-days", "30", "-subj",
                    subject, "-config", dir_.file("pki.cnf"), "-extensions", "ca_ext"});
}

test_pki::identity test_pki::issue(const std::string& alt_names, bool expired, bool unknown_ca) {
    if (!ok()) return {};
    const std::string name = "server" + std::to_string(++issued_);
    const std::string ca = unknown_ca ? "other_ca" : "ca";
    identity id{dir_.file(name + ".pem"), dir_.file(name + ".key")};
    write_file(dir_.file(name + ".ext"),
               "[server_ext]\n"
               "basicConstraints = CA:FALSE\n"
               "keyUsage = critical,digitalSignature\n"
               "extendedKeyUsage = serverAuth\n"
               "subjectKeyIdentifier = hash\n"
               "authorityKeyIdentifier = keyid\n"
               "subjectAltName = " + alt_names + "\n");
    std::vector<std::string> sign = {"ca", "-batch", "-notext", "-config", dir_.file("pki.cnf"),
                                     "-cert", dir_.file(ca + ".pem"), "-keyfile", dir_.file(ca + ".key"),
                                     "-in", dir_.file(name + ".csr"), "-out", id.cert,
                                     "-extfile", dir_.file(name + ".ext"), "-extensions", "server_ext"};
    if (expired) {
        sign.insert(sign.end(), {"-startdate", expired_start, "-enddate", expired_end});
    } else {
        sign.insert(sign.end(), {"-days", "30"});
    }
    if (!openssl({"req", "-new", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
                  id.key, "-out", dir_.file(name + ".csr"), "-subj", "/CN=" + name, "-config",
                  dir_.file("pki.cnf")}) ||
        !openssl(sign))
        return {};
    return id;
}

}  // namespace tbtest
