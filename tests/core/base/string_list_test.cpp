#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/errors.h"
#include "core/base/string_list.h"

namespace {

std::vector<std::string> lines(const tb::tslst& l) {
    std::vector<std::string> v;
    for (const auto& line : l) v.push_back(line.text);
    return v;
}

TEST(StringList, PlainListKeepsOrderAndObjects) {
    tb::tslst l;
    int a = 1, b = 2;
    EXPECT_EQ(l.add("второй", &a), 0u);
    EXPECT_EQ(l.add("Первый", &b), 1u);
    l.insert(0, "нулевой");
    l.add("второй");   // duplicates are kept in a plain list
    EXPECT_EQ(lines(l), (std::vector<std::string>{"нулевой", "второй", "Первый", "второй"}));
    EXPECT_EQ(l.object_as<int*>(1), &a);
    EXPECT_EQ(l.object_as<int*>(2), &b);
    EXPECT_FALSE(l.object(0).has_value());
    EXPECT_THROW(l.object_as<double*>(1), tb::e_error);   // another type
    EXPECT_EQ(l.index_of("ПЕРВЫЙ"), 2);                  // ignores case
    EXPECT_EQ(l.index_of("третий"), -1);
    l.remove(0);
    EXPECT_EQ(l[0], "второй");
    EXPECT_THROW(l.remove(3), tb::e_error);
    EXPECT_THROW(l.insert(5, "x"), tb::e_error);
    EXPECT_THROW((void)l[3], tb::e_error);
}

TEST(StringList, SortedListOrdersRussianTextIgnoringCase) {
    tb::tslst l;
    for (const char* s : {"яблоко", "Ёлка", "арбуз", "Банан", "ель", "Жук", "zebra", "Apple"}) l.add(s);
    l.set_sorted(true);
    // Russian order: Cyrillic first, Ё with Е.
    EXPECT_EQ(lines(l), (std::vector<std::string>{"арбуз", "Банан", "Ёлка", "ель", "Жук", "яблоко",
                                                  "Apple", "zebra"}));
    // New lines go in order; find is a binary search.
    EXPECT_EQ(l.add("вишня"), 2u);
    std::size_t i = 0;
    EXPECT_TRUE(l.find("БАНАН", i));
    EXPECT_EQ(i, 1u);
    EXPECT_FALSE(l.find("дыня", i));
    EXPECT_EQ(i, 3u);
    EXPECT_THROW(l.insert(0, "x"), tb::e_error);
    EXPECT_THROW(l.set(0, "x"), tb::e_error);
}

TEST(StringList, DuplicatesInASortedList) {
    struct row {
        tb::tslst::duplicates mode;
        std::size_t count;
        bool raises;
    };
    const row rows[] = {
        {tb::tslst::duplicates::ignore, 2, false},
        {tb::tslst::duplicates::accept, 3, false},
        {tb::tslst::duplicates::error, 2, true},
    };
    for (const row& r : rows) {
        tb::tslst l;
        l.set_sorted(true);
        l.set_duplicates(r.mode);
        l.add("Слово");
        l.add("другое");
        if (r.raises)
            EXPECT_THROW(l.add("СЛОВО"), tb::e_error);
        else
            EXPECT_EQ(l.add("СЛОВО"), 1u);
        EXPECT_EQ(l.count(), r.count);
    }
}

TEST(StringList, CaseSensitiveListTellsCasesApart) {
    tb::tslst l;
    l.set_case_sensitive(true);
    l.add("Дом");
    EXPECT_EQ(l.index_of("дом"), -1);
    EXPECT_EQ(l.index_of("Дом"), 0);
    l.set_sorted(true);
    l.add("дом");
    EXPECT_EQ(l.count(), 2u);
}

TEST(StringList, TextSplitsOnAnyLineBreakAndJoinsWithLineFeeds) {
    tb::tslst l;
    l.set_text("select *\r\nfrom people\rwhere id = 1\n\norder by 1");
    EXPECT_EQ(lines(l), (std::vector<std::string>{"select *", "from people", "where id = 1", "",
                                                  "order by 1"}));
    EXPECT_EQ(l.text(), "select *\nfrom people\nwhere id = 1\n\norder by 1\n");
    l.set_text("одна строка\n");
    EXPECT_EQ(l.count(), 1u);
    l.set_text("");
    EXPECT_TRUE(l.empty());
    EXPECT_EQ(l.text(), "");
}

}  // namespace
