// The server functions library as the engine sees it: a fresh dialect-1
// WIN1251 database declares the functions with db/tbudf.sql, and every call
// goes through SQL on a UTF8 connection, so that text reaches the library as
// windows-1251 bytes and the engine loads libtbudf.so from the one folder it
// is allowed to.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/base/des_text.h"
#include "tbudf_key.h"
#include "tests/support/engine_root.h"
#include "tests/support/test_database.h"
#include "tests/udf/attachment.h"

namespace {

using namespace std::chrono;

// The statements of an isql script: comments dropped, split at ";" outside
// quotes.
std::vector<std::string> script_statements(const std::string& text) {
    std::vector<std::string> out;
    std::string cur;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\'') {
            const std::size_t end = text.find('\'', i + 1);
            cur += text.substr(i, end - i + 1);
            i = end;
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            i = text.find("*/", i + 2) + 1;
        } else if (c == '-' && i + 1 < text.size() && text[i + 1] == '-') {
            i = text.find('\n', i);
            if (i == std::string::npos) break;
        } else if (c == ';') {
            if (cur.find_first_not_of(" \t\r\n") != std::string::npos) out.push_back(cur);
            cur.clear();
        } else {
            cur.push_back(c);
        }
    }
    if (cur.find_first_not_of(" \t\r\n") != std::string::npos) out.push_back(cur);
    return out;
}

