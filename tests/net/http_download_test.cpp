#include "net/http_download.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "core/base/errors.h"
#include "core/base/formats.h"
#include "core/base/time_helpers.h"
#include "net/file_times.h"
#include "net/http_date.h"
#include "net/ntlm_crypto.h"
#include "download_run.h"
#include "scripted_server.h"
#include "tests/support/temp_dir.h"

namespace {

using nettest::answer;
using nettest::close_with;
using nettest::download;
using nettest::download_args;
using nettest::exists;
using nettest::lines_of;
using nettest::outcome;
using nettest::partial;
using nettest::quick;
using nettest::report;
using nettest::reply;
using nettest::scripted_server;

class HttpDownload : public ::testing::Test {
protected:
    void SetUp() override { tb::set_date_formats(); }
    tbtest::temp_dir dir;
    std::string file = dir.file("rates.xml");
};

// ---------------------------------------------------------------- direct

TEST_F(HttpDownload, DirectDownloadSendsTheProbeThenTheRangeRequest) {
    scripted_server server({{reply{partial("0-1", 10, "01")}, reply{partial("0-9", 10, "0123456789")}}});
    const std::string url = server.origin() + "/dir/rates.xml";
    outcome r = download(url, file);
    ASSERT_TRUE(r.ok) << (r.failure() ? r.failure()->text : "");
    EXPECT_EQ(tbtest::read_file(file), "0123456789");

    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    const std::string host = "127.0.0.1:" + std::to_string(server.port());
    EXPECT_EQ(lines_of(requests[0]),
              (std::vector<std::string>{"GET " + url + " HTTP/1.1", "User-Agent: Mozilla/4.0 (User)",
                                        "Host: " + host, "Accept: */*",
                                        "Referer: " + server.origin() + "/dir", "Pragma: no-cache",
                                        "Cache-Control: no-cache", "Proxy-Connection: Keep-Alive",
                                        "Range: bytes=0-1"}));
    EXPECT_EQ(lines_of(requests[1]),
              (std::vector<std::string>{"GET " + url + " HTTP/1.1", "User-Agent: Mozilla/4.0 (User)",
                                        "Host: " + host, "Accept: */*",
                                        "Referer: " + server.origin() + "/dir", "Pragma: no-cache",
                                        "Cache-Control: no-cache", "Range: bytes=0-"}));
    EXPECT_EQ(server.connections(), 1);

    // Reports: a send and a header per request, then the block and the end.
    EXPECT_EQ(r.count(4), 2);
    EXPECT_EQ(r.count(5), 2);
    ASSERT_GE(r.log.size(), 2u);
    const report& end = r.log.back();
    EXPECT_EQ(end.kind, 1);
    EXPECT_EQ(end.value, 10);
    EXPECT_EQ(end.size, 10);
    EXPECT_EQ(r.log[r.log.size() - 2].kind, 1);
}

TEST_F(HttpDownload, DirectAddressWithoutPortUsesThePortArgument) {
    scripted_server server({{reply{partial("0-1", 2, "ab")}, reply{partial("0-1", 2, "ab")}}});
    download_args a;
    a.port = server.port();
    outcome r = download("http://127.0.0.1/x.txt", file, a);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(server.request_lines().front(), "GET http://127.0.0.1/x.txt HTTP/1.1");
    EXPECT_EQ(lines_of(server.requests().front())[2], "Host: 127.0.0.1");
}

TEST_F(HttpDownload, DirectAddressWithPortConnectsToThatPort) {
    scripted_server server({{reply{partial("0-1", 2, "ab")}, reply{partial("0-1", 2, "ab")}}});
    download_args a;
    a.port = 1;   // nothing listens there
    outcome r = download(server.origin() + "/x.txt", file, a);
    EXPECT_TRUE(r.ok) << (r.failure() ? r.failure()->text : "");
    EXPECT_EQ(server.connections(), 1);
}

TEST_F(HttpDownload, DestinationFolderTakesTheAddressFileName) {
    scripted_server server({{reply{partial("0-1", 2, "ab")}, reply{partial("0-1", 2, "ab")}}});
    EXPECT_TRUE(download(server.origin() + "/a/b.xml", dir.path()).ok);
    EXPECT_EQ(tbtest::read_file(dir.file("b.xml")), "ab");
}

// ---------------------------------------------------------------- 403

TEST_F(HttpDownload, ForbiddenAbsoluteFormIsAskedAgainWithThePath) {
    scripted_server server({{reply{answer("403 Forbidden", {}, "no")}, reply{partial("0-1", 3, "ab")},
                             reply{partial("0-2", 3, "abc")}}});
    outcome r = download(server.origin() + "/d/f.txt", file);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(server.request_lines(),
              (std::vector<std::string>{"GET " + server.origin() + "/d/f.txt HTTP/1.1",
                                        "GET /d/f.txt HTTP/1.1", "GET /d/f.txt HTTP/1.1"}));
    EXPECT_EQ(tbtest::read_file(file), "abc");
}

TEST_F(HttpDownload, SecondForbiddenEndsWithItsReasonPhrase) {
    scripted_server server({{reply{answer("403 Forbidden")}, reply{answer("403 Go Away Now")}}});
    outcome r = download(server.origin() + "/f.txt", file);
    EXPECT_FALSE(r.ok);
    ASSERT_NE(r.failure(), nullptr);
    EXPECT_EQ(r.failure()->kind, 2);
    EXPECT_EQ(r.failure()->value, 403);
    EXPECT_EQ(r.failure()->text, "Go Away Now");
    EXPECT_FALSE(exists(file));
}

TEST_F(HttpDownload, UnhandledStatusesEndWithCodeAndReason) {
    struct { const char* status; int code; const char* reason; } cases[] = {
        {"404 Not Found", 404, "Not Found"},
        {"500 Internal Server Error", 500, "Internal Server Error"},
        {"301 Moved Permanently", 301, "Moved Permanently"},
        {"401 Unauthorized", 401, "Unauthorized"},
    };
    for (const auto& c : cases) {
        scripted_server server({{reply{answer(c.status)}}});
        outcome r = download(server.origin() + "/f.txt", file);
        EXPECT_FALSE(r.ok) << c.status;
        EXPECT_EQ(r.error_code(), c.code);
        ASSERT_NE(r.failure(), nullptr);
        EXPECT_EQ(r.failure()->text, c.reason);
    }
}

// ---------------------------------------------------------------- 302

TEST_F(HttpDownload, RedirectChainDirectlyFollowsTheNewServers) {
    scripted_server b({{reply{partial("0-1", 4, "wx")}, reply{partial("0-3", 4, "wxyz")}}});
    scripted_server a({{reply{answer("302 Found", {"Location: /moved/one.txt"})},
                        reply{answer("302 Found", {"Location: " + b.origin() + "/final/f.txt"})}}});
    outcome r = download(a.origin() + "/start.txt", file);
    ASSERT_TRUE(r.ok) << (r.failure() ? r.failure()->text : "");
    EXPECT_EQ(tbtest::read_file(file), "wxyz");
    EXPECT_EQ(a.request_lines(),
              (std::vector<std::string>{"GET " + a.origin() + "/start.txt HTTP/1.1",
                                        "GET " + a.origin() + "/moved/one.txt HTTP/1.1"}));
    ASSERT_EQ(b.requests().size(), 2u);
    EXPECT_EQ(b.request_lines()[0], "GET " + b.origin() + "/final/f.txt HTTP/1.1");
    EXPECT_EQ(lines_of(b.requests()[0])[2], "Host: 127.0.0.1:" + std::to_string(b.port()));
    EXPECT_EQ(lines_of(b.requests()[0])[4], "Referer: " + b.origin() + "/final");
}

TEST_F(HttpDownload, RedirectThroughAProxyStaysWithTheProxy) {
    scripted_server proxy({{reply{answer("302 Found", {"Location: http://b.example/new/f.txt"})},
                            reply{partial("0-1", 2, "ok")}, reply{partial("0-1", 2, "ok")}}});
    download_args a;
    a.proxy_host = "127.0.0.1";
    a.port = proxy.port();
    outcome r = download("http://a.example/old.txt", file, a);
    ASSERT_TRUE(r.ok) << (r.failure() ? r.failure()->text : "");
    EXPECT_EQ(proxy.connections(), 1);
    auto requests = proxy.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(lines_of(requests[0])[2], "Host: a.example");
    EXPECT_EQ(lines_of(requests[1])[0], "GET http://b.example/new/f.txt HTTP/1.1");
    EXPECT_EQ(lines_of(requests[1])[2], "Host: b.example");
}

TEST_F(HttpDownload, RedirectsAreBounded) {
    std::vector<reply> loop;
    for (int i = 0; i <= tb::http_max_redirects; ++i)
        loop.push_back(reply{answer("302 Found", {"Location: /again.txt"})});
    scripted_server server({loop});
    outcome r = download(server.origin() + "/again.txt", file);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error_code(), 302);
    EXPECT_EQ(server.requests().size(), std::size_t(tb::http_max_redirects) + 1);
}

