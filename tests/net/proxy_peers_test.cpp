// Downloads through real proxies from Debian's packages, started on free
// loopback ports in a temporary folder and stopped by their process id:
// squid (Basic login over basic_ncsa_auth, NTLM over ntlm_fake_auth, which
// checks the message framing but accepts any password; https addresses
// through its CONNECT tunnel to a TLS server of the test) and tinyproxy
// (Basic login, closing the connection after its 407).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "net/http_download.h"
#include "net/tls_session.h"
#include "scripted_server.h"
#include "tests/support/proxy_process.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_certificates.h"
#include "tests/support/tls_front.h"

namespace {

using tbtest::free_port;
using tbtest::proxy_process;
using tbtest::read_text;

const char* const tinyproxy_binary = "/usr/bin/tinyproxy";

bool executable(const char* path) { return ::access(path, X_OK) == 0; }

struct outcome {
    bool ok = false;
    std::string error;
};

outcome fetch(const std::string& url, const std::string& file, int proxy_port, const std::string& user,
              const std::string& password) {
    outcome out;
    auto cb = [&out](int kind, std::int64_t, std::int64_t, const std::string& text, std::uintptr_t) {
        if (kind == 2 || kind == 3) out.error = text;
        if (std::getenv("TB_NET_TRACE")) fprintf(stderr, "[%d] %s\n", kind, text.c_str());
        return 0;
    };
    out.ok = tb::http_download(url, file, "127.0.0.1", user, password, proxy_port, cb, 0, nullptr, 0);
    return out;
}

const char* const modified = "Wed, 12 Jun 2024 10:00:00 GMT";

class Squid : public ::testing::Test {
protected:
    void start(bool with_ntlm) {
        if (!tbtest::squid_proxy::available())
            GTEST_SKIP() << "squid is not installed (Debian package squid): proxy test skipped";
        squid = std::make_unique<tbtest::squid_proxy>(with_ntlm);
        ASSERT_TRUE(squid->ready()) << squid->failure();
        port = squid->port();
    }
    std::string log_file(const std::string& name) const { return squid->dir().file(name); }

