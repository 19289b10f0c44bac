// Downloads over TLS from a real TLS server on 127.0.0.1: Python's ssl module
// (tests/support/tls_front.py) with certificates of a CA the test makes,
// relaying to the scripted servers, so that their answers arrive over TLS.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "core/base/formats.h"
#include "core/base/time_helpers.h"
#include "net/file_times.h"
#include "net/http_date.h"
#include "net/http_download.h"
#include "net/tls_session.h"
#include "download_run.h"
#include "rate_feed.h"
#include "scripted_server.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_certificates.h"
#include "tests/support/tls_front.h"

namespace {

using nettest::answer;
using nettest::close_with;
using nettest::download;
using nettest::download_args;
using nettest::lines_of;
using nettest::outcome;
using nettest::partial;
using nettest::reply;
using nettest::resource_server;
using nettest::scripted_server;
using tbtest::test_pki;
using tbtest::tls_front;

test_pki& pki() { return test_pki::shared(); }

const test_pki::identity& localhost_identity() { return pki().localhost(); }

std::string certificate_error(const std::string& host, const std::string& reason) {
    return "Не удалось проверить подлинность сервера \"" + host + "\": " + reason + ". Соединение прервано.  ";
}

class HttpsDownload : public ::testing::Test {
protected:
    void SetUp() override {
        if (!test_pki::available() || !tls_front::available())
            GTEST_SKIP() << "openssl or python3 is not installed: TLS test skipped";
        ASSERT_TRUE(pki().ok()) << pki().failure();
        tb::set_date_formats();
        tb::set_tls_test_ca_file(pki().ca_file());
    }
    void TearDown() override { tb::set_tls_test_ca_file(""); }

    // A TLS server with the identity in front of the backend.
    std::unique_ptr<tls_front> front(int backend_port, const test_pki::identity& id = localhost_identity(),
                                     bool unclean = false) {
        auto f = std::make_unique<tls_front>(id, backend_port, unclean);
        EXPECT_TRUE(f->ready()) << f->output();
        return f;
    }

    tbtest::temp_dir dir;
    std::string file = dir.file("rates.xml");
};

// The windows-1251 feed arrives byte for byte; a host name goes to the
// server as its name (SNI), an address does not.
TEST_F(HttpsDownload, FeedArrivesOverTlsByNameAndByAddress) {
    const std::string feed = nettest::rate_feed({{"USD", "1", "Доллар США", "75,0000"}});
    resource_server origin(feed, nettest::feed_modified);
    auto tls = front(origin.port());
    struct row {
        const char* host;
        const char* sent_name;
    };
    for (const row& r : {row{"localhost", "localhost"}, row{"127.0.0.1", ""}}) {
        const std::string url = tls->origin(r.host) + "/scripts/XML_daily.asp?date_req=02/03/2024";
        const std::size_t before = origin.requests().size();
        outcome out = download(url, file);
        ASSERT_TRUE(out.ok) << r.host << ": " << out.error_text();
        EXPECT_EQ(tbtest::read_file(file), feed) << r.host;
        const auto requests = origin.requests();
        ASSERT_EQ(requests.size(), before + 2) << r.host;
        EXPECT_EQ(lines_of(requests[before])[0], "GET " + url + " HTTP/1.1");
        EXPECT_EQ(lines_of(requests[before])[2], "Host: " + std::string(r.host) + ":" + std::to_string(tls->port()));
        ASSERT_FALSE(tls->server_names().empty());
        EXPECT_EQ(tls->server_names().back(), r.sent_name) << r.host;
    }
}

// A certificate that does not verify ends the transfer before anything is
// sent, with the message naming the server; the old file stays.
TEST_F(HttpsDownload, CertificatesThatDoNotVerifyAreRefused) {
    struct row {
        const char* name;
        test_pki::identity id;
        const char* host;
        bool test_ca;   // the client is handed the test's CA
        const char* reason;
    };
    const row rows[] = {
        {"another name", pki().issue("DNS:other.example"), "localhost", true,
         "сертификат выдан для другого имени сервера"},
        {"address not in the certificate", pki().issue("DNS:localhost"), "127.0.0.1", true,
         "сертификат выдан для другого имени сервера"},
        {"expired", pki().issue("DNS:localhost", true), "localhost", true, "срок действия сертификата истёк"},
        {"unknown CA", pki().issue("DNS:localhost", false, true), "localhost", true,
         "сертификат выдан неизвестным удостоверяющим центром"},
        // Without the test's CA file the client trusts the system's store
        // only, which does not hold the test's CA.
        {"system store", localhost_identity(), "localhost", false,
         "сертификат выдан неизвестным удостоверяющим центром"},
    };
    ASSERT_TRUE(pki().ok()) << pki().failure();
    for (const row& r : rows) {
        scripted_server origin({{reply{partial("0-1", 2, "no")}}});
        auto tls = front(origin.port(), r.id);
        tb::set_tls_test_ca_file(r.test_ca ? pki().ca_file() : "");
        tbtest::write_file(file, "old");
        outcome out = download(tls->origin(r.host) + "/f.txt", file);
        EXPECT_FALSE(out.ok) << r.name;
        EXPECT_EQ(out.error_code(), tb::tls_err_certificate) << r.name;
        EXPECT_EQ(out.error_text(), certificate_error(r.host, r.reason)) << r.name;
        EXPECT_EQ(out.count(4), 0) << r.name;
        EXPECT_TRUE(origin.requests().empty()) << r.name;
        EXPECT_EQ(tbtest::read_file(file), "old") << r.name;
    }
}

TEST_F(HttpsDownload, ServerThatNeverAnswersTheHandshakeTimesOut) {
    // Plain TCP that never speaks TLS.
    scripted_server silent({{reply{"", 0, false, true}}});
    outcome out = download("https://localhost:" + std::to_string(silent.port()) + "/f.txt", file);
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.error_code(), tb::tls_err_connection);
    EXPECT_EQ(out.error_text(),
              "Не удалось установить защищённое соединение с сервером \"localhost\": сервер не ответил.  ");
}

