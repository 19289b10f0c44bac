#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>

#include "core/base/formats.h"
#include "core/tables/memo_stream.h"
#include "core/tables/memo_table.h"
#include "tests/core/tables/table_helpers.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace tb;
using namespace std::string_literals;
using tbtest_tables::column;
using tbtest_tables::error_of;

std::string saved(const TMemoTableX& t) {
    t_memstream s;
    t.savetostream(s);
    return s.data();
}

TEST(memo_stream, empty_table_is_four_items) {
    TMemoTableX t;
    EXPECT_EQ(saved(t), "MT1.1           \0\0" "0\0" "0\0"s);
}

TEST(memo_stream, exact_bytes_of_a_small_table) {
    TMemoTableX t;
    t.tablename = "Люди";
    t.addfield("id", ftIntg, 16);
    t.addfield("name", ftChar, 20);
    t.addfield("pic", ftBlob, 8);
    t.setorder("name-");
    TMemoRecdX* r = t.append();
    r->setint(0, 7);
    r->settext(1, "Ёж  ");
    const char bytes[] = {0, 1, 2};
    r->setblock(2, t_block(bytes, 3));
    t.append();
    const std::string expect =
        "MT1.1           \0Люди\0" "3\0"
        "id\0ftIntg\0" "0\0" "16\0" "0\0"
        "name\0ftChar\0" "-1\0" "20\0" "0\0"
        "pic\0ftBlob\0" "0\0" "8\0" "0\0"
        "2\0"
        "7\0Ёж\0" "3\0\0\1\2"
        "null\0null\0" "0\0"s;
    EXPECT_EQ(saved(t), expect);
}

TEST(memo_stream, round_trip_follows_the_text_rules) {
    TMemoTableX t;
    t.tablename = "t";
    t.addfield("i", ftIntg, 16);
    t.addfield("d", ftDttm, 16);
    t.addfield("f", ftPres, 16);
    t.addfield("c", ftChar, 20);
    t.addfield("m", ftMemo, 8);
    t.addfield("b", ftBlob, 8);
    t.appendvalues({"-12", "01.02.2003 08:05:00", "1234.5", "Привет", "строка\nвторая", ""});
    const std::string bin("\0\xff\x01z"s);
    t.get_item(0)->setblock(5, t_block(bin));
    t.appendvalues({"null", "null", "null", "null", "", ""});   // null memo and blob
    t.get_item(1)->setblock(4, t_block());
    t.get_item(1)->setblock(5, t_block());
    t.get_item(1)->setblock(5, t_block());   // null again
    t.sortby("c-");

    t_memstream s;
    t.savetostream(s);
    s.setposition(0);
    TMemoTableX u;
    u.addfield("junk", ftIntg, 0);
    u.appendvalues({"1"});
    u.loadfromstream(s);
    EXPECT_EQ(s.position(), s.size());
    EXPECT_EQ(u.tablename, "t");
    ASSERT_EQ(u.fieldcount(), 6);
    ASSERT_EQ(u.count(), 2);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(u.fields(i)->type(), t.fields(i)->type());
        EXPECT_EQ(u.fields(i)->size, t.fields(i)->size);
        EXPECT_EQ(u.fields(i)->direction, t.fields(i)->direction);
    }
    EXPECT_EQ(u.getorder(), "");   // directions come back, the order does not
    EXPECT_EQ(u.fields(3)->direction, -1);
    const TMemoRecdX* a = u.get_item(0);
    EXPECT_EQ(a->getint(0), -12);
    EXPECT_EQ(a->gettext(1), "01.02.2003 08:05:00");
    EXPECT_EQ(a->getfloat(2), 1234.5);
    EXPECT_EQ(a->gettext(3), "Привет");
    EXPECT_EQ(a->gettext(4), "строка\nвторая");
    EXPECT_EQ(a->getblock(5).view(), bin);
    const TMemoRecdX* b = u.get_item(1);
    EXPECT_TRUE(b->isnull(0) && b->isnull(1) && b->isnull(2) && b->isnull(3));
    // Null long texts and binary values come back empty, not null.
    EXPECT_FALSE(b->isnull(4));
    EXPECT_EQ(b->getblock(4).size, 0);
    EXPECT_FALSE(b->isnull(5));
    EXPECT_FALSE(a->changed || a->modified);
}

