#include <gtest/gtest.h>

#include <string>

#include "core/tables/tparam.h"
#include "tests/core/tables/table_helpers.h"

namespace {

using namespace tb;
using tbtest_tables::error_of;

TEST(tparam, ids_compare_without_case) {
    TParam p;
    p.setvalue("Mode", "append");
    EXPECT_EQ(p.getvalue("mode"), "append");
    EXPECT_EQ(p.table().count(), 1);
    EXPECT_EQ(p.table().get_item(0)->gettext(TParam::fi_id), "Mode");
    p.setvalue("DET_Имя", "Пётр");
    EXPECT_EQ(p.getvalue("det_имя"), "Пётр");
    EXPECT_TRUE(p.exists("Det_ИМЯ"));
    EXPECT_EQ(p.table().count(), 2);
}

TEST(tparam, values_and_nulls) {
    TParam p;
    p.setvalue("x", "abc   ");
    EXPECT_EQ(p.getvalue("x"), "abc");
    p.setint("n", 0);
    EXPECT_EQ(p.getint("n"), 0);
    EXPECT_FALSE(p.isnull("n"));
    p.setnull("n", true);
    EXPECT_EQ(p.getint("n"), 0);
    EXPECT_EQ(p.getvalue("n"), "null");
    EXPECT_TRUE(p.isnull("n"));
    p.setvalue("d", "");
    EXPECT_NE(error_of([&] { p.getint("d"); }), "");   // empty is not null
    p.setnull("new", false);
    EXPECT_EQ(p.getvalue("new"), "");
    p.setnull("new", false);
    EXPECT_EQ(p.getvalue("new"), "");
    p.setfloat("f", 2.5);
    EXPECT_EQ(p.getvalue("f"), "2.5");
    EXPECT_EQ(p.getfloat("f"), 2.5);
    p.setdttm("t", encode_date(2024, 12, 31));
    EXPECT_EQ(p.getvalue("t"), "31.12.2024");
    EXPECT_EQ(p.getdttm("t"), encode_date(2024, 12, 31));
    p.setvalue("id with blank ", "1");
    EXPECT_TRUE(p.exists("ID WITH BLANK "));
    p.setvalue("null", "v");   // an identifier is kept as written
    EXPECT_EQ(p.getvalue("NULL"), "v");
}

TEST(tparam, missing_parameters) {
    TParam p;
    EXPECT_FALSE(p.exists("missing"));
    const std::string e = "Не найден параметр \"Missing\"";
    EXPECT_EQ(error_of([&] { p.getvalue("Missing"); }), e);
    EXPECT_EQ(error_of([&] { p.isnull("Missing"); }), e);
    EXPECT_EQ(error_of([&] { p.setname("Missing", "x"); }), e);
    EXPECT_EQ(error_of([&] { p.gethidden("Missing"); }), e);
    EXPECT_EQ(error_of([&] { p.getobject<TMemoTableX>("Missing"); }), e);
}

TEST(tparam, names_types_and_hidden) {
    TParam p;
    p.setvalue("x", "1");
    p.setname("x", "Икс");
    p.settype("x", "int");
    EXPECT_EQ(p.getname("x"), "Икс");
    EXPECT_EQ(p.gettype("x"), "int");
    EXPECT_FALSE(p.gethidden("x"));
    p.sethidden("x", true);
    EXPECT_TRUE(p.gethidden("x"));
    EXPECT_FALSE(p.table().get_item(0)->visible);
    EXPECT_EQ(p.getvalue("x"), "1");
    EXPECT_TRUE(p.table().get_item(0)->isnull(TParam::fi_editor));
}

TEST(tparam, objects_are_typed) {
    TParam p;
    TMemoTableX table;
    p.setobject("tbl", &table);
    EXPECT_EQ(p.getobject<TMemoTableX>("tbl"), &table);
    EXPECT_EQ(p.getobject<t_table>("TBL"), &table);
    EXPECT_FALSE(p.isnull("tbl"));
    EXPECT_EQ(error_of([&] { p.getobject<TParam>("tbl"); }), "Invalid class typecast");
    p.setvalue("text", "12345");
    EXPECT_EQ(error_of([&] { p.getobject<TMemoTableX>("text"); }), "Invalid class typecast");
    p.setobject("none", nullptr);
    EXPECT_EQ(p.getobject<TMemoTableX>("none"), nullptr);
    p.setvalue("tbl", "other");   // a new value drops the object
    EXPECT_EQ(error_of([&] { p.getobject<TMemoTableX>("tbl"); }), "Invalid class typecast");
}

TEST(tparam, assign_copies_everything) {
    TParam a, b;
    TMemoTableX table;
    a.setvalue("Mode", "update");
    a.setname("Mode", "Режим");
    a.settype("mode", "text");
    a.sethidden("mode", true);
    a.setobject("obj", &table);
    a.setnull("empty", true);
    b.setvalue("old", "x");
    b.assign(a);
    EXPECT_FALSE(b.exists("old"));
    EXPECT_EQ(b.getvalue("mode"), "update");
    EXPECT_EQ(b.getname("mode"), "Режим");
    EXPECT_EQ(b.gettype("mode"), "text");
    EXPECT_TRUE(b.gethidden("mode"));
    EXPECT_EQ(b.getobject<TMemoTableX>("obj"), &table);
    EXPECT_TRUE(b.isnull("empty"));
    EXPECT_EQ(b.table().get_item(0)->gettext(TParam::fi_id), "Mode");
}

TEST(tparam, record_toparams_uses_display_texts) {
    TMemoTableX t;
    t.addfield("name", ftChar, 10);
    t.addfield("sum", ftPres, 10);
    TMemoRecdX* r = t.append();
    r->setfloat(1, 12.5);
    TParam p;
    record_toparams(*r, p, "det_");
    EXPECT_EQ(p.getvalue("det_name"), "null");
    EXPECT_EQ(p.getvalue("det_sum"), "12.5");
    EXPECT_TRUE(p.isnull("det_name"));
}

}  // namespace
