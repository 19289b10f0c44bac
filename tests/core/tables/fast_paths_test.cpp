// The quick ways through formatting, parsing, sorting and loading give
// exactly what the general ways give.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/base/formats.h"
#include "core/tables/memo_index.h"
#include "core/tables/memo_stream.h"
#include "core/tables/memo_table.h"
#include "core/tables/memo_variants.h"
#include "core/tables/value_text.h"
#include "tests/core/tables/table_helpers.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace tb;
using namespace std::string_literals;
using tbtest_tables::column;
using tbtest_tables::error_of;

std::string bits_of(double x) {
    char b[sizeof x];
    std::memcpy(b, &x, sizeof x);
    return std::string(b, sizeof b);
}

TEST(memo_fast_paths, float_texts_equal_float_to_str) {
    std::mt19937_64 rng(21);
    std::vector<double> values = {0.0001, -0.0001, 0.00011, 9999999.99999999, 10000000.0, 10000000.5,
                                  99999999999.9999, 100000000000.0, 123456789012345.0, 999999999999999.0,
                                  999999999999999.9, 1e15, 0.1, 0.7, 1.0 / 3, 2.0 / 3, 5e-5, 1e-4 - 1e-20,
                                  12345678.125, 4503599627370495.5, -0.0, 0.0};
    for (int k = 0; k < 300000; ++k) {
        const int decimals = static_cast<int>(rng() % 10);
        const double scale = std::pow(10.0, decimals);
        const auto n = static_cast<long long>(rng() % 2000000000000000ull) - 1000000000000000ll;
        values.push_back(static_cast<double>(n % static_cast<long long>(std::pow(10.0, 1 + rng() % 16))) / scale);
    }
    std::string s;
    for (double x : values) {
        s.clear();
        memo_detail::append_float(s, x);
        ASSERT_EQ(s, float_to_str(x)) << x;
    }
}

TEST(memo_fast_paths, date_texts_equal_the_general_formats) {
    std::mt19937_64 rng(22);
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<double> values = {-693594.0, -693899.0, -693900.0, -693899.5, 2958465.0, 2958465.99999999,
                                  2958466.0, 1.0, -1.0, 0.9999999999, -0.5, 1.5, -1.5, 0.0};
    for (int k = 0; k < 200000; ++k) {
        double day = std::floor((unit(rng) - 0.2) * 3700000);
        double x = day;
        switch (k % 4) {
            case 0: break;
            case 1: x += (rng() % 86400) / 86400.0; break;
            // Milliseconds near a half, where the rounding decides.
            case 2: x += ((rng() % 86400000) + 0.5) / 86400000.0 * (1 + (unit(rng) - 0.5) * 1e-12); break;
            default: x += unit(rng); break;
        }
        values.push_back(x);
    }
    std::string s;
    for (double x : values) {
        s.clear();
        memo_detail::append_dttm(s, x);
        ASSERT_EQ(s, std::fabs(x) < 1 ? time_to_str(x) : datetime_to_str(x)) << x;
    }
}