// Control characters in the address or in the answer's Location or
// Set-Cookie could smuggle header lines into a request: the transfer ends
// with the client's error and nothing of them is sent. A redirect to
// another scheme ends with the 302; an over-long body leaves the old file.
TEST_F(HttpDownload, InjectedLinesOtherSchemesAndOverLongBodiesAreRefused) {
    struct refusal {
        const char* name;
        std::string path;             // appended to the server's address
        std::vector<reply> answers;
        int error;
        std::size_t requests;         // the requests the server read
    };
    const std::string big = std::to_string(tb::http_max_bytes + 1);
    const refusal cases[] = {
        {"CR LF in the address", "/f.txt\r\nX-Injected: 1", {}, tb::http_err_bad_text, 0},
        {"LF in Location", "/f.txt", {reply{answer("302 Found", {"Location: /a\nX-Injected: 1"})}},
         tb::http_err_bad_text, 1},
        {"LF in Set-Cookie", "/f.txt", {reply{partial("0-1", 3, "ab", {"Set-Cookie: sid=1\nX-Injected: 1"})}},
         tb::http_err_bad_text, 1},
        {"another scheme", "/f.txt", {reply{answer("302 Found", {"Location: ftp://127.0.0.1/f.txt"})}}, 302, 1},
        {"stated size over the limit", "/f.txt", {reply{partial("0-1", tb::http_max_bytes + 1, "ab")}},
         tb::http_err_too_large, 1},
        {"length over the limit", "/f.txt",
         {reply{answer("200 OK", {}, "probe")}, reply{answer("200 OK", {"Content-Length: " + big}, "abc")}},
         tb::http_err_too_large, 2},
    };
    for (const refusal& c : cases) {
        scripted_server server({c.answers});
        tbtest::write_file(file, "old");
        outcome r = download(server.origin() + c.path, file);
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_EQ(r.error_code(), c.error) << c.name;
        EXPECT_EQ(tbtest::read_file(file), "old") << c.name;
        const auto requests = server.requests();
        EXPECT_EQ(requests.size(), c.requests) << c.name;
        for (const std::string& q : requests) EXPECT_EQ(q.find("X-Injected"), std::string::npos) << c.name;
    }
    EXPECT_EQ(tb::http_error_text(tb::http_err_bad_text), "Invalid Characters In Request");
    EXPECT_EQ(tb::http_error_text(tb::http_err_too_large), "Resource Too Large");
}