// The protocol's own records after the handshake (session tickets) are no
// answer: an answer that comes after a receive's wait, but within the
// header's, is read.
TEST_F(HttpsDownload, LateAnswerWithinTheHeaderWaitIsRead) {
    scripted_server origin({{reply{partial("0-1", 4, "la"), 2000}, reply{partial("0-3", 4, "late")}}});
    auto tls = front(origin.port());
    download_args a;
    a.timeouts = tb::http_timeouts{5000, 1000, 500, 100};
    outcome out = download(tls->origin() + "/f.txt", file, a);
    ASSERT_TRUE(out.ok) << out.error_text();
    EXPECT_EQ(tbtest::read_file(file), "late");
}

// http -> https (an upgrade, to another server) and https -> https of
// another host are followed on new connections.
TEST_F(HttpsDownload, RedirectsToHttpsAreFollowed) {
    resource_server final_origin("the rates", nettest::feed_modified);
    auto last = front(final_origin.port());
    scripted_server middle({{reply{answer("302 Found", {"Location: " + last->origin("127.0.0.1") + "/f.xml"})}}});
    auto second = front(middle.port());
    scripted_server first({{reply{answer("302 Found", {"Location: " + second->origin() + "/moved.xml"})}}});

    outcome out = download(first.origin() + "/start.xml", file);
    ASSERT_TRUE(out.ok) << out.error_text();
    EXPECT_EQ(tbtest::read_file(file), "the rates");
    ASSERT_EQ(middle.request_lines().size(), 1u);
    EXPECT_EQ(middle.request_lines()[0], "GET " + second->origin() + "/moved.xml HTTP/1.1");
    ASSERT_EQ(final_origin.requests().size(), 2u);
    EXPECT_EQ(lines_of(final_origin.requests()[0])[0], "GET " + last->origin("127.0.0.1") + "/f.xml HTTP/1.1");
}

// Nothing of a secure transfer goes on in the clear: an https -> http
// redirect (the scheme in any case) ends it, and the plain server is never
// asked.
TEST_F(HttpsDownload, RedirectFromHttpsToHttpIsRefused) {
    scripted_server plain({{reply{partial("0-1", 2, "no")}}});
    const std::string address = "127.0.0.1:" + std::to_string(plain.port()) + "/f.xml";
    for (const std::string& target : {"http://" + address, "HTTP://" + address}) {
        scripted_server origin({{reply{answer("302 Found", {"Location: " + target})}}});
        auto tls = front(origin.port());
        tbtest::write_file(file, "old");
        outcome out = download(tls->origin() + "/f.xml", file);
        EXPECT_FALSE(out.ok) << target;
        EXPECT_EQ(out.error_code(), tb::http_err_insecure_redirect) << target;
        EXPECT_EQ(out.error_text(), "Сервер \"localhost\" перенаправил загрузку на незащищённый адрес \"" + target +
                                        "\". Переход отклонён.  ");
        EXPECT_EQ(tbtest::read_file(file), "old");
    }
    EXPECT_EQ(plain.connections(), 0);
}

