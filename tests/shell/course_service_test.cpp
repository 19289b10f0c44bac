// The exchange-rate service against a real HTTP origin on 127.0.0.1 (the
// scripted server of the network tests), over TLS through a TLS server the
// test starts with a certificate of its own CA, and, for the proxy, a squid
// with Basic login started by the test.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "core/base/errors.h"
#include "core/base/utf8.h"
#include "core/params/app_params.h"
#include "net/tls_session.h"
#include "shell/app_settings.h"
#include "shell/course_service.h"
#include "shell/rate_line.h"
#include "tests/net/rate_feed.h"
#include "tests/net/scripted_server.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/proxy_process.h"
#include "tests/support/recording_display.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_certificates.h"
#include "tests/support/tls_front.h"

namespace {

using nettest::valute;

std::string feed(const std::vector<valute>& rows) { return nettest::rate_feed(rows); }

const std::vector<valute> daily = {
    {"USD", "1", "Доллар США", "75,0000"},
    {"EUR", "1", "Евро", "90,0000"},
    {"JPY", "100", "Японских иен", "70,5"},
};

class CourseService : public ::testing::Test {
protected:
    void SetUp() override {
        (void)shelltest::process_folder();
        tb::set_param("temp dir", temp.path());
        saved = {s().CourseServer, s().ProxyServer, s().ProxyPort, s().ProxyUser, s().ProxyPassword};
        s().CourseServer = "cbr";
        s().ProxyServer.clear();
        old_site = tb::course_site();
    }
    void TearDown() override {
        s().CourseServer = saved[0];
        s().ProxyServer = saved[1];
        s().ProxyPort = saved[2];
        s().ProxyUser = saved[3];
        s().ProxyPassword = saved[4];
        tb::set_course_site(old_site);
        tb::set_tls_test_ca_file("");
    }
    static tb::t_registry& s() { return tb::app_settings(); }
    // Serves the feed; the service's address points at it.
    void serve(const std::string& body) {
        origin = std::make_unique<nettest::resource_server>(body, nettest::feed_modified);
        tb::set_course_site(origin->origin());
    }
    // Serves the feed over TLS with the test CA's certificate for
    // "localhost"; the service's address points at it and the download
    // trusts the test CA.
    void serve_tls(const std::string& body) {
        serve(body);
        tbtest::test_pki& pki = tbtest::test_pki::shared();
        ASSERT_TRUE(pki.ok()) << pki.failure();
        tls = std::make_unique<tbtest::tls_front>(pki.localhost(), origin->port());
        ASSERT_TRUE(tls->ready()) << tls->output();
        tb::set_course_site(tls->origin());
        tb::set_tls_test_ca_file(pki.ca_file());
    }
    static bool tls_available() { return tbtest::test_pki::available() && tbtest::tls_front::available(); }
    bool course_file_exists() const { return ::access((temp.path() + "courses.txt").c_str(), F_OK) == 0; }
    std::string request(const std::string& from, const std::string& to, const std::string& day = "02.03.2024") {
        std::string line = "old";
        tb::RequestCourse(from, to, day, line);
        return line;
    }
    static std::string line_of(const std::string& file, const std::string& from, const std::string& to) {
        std::string line = "old";
        try {
            tb::CalcCourseLine(file, from, to, line);
        } catch (const tb::e_error& e) {
            return e.what();
        }
        return line;
    }
    std::string error_of(const std::string& from, const std::string& to) {
        try {
            request(from, to);
        } catch (const tb::e_error& e) {
            return e.what();
        }
        return "(no error)";
    }