std::string read_file(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

const std::string kPasswordKey(tbudf::kPasswordKey, sizeof tbudf::kPasswordKey);

// One call and its answer: a text compared exactly, or a number compared as
// the double the engine returns.
struct udf_case {
    std::string sql;
    std::string text;
    double number = 0;
    bool is_number = false;
};

udf_case T(std::string sql, std::string text) { return {std::move(sql), std::move(text), 0, false}; }
udf_case N(std::string sql, double number) { return {std::move(sql), "", number, true}; }

std::string D(const std::string& date) { return "cast('" + date + "' as timestamp)"; }

std::string password(const std::string& text) { return tb::des_encipher(text, kPasswordKey).substr(0, 32); }

std::vector<udf_case> cases() {
    const std::string s1024(1024, 'x');
    return {
        // EAN-13
        T("gen_ean13(460, 1234567)", "4600012345678"),
        T("gen_ean13(0, 0)", "0000000000000"),
        T("gen_ean13(999, 999999999)", "9999999999994"),
        T("gen_ean13(1000, 1)", ""),
        T("gen_ean13(-1, 1)", ""),
        T("gen_ean13(460, -1)", ""),
        N("check_ean13('4600012345678')", 1),
        N("check_ean13('4600012345670')", -1),
        N("check_ean13('460001234567')", -1),
        N("check_ean13('46000123456789')", -1),
        N("check_ean13('460001234567X')", -1),
        N("check_ean13('4006381333931')", 1),
        N("crc_ean13('46000123456')", -1),
        N("crc_ean13('460001234567')", 8),
        N("crc_ean13('4600012345679999')", 8),
        N("crc_ean13('40063813339')", -1),
        N("crc_ean13('400638133393')", 1),
        N("crc_ean13('4006381A3393')", -1),
        N("crc_ean13('000000000000')", 0),
        // number lists
        N("int_found(' 1,2,3 ', 2)", 1),
        N("int_found('1, 2,3', 2)", 0),
        N("int_found('2,3', 23)", 0),
        N("int_found('1,23', 23)", 1),
        N("int_found('-5,7', -5)", 1),
        N("int_found('', 0)", 0),
        // words
        N("word_count('', ',')", 1),
        N("word_count(',a,,b,', ',')", 2),
        N("word_count(',,,', ',')", 1),
        N("word_count('раз два  три', ' ')", 3),
        N("word_count('аЖбЖв', 'Ж')", 3),
        N("word_count('a,b', ';,')", 1),
        N("word_count('a,b', '')", 1),
        T("word_item(',a,,b,', ',', 2)", "b"),
        T("word_item(',a,,b,', ',', 1)", "a"),
        T("word_item(',a,,b,', ',', 3)", ""),
        T("word_item(',a,,b,', ',', 0)", ""),
        T("word_item(',a,,b,', ',', -1)", ""),
        T("word_item('раз два  три', ' ', 3)", "три"),
        T("word_item('аЖбЖв', 'Ж', 2)", "б"),
        T("word_item('a;b', ';,', 2)", "b"),
        T("word_item('a,b', '', 1)", "a,b"),
        T("word_item('a,b', '', 2)", ""),
        T("word_substr('abcdef', 0, 2)", "ab"),
        T("word_substr('abcdef', -5, 2)", "ab"),
        T("word_substr('abcdef', 2, 3)", "bcd"),
        T("word_substr('abcdef', 7, 2)", ""),
        T("word_substr('abcdef', 4, 10)", "def"),
        T("word_substr('abcdef', 2, -1)", ""),
        T("word_substr('abcdef', 6, 0)", ""),
        T("word_substr('abc', 2147483647, 2147483647)", ""),
        T("word_substr('Ёлка', 2, 2)", "лк"),
        N("str_pos('b', 'ABC', 0)", 2),
        N("str_pos('b', 'ABC', 1)", 0),
        N("str_pos('b', 'ABC', 7)", -1),
        N("str_pos('B', 'ABC', 1)", 2),
        N("str_pos('', 'ABC', 0)", 0),
        N("str_pos('x', 'ABC', 0)", 0),
        N("str_pos('жик', 'ЁЖИК', 0)", 2),
        N("str_pos('ёж', 'ЁЖИК', 0)", 1),
        N("str_pos('жик', 'ЁЖИК', 1)", 0),
        N("str_pos('ЖИК', 'ЁЖИК', 1)", 2),
        N("str_pos('її', 'ЄЇЇ', 0)", 2),
        T("word_lrtrim('  a b  ')", "a b"),
        T("word_lrtrim(ascii_char(9) || ' a ' || ascii_char(9))", "\t a \t"),
        T("word_lrtrim('   ')", ""),
        T("word_lrtrim(' Ёлка ')", "Ёлка"),
        T("word_lrtrim('" + s1024 + "')", s1024),
        // parts of dates
        N("calc_year(" + D("2010-05-04 13:30") + ")", 2010),
        N("calc_month(" + D("2010-05-04") + ")", 5),
        N("decode_date(" + D("2010-05-04") + ", 0)", 2010),
        N("decode_date(" + D("2010-05-04") + ", 1)", 5),
        N("decode_date(" + D("2010-05-04") + ", 2)", 4),
        N("decode_date(" + D("2010-05-04") + ", 3)", 0),
        N("decode_date(" + D("9999-12-31 23:59") + ", 0)", 9999),
        N("decode_date(" + D("0001-01-01") + ", 2)", 1),
        N("decode_date(" + D("1858-11-17 12:00") + ", 2)", 17),
        N("calc_day_week(" + D("1858-11-17 12:00") + ")", 3),
        N("calc_day_week(" + D("2010-01-03") + ")", 7),
        N("calc_day_week(" + D("2010-01-04") + ")", 1),
        N("calc_day_week(" + D("2010-01-09 23:00") + ")", 6),
        N("calc_week_month(" + D("2010-01-31") + ")", 5),
        N("calc_week_month(" + D("2010-01-29") + ")", 5),
        N("calc_week_month(" + D("2010-01-07") + ")", 1),
        N("calc_week_month(" + D("2010-01-08") + ")", 2),
        N("calc_week_year(" + D("2012-01-01") + ")", 1),   // a Sunday
        N("calc_week_year(" + D("2012-01-02") + ")", 1),
        N("calc_week_year(" + D("2012-01-08") + ")", 1),
        N("calc_week_year(" + D("2012-01-09") + ")", 2),
        N("calc_week_year(" + D("2010-01-03") + ")", 1),   // 1 January a Friday
        N("calc_week_year(" + D("2010-01-04") + ")", 2),
        N("calc_week_year(" + D("2010-12-31") + ")", 53),
        T("calc_week_iso(" + D("2008-12-29") + ")", "2009-W01"),
        T("calc_week_iso(" + D("2010-01-01") + ")", "2009-W53"),
        T("calc_week_iso(" + D("2010-01-03") + ")", "2009-W53"),
        T("calc_week_iso(" + D("2010-01-04") + ")", "2010-W01"),
        T("calc_week_iso(" + D("2012-06-15 18:00") + ")", "2012-W24"),
        N("calc_hour(" + D("2010-05-04 00:00") + ")", 0),
        N("calc_hour(" + D("2010-05-04 13:30") + ")", 13),
        N("calc_hour(" + D("2010-05-04 23:59:59.9999") + ")", 23),
        // working days
        N("calc_bank_day_c(" + D("2010-04-30") + ", " + D("2010-05-03") + ")", 1),
        N("calc_bank_day_c(" + D("2010-05-11") + ", " + D("2010-05-01") + ")", 10),
        N("calc_bank_day_c(" + D("2010-05-04 08:00") + ", " + D("2010-05-04 18:00") + ")", 0),
        N("calc_bank_day_c(" + D("2013-12-31") + ", " + D("2014-01-10") + ")", 5),
        N("calc_bank_day_c(" + D("0001-01-01") + ", " + D("9999-12-31") + ")", 2537148),
        T("calc_date_opl_c(" + D("2013-12-31") + ", 1)", "03-JAN-2014"),
        T("calc_date_opl_c(" + D("2010-04-30 17:00") + ", 1)", "03-MAY-2010"),
        T("calc_date_opl_c(" + D("2017-12-29") + ", 1)", "03-JAN-2018"),
        T("calc_date_opl_c(" + D("2010-05-05 15:30") + ", 0)", "05-MAY-2010"),
        T("calc_date_opl_c(" + D("2010-05-05 15:30") + ", -3)", "05-MAY-2010"),
        T("calc_date_opl_c(" + D("2010-05-05") + ", 2147483647)", "<null>"),
        T("calc_date_opl_c(" + D("9999-12-31") + ", 1)", "<null>"),
        // rounding
        N("rounddouble(1.2349, 2)", 1.23),
        N("rounddouble(1.2250, 2)", 1.23),
        N("rounddouble(2.996, 2)", 3.00),
        N("rounddouble(0.995, 2)", 1.00),
        N("rounddouble(1.23456, 4)", 1.2346),
        N("rounddouble(1.00005, 4)", 1.0001),
        N("rounddouble(1.99995, 4)", 2),
        N("rounddouble(5.5, 100)", 5.5),
        N("rounddouble(5.5, 3)", 0),
        N("rounddouble(0.00009, 2)", 0),
        N("rounddouble(-0.00009, 100)", 0),
        N("rounddouble(0.0001, 2)", 0),
        N("rounddouble(-0.456, 2)", -0.46),
        N("rounddouble(-9.996, 2)", -10),
        N("rounddouble(2147483647.996, 2)", 2147483648.0),
        N("rounddouble(2147483648.5, 2)", -1),
        N("rounddouble(-2147483648.5, 4)", -1),
        N("rounddouble(1e20, 2)", -1),
        N("rounddouble(1e20, 100)", 1e20),
        N("roundprice(9.994)", 9.99),
        N("roundprice(9.995)", 10.00),
        N("roundprice(10)", 10),
        N("roundprice(12.324)", 12.30),
        N("roundprice(12.325)", 12.35),
        N("roundprice(12.375)", 12.40),
        N("roundprice(99.99)", 100),
        N("roundprice(100)", 100),
        N("roundprice(123.449)", 123.40),
        N("roundprice(123.45)", 123.50),
        N("roundprice(1000)", 1000),
        N("roundprice(1234.24)", 1234.00),
        N("roundprice(1234.25)", 1234.50),
        N("roundprice(1234.75)", 1235.00),
        N("roundprice(9999.9)", 10000),
        N("roundprice(10000)", 10000),
        N("roundprice(12345.499)", 12345),
        N("roundprice(12345.5)", 12346),
        N("roundprice(-1234.56)", -1234.56),
        N("roundprice(-9.996)", -10),
        N("roundprice(0.00005)", 0),
        N("roundprice(3000000000.0)", -1),
        N("forpricends(118, 18, 2)", 100.00),
        N("forpricends(59, 18, 4)", 50),
        N("forpricends(100, 0, 100)", 100),
        N("forpricends(100, -100, 2)", -1),
        N("forpricends(100, -100, 100)", -1),
        N("calc_abs(-2.5)", 2.5),
        N("calc_abs(3)", 3),
        N("truncate(3.7)", 3),
        N("truncate(-3.7)", -3),
        N("truncate(2147483647.9)", 2147483647),
        N("truncate(1e12)", 2147483647),
        N("truncate(-1e12)", -2147483648.0),
        // the password function: the program's cipher under the same key
        T("ibpassword('')", ""),
        T("ibpassword('a')", password("a")),
        T("ibpassword('пароль')", password("пароль")),
        T("ibpassword('парольЁё')", password("парольЁё")),
        T("ibpassword('password1')", password("password1")),
        T("ibpassword('abcdefghijklmnopq')", password("abcdefghijklmnopq")),
        T("ibpassword('Ёлка и №5 — Ъъ')", password("Ёлка и №5 — Ъъ")),
        T("ibpassword('1234567890123456789012345678901234567890')",
          password("12345678901234567890123456789012")),
    };
}

// An empty text when the answer is right, else what went wrong.
std::string mismatch(const udf_case& c, const std::string& got) {
    if (c.is_number) {
        char* end = nullptr;
        const double v = std::strtod(got.c_str(), &end);
        if (!got.empty() && end && *end == '\0' && v == c.number) return {};
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.17g", c.number);
        return c.sql + ": got '" + got + "', want " + buf;
    }
    if (got == c.text) return {};
    return c.sql + ": got '" + got + "', want '" + c.text + "'";
}

class UdfLibrary : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        db_ = new tbtest::test_database("udf");
        const std::string script = read_file(tbtest::engine_root::source_dir() + "db/tbudf.sql");
        for (const std::string& s : script_statements(script)) db_->execute(s);
    }
    static void TearDownTestSuite() {
        delete db_;
        db_ = nullptr;
    }

    static std::string call(const std::string& sql) {
        const auto rows = db_->query("select " + sql + " from rdb$database");
        return rows.size() == 1 && rows[0].size() == 1 ? rows[0][0] : "<no row>";
    }

    static tbtest::test_database* db_;
};

