#include "core/base/pchar_scan.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using namespace tb;

struct range {
    std::string text;
    const char* p() const { return text.data(); }
    const char* end() const { return text.data() + text.size(); }
    long at(const char* q) const { return q ? q - text.data() : -1; }
};

TEST(PcharScan, MatchAndFindIgnoreCase) {
    range r{"Content-Length: 5\r\nСЧЁТ №7"};
    EXPECT_TRUE(pchar_match(r.p(), "content-length", 14, r.end()));
    EXPECT_TRUE(pchar_match(r.p(), "CONTENT-xyz", 8, r.end()));
    EXPECT_FALSE(pchar_match(r.p(), "contend", 7, r.end()));
    // Fewer characters left than asked for.
    EXPECT_FALSE(pchar_match(r.end() - 2, "ab", 3, r.end()));
    EXPECT_FALSE(pchar_match(nullptr, "a", 1, r.end()));
    // Cyrillic compares without case too, and len counts characters.
    const char* cyr = pchar_find(r.p(), "счёт", r.end());
    EXPECT_EQ(r.at(cyr), 19);
    EXPECT_TRUE(pchar_match(cyr, "СчЁт №7", 7, r.end()));
    EXPECT_FALSE(pchar_match(cyr, "Счет", 4, r.end()));   // е is not ё
    EXPECT_EQ(pchar_find(r.p(), "\r\n", r.end()), r.p() + 17);
    EXPECT_EQ(pchar_find(r.p(), "absent", r.end()), nullptr);
    EXPECT_EQ(pchar_find(nullptr, "a", r.end()), nullptr);
    // The range bounds the search.
    EXPECT_EQ(pchar_find(r.p(), "5", r.p() + 16), nullptr);
}

TEST(PcharScan, FindWordGoesBackToTheWordStart) {
    range a{"ab cdef"};
    EXPECT_EQ(a.at(pchar_findword(a.p(), "cd", a.end())), 3);
    EXPECT_EQ(a.at(pchar_findword(a.p(), "de", a.end())), 3);
    range b{"abcdef"};
    EXPECT_EQ(b.at(pchar_findword(b.p(), "cd", b.end())), 0);
    range c{"xx ёлка"};
    EXPECT_EQ(c.at(pchar_findword(c.p(), "лк", c.end())), 3);
    // Never before the start of the range.
    EXPECT_EQ(b.at(pchar_findword(b.p() + 1, "cd", b.end())), 1);
}

TEST(PcharScan, SetsAndBlanks) {
    range r{"  12.5 руб"};
    EXPECT_EQ(r.at(pchar_skipblank(r.p(), r.end())), 2);
    EXPECT_EQ(r.at(pchar_findblank(r.p() + 2, r.end())), 6);
    EXPECT_EQ(r.at(pchar_findset(r.p(), "бр", r.end())), 7);
    EXPECT_EQ(r.at(pchar_skipset(r.p(), " 0123456789.", r.end())), 7);
    EXPECT_EQ(pchar_findset(r.p(), "xyz", r.end()), nullptr);
    EXPECT_EQ(pchar_skipset(r.p() + 7, "бруб", r.end()), nullptr);
    EXPECT_EQ(pchar_findblank(r.p() + 7, r.end()), nullptr);
    range z{std::string("\0 \0x", 4)};
    EXPECT_EQ(z.at(pchar_skipblank(z.p(), z.end())), 3);
    EXPECT_TRUE(pchar_isnumber(r.p() + 2, r.p() + 4));
    EXPECT_FALSE(pchar_isnumber(r.p() + 2, r.p() + 5));
    EXPECT_FALSE(pchar_isnumber(r.p() + 2, r.p() + 2));   // an empty range
    EXPECT_TRUE(pchar_allin(r.p() + 7, "бруй", r.end()));
    EXPECT_FALSE(pchar_allin(nullptr, "a", r.end()));
    EXPECT_EQ(pchar_skipblank(nullptr, r.end()), nullptr);
}

TEST(PcharScan, NextWordSplitsALineInPlace) {
    std::string line = "  select   *  from";
    char* p = line.data();
    char* end = line.data() + line.size();
    char* w = pchar_nextword(p, end);
    EXPECT_STREQ(w, "select");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(*p, '*');
    w = pchar_nextword(p, end);
    EXPECT_STREQ(w, "*");
    w = pchar_nextword(p, end);
    EXPECT_EQ(std::string(w, end), "from");   // the last word runs to the end
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(pchar_nextword(p, end), nullptr);

    std::string blanks = "   ";
    char* q = blanks.data();
    EXPECT_EQ(pchar_nextword(q, blanks.data() + blanks.size()), nullptr);
    EXPECT_EQ(q, nullptr);
    pchar_setchar(nullptr, 'x');   // nothing happens
}

}  // namespace