    shelltest::params_guard guard{{"temp dir"}};
    tbtest::recording_display screen;
    tbtest::temp_dir temp{"tbcourse"};
    std::unique_ptr<nettest::resource_server> origin;
    std::unique_ptr<tbtest::tls_front> tls;
    std::vector<std::string> saved;
    std::string old_site;
};

TEST_F(CourseService, LinesOfThePairs) {
    serve(feed(daily));
    struct row {
        const char* from;
        const char* to;
        const char* line;
    };
    // Cross lines give the price of the second currency counted in the
    // first, for the smallest nominal that makes it 1 or more.
    const row rows[] = {
        {"RUB", "USD", "02.03.2024|1|Доллар США|75.0000"},
        {"USD", "RUB", "02.03.2024|1|Доллар США|75.0000"},
        {"RUB", "JPY", "02.03.2024|100|Японских иен|70.5"},
        {"USD", "EUR", "02.03.2024|1|1|1.20"},
        {"EUR", "USD", "02.03.2024|10|1|8.3333"},
        {"JPY", "USD", "02.03.2024|1|1|106.383"},
        {"USD", "JPY", "02.03.2024|1000|100|9.40"},
    };
    EXPECT_EQ(request("RUB", "USD"), rows[0].line);
    EXPECT_FALSE(course_file_exists());
    const std::string file = temp.file("feed.txt");
    ASSERT_TRUE(tb::LoadCourseFile("02.03.2024", file));
    for (const row& r : rows) EXPECT_EQ(line_of(file, r.from, r.to), r.line) << r.from << " " << r.to;
}

TEST_F(CourseService, RequestLineAndProgressCaption) {
    serve(feed(daily));
    request("RUB", "USD", "02.03.2024 15:30:00");
    ASSERT_FALSE(origin->requests().empty());
    for (const std::string& q : origin->requests())
        EXPECT_EQ(nettest::lines_of(q).at(0),
                  "GET " + origin->origin() + "/scripts/XML_daily.asp?date_req=02/03/2024 HTTP/1.1");
    bool shown = false;
    for (const auto& c : screen.progress)
        if (c.text == " Получение курсов валют на 02.03.2024...") shown = true;
    EXPECT_TRUE(shown);
    EXPECT_FALSE(screen.progress_visible);
}

TEST_F(CourseService, Errors) {
    serve(feed(daily));
    struct row {
        const char* from;
        const char* to;
        const char* server;
        const char* error;
    };
    const row rows[] = {
        {"usd", "USD", "cbr", "Валюты совпадают. Укажите разные валюты.  "},
        {"rub", "USD", "cbr", "Нет информации о курсе для валюты \"rub\" на заданную дату.  "},
        {"RUB", "GBP", "cbr", "Нет информации о курсе для валюты \"GBP\" на заданную дату.  "},
        {"RUB", "USD", "null", "Не определен сервер для получения курсов валют.  "},
        {"RUB", "USD", "xyz", "Не определен сервер для получения курсов валют.  "},
    };
    for (const row& r : rows) {
        s().CourseServer = r.server;
        EXPECT_EQ(error_of(r.from, r.to), r.error) << r.from << " " << r.to << " " << r.server;
        EXPECT_FALSE(course_file_exists());
    }
}

TEST_F(CourseService, AnotherListedServerDownloadsNothing) {
    serve(feed(daily));
    s().CourseServer = "oth";
    EXPECT_EQ(request("RUB", "USD"), "");
    EXPECT_TRUE(origin->requests().empty());
}

TEST_F(CourseService, InvalidValuesAreRefused) {
    struct row {
        const char* nominal;
        const char* value;
    };
    const row rows[] = {{"0", "75,0"}, {"-10", "75,0"}, {"1,5", "75,0"}, {"x", "75,0"},
                        {"1", "0"},    {"1", "-3,5"},   {"1", "abc"},   {"1", ""}};
    std::vector<valute> currencies = {{"EUR", "1", "Евро", "90,0"}};
    for (std::size_t i = 0; i < std::size(rows); ++i)
        currencies.push_back({"X" + std::to_string(i) + "X", rows[i].nominal, "Плохая", rows[i].value});
    serve(feed(currencies));
    const std::string file = temp.file("feed.txt");
    ASSERT_TRUE(tb::DownloadCourseFile("02.03.2024", file));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const std::string code = "X" + std::to_string(i) + "X";
        const std::string refused = "Получены неверные данные о курсе валюты \"" + code + "\".  ";
        EXPECT_EQ(line_of(file, "RUB", code), refused) << rows[i].nominal << " " << rows[i].value;
        EXPECT_EQ(line_of(file, "EUR", code), refused) << rows[i].nominal << " " << rows[i].value;
    }
}