// A link planted under the destination's name is replaced by the new file;
// what it pointed to stays as it was.
TEST_F(HttpDownload, APlantedLinkIsNotWrittenThrough) {
    tbtest::temp_dir elsewhere;
    tbtest::write_file(elsewhere.file("victim"), "victim");
    ASSERT_EQ(::symlink(elsewhere.file("victim").c_str(), file.c_str()), 0);
    scripted_server server({{reply{partial("0-1", 4, "ne")}, reply{partial("0-3", 4, "news")}}});
    const mode_t was = ::umask(022);
    outcome r = download(server.origin() + "/f.txt", file);
    ::umask(was);
    ASSERT_TRUE(r.ok) << (r.failure() ? r.failure()->text : "");
    EXPECT_EQ(tbtest::read_file(file), "news");
    EXPECT_EQ(tbtest::read_file(elsewhere.file("victim")), "victim");
    struct stat st {};
    ASSERT_EQ(::lstat(file.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// ---------------------------------------------------------------- 416 and resuming

TEST_F(HttpDownload, RangeBeyondACompleteFileEndsDoneWithoutTouchingIt) {
    tbtest::write_file(file, "hello");
    tb::tdatetime before = 0;
    ASSERT_TRUE(tb::file_write_time(file, before));
    scripted_server server({{reply{answer("416 Range Not Satisfiable", {"Content-Range: bytes */5"})}}});
    download_args a;
    a.options = tb::http_option_resume;
    outcome r = download(server.origin() + "/f.txt", file, a);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(lines_of(server.requests()[0]).back(), "Range: bytes=5-6");
    EXPECT_EQ(tbtest::read_file(file), "hello");
    tb::tdatetime after = 0;
    ASSERT_TRUE(tb::file_write_time(file, after));
    EXPECT_EQ(before, after);
    EXPECT_EQ(r.log.back().kind, 1);
    EXPECT_EQ(r.log.back().value, 5);
}

TEST_F(HttpDownload, RangeBeyondAChangedResourceFetchesItWhole) {
    tbtest::write_file(file, "stale content");
    scripted_server server({{reply{answer("416 Range Not Satisfiable", {"Content-Range: bytes */4"})},
                             reply{answer("200 OK", {}, "new!")}}});
    download_args a;
    a.options = tb::http_option_resume;
    outcome r = download(server.origin() + "/f.txt", file, a);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(lines_of(server.requests()[1]).back(), "Range: bytes=0-");
    EXPECT_EQ(tbtest::read_file(file), "new!");
}

TEST_F(HttpDownload, PartialFileIsResumedWithAByteRange) {
    const std::string modified = "Wed, 12 Jun 2024 10:00:00 GMT";
    tbtest::write_file(file, "01234");
    {
        int fd = ::open(file.c_str(), O_WRONLY);
        ASSERT_TRUE(tb::set_file_write_time(fd, tb::ParseHttpDate(modified) + tb::local_utc_offset()));
        ::close(fd);
    }
    scripted_server server({{reply{partial("5-6", 12, "56", {"Last-Modified: " + modified})},
                             reply{partial("5-11", 12, "56789AB", {"Last-Modified: " + modified})}}});
    download_args a;
    a.options = tb::http_option_resume;
    outcome r = download(server.origin() + "/f.txt", file, a);
    ASSERT_TRUE(r.ok) << (r.failure() ? r.failure()->text : "");
    EXPECT_EQ(lines_of(server.requests()[0]).back(), "Range: bytes=5-6");
    EXPECT_EQ(lines_of(server.requests()[1]).back(), "Range: bytes=5-");
    EXPECT_EQ(tbtest::read_file(file), "0123456789AB");
    // The file keeps the resource's date, so that a later resume matches it.
    tb::tdatetime when = 0;
    ASSERT_TRUE(tb::file_write_time(file, when));
    EXPECT_EQ(tb::datetime_to_str(when),
              tb::datetime_to_str(tb::ParseHttpDate(modified) + tb::local_utc_offset()));
}

TEST_F(HttpDownload, PartialFileOfAnotherDateIsFetchedAnew) {
    tbtest::write_file(file, "xxxxx");   // written now, not at the resource's date
    const std::string modified = "Wed, 12 Jun 2024 10:00:00 GMT";
    scripted_server server({{reply{partial("5-6", 8, "56", {"Last-Modified: " + modified})},
                             reply{partial("0-7", 8, "01234567", {"Last-Modified: " + modified})}}});
    download_args a;
    a.options = tb::http_option_resume;
    outcome r = download(server.origin() + "/f.txt", file, a);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(lines_of(server.requests()[1]).back(), "Range: bytes=0-");
    EXPECT_EQ(tbtest::read_file(file), "01234567");
}

TEST_F(HttpDownload, ServerIgnoringTheRangeGetsTheFileRewrittenNotAppended) {
    const std::string modified = "Wed, 12 Jun 2024 10:00:00 GMT";
    tbtest::write_file(file, "01234");
    {
        int fd = ::open(file.c_str(), O_WRONLY);
        ASSERT_TRUE(tb::set_file_write_time(fd, tb::ParseHttpDate(modified) + tb::local_utc_offset()));
        ::close(fd);
    }
    scripted_server server({{reply{partial("5-6", 8, "56", {"Last-Modified: " + modified})},
                             reply{answer("200 OK", {"Last-Modified: " + modified}, "01234567")}}});
    download_args a;
    a.options = tb::http_option_resume;
    EXPECT_TRUE(download(server.origin() + "/f.txt", file, a).ok);
    EXPECT_EQ(tbtest::read_file(file), "01234567");
}

// ---------------------------------------------------------------- cookies

TEST_F(HttpDownload, CookieIsProbedAndSentBack) {
    for (const char* set_cookie : {"Set-Cookie: sid=abc", "Set-Cookie: sid=abc; path=/; HttpOnly"}) {
        scripted_server server({{reply{partial("0-1", 3, "ab", {set_cookie})},
                                 reply{partial("0-1", 3, "ab")}, reply{partial("0-2", 3, "abc")}}});
        const std::string url = server.origin() + "/f.txt";
        outcome r = download(url, file);
        ASSERT_TRUE(r.ok) << set_cookie;
        auto requests = server.requests();
        ASSERT_EQ(requests.size(), 3u);
        const std::string host = "Host: 127.0.0.1:" + std::to_string(server.port());
        const std::string referer = "Referer: " + server.origin();
        EXPECT_EQ(lines_of(requests[1]),
                  (std::vector<std::string>{"GET " + url + " HTTP/1.1", "User-Agent: Mozilla/4.0 (User)",
                                            "Cookie: sid=abc", host, "Accept: */*", referer,
                                            "Pragma: no-cache", "Cache-Control: no-cache",
                                            "Range: bytes=0-1"}));
        EXPECT_EQ(lines_of(requests[2]),
                  (std::vector<std::string>{"GET " + url + " HTTP/1.1", "User-Agent: Mozilla/4.0 (User)",
                                            "Cookie: sid=abc", host, "Accept: */*", referer,
                                            "Pragma: no-cache", "Cache-Control: no-cache",
                                            "Range: bytes=0-"}));
    }
}

// ---------------------------------------------------------------- bodies

TEST_F(HttpDownload, BodyEndings) {
    struct body_case {
        const char* name;
        std::string download;   // the answer to the download request
        bool close_after;
        bool ok;
        int error;
        std::string file;   // a failed transfer leaves the old file as it was
    };
    const body_case cases[] = {
        {"stated length", answer("200 OK", {}, "abcdef"), false, true, 0, "abcdef"},
        {"length 0", answer("200 OK", {"Content-Length: 0"}), false, true, 0, ""},
        {"no length, closed", answer("200 OK", {}, "until close", true), true, true, 0, "until close"},
        {"HTTP/1.0, no length", "HTTP/1.0 200 OK\r\n\r\nold server", true, true, 0, "old server"},
        {"no length, silent", answer("200 OK", {}, "abc", true), false, false, 804, "old"},
        {"short, closed", answer("200 OK", {"Content-Length: 10"}, "abcd"), true, false, 805, "old"},
        {"short, silent", answer("200 OK", {"Content-Length: 10"}, "abcd"), false, false, 803, "old"},
        {"chunked", answer("200 OK", {"Transfer-Encoding: chunked"}, "3\r\nabc\r\n2\r\nde\r\n0\r\n\r\n", true),
         false, true, 0, "abcde"},
        {"chunked, cut", answer("200 OK", {"Transfer-Encoding: chunked"}, "3\r\nabc\r\n5\r\nde", true),
         true, false, 805, "old"},
        {"more than stated", answer("200 OK", {"Content-Length: 3"}, "abcdef"), false, true, 0, "abc"},
    };
    for (const body_case& c : cases) {
        reply last{c.download};
        last.close_after = c.close_after;
        scripted_server server({{reply{answer("200 OK", {}, "probe body")}, last}});
        tbtest::write_file(file, "old");
        outcome r = download(server.origin() + "/f.txt", file);
        EXPECT_EQ(r.ok, c.ok) << c.name;
        EXPECT_EQ(r.error_code(), c.error) << c.name;
        EXPECT_EQ(tbtest::read_file(file), c.file) << c.name;
        if (c.ok) {
            EXPECT_EQ(r.log.back().kind, 1) << c.name;
            EXPECT_EQ(r.log.back().value, std::int64_t(c.file.size())) << c.name;
        }
    }
}

TEST_F(HttpDownload, Http10AnswerClosesTheConnectionBeforeTheNextRequest) {
    scripted_server server({{close_with("HTTP/1.0 200 OK\r\nContent-Length: 3\r\n\r\nabc")},
                            {close_with("HTTP/1.0 200 OK\r\n\r\nabc")}});
    outcome r = download(server.origin() + "/f.txt", file);
    ASSERT_TRUE(r.ok) << (r.failure() ? r.failure()->text : "");
    EXPECT_EQ(server.connections(), 2);
    EXPECT_EQ(tbtest::read_file(file), "abc");
}

TEST_F(HttpDownload, LongBodyArrivesInManyBlocks) {
    std::string body;
    for (int i = 0; i < 100000; ++i) body += char('a' + i % 26);
    scripted_server server({{reply{partial("0-1", std::int64_t(body.size()), body.substr(0, 2))},
                             reply{answer("200 OK", {}, body)}}});
    outcome r = download(server.origin() + "/f.txt", file);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(tbtest::read_file(file), body);
    EXPECT_GE(r.count(1), 6);   // one report per buffer, and the end
    std::int64_t last = 0;
    for (const report& e : r.log)
        if (e.kind == 1) {
            EXPECT_GE(e.size, last);
            EXPECT_EQ(e.value, std::int64_t(body.size()));
            last = e.size;
        }
}

TEST_F(HttpDownload, NonNumericLengthRaisesTheConversionError) {
    scripted_server server({{reply{answer("200 OK", {"Content-Length: lots"}, "", true)}}});
    EXPECT_THROW(download(server.origin() + "/f.txt", file), tb::e_error);
}

// ---------------------------------------------------------------- no answer

TEST_F(HttpDownload, HeaderLargerThanTheBufferIsNoResponse) {
    std::vector<std::string> lines;
    for (int i = 0; i < 300; ++i) lines.push_back("X-Filler-" + std::to_string(i) + ": " + std::string(80, 'f'));
    scripted_server server({{reply{answer("200 OK", lines, "x")}}});
    outcome r = download(server.origin() + "/f.txt", file);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error_code(), 807);
    EXPECT_EQ(r.failure()->text, "No Response");
}

TEST_F(HttpDownload, SilenceUntilTheHeaderTimeOutIsNoResponse) {
    reply silent;
    silent.silent = true;
    scripted_server server({{silent}});
    download_args a;
    a.timeouts.header_ms = 300;
    outcome r = download(server.origin() + "/f.txt", file, a);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error_code(), 807);
}

TEST_F(HttpDownload, AnswerThatIsNotHttpIsNoResponse) {
    scripted_server server({{close_with("SSH-2.0-OpenSSH\r\n\r\nbinary")}});
    outcome r = download(server.origin() + "/f.txt", file);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error_code(), 807);
    EXPECT_FALSE(exists(file));
}

