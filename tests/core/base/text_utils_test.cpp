#include "core/base/text_utils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/errors.h"
#include "core/base/formats.h"

namespace {

using namespace tb;

TEST(TextUtils, Stripping) {
    EXPECT_EQ(strip_char(",,a,b,,", U','), "a,b");
    EXPECT_EQ(strip_char(",,,", U','), "");
    EXPECT_EQ(stripright_char("ёёжёё", U'ё'), "ёёж");
    EXPECT_EQ(strip_char("ёёжёё", U'ё'), "ж");
    EXPECT_EQ(strip_set(" \t Счёт №1 \r\n", " \t\r\n"), "Счёт №1");
    EXPECT_EQ(stripright_set("--ааб--аа", "-а"), "--ааб");
    EXPECT_EQ(stripleft_set("--ааб--аа", "-а"), "б--аа");
    EXPECT_EQ(strip_set("ааа", "а"), "");
    // Other letters of the same lead byte are not stripped with "а".
    EXPECT_EQ(strip_set("абв", "а"), "бв");
}

TEST(TextUtils, Items) {
    struct {
        const char* s;
        int count;
    } counts[] = {{"a,,b,", 2}, {"", 1}, {",", 1}, {"a", 1}, {",a,,b", 2}, {"a,b,c", 3}, {",,a,,,b,,c,,", 3}};
    for (const auto& c : counts) EXPECT_EQ(count_items(c.s, U','), c.count) << c.s;

    EXPECT_EQ(extract_item(",a,,b", U',', 2), "b");
    EXPECT_EQ(extract_item(",a,,b", U',', 1), "a");
    EXPECT_EQ(extract_item(",a,,b", U',', 3), "");
    EXPECT_EQ(extract_item_raw(",a,,b", U',', 1), "");
    EXPECT_EQ(extract_item_raw(",a,,b", U',', 2), "a");
    EXPECT_EQ(extract_item_raw(",a,,b", U',', 3), "b");
    EXPECT_EQ(extract_item_raw(",a,,b", U',', 4), "");
    EXPECT_EQ(extract_item_raw("a,b", U',', 0), "");
    // Cyrillic items and a Cyrillic separator.
    EXPECT_EQ(extract_item("USD|1|Доллар США|92.5", U'|', 3), "Доллар США");
    EXPECT_EQ(extract_item("один№два№№три", U'№', 3), "три");
    EXPECT_EQ(count_items("один№два№№три", U'№'), 3);
    // Words at blanks, as the find dialog splits its text.
    EXPECT_EQ(count_items("  ёлка   палка ", U' '), 2);
    EXPECT_EQ(extract_item("  ёлка   палка ", U' ', 2), "палка");
}

TEST(TextUtils, JoinAndLists) {
    EXPECT_EQ(join_sep("/dir/", "file", U'/'), "/dir/file");
    EXPECT_EQ(join_sep("/dir", "file", U'/'), "/dir/file");
    EXPECT_EQ(join_sep("", "x", U';'), "x");
    EXPECT_EQ(join_sep("x", "", U';'), "x");
    EXPECT_EQ(join_sep("а", "б", U'—'), "а—б");

    EXPECT_TRUE(in_list("12", "5;12;40", U';'));
    EXPECT_FALSE(in_list("1", "5;12;40", U';'));
    EXPECT_TRUE(in_list("5", "5;12;40", U';'));
    EXPECT_TRUE(in_list("40", "5;12;40", U';'));
    EXPECT_FALSE(in_list("Ё", "ё;ж", U';'));   // exact case

    EXPECT_TRUE(in_array("СЧЁТ", {"касса", "счёт"}));
    EXPECT_FALSE(in_array("счет", {"касса", "счёт"}));
    EXPECT_TRUE(in_array("Update", std::vector<std::string>{"insert", "update"}));
    EXPECT_FALSE(in_array("x", std::vector<std::string>{}));

    EXPECT_EQ(iif_str(true, "да", "нет"), "да");
    EXPECT_EQ(iif_int(false, 1, 2), 2);
    EXPECT_EQ(iif_float(true, 1.5, 2.5), 1.5);
}

TEST(TextUtils, CharacterSets) {
    EXPECT_TRUE(str_inset("", "abc"));
    EXPECT_TRUE(str_inset("абба", "аб"));
    EXPECT_FALSE(str_inset("абв", "аб"));

    const std::string s = "Счёт №15, итого";
    int pos = 1;
    EXPECT_TRUE(find_charset(s, "0123456789", pos, 100));
    EXPECT_EQ(pos, 7);
    pos = 8;
    EXPECT_TRUE(find_charset(s, "0123456789", pos, 8));
    EXPECT_EQ(pos, 8);
    pos = 9;
    EXPECT_FALSE(find_charset(s, "0123456789", pos, 100));
    EXPECT_EQ(pos, 0);
    pos = 1;
    EXPECT_TRUE(find_charset(s, "№", pos, 100));
    EXPECT_EQ(pos, 6);
    pos = 1;
    EXPECT_FALSE(find_charset(s, "№", pos, 5));
    EXPECT_EQ(pos, 0);

    EXPECT_EQ(replace_char("2024/01/отчёт.txt", U'/', U'.'), "2024.01.отчёт.txt");
    EXPECT_EQ(replace_char("ёжик", U'ё', U'е'), "ежик");
    EXPECT_EQ(replace_charset("a-b_c д", "-_ ", U'·'), "a·b·c·д");
    EXPECT_EQ(remove_charset("1 234,50 ₽", " ,₽"), "123450");
    EXPECT_EQ(sort_chars("вба21"), "12абв");
    EXPECT_EQ(sort_chars("ёяа"), "аяё");   // by code: ё (U+0451) after я (U+044F)
    EXPECT_EQ(first_char("ёж"), U'ё');
    EXPECT_EQ(last_char("ёж"), U'ж');
    EXPECT_EQ(first_char(""), U'\0');
    EXPECT_EQ(last_char(""), U'\0');
    EXPECT_EQ(pos_nth("а;б;в;г", U';', 2), 4);
    EXPECT_EQ(pos_nth("а;б;в;г", U';', 4), 0);
    EXPECT_EQ(pos_nth("а;б", U';', 0), 0);
}

TEST(TextUtils, Extracting) {
    EXPECT_EQ(extract_charset("Счёт №15, итого", "0123456789"), "15");
    EXPECT_EQ(extract_charset("abc", "0123456789"), "");
    EXPECT_EQ(extract_charset("ёёж", "ёж"), "ёёж");
    EXPECT_EQ(extract_int("Платёж №42 от 5"), 42);
    EXPECT_EQ(extract_int("нет цифр"), 0);
    EXPECT_EQ(extract_int("-17"), 17);
    EXPECT_THROW(extract_int("x99999999999"), e_error);
    EXPECT_EQ(extract_alpha("  select * from x"), "select");
    EXPECT_EQ(extract_alpha("\n\tУдалить из"), "Удалить");
    EXPECT_EQ(extract_alpha("123"), "");
    EXPECT_EQ(add_lastchar("", U';'), ";");
    EXPECT_EQ(add_lastchar("a;", U';'), "a;");
    EXPECT_EQ(add_lastchar("a", U'№'), "a№");
    EXPECT_EQ(add_backslash("/tmp"), "/tmp/");
    EXPECT_EQ(add_backslash("/tmp/"), "/tmp/");
}

TEST(TextUtils, MoneyFormat) {
    set_date_formats();
    struct {
        double x;
        const char* text;
    } cases[] = {
        {1234567.5, "1 234 567.50"}, {-0.5, "-0.50"},      {0, "0.00"},
        {-0.0, "0.00"},              {-0.004, "0.00"},     {999.995, "1 000.00"},
        {0.125, "0.13"},             {-0.125, "-0.13"},    {2.675, "2.67"},   // 2.675 lies below the half
        {1.005, "1.00"},             {100, "100.00"},      {999999.999, "1 000 000.00"},
        {123456789012.34, "123 456 789 012.34"},           {12.3, "12.30"},
    };
    for (const auto& c : cases) EXPECT_EQ(format_money(c.x), c.text) << c.text;
}

TEST(TextUtils, DatesOfTheYearAndMonth) {
    set_date_formats();
    tdatetime jan31 = encode_date(2025, 1, 31);
    tdatetime mar31 = encode_date(2025, 3, 31);
    EXPECT_EQ(date_month_first(-1, jan31), "01.02.2025");
    EXPECT_EQ(date_month_first(1, mar31), "01.02.2025");
    EXPECT_EQ(date_month_first(0, mar31), "01.03.2025");
    EXPECT_EQ(date_month_first(1, jan31), "01.12.2024");
    EXPECT_EQ(date_month_first(13, jan31), "01.12.2023");
    EXPECT_EQ(date_month_first(-12, jan31), "01.01.2026");
    EXPECT_EQ(date_prevyear_first(mar31), "01.01.2024");
    EXPECT_EQ(date_year_first(mar31), "01.01.2025");
    EXPECT_EQ(date_year_last(mar31), "31.12.2025");
    // The clock's forms agree with today.
    EXPECT_EQ(date_year_first(), date_year_first(today()));
    EXPECT_EQ(date_month_first(0), date_month_first(0, today()));
}

}  // namespace
