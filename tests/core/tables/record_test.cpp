#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/base/formats.h"
#include "core/tables/memo_table.h"
#include "tests/core/tables/table_helpers.h"

namespace {

using namespace tb;
using tbtest_tables::error_of;

// One field of each type: i, d, f, c, m, b.
class record_test : public ::testing::Test {
protected:
    void SetUp() override {
        t.addfield("i", ftIntg, 16);
        t.addfield("d", ftDttm, 16);
        t.addfield("f", ftPres, 16);
        t.addfield("c", ftChar, 40);
        t.addfield("m", ftMemo, 8);
        t.addfield("b", ftBlob, 8);
        r = t.append();
    }
    TMemoTableX t;
    TMemoRecdX* r = nullptr;
};

TEST_F(record_test, new_record_is_all_null_and_visible) {
    EXPECT_EQ(r->count(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(r->isnull(i));
        EXPECT_EQ(r->gettext(i), "null");
    }
    EXPECT_TRUE(r->visible);
    EXPECT_FALSE(r->changed || r->modified || r->checked || r->marked);
    EXPECT_EQ(r->getint(0), 0);
    EXPECT_EQ(r->getfloat(2), 0.0);
    EXPECT_EQ(r->getblock(4).data, nullptr);
}

TEST_F(record_test, integer_zero_and_minimum) {
    r->setint(0, 0);
    EXPECT_FALSE(r->isnull(0));
    EXPECT_EQ(r->gettext(0), "0");
    r->setint(0, -2147483647 - 1);
    EXPECT_TRUE(r->isnull(0));
    r->setint(0, -5);
    EXPECT_EQ(r->getint(0), -5);
}

TEST_F(record_test, float_zero_is_not_null) {
    r->setfloat(2, 0.0);
    EXPECT_FALSE(r->isnull(2));
    EXPECT_EQ(r->gettext(2), "0");
    r->setdttm(1, 0.0);
    EXPECT_FALSE(r->isnull(1));
    r->setfloat(2, std::nan(""));
    EXPECT_FALSE(r->isnull(2));
    EXPECT_TRUE(std::isnan(r->getfloat(2)));
}

TEST_F(record_test, settext_conversions) {
    struct text_case {
        int field;
        const char* in;
        const char* shown;
        bool null;
    };
    const text_case cases[] = {
        {0, "12  ", "12", false},
        {0, "", "null", true},
        {0, "null", "null", true},
        {3, "abc   ", "abc", false},
        {3, "  abc", "  abc", false},
        {3, "", "", false},
        {3, "null", "null", true},
        {2, "1234.5", "1234.5", false},
        {2, "0.1", "0.1", false},
        {2, "1E20", "1E20", false},
        {2, "0.000001", "1E-6", false},
        {1, "01.02.2003", "01.02.2003", false},
        {1, "01.02.2003 08:05:00", "01.02.2003 08:05:00", false},
        {1, "12:30:00", "12:30:00", false},
        {4, "", "", false},
        {4, "long text", "long text", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.in) + " into field " + std::to_string(c.field));
        r->setnull(c.field, true);
        r->settext(c.field, c.in);
        EXPECT_EQ(r->isnull(c.field), c.null);
        EXPECT_EQ(r->gettext(c.field), c.shown);
    }
    r->settext(1, "12:30:00");
    EXPECT_NEAR(r->getdttm(1), 0.5208333333, 1e-9);
    r->settext(1, "01.02.2003");
    EXPECT_EQ(r->getdttm(1), encode_date(2003, 2, 1));
}

TEST_F(record_test, settext_refuses_what_does_not_convert) {
    // Only lower-case "null" means null; the flags are set before the
    // conversion fails and the value stays.
    r->setint(0, 7);
    r->acceptchanges();
    EXPECT_NE(error_of([&] { r->settext(0, "NULL"); }), "");
    EXPECT_EQ(r->getint(0), 7);
    EXPECT_TRUE(r->changed);
    EXPECT_NE(error_of([&] { r->settext(2, "1,5"); }), "");
    EXPECT_NE(error_of([&] { r->settext(1, "32.13.2004"); }), "");
}

TEST_F(record_test, reads_convert_between_types) {
    r->setfloat(2, 2.5);
    EXPECT_EQ(r->getint(2), 2);
    r->setfloat(2, 3.5);
    EXPECT_EQ(r->getint(2), 4);
    r->settext(3, "42");
    EXPECT_EQ(r->getint(3), 42);
    EXPECT_EQ(r->getfloat(3), 42.0);
    r->settext(3, "05.03.2004");
    EXPECT_EQ(r->getdttm(3), encode_date(2004, 3, 5));
    r->settext(4, "memo");
    EXPECT_EQ(r->getint(4), 0);
    EXPECT_EQ(r->getblock(4).view(), "memo");
    EXPECT_EQ(r->getblock(3).data, nullptr);
}

TEST_F(record_test, datetime_texts) {
    const tdatetime d = encode_date(2003, 2, 1);
    r->setdttm(1, d);
    EXPECT_EQ(r->gettext(1), "01.02.2003");
    r->setdttm(1, d + encode_time(8, 5, 0, 0));
    EXPECT_EQ(r->gettext(1), "01.02.2003 08:05:00");
    r->setdttm(1, encode_time(8, 5, 0, 0));
    EXPECT_EQ(r->gettext(1), "08:05:00");
    // A text field never gets the time alone.
    r->setdttm(3, encode_time(8, 5, 0, 0));
    EXPECT_EQ(r->gettext(3), "30.12.1899 08:05:00");
}

TEST_F(record_test, writes_forward_by_field_type) {
    r->setint(3, 5);
    EXPECT_EQ(r->gettext(3), "5");
    r->setfloat(0, 2.5);
    EXPECT_EQ(r->getint(0), 2);
    r->setfloat(3, 1.25);
    EXPECT_EQ(r->gettext(3), "1.25");
    r->setint(1, 3);
    EXPECT_EQ(r->getdttm(1), 3.0);
    r->setint(4, 5);   // long texts take no numbers
    EXPECT_TRUE(r->isnull(4));
    r->acceptchanges();
    r->setblock(0, t_block("xy", 2));   // blocks only go to long texts and binary values
    EXPECT_EQ(r->getint(0), 2);
    EXPECT_FALSE(r->changed);
}

TEST_F(record_test, unchanged_writes_mark_nothing) {
    r->setfloat(2, 1.5);
    r->settext(3, "abc");
    r->setint(0, 3);
    r->acceptchanges();
    r->setfloat(2, 1.5);
    r->settext(3, "abc  ");
    r->setint(0, 3);
    r->setdttm(2, 1.5);
    EXPECT_FALSE(r->changed);
    EXPECT_FALSE(r->modified);
    r->setfloat(2, 1.6);
    EXPECT_TRUE(r->changed && r->modified);
}

TEST_F(record_test, setint_on_a_float_field_is_not_lost_to_rounding) {
    // An integer read of 2.4 is 2; the write of 2 must still store 2.
    r->setfloat(2, 2.4);
    r->setdttm(1, 2.4);
    r->acceptchanges();
    r->setint(2, 2);
    r->setint(1, 2);
    EXPECT_EQ(r->getfloat(2), 2.0);
    EXPECT_EQ(r->getdttm(1), 2.0);
    EXPECT_TRUE(r->changed);
    r->acceptchanges();
    r->setint(2, 2);
    EXPECT_FALSE(r->changed);
}

TEST_F(record_test, setint_on_a_text_field_reads_it_as_a_number_first) {
    r->settext(3, "abc");
    EXPECT_NE(error_of([&] { r->setint(3, 5); }), "");
    EXPECT_EQ(r->gettext(3), "abc");
    r->settext(3, "7");
    r->setint(3, 5);
    EXPECT_EQ(r->gettext(3), "5");
}

TEST_F(record_test, setnull_both_ways) {
    r->setnull(0, false);
    EXPECT_EQ(r->gettext(0), "0");
    r->setnull(1, false);
    EXPECT_EQ(r->getdttm(1), 0.0);
    EXPECT_FALSE(r->isnull(1));
    r->setnull(3, false);
    EXPECT_EQ(r->gettext(3), "");
    EXPECT_FALSE(r->isnull(3));
    r->acceptchanges();
    r->setnull(4, false);   // long texts stay null, the flags are set
    EXPECT_TRUE(r->isnull(4));
    EXPECT_TRUE(r->changed && r->modified);
    r->acceptchanges();
    r->setnull(4, true);    // already null: nothing
    EXPECT_FALSE(r->changed);
    r->setnull(3, true);
    EXPECT_TRUE(r->isnull(3));
    EXPECT_TRUE(r->changed);
}

TEST_F(record_test, blocks_copy_in_and_toggle_on_null_data) {
    const char bytes[] = {0, 1, 2};
    r->setblock(5, t_block(bytes, 3));
    t_block b = r->getblock(5);
    ASSERT_EQ(b.size, 3);
    EXPECT_NE(b.data, bytes);
    EXPECT_EQ(std::string(b.data, 3), std::string(bytes, 3));
    EXPECT_EQ(r->gettext(5), "(BLOB)");
    r->setblock(5, t_block());   // null data: a value becomes null …
    EXPECT_TRUE(r->isnull(5));
    r->setblock(5, t_block());   // … and a null one an empty block
    EXPECT_FALSE(r->isnull(5));
    EXPECT_EQ(r->getblock(5).size, 0);
    // A longer block replaces, a shorter one reuses the storage.
    r->setblock(4, t_block("abcdef", 6));
    r->setblock(4, t_block("xy", 2));
    EXPECT_EQ(r->gettext(4), "xy");
}

TEST_F(record_test, texts_shrink_and_grow_in_place) {
    r->settext(3, "Москва");
    r->settext(3, "Тверь");
    EXPECT_EQ(r->gettext(3), "Тверь");
    r->settext(3, "Санкт-Петербург");
    EXPECT_EQ(r->gettext(3), "Санкт-Петербург");
    // A text value ends at a zero byte.
    r->settext(3, std::string("ab\0cd", 5));
    EXPECT_EQ(r->gettext(3), "ab");
}

TEST_F(record_test, by_name_and_index_errors) {
    r->setintbyname("I", 4);
    EXPECT_EQ(r->getintbyname("i"), 4);
    r->settextbyname("c", "x");
    EXPECT_EQ(r->gettextbyname("C"), "x");
    r->addfloatbyname("f", 1.5);
    r->addfloatbyname("f", 1.5);
    EXPECT_EQ(r->getfloatbyname("f"), 3.0);
    EXPECT_EQ(error_of([&] { r->gettextbyname("nope"); }), "Индекс поля \"-1\" вне диапазона метод \"fields\"");
    EXPECT_EQ(error_of([&] { r->setint(6, 1); }), "Индекс поля \"6\" вне диапазона метод \"fields\"");
    EXPECT_EQ(error_of([&] { r->gettext(-3); }), "Индекс поля \"-3\" вне диапазона метод \"fields\"");
}

TEST_F(record_test, setvalues_and_its_count) {
    EXPECT_EQ(error_of([&] { r->setvalues({"1", "2"}); }),
              "Несовпадение количества полей и значений метод \"setvalues\"");
    EXPECT_TRUE(r->isnull(0));
    r->setvalues({"1", "01.02.2003", "2.5", "abc", "memo", "x"});
    EXPECT_EQ(r->getint(0), 1);
    EXPECT_EQ(r->gettext(3), "abc");
    EXPECT_TRUE(r->isnull(5));   // text never reaches a binary value
    EXPECT_TRUE(r->changed);
    EXPECT_FALSE(r->modified);
}

TEST_F(record_test, compareval_modes) {
    r->settext(3, "Иванов");
    r->setint(0, 5);
    EXPECT_TRUE(r->compareval(1, {"c"}, {"ИВАНОВ"}));
    EXPECT_FALSE(r->compareval(0, {"c"}, {"ИВАНОВ"}));
    EXPECT_TRUE(r->compareval(0, {"c", "i"}, {"Иванов", "5"}));
    EXPECT_FALSE(r->compareval(0, {"c", "i"}, {"Иванов", "05"}));
    EXPECT_TRUE(r->compareval(7, {"c"}, {"whatever"}));
    EXPECT_EQ(error_of([&] { r->compareval(0, {"c"}, {}); }),
              "Несовпадение количества полей и значений метод \"compareval\"");
}

TEST_F(record_test, copyvalue_and_assignvalues_convert) {
    TMemoTableX other;
    other.addfield("c", ftChar, 10);
    other.addfield("i", ftIntg, 10);
    TMemoRecdX* o = other.append();
    o->settext(0, "15");
    o->setint(1, 3);
    // By index, converted by this record's types; fewer fields copy fewer.
    r->assignvalues(*o);
    EXPECT_EQ(r->getint(0), 15);
    EXPECT_EQ(r->getdttm(1), 3.0);
    EXPECT_TRUE(r->isnull(2));
    EXPECT_TRUE(r->changed);
    EXPECT_FALSE(r->modified);
    r->setvaluerec("c", *o, "i");
    EXPECT_EQ(r->gettext(3), "3");
    EXPECT_EQ(error_of([&] { r->setvaluerec("zz", *o, "i"); }), "Несуществующее поле \"zz\" метод \"setvaluerec\"");
    EXPECT_EQ(error_of([&] { r->setvaluerec("c", *o, "yy"); }), "Несуществующее поле \"yy\" метод \"setvaluerec\"");
    o->setnull(0, true);
    r->copyvalue(0, *o, 0);
    EXPECT_TRUE(r->isnull(0));
}

TEST_F(record_test, rebuild_and_reset) {
    r->setint(0, 1);
    t.addfield("extra", ftChar, 5);
    EXPECT_EQ(r->count(), 7);
    EXPECT_EQ(r->getint(0), 1);
    EXPECT_TRUE(r->isnull(6));
    r->reset();
    EXPECT_EQ(r->count(), 7);
    EXPECT_TRUE(r->isnull(0));
}

TEST(record_link, typed_reference_checked_on_read) {
    TMemoTableX t;
    t.addfield("a", ftIntg, 0);
    TMemoRecdX* r = t.append();
    TMemoTableX other;
    r->link = &other;
    EXPECT_EQ(r->link.get<TMemoTableX>(), &other);
    EXPECT_EQ(r->link.get<t_table>(), &other);
    EXPECT_EQ(error_of([&] { r->link.get<TMemoRecdX>(); }), "Invalid class typecast");
    std::string s = "x";
    r->link = &s;
    EXPECT_EQ(r->link.get<std::string>(), &s);
    EXPECT_EQ(error_of([&] { r->link.get<int>(); }), "Invalid class typecast");
}

}  // namespace