TEST_F(HttpDownload, ServerClosingBeforeAnsweringIsNoResponse) {
    scripted_server server({{close_with("")}});
    outcome r = download(server.origin() + "/f.txt", file);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error_code(), 807);
}

TEST_F(HttpDownload, UnwritableDestinationCannotBeOpened) {
    scripted_server server({{reply{partial("0-1", 2, "ab")}, reply{partial("0-1", 2, "ab")}}});
    outcome r = download(server.origin() + "/f.txt", dir.file("no/such/folder/f.txt"));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error_code(), 801);
    EXPECT_EQ(r.failure()->text, "Can't Open Destination File");
}

// ---------------------------------------------------------------- cancel

TEST_F(HttpDownload, CallbackStoppingAtTheFirstSendCancelsBeforeTheAnswerIsRead) {
    scripted_server server({{reply{partial("0-1", 2, "ab")}}});
    download_args a;
    a.stop_kind = 4;
    outcome r = download(server.origin() + "/f.txt", file, a);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error_code(), 806);
    EXPECT_EQ(r.failure()->text, "User Cancel Download");
    EXPECT_EQ(r.count(5), 0);
    EXPECT_EQ(r.count(4), 1);
}

TEST_F(HttpDownload, CancelFlagStopsAtTheNextStep) {
    std::atomic<int> flag{0};
    scripted_server server({{reply{partial("0-1", 2, "ab")}, reply{partial("0-1", 2, "ab")}}});
    download_args a;
    a.cancel = &flag;
    a.stop_kind = -1;
    // Set the flag once the probe's header has been read.
    outcome out;
    auto cb = [&](int kind, std::int64_t value, std::int64_t size, const std::string& text, std::uintptr_t) {
        out.log.push_back({kind, value, size, text});
        if (kind == 5) flag = 1;
        return 0;
    };
    EXPECT_FALSE(tb::http_download(server.origin() + "/f.txt", file, "", "", "", 0, cb, 0, &flag, 0, quick));
    EXPECT_EQ(out.error_code(), 806);
    EXPECT_EQ(server.requests().size(), 1u);
}