// A date that is not a day written dd.mm.yyyy, or a "|" in any item, would
// shift the items of the line: the currency's data count as wrong.
TEST_F(CourseService, DatesAndItemsThatWouldShiftTheLineAreRefused) {
    const std::string usd = "Получены неверные данные о курсе валюты \"USD\".  ";
    struct row {
        std::string date;
        valute currency;
        const char* line;   // the RUB/USD line, or the error
    };
    const row rows[] = {
        {"02.03.2024", {"USD", "1", "Доллар США", "75,0000"}, "02.03.2024|1|Доллар США|75.0000"},
        {"02/03/2024", {"USD", "1", "Доллар США", "75,0000"}, "02.03.2024|1|Доллар США|75.0000"},
        {"02.03.2024|1|x|1", {"USD", "1", "Доллар США", "75,0000"}, usd.c_str()},
        {"02.03|2024", {"USD", "1", "Доллар США", "75,0000"}, usd.c_str()},
        {"2024-03-02", {"USD", "1", "Доллар США", "75,0000"}, usd.c_str()},
        {"2.3.2024", {"USD", "1", "Доллар США", "75,0000"}, usd.c_str()},
        {"02.03.24", {"USD", "1", "Доллар США", "75,0000"}, usd.c_str()},
        {"31.02.2024", {"USD", "1", "Доллар США", "75,0000"}, usd.c_str()},
        {" 02.03.2024", {"USD", "1", "Доллар США", "75,0000"}, usd.c_str()},
        {"", {"USD", "1", "Доллар США", "75,0000"}, usd.c_str()},
        {"02.03.2024", {"USD", "1", "Доллар|1", "75,0000"}, usd.c_str()},
        {"02.03.2024", {"USD", "1|1", "Доллар США", "75,0000"}, usd.c_str()},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.date + " " + r.currency.nominal + " " + r.currency.name);
        const std::string file = temp.file("feed.txt");
        tbtest::write_file(file, nettest::rate_feed({r.currency, {"EUR", "1", "Евро", "90,0000"}}, r.date));
        EXPECT_EQ(line_of(file, "RUB", "USD"), r.line);
        // A cross line of the two refuses too (naming the first currency
        // whose data are wrong).
        if (std::string(r.line) == usd) {
            EXPECT_EQ(line_of(file, "EUR", "USD").rfind("Получены неверные данные о курсе валюты", 0), 0u);
        }
    }
}

// A cross rate that "0.00##" would show as 0 even for 10000 units is
// refused; the other direction is a large rate and stays.
TEST_F(CourseService, CrossRateTooSmallToShowIsRefused) {
    const std::string file = temp.file("feed.txt");
    tbtest::write_file(file, feed({{"USD", "1", "Доллар США", "75,0000"}, {"TNY", "1000", "Крошечная", "0,0000001"},
                                   {"SML", "1", "Мелкая", "0,0075"}}));
    EXPECT_EQ(line_of(file, "USD", "TNY"), "Получены неверные данные о курсе валюты \"TNY\".  ");
    EXPECT_EQ(line_of(file, "TNY", "USD").rfind("02.03.2024|1|1|75000000000", 0), 0u);
    // 0.0001 of a dollar a unit: shown for 10000 units.
    EXPECT_EQ(line_of(file, "USD", "SML"), "02.03.2024|10000|1|1.00");
}

TEST_F(CourseService, FailedDownloadRaisesItsTextAndLeavesNoFile) {
    nettest::scripted_server server({{nettest::reply{nettest::answer("404 Not Found", {}, "gone")}}});
    tb::set_course_site(server.origin());
    const std::string error = error_of("RUB", "USD");
    EXPECT_EQ(error, "Not Found");
    EXPECT_FALSE(course_file_exists());
    EXPECT_FALSE(screen.progress_visible);
}

TEST_F(CourseService, PlantedLinkKeepsItsTarget) {
    serve(feed(daily));
    const std::string victim = temp.file("victim.txt");
    tbtest::write_file(victim, "keep me");
    ASSERT_EQ(::symlink(victim.c_str(), (temp.path() + "courses.txt").c_str()), 0);
    EXPECT_EQ(request("RUB", "USD"), "02.03.2024|1|Доллар США|75.0000");
    EXPECT_EQ(tbtest::read_file(victim), "keep me");
    EXPECT_FALSE(course_file_exists());
}

TEST_F(CourseService, DownloadedFileIsPrivate) {
    serve(feed(daily));
    const std::string file = temp.file("feed.txt");
    ASSERT_TRUE(tb::DownloadCourseFile("02.03.2024", file));
    EXPECT_EQ(shelltest::file_mode(file) & 0777u, 0600u);
    std::string line;
    tb::CalcCourseLine(file, "RUB", "EUR", line);
    EXPECT_EQ(line, "02.03.2024|1|Евро|90.0000");
}