TEST(memo_stream, texts_lose_trailing_blanks_and_names_keep_case) {
    std::string bytes = "MT1.1           \0x\0" "2\0"
                        "Name\0ftChar\0" "1\0" "10\0" "5\0"
                        "sum\0ftMoney\0" "0\0" "10\0" "0\0"
                        "1\0abc  \0" "12\0"s;
    t_memstream s(bytes);
    TMemoTableX t;
    t.loadfromstream(s);
    EXPECT_EQ(t.fields(0)->name, "Name");
    EXPECT_EQ(t.fields(0)->extra, 5);
    EXPECT_EQ(t.fieldindex("Name"), -1);   // look-ups lower-case what they are asked
    EXPECT_EQ(t.fields(1)->type(), ftChar);
    EXPECT_EQ(t.get_item(0)->gettext(0), "abc");
}

TEST(memo_stream, header_errors_leave_the_table) {
    struct header_case {
        std::string bytes;
        std::string error;
    };
    const header_case cases[] = {
        {"MT1.2           \0\0" "0\0" "0\0"s, "Формат версии \"1.2\" не реализован."},
        {"MT2.0           \0\0" "0\0" "0\0"s, "Неправильная версия потока \"2.0\"метод \"loadfromstream\""},
        {"XY1.1           \0\0" "0\0" "0\0"s, "Неправильный формат потока метод \"loadfromstream\""},
        {""s, "Неправильный формат потока метод \"loadfromstream\""},
        {"MT1.1"s, "Неправильный формат потока метод \"loadfromstream\""},
    };
    for (const auto& c : cases) {
        TMemoTableX t;
        t.addfield("keep", ftIntg, 0);
        t.appendvalues({"5"});
        t_memstream s(c.bytes);
        EXPECT_EQ(error_of([&] { t.loadfromstream(s); }), c.error);
        EXPECT_EQ(t.count(), 1);
        EXPECT_EQ(t.fieldcount(), 1);
    }
}