// ---------------------------------------------------------------- proxy login

TEST_F(HttpDownload, BasicLoginGoesIntoEveryLaterRequest) {
    scripted_server proxy({{reply{answer("407 Proxy Authentication Required",
                                         {"Proxy-Authenticate: Basic realm=\"x\""})},
                            reply{partial("0-1", 2, "ok")}, reply{partial("0-1", 2, "ok")}}});
    download_args a;
    a.proxy_host = "127.0.0.1";
    a.port = proxy.port();
    outcome r = download("http://origin.example/f.txt", file, a);
    ASSERT_TRUE(r.ok) << (r.failure() ? r.failure()->text : "");
    auto requests = proxy.requests();
    ASSERT_EQ(requests.size(), 3u);
    const std::string basic = "Proxy-Authorization: Basic dGJ1c2VyOnMzY3JldA==";
    EXPECT_EQ(requests[0].find("Proxy-Authorization"), std::string::npos);
    auto second = lines_of(requests[1]);
    ASSERT_EQ(second.size(), 10u);
    EXPECT_EQ(second[7], basic);   // after Cache-Control, before Proxy-Connection
    EXPECT_EQ(second[8], "Proxy-Connection: Keep-Alive");
    EXPECT_NE(requests[2].find(basic), std::string::npos);
    // The reports of what was sent show the line, not the login.
    int shown = 0;
    for (const report& e : r.log)
        if (e.kind == 4) {
            EXPECT_EQ(e.text.find("dGJ1c2VyOnMzY3JldA"), std::string::npos) << e.text;
            shown += e.text.find("Proxy-Authorization: \r\n") != std::string::npos;
        }
    EXPECT_EQ(shown, 2);
}