TEST_F(CourseService, ThroughSquidWithBasicLogin) {
    if (!tbtest::squid_proxy::available())
        GTEST_SKIP() << "squid is not installed (Debian package squid): proxy test skipped";
    tbtest::squid_proxy squid;
    ASSERT_TRUE(squid.ready()) << squid.failure();
    serve(feed(daily));
    s().ProxyServer = "127.0.0.1";
    s().ProxyPort = std::to_string(squid.port());
    s().ProxyUser = "tbuser";
    s().ProxyPassword = "s3cret";
    EXPECT_EQ(request("RUB", "USD"), "02.03.2024|1|Доллар США|75.0000");
    EXPECT_NE(tbtest::read_text(squid.dir().file("access.log")).find("tbuser"), std::string::npos);

    const std::size_t asked = origin->requests().size();
    s().ProxyPassword = "wrong";
    EXPECT_NE(error_of("RUB", "USD"), "(no error)");
    EXPECT_EQ(origin->requests().size(), asked);
    EXPECT_FALSE(course_file_exists());
}

// The feed as the bank serves it today, over TLS; the program's own CA
// store does not know the test's CA, and the refusal is raised with its
// message.
TEST_F(CourseService, FeedOverHttps) {
    if (!tls_available()) GTEST_SKIP() << "openssl or python3 is not installed: TLS test skipped";
    serve_tls(feed(daily));
    if (HasFatalFailure()) return;
    EXPECT_EQ(request("RUB", "JPY"), "02.03.2024|100|Японских иен|70.5");
    EXPECT_EQ(nettest::lines_of(origin->requests().at(0)).at(0),
              "GET " + tls->origin() + "/scripts/XML_daily.asp?date_req=02/03/2024 HTTP/1.1");
    EXPECT_FALSE(course_file_exists());

    const std::size_t asked = origin->requests().size();
    tb::set_tls_test_ca_file("");
    EXPECT_EQ(error_of("RUB", "USD"), "Не удалось проверить подлинность сервера \"localhost\": сертификат выдан "
                                      "неизвестным удостоверяющим центром. Соединение прервано.  ");
    EXPECT_EQ(origin->requests().size(), asked);
    EXPECT_FALSE(course_file_exists());
    EXPECT_FALSE(screen.progress_visible);
}

TEST_F(CourseService, FeedOverHttpsThroughSquidWithBasicLogin) {
    if (!tbtest::squid_proxy::available())
        GTEST_SKIP() << "squid is not installed (Debian package squid): proxy test skipped";
    if (!tls_available()) GTEST_SKIP() << "openssl or python3 is not installed: TLS test skipped";
    tbtest::squid_proxy squid;
    ASSERT_TRUE(squid.ready()) << squid.failure();
    serve_tls(feed(daily));
    if (HasFatalFailure()) return;
    s().ProxyServer = "127.0.0.1";
    s().ProxyPort = std::to_string(squid.port());
    s().ProxyUser = "tbuser";
    s().ProxyPassword = "s3cret";
    EXPECT_EQ(request("USD", "RUB"), "02.03.2024|1|Доллар США|75.0000");
    for (const std::string& q : origin->requests()) EXPECT_EQ(q.find("Proxy-Authorization"), std::string::npos);

    const std::size_t asked = origin->requests().size();
    s().ProxyPassword = "wrong";
    EXPECT_EQ(error_of("RUB", "USD"), "Proxy Authentication Required");
    EXPECT_EQ(origin->requests().size(), asked);
    EXPECT_FALSE(course_file_exists());
}

TEST(RateLine, ItemsAndDisplay) {
    const tb::rate_line_parts p = tb::split_rate_line("02.03.2024|100||70.5");
    EXPECT_EQ(p.nominal, "100");
    EXPECT_EQ(p.name, "");
    EXPECT_EQ(p.value, "70.5");
    struct row {
        const char* line;
        const char* shown;
    };
    const row rows[] = {
        {"d|1|Доллар|75.0000", "75.00"},
        {"d|100|Иены|70.5", "1.4184"},   // 0.705 a unit: its reciprocal
        {"d|10|1|8.3333", "1.20"},
        {"d|1|1|1", "1.00"},
        {"d|1000|1|9.4", "106.383"},
    };
    for (const row& r : rows) EXPECT_EQ(tb::rate_line_display(r.line), r.shown) << r.line;
    for (const char* bad : {"d|0|x|1", "d|1|x|0", "d|x|x|1", ""})
        EXPECT_THROW(tb::rate_line_display(bad), tb::e_error) << bad;
}

}  // namespace