tbtest::test_database* UdfLibrary::db_ = nullptr;

TEST_F(UdfLibrary, DeclaresAllFunctionsOfTheModule) {
    const auto rows = db_->query(
        "select count(*) from rdb$functions where rdb$module_name = 'tbudf'");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], "25");
    // The 12 text arguments and 6 text results take WIN1251 (id 52), the
    // database's character set, so Cyrillic reaches the library as single
    // bytes over the UTF8 connection.
    const auto texts = db_->query(
        "select sum(iif(a.rdb$character_set_id = 52, 1, 0)), count(*)"
        " from rdb$function_arguments a join rdb$functions f"
        " on f.rdb$function_name = a.rdb$function_name"
        " where f.rdb$module_name = 'tbudf' and a.rdb$field_type = 40");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0][0], "18");
    EXPECT_EQ(texts[0][1], "18");
}

TEST_F(UdfLibrary, AnswersEveryCase) {
    for (const udf_case& c : cases()) {
        std::string got;
        try {
            got = call(c.sql);
        } catch (const std::exception& e) {
            ADD_FAILURE() << c.sql << ": " << e.what();
            continue;
        }
        const std::string bad = mismatch(c, got);
        EXPECT_TRUE(bad.empty()) << bad;
    }
}

TEST_F(UdfLibrary, PasswordResultLengths) {
    // 1 to 8 characters give 11, 9 to 16 give 22, 17 to 32 give 32.
    const std::pair<int, int> lengths[] = {{1, 11}, {8, 11}, {9, 22}, {16, 22}, {17, 32}, {32, 32}, {33, 32}};
    for (const auto& [in, want] : lengths) {
        const std::string got = call("ibpassword('" + std::string(in, 'p') + "')");
        EXPECT_EQ(got.size(), static_cast<std::size_t>(want)) << in;
    }
}