TEST(memo_fast_paths, quick_readers_agree_with_the_general_readers) {
    const char dec = formats().decimal_separator;
    std::mt19937 rng(23);
    const std::string alphabet = "0123456789-.+ e:";
    auto random_text = [&](std::size_t n) {
        std::string t;
        for (std::size_t k = 0; k < n; ++k) t += alphabet[rng() % (k < 3 ? 10 : alphabet.size())];
        return t;
    };
    std::vector<std::string> texts = {"0", "-0", "-0.0", "12.", ".5", "-.5", "1e5", "007.50", "123456789012345",
                                      "1234567890123456", "0.000000000000001", "-", "", "2147483647",
                                      "-2147483648", "2147483648", "+5", " 5", "5 ", "01.02.2003",
                                      "31.12.9999 23:59:59", "29.02.2001", "01.02.2003 8:05:00",
                                      "01.02.2003 08:05:00", "01.02.2003 24:00:00", "01.13.2003", "1.02.2003",
                                      "01.02.03", "01.02.2003  8:05:00", "00.01.2000", "01.01.0000"};
    for (int k = 0; k < 200000; ++k) texts.push_back(random_text(1 + rng() % 20));
    for (int k = 0; k < 20000; ++k) {
        char b[40];
        std::snprintf(b, sizeof b, "%02u.%02u.%04u", static_cast<unsigned>(rng() % 32), static_cast<unsigned>(rng() % 14),
                      static_cast<unsigned>(rng() % 10000));
        std::string t = b;
        if (k % 2) {
            std::snprintf(b, sizeof b, " %u:%02u:%02u", static_cast<unsigned>(rng() % 25),
                          static_cast<unsigned>(rng() % 61), static_cast<unsigned>(rng() % 61));
            t += b;
        }
        texts.push_back(t);
    }
    for (const std::string& t : texts) {
        SCOPED_TRACE(t);
        double q = 0, g = 0;
        if (memo_detail::quick_float(t, dec, q)) {
            ASSERT_TRUE(try_str_to_float(t, g));
            ASSERT_EQ(bits_of(q), bits_of(g));
        }
        std::int32_t qi = 0;
        int gi = 0;
        if (memo_detail::quick_int(t, qi)) {
            ASSERT_TRUE(try_str_to_int(t, gi));
            ASSERT_EQ(qi, gi);
        }
        tdatetime qd = 0, gd = 0;
        const bool general = try_str_to_datetime(t, gd);
        if (memo_detail::quick_datetime(t, qd)) {
            ASSERT_TRUE(general);
            ASSERT_EQ(bits_of(qd), bits_of(gd));
        }
    }
}

// The table's quicksort run on the records with the comparison of record
// values: the order that sort must leave.
void reference_sort(std::vector<const TMemoRecdX*>& a, const std::vector<int>& keys, const std::vector<int>& dirs,
                    int L, int R) {
    auto cmp = [&](const TMemoRecdX* x, const TMemoRecdX* y) {
        for (std::size_t k = 0; k < keys.size(); ++k) {
            int c = compare_fields(*x, keys[k], *y, keys[k]);
            if (c) return c * dirs[k];
        }
        return 0;
    };
    int I;
    do {
        I = L;
        int J = R;
        const TMemoRecdX* P = a[static_cast<std::size_t>((L + R) / 2)];
        do {
            while (I < R && cmp(a[static_cast<std::size_t>(I)], P) < 0) ++I;
            while (J > L && cmp(a[static_cast<std::size_t>(J)], P) > 0) --J;
            if (I <= J) {
                std::swap(a[static_cast<std::size_t>(I)], a[static_cast<std::size_t>(J)]);
                ++I;
                --J;
            }
        } while (I <= J);
        if (L < J) reference_sort(a, keys, dirs, L, J);
        L = I;
    } while (I < R);
}