// A body cut short leaves the old file; a file that holds the first part
// of the resource (of its date) is then completed with a byte range.
TEST_F(HttpsDownload, ServerStoppingMidBodyLeavesTheOldFileAndAPartIsResumed) {
    const std::string body = "0123456789ABCDEF";
    scripted_server stopping({{reply{partial("0-1", 16, "01", {"Last-Modified: " + std::string(nettest::feed_modified)})},
                               close_with(answer("200 OK", {"Content-Length: 16"}, "01234567"))}});
    auto tls = front(stopping.port());
    tbtest::write_file(file, "old");
    outcome cut = download(tls->origin() + "/f.txt", file);
    EXPECT_FALSE(cut.ok);
    EXPECT_EQ(cut.error_code(), tb::http_err_closed);
    EXPECT_EQ(tbtest::read_file(file), "old");

    resource_server origin(body, nettest::feed_modified);
    auto resumed_front = front(origin.port());
    tbtest::write_file(file, body.substr(0, 6));
    {
        const int fd = ::open(file.c_str(), O_WRONLY);
        ASSERT_TRUE(tb::set_file_write_time(fd, tb::ParseHttpDate(nettest::feed_modified) + tb::local_utc_offset()));
        ::close(fd);
    }
    download_args resume;
    resume.options = tb::http_option_resume;
    outcome out = download(resumed_front->origin() + "/f.txt", file, resume);
    ASSERT_TRUE(out.ok) << out.error_text();
    EXPECT_EQ(tbtest::read_file(file), body);
    const auto requests = origin.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(lines_of(requests[0]).back(), "Range: bytes=6-7");
    EXPECT_EQ(lines_of(requests[1]).back(), "Range: bytes=6-");
}

// A body without a length ends with the server's close only when the close
// comes with TLS's closing alert; without it the body may be cut short.
TEST_F(HttpsDownload, BodyWithoutLengthNeedsTheClosingAlert) {
    for (bool unclean : {false, true}) {
        scripted_server origin({{reply{answer("200 OK", {"Connection: close"}, "", true)}},
                                {close_with(answer("200 OK", {}, "the whole body", true))}});
        auto tls = front(origin.port(), localhost_identity(), unclean);
        tbtest::write_file(file, "old");
        outcome out = download(tls->origin() + "/f.txt", file);
        EXPECT_EQ(out.ok, !unclean) << out.error_text();
        EXPECT_EQ(tbtest::read_file(file), unclean ? "old" : "the whole body");
        EXPECT_EQ(out.error_code(), unclean ? tb::http_err_closed : 0);
    }
}

// Through a proxy an https address is asked for with CONNECT: the proxy's
// login goes in the CONNECT requests only, as the proxy asks for it, and
// the proxy's refusal ends the transfer with its reason phrase.
TEST_F(HttpsDownload, ConnectCarriesTheProxyLoginAndItsRefusalEnds) {
    scripted_server proxy({{reply{answer("407 Proxy Authentication Required",
                                         {"Proxy-Authenticate: Basic realm=\"x\""}, "denied")},
                            reply{answer("403 Forbidden", {}, "no tunnel")}}});
    download_args a;
    a.proxy_host = "127.0.0.1";
    a.port = proxy.port();
    outcome out = download("https://rates.example/f.xml", file, a);
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.error_code(), 403);
    EXPECT_EQ(out.error_text(), "Forbidden");
    const std::string connect = "CONNECT rates.example:443 HTTP/1.1\r\nHost: rates.example:443\r\n"
                                "User-Agent: Mozilla/4.0 (User)\r\n";
    EXPECT_EQ(proxy.requests(),
              (std::vector<std::string>{connect + "Proxy-Connection: Keep-Alive\r\n\r\n",
                                        connect + "Proxy-Authorization: Basic dGJ1c2VyOnMzY3JldA==\r\n"
                                                  "Proxy-Connection: Keep-Alive\r\n\r\n"}));
    // What the reports show of the requests leaves the login out.
    for (const nettest::report& e : out.log) {
        if (e.kind == 4) {
            EXPECT_EQ(e.text.find("dGJ1c2Vy"), std::string::npos);
        }
    }
}

}  // namespace