TEST(memo_stream, damaged_counts_and_lengths_are_refused_before_allocating) {
    const std::string bad = "Неправильный формат потока метод \"loadfromstream\"";
    const std::string head = "MT1.1           \0t\0"s;
    const std::string one_blob = head + "1\0b\0ftBlob\0" "0\0" "8\0" "0\0"s;
    struct damage_case {
        std::string bytes;
        bool conversion;   // a malformed number: the conversion error
    };
    const damage_case cases[] = {
        {head + "2000000000\0"s, false},
        {head + "-1\0"s, false},
        {head + "0\0" "2000000000\0"s, false},
        {head + "0\0" "-5\0"s, false},
        {one_blob + "1000000\0" "5\0"s, false},
        {one_blob + "1\0" "2000000000\0abc"s, false},
        {one_blob + "1\0" "-3\0abc"s, false},
        {one_blob + "1\0" "5\0abc"s, false},
        {head + "1\0a\0ftChar\0" "0\0" "1\0" "0\0" "2\0" "x\0y"s, false},
        {head + "x\0"s, true},
        {head + "1\0a\0ftIntg\0" "0\0" "1\0" "0\0" "1\0" "q\0"s, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        TMemoTableX t;
        t_memstream s(c.bytes);
        std::string e = error_of([&] { t.loadfromstream(s); });
        if (c.conversion) {
            EXPECT_NE(e, "");
            EXPECT_NE(e, bad);
        } else {
            EXPECT_EQ(e, bad);
        }
    }
}

TEST(memo_stream, any_truncation_of_a_stream_fails_cleanly) {
    TMemoTableX t;
    t.addfield("i", ftIntg, 0);
    t.addfield("c", ftChar, 10);
    t.addfield("m", ftMemo, 8);
    for (int i = 0; i < 5; ++i) t.appendvalues({std::to_string(i), "т" + std::to_string(i), "memo " + std::to_string(i)});
    const std::string full = saved(t);
    for (std::size_t n = 0; n < full.size(); ++n) {
        TMemoTableX u;
        t_memstream s(full.substr(0, n));
        EXPECT_NE(error_of([&] { u.loadfromstream(s); }), "") << n;
    }
    std::mt19937 rng(3);
    for (int k = 0; k < 2000; ++k) {
        std::string damaged = full;
        damaged[rng() % damaged.size()] = static_cast<char>(rng());
        TMemoTableX u;
        t_memstream s(damaged);
        try {
            u.loadfromstream(s);
        } catch (const e_error&) {
        }
    }
}

TEST(memo_stream, two_tables_in_one_stream) {
    TMemoTableX a, b;
    a.addfield("x", ftIntg, 0);
    a.appendvalues({"1"});
    b.addfield("y", ftChar, 0);
    b.appendvalues({"два"});
    t_memstream s;
    a.savetostream(s);
    b.savetostream(s);
    s.setposition(0);
    TMemoTableX c, d;
    c.loadfromstream(s);
    d.loadfromstream(s);
    EXPECT_EQ(column(c, 0), std::vector<std::string>{"1"});
    EXPECT_EQ(column(d, 0), std::vector<std::string>{"два"});
}

// A date-time before 30.12.1899 keeps its day and time through the text
// rules and through save and load, however often.
TEST(memo_stream, date_times_before_the_epoch_keep_their_day) {
    set_date_formats();
    const std::string h = formats().long_time_format == "hh:mm:ss" ? "0" : "";
    const std::string texts[] = {"29.12.1899 " + h + "6:00:00", "01.01.0100 23:59:59", "28.12.1899 12:00:00",
                                 "31.12.1899 " + h + "0:00:01", "29.12.1899"};
    TMemoTableX t;
    t.addfield("d", ftDttm, 0);
    for (const std::string& text : texts) t.append()->settext(0, text);
    for (int round = 0; round < 3; ++round) {
        t_memstream s;
        t.savetostream(s);
        t.clear();
        s.setposition(0);
        t.loadfromstream(s);
    }
    ASSERT_EQ(t.count(), 5);
    for (int i = 0; i < t.count(); ++i) EXPECT_EQ(t.get_item(i)->gettext(0), texts[i]) << i;
    EXPECT_EQ(t.get_item(0)->getdttm(0), -1.25);
}

TEST(memo_stream, files) {
    tbtest::temp_dir dir;
    TMemoTableX t;
    t.setfieldnames({"sql", "count"});
    t.appendvalues({"select 1", "10"});
    const std::string file = dir.file("ibxsql.sql");
    tbtest::write_file(file, std::string(100000, 'x'));   // an existing file is emptied
    t.savetofile(file);
    EXPECT_EQ(tbtest::read_file(file), saved(t));
    TMemoTableX u;
    u.loadfromfile(file);
    EXPECT_EQ(column(u, 0), std::vector<std::string>{"select 1"});
    EXPECT_NE(error_of([&] { u.loadfromfile(dir.file("missing")); }), "");
    EXPECT_EQ(u.count(), 1);
    save_block_tofile(file, t_block());
    EXPECT_EQ(tbtest::read_file(file), "");

    // A block written over a planted link replaces the link, privately.
    tbtest::temp_dir elsewhere;
    tbtest::write_file(elsewhere.file("victim"), "victim");
    const std::string link = dir.file("logo.png");
    ASSERT_EQ(::symlink(elsewhere.file("victim").c_str(), link.c_str()), 0);
    const std::string bytes = "PNG bytes";
    save_block_tofile(link, t_block(bytes));
    EXPECT_EQ(tbtest::read_file(elsewhere.file("victim")), "victim");
    EXPECT_EQ(tbtest::read_file(link), bytes);
    struct stat st {};
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// A save is written beside the file and replaces it only when complete: a
// save that cannot replace its target leaves the target as it was, and no
// save leaves anything else in the folder.
TEST(memo_stream, files_are_replaced_whole) {
    tbtest::temp_dir dir;
    TMemoTableX t;
    t.setfieldnames({"name"});
    t.appendvalues({"первый"});
    const std::string file = dir.file("list.mt");
    tbtest::write_file(file, "old");
    t.savetofile(file);
    t.savetofile(file);
    EXPECT_EQ(tbtest::read_file(file), saved(t));

    const std::string folder = dir.file("folder");
    std::filesystem::create_directory(folder);
    tbtest::write_file(folder + "/inside", "kept");
    EXPECT_NE(error_of([&] { t.savetofile(folder); }).find("Cannot create file \"" + folder + "\""),
              std::string::npos);
    EXPECT_EQ(tbtest::read_file(folder + "/inside"), "kept");

    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"folder", "list.mt"}));
}

// Dates repeated down a column, changing and coming back, with and without
// a time: what is read back is what was saved, record by record.
TEST(memo_stream, repeated_dates_read_back_as_saved) {
    const double dates[] = {40000, 40000, 40000.5, 40000.5, 40001, 40000, 40000.25, 40001, 40001};
    TMemoTableX t;
    t.addfield("d", ftDttm, 16);
    t.addfield("e", ftDttm, 16);
    for (double d : dates) {
        TMemoRecdX* r = t.append();
        r->setdttm(0, d);
        r->setdttm(1, 80000 - d);
    }
    t.get_item(3)->setnull(0, true);
    t_memstream s;
    t.savetostream(s);
    s.setposition(0);
    TMemoTableX u;
    u.loadfromstream(s);
    ASSERT_EQ(u.count(), t.count());
    for (int i = 0; i < t.count(); ++i) {
        EXPECT_EQ(u.get_item(i)->gettext(0), t.get_item(i)->gettext(0)) << i;
        EXPECT_EQ(u.get_item(i)->getdttm(1), t.get_item(i)->getdttm(1)) << i;
    }
}

}  // namespace
