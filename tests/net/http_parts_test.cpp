#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/errors.h"
#include "core/base/formats.h"
#include "net/chunked_body.h"
#include "net/http_date.h"
#include "net/http_headers.h"
#include "net/http_url.h"

namespace {

using tb::HeaderValue;

TEST(HeaderValue, ReadsEachKindFromTheLines) {
    const std::vector<std::string> lines = {
        "HTTP/1.1 407 Proxy Authentication Required",
        "Proxy-Authenticate: NTLM",
        "Proxy-Authenticate: Basic realm=\"test\"",
        "Content-Range: bytes 100-199/1234",
        "Content-Length: 100",
        "Last-Modified: Sun, 06 Nov 1994 08:49:37 GMT",
        "Set-Cookie: sid=abc; path=/; HttpOnly",
        "Set-Cookie: other=1",
        "Proxy-Connection: keep-alive",
        "Connection: close",
        "Location: http://b.example/new.txt",
    };
    EXPECT_EQ(HeaderValue(lines, 1), "NTLM,Basic");
    EXPECT_EQ(HeaderValue(lines, 2), "1234");
    EXPECT_EQ(HeaderValue(lines, 3), "100");
    EXPECT_EQ(HeaderValue(lines, 4), "Sun, 06 Nov 1994 08:49:37 GMT");
    EXPECT_EQ(HeaderValue(lines, 5), "sid=abc");
    EXPECT_EQ(HeaderValue(lines, 7), "close");
    EXPECT_EQ(HeaderValue(lines, 8), "http://b.example/new.txt");
}

TEST(HeaderValue, DefaultsAndFallbacks) {
    struct { std::vector<std::string> lines; int kind; const char* value; } cases[] = {
        {{"HTTP/1.1 200 OK"}, 2, "0"},
        {{"HTTP/1.1 200 OK"}, 3, "0"},
        {{"HTTP/1.1 200 OK", "Content-Length: 42"}, 2, "42"},
        {{"HTTP/1.1 200 OK", "Content-Length: 42"}, 3, "0"},
        {{"HTTP/1.1 416 Range Not Satisfiable", "Content-Range: bytes */5"}, 2, "5"},
        {{"HTTP/1.1 416 Range Not Satisfiable", "Content-Range: bytes */5"}, 3, "*/5"},
        {{"HTTP/1.1 206 Partial", "Content-Range: bytes */5"}, 2, "5"},
        // A cookie without attributes ends at the end of its line.
        {{"HTTP/1.1 200 OK", "Set-Cookie: sid=abc"}, 5, "sid=abc"},
        {{"HTTP/1.1 200 OK"}, 5, ""},
        {{"HTTP/1.1 200 OK", "Proxy-Connection: close"}, 7, "close"},
        {{"HTTP/1.1 200 OK"}, 7, ""},
        // The last of several lines counts; names match without case.
        {{"HTTP/1.1 200 OK", "Content-Length: 1", "content-length: 2"}, 2, "2"},
        {{"HTTP/1.1 200 OK", "CONNECTION:close"}, 7, "close"},
        {{"HTTP/1.1 407 x", "Proxy-Authenticate: NTLM TlRMTVNTUAACAAAA"}, 6, "TlRMTVNTUAACAAAA"},
        {{"HTTP/1.1 407 x"}, 6, ""},
        {{"HTTP/1.1 407 x", "Proxy-Authenticate: Digest realm=x"}, 1, "Digest"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HeaderValue(c.lines, c.kind), c.value) << c.kind << " " << c.lines.back();
}

TEST(HttpUrl, PartsOfAnAddress) {
    const std::string url = "http://127.0.0.1:8080/scripts/XML_daily.asp?date_req=01/02/2024";
    EXPECT_EQ(tb::http_url_host(url), "127.0.0.1:8080");
    EXPECT_EQ(tb::http_url_path(url), "/scripts/XML_daily.asp?date_req=01/02/2024");
    EXPECT_EQ(tb::http_url_base(url), "http://127.0.0.1:8080/scripts/XML_daily.asp?date_req=01/02");
    EXPECT_EQ(tb::http_url_file("http://h/a/b.xml"), "b.xml");
    EXPECT_EQ(tb::http_url_base("http://h/a/b.xml"), "http://h/a");
    EXPECT_EQ(tb::http_url_path("http://h"), "/");
    EXPECT_EQ(tb::http_url_base("http://h"), "http://h");
    EXPECT_EQ(tb::http_url_file("http://h/a/"), "");

    std::string host;
    int port = 0;
    EXPECT_TRUE(tb::split_host_port("www.cbr.ru", host, port));
    EXPECT_EQ(host, "www.cbr.ru");
    EXPECT_EQ(port, -1);
    EXPECT_TRUE(tb::split_host_port("127.0.0.1:8080", host, port));
    EXPECT_EQ(host, "127.0.0.1");
    EXPECT_EQ(port, 8080);
    EXPECT_FALSE(tb::split_host_port("h:99999", host, port));
    EXPECT_FALSE(tb::split_host_port("h:8o", host, port));

    EXPECT_EQ(tb::resolve_location("http://a:1/x/y", "http://b/z"), "http://b/z");
    EXPECT_EQ(tb::resolve_location("http://a:1/x/y", "/z"), "http://a:1/z");
    EXPECT_EQ(tb::resolve_location("http://a:1/x/y", "//b/z"), "http://b/z");
}

class HttpDate : public ::testing::Test {
protected:
    void SetUp() override { tb::set_date_formats(); }
    // 15.06.2024 as "today".
    const tb::tdatetime today = tb::encode_date(2024, 6, 15);
    static std::string text(tb::tdatetime dt) { return tb::format_datetime("dd.mm.yyyy hh:nn:ss", dt); }
};

TEST_F(HttpDate, ReadsTheFormsServersSend) {
    struct { const char* header; const char* utc; } cases[] = {
        {"Sun, 06 Nov 1994 08:49:37 GMT", "06.11.1994 08:49:37"},
        {"Wed, 12 Jun 2024 10:00:00 +0300", "12.06.2024 07:00:00"},
        {"Wed, 12 Jun 2024 10:00:00 -0130", "12.06.2024 11:30:00"},
        {"12 jun 2024 23:59:59", "12.06.2024 23:59:59"},
        // A two-digit year is 2000 + it, or 1900 + it beyond 10 days ahead.
        {"01 Jan 24 00:00:00 GMT", "01.01.2024 00:00:00"},
        {"01 Dec 24 00:00:00 GMT", "01.12.1924 00:00:00"},
        // asctime: weekday first, the day takes its place; no year read.
        {"Sun Jun  9 08:49:37 2024", "09.06.2024 08:49:37"},
        {"Sun Dec  9 08:49:37 2024", "09.12.2023 08:49:37"},
        {"Jun 2020", "01.06.2020 00:00:00"},
        {"2019", "01.01.2019 00:00:00"},
        {"03.02.2021", "03.02.2021 00:00:00"},
        {"", "15.06.2024 00:00:00"},
        {"10:20:30", "15.06.2024 10:20:30"},
        // A month word that is no month means this month.
        {"Mon, 07 Xyz 2020 01:02:03 GMT", "07.06.2020 01:02:03"},
    };
    for (const auto& c : cases) EXPECT_EQ(text(tb::ParseHttpDate(c.header, today)), c.utc) << c.header;
}

TEST_F(HttpDate, NumbersThatCannotBeReadRaise) {
    for (const char* bad : {"Sun, 0x Nov 1994 08:49:37 GMT", "Sun, 06 Nov 1994 08:4x:37 GMT",
                            "Sun, 31 Feb 1994 08:00:00 GMT", "06-Nov-94 08:49:37 GMT"})
        EXPECT_THROW(tb::ParseHttpDate(bad, today), tb::e_error) << bad;
}

TEST(ChunkedBody, DecodesPiecesOfAnySize) {
    const std::string body =
        "4;name=value\r\nWiki\r\n5\r\npedia\r\nE\r\n in\r\n\r\nchunks.\r\n0\r\nTrailer: x\r\n\r\n";
    for (std::size_t step : {std::size_t(1), std::size_t(3), body.size()}) {
        tb::chunked_body decoder;
        std::string out;
        for (std::size_t i = 0; i < body.size(); i += step)
            ASSERT_TRUE(decoder.feed(std::string_view(body).substr(i, step), out));
        EXPECT_TRUE(decoder.finished()) << step;
        EXPECT_EQ(out, "Wikipedia in\r\n\r\nchunks.") << step;
    }
}

TEST(ChunkedBody, UnfinishedAndBrokenFraming) {
    tb::chunked_body partial;
    std::string out;
    EXPECT_TRUE(partial.feed("a\r\n0123", out));
    EXPECT_FALSE(partial.finished());
    EXPECT_EQ(out, "0123");

    for (const char* bad : {"zz\r\n", "\r\n", "3\r\nabcX\r\n", "3\r\x01"}) {
        tb::chunked_body decoder;
        std::string o;
        EXPECT_FALSE(decoder.feed(bad, o)) << bad;
        EXPECT_TRUE(decoder.broken());
    }
}

}  // namespace