std::string sql_date(sys_days d) {
    const year_month_day ymd{d};
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    return buf;
}

std::string engine_date(sys_days d) {
    static const char* const months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                         "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    const year_month_day ymd{d};
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02u-%s-%04d", static_cast<unsigned>(ymd.day()),
                  months[static_cast<unsigned>(ymd.month()) - 1], static_cast<int>(ymd.year()));
    return buf;
}

bool working(sys_days d) {
    const weekday w{d};
    if (w == Saturday || w == Sunday) return false;
    const year_month_day ymd{d};
    const unsigned m = static_cast<unsigned>(ymd.month()), day = static_cast<unsigned>(ymd.day());
    const unsigned holidays[][2] = {{1, 1}, {1, 2}, {1, 7},  {3, 8},   {5, 1},
                                    {5, 2}, {5, 9}, {6, 12}, {11, 7}, {12, 12}};
    for (const auto& h : holidays)
        if (h[0] == m && h[1] == day) return false;
    return true;
}

// Day-by-day counts around the holidays, against the library's arithmetic.
TEST_F(UdfLibrary, WorkingDaysMatchDayByDayCount) {
    const sys_days starts[] = {sys_days{2013y / December / 20}, sys_days{2010y / April / 24},
                               sys_days{2015y / March / 1}, sys_days{2020y / June / 5},
                               sys_days{2021y / November / 1}, sys_days{2019y / December / 5}};
    for (sys_days first : starts)
        for (int offset = 0; offset < 16; ++offset) {
            const sys_days d = first + days{offset};
            for (int n : {1, 2, 3, 5, 8, 13, 40, 400}) {
                sys_days reached = d;
                for (int left = n; left > 0;) {
                    reached += days{1};
                    if (working(reached)) --left;
                }
                EXPECT_EQ(call("calc_date_opl_c(" + D(sql_date(d) + " 11:00") + ", " + std::to_string(n) + ")"),
                          engine_date(reached))
                    << sql_date(d) << " + " << n;
            }
            for (int span : {-9, -1, 1, 2, 4, 7, 12, 30, 400}) {
                const sys_days e = d + days{span};
                int want = 0;
                if (span < 0) {
                    want = -span;
                } else {
                    for (sys_days x = d + days{1}; x <= e; x += days{1}) want += working(x) ? 1 : 0;
                }
                EXPECT_EQ(call("calc_bank_day_c(" + D(sql_date(d)) + ", " + D(sql_date(e) + " 09:00") + ")"),
                          std::to_string(want))
                    << sql_date(d) << " .. " << sql_date(e);
            }
        }
}