TEST(table_sort_paths, every_path_leaves_the_quicksort_order) {
    enum kind { distinct_ids, repeated_ids, near_ties, with_nan };
    const char* names[] = {"Иванов", "иванов", "Петров", "Ёлкин", "Елкин", "Сидоров"};
    const char* orders[] = {"sum,id-", "id", "id-", "name,id", "date-,sum,id", "sum-,name,id-", "memo,id"};
    std::mt19937 rng(24);
    for (kind k : {distinct_ids, repeated_ids, near_ties, with_nan}) {
        for (const char* order : orders) {
            SCOPED_TRACE(std::string(order) + " case " + std::to_string(k));
            TMemoTableX t;
            t.addfield("id", ftIntg, 0);
            t.addfield("sum", ftPres, 0);
            t.addfield("date", ftDttm, 0);
            t.addfield("name", ftChar, 0);
            t.addfield("memo", ftMemo, 0);
            const int n = 3000;
            std::vector<int> ids(n);
            for (int i = 0; i < n; ++i) ids[static_cast<std::size_t>(i)] = k == repeated_ids ? static_cast<int>(rng() % 500) : 5000 - 3 * i;
            std::shuffle(ids.begin(), ids.end(), rng);
            for (int i = 0; i < n; ++i) {
                TMemoRecdX* r = t.append();
                if (i != 17) r->setint(0, ids[static_cast<std::size_t>(i)]);   // one null id
                if (rng() % 10) {
                    double sum = static_cast<double>(rng() % 300) / 4;
                    if (k == near_ties && rng() % 2) sum += 1e-12;
                    if (k == with_nan && rng() % 50 == 0) sum = std::nan("");
                    r->setfloat(1, sum);
                }
                if (rng() % 7) r->setdttm(2, 38000 + rng() % 40 + (rng() % 2 ? 0.5 : 0.0));
                r->settext(3, names[rng() % 6]);
                r->setblock(4, t_block("x"s));
            }
            std::vector<const TMemoRecdX*> ref;
            for (int i = 0; i < n; ++i) ref.push_back(t.get_item(i));
            t.setorder(order);
            std::vector<int> keys, dirs;
            for (int q = 0; q < t.keycount(); ++q) {
                keys.push_back(t.keyitem(q));
                dirs.push_back(t.fields(t.keyitem(q))->direction);
            }
            reference_sort(ref, keys, dirs, 0, n - 1);
            t.sort();
            for (int i = 0; i < n; ++i) ASSERT_EQ(t.get_item(i), ref[static_cast<std::size_t>(i)]) << i;
        }
    }
}

// Signs, both zeros, extremes and nulls in a first key, then distinct ids:
// a total order, which any correct sort leaves.
TEST(table_sort_paths, signed_numbers_sort_in_order) {
    const double sums[] = {-2.5, -0.0, 0.0, 1.5, -1e300, 1e300, 3.25e-5, -3.25e-5};
    std::mt19937 rng(31);
    for (const char* order : {"sum,id", "sum-,id-", "sum-,id"}) {
        SCOPED_TRACE(order);
        TMemoTableX t;
        t.addfield("id", ftIntg, 0);
        t.addfield("sum", ftPres, 0);
        const int n = 2000;
        std::vector<int> ids(n);
        for (int i = 0; i < n; ++i) ids[static_cast<std::size_t>(i)] = 3 * i - 3000;
        std::shuffle(ids.begin(), ids.end(), rng);
        for (int id : ids) {
            TMemoRecdX* r = t.append();
            r->setint(0, id);
            if (rng() % 9) r->setfloat(1, sums[rng() % 8]);
        }
        t.sortby(order);
        const int dir_sum = t.fields(1)->direction, dir_id = t.fields(0)->direction;
        for (int i = 1; i < n; ++i) {
            const TMemoRecdX& a = *t.get_item(i - 1);
            const TMemoRecdX& b = *t.get_item(i);
            const int c = compare_fields(a, 1, b, 1) * dir_sum;
            ASSERT_TRUE(c < 0 || (c == 0 && compare_fields(a, 0, b, 0) * dir_id < 0)) << i;
        }
    }
}