TEST_F(HttpDownload, RefusedLoginEndsWithThe407) {
    scripted_server proxy({{reply{answer("407 Proxy Authentication Required",
                                         {"Proxy-Authenticate: Basic realm=\"x\""})},
                            reply{answer("407 Wrong Password", {"Proxy-Authenticate: Basic realm=\"x\""})}}});
    download_args a;
    a.proxy_host = "127.0.0.1";
    a.port = proxy.port();
    outcome r = download("http://origin.example/f.txt", file, a);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error_code(), 407);
    EXPECT_EQ(r.failure()->text, "Wrong Password");
}

TEST_F(HttpDownload, UnknownLoginSchemeEndsWithThe407) {
    scripted_server proxy({{reply{answer("407 Proxy Authentication Required",
                                         {"Proxy-Authenticate: Digest realm=\"x\""})}}});
    download_args a;
    a.proxy_host = "127.0.0.1";
    a.port = proxy.port();
    outcome r = download("http://origin.example/f.txt", file, a);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error_code(), 407);
    EXPECT_EQ(proxy.requests().size(), 1u);
}

TEST_F(HttpDownload, ProxyCredentialsNeverGoToAnOrigin) {
    scripted_server origin({{reply{answer("407 Proxy Authentication Required",
                                          {"Proxy-Authenticate: NTLM", "Proxy-Authenticate: Basic realm=\"x\""})}}});
    outcome r = download(origin.origin() + "/f.txt", file);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error_code(), 407);
    for (const std::string& q : origin.requests()) EXPECT_EQ(q.find("Proxy-Authorization"), std::string::npos);
}

