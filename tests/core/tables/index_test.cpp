#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/base/formats.h"
#include "core/base/utf8.h"
#include "core/tables/memo_index.h"
#include "core/tables/memo_table.h"
#include "core/tables/memo_variants.h"
#include "core/tables/value_text.h"

namespace {

using namespace tb;

TEST(memo_compare, floats_and_texts) {
    EXPECT_EQ(compare_float(1.0, 1.0 + 1e-12), 0);
    EXPECT_EQ(compare_float(1.0, 1.00001), -1);
    EXPECT_EQ(compare_float(2.0, 1.0), 1);
    EXPECT_LT(compare_text("абв", "где"), 0);
    EXPECT_LT(compare_text("ёж", "ель"), 0);
    EXPECT_LT(compare_text("е", "ё"), 0);
    EXPECT_LT(compare_text("Яблоко", "apple"), 1);
    EXPECT_NE(compare_text("а", "А"), 0);   // case-sensitive
    EXPECT_EQ(compare_text("Москва", "Москва"), 0);
}

TEST(memo_compare, sort_keys_agree_with_the_comparison) {
    const std::string words[] = {"", "а", "А", "ё", "Ё", "е", "ель", "ёлка", "Zebra", "apple", "10", "9", "Иванов", "иванов"};
    for (const auto& a : words)
        for (const auto& b : words) {
            std::string ka, kb;
            append_sortkey(a, ka);
            append_sortkey(b, kb);
            int c = ka.compare(kb);
            c = c < 0 ? -1 : c > 0 ? 1 : 0;
            EXPECT_EQ(c, compare_text(a, b)) << a << " / " << b;
        }
}

TEST(memo_compare, fold_matches_icu) {
    const std::string texts[] = {"ABC xyz", "ПРИВЕТ мир", "ЁЖИК Ђ Ѐ", "Straße", "ǅ", "ИВАНОВ", "мixed ЛАТ"};
    for (const auto& t : texts) EXPECT_EQ(fold_text(t), utf8::fold(t)) << t;
}

TEST(memo_compare, compare_fields_nulls_first) {
    TMemoTableX t;
    t.addfield("a", ftIntg, 0);
    t.addfield("s", ftChar, 0);
    TMemoRecdX* x = t.append();
    TMemoRecdX* y = t.append();
    y->setint(0, 1);
    EXPECT_EQ(compare_fields(*x, 0, *y, 0), -1);
    EXPECT_EQ(compare_fields(*y, 0, *x, 0), 1);
    EXPECT_EQ(compare_fields(*x, 0, *x, 0), 0);
    // B's value does not read as a number: display texts compare.
    x->setint(0, 5);
    y->settext(1, "abc");
    EXPECT_EQ(compare_fields(*x, 0, *y, 1), compare_text("5", "abc"));
    EXPECT_EQ(compare_value(*x, 0, "5"), 0);
    EXPECT_EQ(compare_value(*x, 0, "7"), -1);
    EXPECT_EQ(compare_value(*t.get_item(0), 1, "null"), 0);
    EXPECT_EQ(compare_value(*t.get_item(0), 1, "a"), -1);
}

TEST(memo_filter, operators) {
    TMemoTableX t;
    t.addfield("n", ftIntg, 0);
    t.addfield("city", ftChar, 0);
    t.addfield("d", ftDttm, 0);
    t.addfield("m", ftMemo, 0);
    TMemoRecdX* r = t.append();
    r->setint(0, 15);
    r->settext(1, "Москва");
    const TMemoFieldX& n = *t.fields(0);
    const TMemoFieldX& city = *t.fields(1);
    const TMemoFieldX& d = *t.fields(2);
    EXPECT_TRUE(filter_field(*r, n, "1", foEqual, false, false));
    EXPECT_FALSE(filter_field(*r, n, "1", foEqual, false, true));
    EXPECT_TRUE(filter_field(*r, n, "15", foEqual, false, true));
    EXPECT_TRUE(filter_field(*r, n, "10", foGreater, false, true));
    EXPECT_FALSE(filter_field(*r, n, "1", foNotEqual, false, false));
    EXPECT_TRUE(filter_field(*r, city, "москва", foEqual, false, true));
    EXPECT_FALSE(filter_field(*r, city, "москва", foEqual, true, true));
    EXPECT_TRUE(filter_field(*r, city, "ОСК", foEqual, false, false));
    EXPECT_TRUE(filter_field(*r, city, "", foEqual, false, false) == (compare_text("москва", "") == 0));
    EXPECT_TRUE(filter_field(*r, *t.fields(3), "x", foLess, false, true));   // long texts always pass
    r->setint(0, 20);
    EXPECT_TRUE(filter_field(*r, n, "10; 20,30", foInList, false, true));
    r->setint(0, 2);
    EXPECT_FALSE(filter_field(*r, n, "10; 20,30", foInList, false, true));
    EXPECT_FALSE(filter_field(*r, n, "10; 20,30", foInList, false, false));
    r->setint(0, 120);
    EXPECT_TRUE(filter_field(*r, n, "10; 20,30", foInList, false, false));
    r->setdttm(2, encode_date(2004, 1, 1));
    EXPECT_TRUE(filter_field(*r, d, "01.01.2004", foGreaterEq, false, true));
    r->setdttm(2, encode_date(2003, 12, 31) + 0.99);
    EXPECT_FALSE(filter_field(*r, d, "01.01.2004", foGreaterEq, false, true));
    EXPECT_EQ(in_itemlist("a, ,b", "x", false), 0);
    EXPECT_EQ(in_itemlist("б;в", "абв", false), 2);
}

TEST(memo_index, intern_returns_one_copy) {
    auto keep = memo_newtable(2);
    const char* a = intern_string("Москва");
    const char* b = intern_string(std::string("Моск") + "ва");
    EXPECT_EQ(a, b);
    EXPECT_NE(a, intern_string("Москв"));
    // Sorted input does not make it a list: many keys stay cheap.
    for (int i = 0; i < 100000; ++i) intern_string(std::to_string(100000 + i));
    EXPECT_EQ(intern_string("100000"), intern_string("100000"));
}

TEST(memo_value_text, fast_texts_equal_the_process_formats) {
    std::mt19937_64 rng(11);
    std::uniform_real_distribution<double> unit(0, 1);
    std::string s;
    for (int k = 0; k < 200000; ++k) {
        double x;
        switch (k % 4) {
            case 0: x = (unit(rng) - 0.5) * std::pow(10.0, static_cast<int>(rng() % 40) - 20); break;
            case 1: x = static_cast<double>(static_cast<long long>(rng() % 2000000) - 1000000) / 100; break;
            case 2: x = std::ldexp(unit(rng), static_cast<int>(rng() % 200) - 100); break;
            default: x = static_cast<double>(rng() % 100000) / 8; break;
        }
        s.clear();
        memo_detail::append_float(s, x);
        ASSERT_EQ(s, float_to_str(x)) << x;
    }
    for (int k = 0; k < 200000; ++k) {
        double x = (unit(rng) - 0.2) * 60000;
        if (k % 5 == 0) x = std::floor(x);
        if (k % 7 == 0) x = unit(rng) - 0.5;
        s.clear();
        memo_detail::append_dttm(s, x);
        std::string expect = std::fabs(x) < 1 ? time_to_str(x) : datetime_to_str(x);
        ASSERT_EQ(s, expect) << x;
    }
    EXPECT_EQ(memo_detail::round_int(2.5), 2);
    EXPECT_EQ(memo_detail::round_int(3.5), 4);
    EXPECT_EQ(memo_detail::round_int(-2.5), -2);
}

}  // namespace