// A table with every type and the values that the text rules change.
void fill_all_types(TMemoTableX& t, int n) {
    t.tablename = "все типы";
    t.addfield("i", ftIntg, 16);
    t.addfield("d", ftDttm, 16);
    t.addfield("f", ftPres, 16);
    t.addfield("c", ftChar, 20);
    t.addfield("m", ftMemo, 8);
    t.addfield("b", ftBlob, 8);
    std::mt19937 rng(25);
    for (int r = 0; r < n; ++r) {
        TMemoRecdX* rec = t.append();
        switch (r % 5) {
            case 0: break;   // all null
            case 1:
                rec->setint(0, 0);
                rec->setdttm(1, 0.25);
                rec->setfloat(2, -0.0);
                rec->settext(3, "");
                rec->setblock(4, t_block("", 0));
                rec->setblock(5, t_block("\0\1\2"s));
                break;
            case 2:
                rec->setint(0, INT_MAX);
                rec->setdttm(1, 38000.5 + r);
                rec->setfloat(2, 1e20);
                rec->settext(3, "null");
                rec->setblock(4, t_block("null"s));
                break;
            default:
                rec->setint(0, static_cast<std::int32_t>(static_cast<std::uint32_t>(rng()) - std::uint32_t{INT_MAX / 2}));
                rec->setdttm(1, 40000 + r % 400 + (r % 3 ? (rng() % 86400) / 86400.0 : 0));
                rec->setfloat(2, static_cast<double>(rng() % 100000) / 100 - 300);
                rec->settext(3, "Запись " + std::to_string(r) + (r % 4 ? "" : "  "));
                rec->setblock(4, t_block("строка\n" + std::string(rng() % 40, 'z')));
                rec->setblock(5, t_block(std::string(rng() % 5, '\0')));
                break;
        }
    }
}

std::string saved(const TMemoTableX& t) {
    t_memstream s;
    t.savetostream(s);
    return s.data();
}

// Values and flags of every record, as text.
std::string dump(const TMemoTableX& t) {
    std::string out = std::to_string(t.count()) + "|";
    for (int r = 0; r < t.count(); ++r) {
        const TMemoRecdX* rec = t.get_item(r);
        out += rec->changed ? "C" : "-";
        out += rec->modified ? "M" : "-";
        for (int i = 0; i < rec->count(); ++i) {
            out += rec->isnull(i) ? "~" : "";
            out += i >= 4 ? std::string(rec->getblock(i).view()) : rec->gettext(i);
            out += "|";
        }
    }
    return out;
}

// Loads the bytes the way the records' own writes load them: an edit table
// (with the fields of the complete stream) is attached, so every value goes
// through settext and setblock. Gives the dump of the table; bytes, when
// asked, what it saves again.
std::string recorded_load(const std::string& bytes, const std::string& complete, std::string& error,
                          std::string* again = nullptr) {
    TMemoTableX t, edits;
    t_memstream layout(complete);
    t.loadfromstream(layout);
    t.clear();
    t.setedittable(&edits);
    t_memstream s(bytes);
    error = error_of([&] { t.loadfromstream(s); });
    if (again) *again = saved(t);
    return dump(t);
}

TEST(memo_stream_load, quick_load_equals_the_records_own_writes) {
    TMemoTableX src;
    fill_all_types(src, 400);
    const std::string bytes = saved(src);
    std::string ref_error, ref_bytes;
    const std::string ref = recorded_load(bytes, bytes, ref_error, &ref_bytes);
    ASSERT_EQ(ref_error, "");
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        auto t = memo_newtable(kind);
        t_memstream s(bytes);
        t->loadfromstream(s);
        EXPECT_EQ(s.position(), s.size());
        EXPECT_EQ(dump(*t), ref);
        EXPECT_EQ(saved(*t), ref_bytes);
        // Loading again into the same table reuses its memory.
        t_memstream again(bytes);
        t->loadfromstream(again);
        EXPECT_EQ(dump(*t), ref);
    }
}