// ISO weeks across year ends, against the week of the Thursday.
TEST_F(UdfLibrary, IsoWeeksAcrossYearEnds) {
    for (int y = 1999; y <= 2032; ++y)
        for (sys_days d = sys_days{year{y} / December / 24}; d <= sys_days{year{y + 1} / January / 8};
             d += days{1}) {
            const unsigned iso = weekday{d}.iso_encoding();
            const sys_days thursday = d + days{4} - days{iso};
            const year week_year = year_month_day{thursday}.year();
            const int week = static_cast<int>((thursday - sys_days{week_year / January / 1}).count() / 7 + 1);
            char want[16];
            std::snprintf(want, sizeof want, "%d-W%02d", static_cast<int>(week_year), week);
            const auto rows = db_->query("select calc_week_iso(" + D(sql_date(d)) + "), calc_day_week(" +
                                         D(sql_date(d)) + ") from rdb$database");
            ASSERT_EQ(rows.size(), 1u);
            EXPECT_EQ(rows[0][0], want) << sql_date(d);
            EXPECT_EQ(rows[0][1], std::to_string(iso)) << sql_date(d);
        }
}

// Many attachments calling at once from their own threads get the same
// answers as one does alone.
TEST_F(UdfLibrary, SameAnswersFromEightThreads) {
    const std::vector<udf_case> table = cases();
    constexpr int kThreads = 8;
    std::vector<std::vector<std::string>> failures(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            try {
                tbudf_test::attachment a(db_->path());
                for (int round = 0; round < 3; ++round)
                    for (std::size_t i = 0; i < table.size(); ++i) {
                        // Each thread walks the table from its own place.
                        const udf_case& c = table[(i + t * 17) % table.size()];
                        const auto row = a.row("select " + c.sql + " from rdb$database");
                        const std::string bad = mismatch(c, row.size() == 1 ? row[0] : "<no row>");
                        if (!bad.empty()) failures[t].push_back(bad);
                    }
            } catch (const std::exception& e) {
                failures[t].push_back(e.what());
            }
        });
    for (auto& th : threads) th.join();
    for (int t = 0; t < kThreads; ++t)
        for (const std::string& f : failures[t]) ADD_FAILURE() << "thread " << t << ": " << f;
}

}  // namespace