class NtlmLogin : public HttpDownload {
protected:
    void SetUp() override {
        HttpDownload::SetUp();
        ::setenv("COMPUTERNAME", "WORKSTN1", 1);
        ::setenv("USERDOMAIN", "Domain", 1);
        ::unsetenv("USERDNSDOMAIN");
    }
    void TearDown() override {
        ::unsetenv("COMPUTERNAME");
        ::unsetenv("USERDOMAIN");
    }
};

TEST_F(NtlmLogin, HandshakeAnswersTheProxysChallengeOnOneConnection) {
    // A type-2 message with the published challenge 0123456789abcdef.
    std::string type2("NTLMSSP\0\2\0\0\0", 12);
    type2 += std::string(12, '\0');
    type2 += std::string("\x01\x23\x45\x67\x89\xab\xcd\xef", 8);
    type2 += std::string(8, '\0');
    const std::string challenge = tb::TEncryption::Base64Encode(type2);
    scripted_server proxy({{
        reply{answer("407 Proxy Authentication Required",
                     {"Proxy-Authenticate: NTLM", "Proxy-Authenticate: Basic realm=\"x\""}, "denied")},
        reply{answer("407 Proxy Authentication Required", {"Proxy-Authenticate: NTLM " + challenge})},
        reply{partial("0-1", 4, "da")},
        reply{partial("0-3", 4, "data")},
    }});
    download_args a;
    a.proxy_host = "127.0.0.1";
    a.port = proxy.port();
    a.proxy_user = "user";
    a.proxy_password = "SecREt01";
    outcome r = download("http://origin.example/f.txt", file, a);
    ASSERT_TRUE(r.ok) << (r.failure() ? r.failure()->text : "");
    EXPECT_EQ(tbtest::read_file(file), "data");
    EXPECT_EQ(proxy.connections(), 1);

    auto requests = proxy.requests();
    ASSERT_EQ(requests.size(), 4u);
    auto negotiate = lines_of(requests[1]);
    ASSERT_EQ(negotiate.size(), 10u);
    const std::string prefix = "Proxy-Authorization: NTLM ";
    ASSERT_EQ(negotiate[7].rfind(prefix, 0), 0u);
    std::string type1 = tb::TEncryption::Base64Decode(negotiate[7].substr(prefix.size()));
    EXPECT_EQ(type1.substr(32), "WORKSTN1DOMAIN");

    auto authenticate = lines_of(requests[2]);
    ASSERT_EQ(authenticate[7].rfind(prefix, 0), 0u);
    std::string type3 = tb::TEncryption::Base64Decode(authenticate[7].substr(prefix.size()));
    ASSERT_EQ(type3.size(), 148u);
    EXPECT_EQ(type3.substr(100, 24),
              std::string("\xc3\x37\xcd\x5c\xbd\x44\xfc\x97\x82\xa6\x67\xaf\x6d\x42\x7c\x6d"
                          "\xe6\x7c\x20\xc2\xd3\xe7\x7c\x56", 24));
    EXPECT_EQ(type3.substr(124, 24),
              std::string("\x25\xa9\x8c\x1c\x31\xe8\x18\x47\x46\x6b\x29\xb2\xdf\x46\x80\xf3"
                          "\x99\x58\xfb\x8c\x21\x3a\x9c\xc6", 24));
    // The download itself carries no login: the connection is authenticated.
    EXPECT_EQ(requests[3].find("Proxy-Authorization"), std::string::npos);
}

}  // namespace