    std::unique_ptr<tbtest::squid_proxy> squid;
    tbtest::temp_dir out_dir;
    int port = 0;
};

TEST_F(Squid, BasicLogin) {
    start(false);
    if (IsSkipped() || HasFatalFailure()) return;
    nettest::resource_server origin("the daily rates", modified);
    const std::string file = out_dir.file("rates.xml");
    outcome r = fetch(origin.origin() + "/rates.xml", file, port, "tbuser", "s3cret");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(tbtest::read_file(file), "the daily rates");
    EXPECT_NE(read_text(log_file("access.log")).find("tbuser"), std::string::npos);
}

TEST_F(Squid, WrongBasicPasswordEndsWithThe407) {
    start(false);
    if (IsSkipped() || HasFatalFailure()) return;
    nettest::resource_server origin("x", modified);
    outcome r = fetch(origin.origin() + "/rates.xml", out_dir.file("rates.xml"), port, "tbuser", "wrong");
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
    EXPECT_TRUE(origin.requests().empty());
}

TEST_F(Squid, NtlmHandshake) {
    start(true);
    if (IsSkipped() || HasFatalFailure()) return;
    ::setenv("USERDOMAIN", "domain", 1);
    nettest::resource_server origin(std::string(50000, 'r'), modified);
    const std::string file = out_dir.file("rates.xml");
    outcome r = fetch(origin.origin() + "/rates.xml", file, port, "tbuser", "any password");
    ::unsetenv("USERDOMAIN");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(tbtest::read_file(file), std::string(50000, 'r'));
    // The proxy read domain and user from the authenticate message.
    EXPECT_NE(read_text(log_file("access.log")).find("tbuser"), std::string::npos);
    for (const std::string& q : origin.requests()) EXPECT_EQ(q.find("Proxy-Authorization"), std::string::npos);
}

// The https address goes through squid's tunnel to the TLS server, which
// the client checks as it would directly; squid sees only the CONNECT.
class SquidTunnel : public Squid {
protected:
    void start_tunnel(bool with_ntlm) {
        if (!tbtest::test_pki::available() || !tbtest::tls_front::available())
            GTEST_SKIP() << "openssl or python3 is not installed: TLS test skipped";
        start(with_ntlm);
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(tbtest::test_pki::shared().ok()) << tbtest::test_pki::shared().failure();
        tb::set_tls_test_ca_file(tbtest::test_pki::shared().ca_file());
        tls = std::make_unique<tbtest::tls_front>(tbtest::test_pki::shared().localhost(), origin.port());
        ASSERT_TRUE(tls->ready()) << tls->output();
    }
    void TearDown() override { tb::set_tls_test_ca_file(""); }
    // True once the access log has the tunnel's line with the user (squid
    // writes it after the tunnel has closed); waits up to 10 s.
    bool tunnel_logged() const {
        const std::string connect = "CONNECT localhost:" + std::to_string(tls->port()) + " ";
        for (int i = 0; i < 100; ++i) {
            std::istringstream log(read_text(log_file("access.log")));
            for (std::string line; std::getline(log, line);)
                if (line.find("TCP_TUNNEL/200") != std::string::npos && line.find(connect) != std::string::npos &&
                    line.find("tbuser", line.find(connect)) != std::string::npos)
                    return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

    nettest::resource_server origin{"the daily rates over TLS", modified};
    std::unique_ptr<tbtest::tls_front> tls;
};

TEST_F(SquidTunnel, BasicLogin) {
    start_tunnel(false);
    if (IsSkipped() || HasFatalFailure()) return;
    const std::string file = out_dir.file("rates.xml");
    outcome r = fetch(tls->origin() + "/rates.xml", file, port, "tbuser", "s3cret");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(tbtest::read_file(file), "the daily rates over TLS");
    EXPECT_TRUE(tunnel_logged()) << read_text(log_file("access.log"));
    ASSERT_FALSE(origin.requests().empty());
    for (const std::string& q : origin.requests()) EXPECT_EQ(q.find("Proxy-Authorization"), std::string::npos);

    const std::size_t asked = origin.requests().size();
    outcome refused = fetch(tls->origin() + "/rates.xml", file, port, "tbuser", "wrong");
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.error, "Proxy Authentication Required");
    EXPECT_EQ(origin.requests().size(), asked);
    EXPECT_EQ(tbtest::read_file(file), "the daily rates over TLS");
}

TEST_F(SquidTunnel, NtlmLogin) {
    start_tunnel(true);
    if (IsSkipped() || HasFatalFailure()) return;
    ::setenv("USERDOMAIN", "domain", 1);
    const std::string file = out_dir.file("rates.xml");
    outcome r = fetch(tls->origin() + "/rates.xml", file, port, "tbuser", "any password");
    ::unsetenv("USERDOMAIN");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(tbtest::read_file(file), "the daily rates over TLS");
    EXPECT_TRUE(tunnel_logged()) << read_text(log_file("access.log"));
}

// A certificate that does not verify is refused inside the tunnel too.
TEST_F(SquidTunnel, WrongNameIsRefusedInsideTheTunnel) {
    start_tunnel(false);
    if (IsSkipped() || HasFatalFailure()) return;
    const tbtest::test_pki::identity other = tbtest::test_pki::shared().issue("DNS:other.example");
    tbtest::tls_front wrong(other, origin.port());
    ASSERT_TRUE(wrong.ready()) << wrong.output();
    outcome r = fetch(wrong.origin() + "/rates.xml", out_dir.file("rates.xml"), port, "tbuser", "s3cret");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "Не удалось проверить подлинность сервера \"localhost\": сертификат выдан для другого "
                       "имени сервера. Соединение прервано.  ");
    EXPECT_TRUE(origin.requests().empty());
}

class Tinyproxy : public ::testing::Test {
protected:
    void SetUp() override {
        if (!executable(tinyproxy_binary))
            GTEST_SKIP() << "tinyproxy is not installed (Debian package tinyproxy-bin): proxy test skipped";
        ::chmod(dir.path().c_str(), 0777);
        port = free_port();
        tbtest::write_file(dir.file("tinyproxy.conf"),
                           "Port " + std::to_string(port) + "\n"
                           "Listen 127.0.0.1\n"
                           "Timeout 30\n"
                           "MaxClients 10\n"
                           "BasicAuth tbuser s3cret\n"
                           "LogFile \"" + dir.file("tinyproxy.log") + "\"\n"
                           "PidFile \"" + dir.file("tinyproxy.pid") + "\"\n");
        proxy = std::make_unique<proxy_process>(
            std::vector<std::string>{tinyproxy_binary, "-d", "-c", dir.file("tinyproxy.conf")}, dir.path(),
            port);
        ASSERT_TRUE(proxy->ready()) << proxy->output();
    }

    tbtest::temp_dir dir{"tbtinyproxy"};
    tbtest::temp_dir out_dir;
    int port = 0;
    std::unique_ptr<proxy_process> proxy;
};

TEST_F(Tinyproxy, BasicLoginAfterTheClosingRefusal) {
    nettest::resource_server origin("rates through tinyproxy", modified);
    const std::string file = out_dir.file("rates.xml");
    outcome r = fetch(origin.origin() + "/rates.xml", file, port, "tbuser", "s3cret");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(tbtest::read_file(file), "rates through tinyproxy");
}

TEST_F(Tinyproxy, WrongPasswordEndsWithThe407) {
    nettest::resource_server origin("x", modified);
    outcome r = fetch(origin.origin() + "/rates.xml", out_dir.file("rates.xml"), port, "tbuser", "nope");
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
    EXPECT_TRUE(origin.requests().empty());
}

}  // namespace