TEST(memo_stream_load, failed_loads_leave_what_the_records_own_writes_leave) {
    TMemoTableX src;
    src.addfield("i", ftIntg, 0);
    src.addfield("d", ftDttm, 0);
    src.addfield("f", ftPres, 0);
    src.addfield("c", ftChar, 0);
    src.addfield("m", ftMemo, 0);
    for (int r = 0; r < 6; ++r)
        src.appendvalues({std::to_string(777000 + r), "03.03.203" + std::to_string(r) + " 03:03:03",
                          "4242.4" + std::to_string(r), "текст " + std::to_string(r), "memo"});
    const std::string full = saved(src);
    std::vector<std::string> damaged;
    for (std::size_t n = 0; n < full.size(); n += 3) damaged.push_back(full.substr(0, n));
    // A value that does not convert, in each numeric field of a record.
    const std::pair<std::string, std::string> bad[] = {
        {"777003", "x1"}, {"03.03.2033 03:03:03", "03.03.2033 25:03:03"}, {"4242.43", "4242.4.3"}};
    for (const auto& [good, wrong] : bad) {
        std::string b = full;
        b.replace(b.find(good), good.size(), wrong);
        damaged.push_back(b);
    }
    for (const std::string& bytes : damaged) {
        SCOPED_TRACE(bytes.size());
        std::string ref_error;
        const std::string ref = recorded_load(bytes, full, ref_error);
        TMemoTableX t;
        t_memstream s(bytes);
        EXPECT_EQ(error_of([&] { t.loadfromstream(s); }), ref_error);
        EXPECT_EQ(dump(t), ref);
    }
}

TEST(memo_stream_load, files_bigger_than_the_read_buffer) {
    tbtest::temp_dir dir;
    TMemoTableX t;
    fill_all_types(t, 20000);
    // Values longer than the reader's buffer, and items across its edges.
    t.get_item(3)->setblock(4, t_block(std::string(700000, 'q')));
    t.get_item(7)->settext(3, std::string(300000, 'w'));
    const std::string file = dir.file("big.mt");
    t.savetofile(file);
    const std::string bytes = tbtest::read_file(file);
    EXPECT_EQ(bytes, saved(t));
    TMemoTableX u;
    u.addfield("junk", ftIntg, 0);
    u.appendvalues({"1"});
    u.loadfromfile(file);
    TMemoTableX v;
    t_memstream s(bytes);
    v.loadfromstream(s);
    EXPECT_EQ(dump(u), dump(v));
    EXPECT_EQ(u.get_item(3)->getblock(4).size, 700000);
    // A file cut inside a value.
    tbtest::write_file(file, bytes.substr(0, bytes.size() - 100));
    EXPECT_EQ(error_of([&] { u.loadfromfile(file); }), "Неправильный формат потока метод \"loadfromstream\"");
    // A folder cannot be read.
    EXPECT_NE(error_of([&] { u.loadfromfile(dir.path()); }).find("Cannot read file"), std::string::npos);
    EXPECT_NE(error_of([&] { t.savetofile(dir.file("no/such/folder")); }).find("Cannot create file"),
              std::string::npos);
}

TEST(memo_stream_load, loaded_values_change_and_go_like_any_others) {
    TMemoTableX src;
    fill_all_types(src, 50);
    t_memstream s(saved(src));
    TMemoTableX t;
    t.loadfromstream(s);
    // Blocks cut from the arena: reused when the new value fits, replaced
    // (and later released) when it does not.
    TMemoRecdX* r = t.get_item(3);
    const char* before = r->getblock(4).data;
    r->setblock(4, t_block("ab"s));
    EXPECT_EQ(r->getblock(4).data, before);
    EXPECT_EQ(r->getblock(4).view(), "ab");
    r->setblock(4, t_block(std::string(5000, 'l')));
    EXPECT_EQ(r->getblock(4).size, 5000);
    r->setnull(5, true);
    r->setblock(5, t_block("new"s));
    t.delete_(4);
    t.freerecord(5);
    t.pack();
    t.insert(0)->settext(3, "первая");
    EXPECT_EQ(t.count(), 49);
    EXPECT_EQ(t.get_item(0)->gettext(3), "первая");
    EXPECT_EQ(t.get_item(4), r);
    EXPECT_EQ(r->getblock(4).size, 5000);
    EXPECT_EQ(r->getblock(5).view(), "new");
    t.clear();
    EXPECT_EQ(t.count(), 0);
    t.appendvalues({"1", "", "", "", "", ""});
    EXPECT_EQ(t.get_item(0)->getint(0), 1);
}

}  // namespace
