#include "core/base/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace tb;

TEST(Utf8, CountsCutsAndPositionsByCharacters) {
    const std::string s = "Ёлка №5 — ёж";   // two-byte letters, a three-byte № and dash
    EXPECT_EQ(utf8::length(s), 12u);
    EXPECT_EQ(utf8::cut(s, 4), "Ёлка");
    EXPECT_EQ(utf8::cut(s, 100), s);
    EXPECT_EQ(utf8::cut(s, 0), "");
    EXPECT_EQ(utf8::mid(s, 5, 2), "№5");
    EXPECT_EQ(utf8::mid(s, 10), "ёж");
    EXPECT_EQ(utf8::mid(s, 50, 3), "");
    EXPECT_EQ(utf8::byte_offset(s, 1), 2u);
    EXPECT_EQ(utf8::byte_offset(s, 12), s.size());
    EXPECT_EQ(utf8::find(s, "ёж"), 10u);
    EXPECT_EQ(utf8::find(s, "ка"), 2u);
    EXPECT_EQ(utf8::find(s, "ка", 3), std::string::npos);
    EXPECT_EQ(utf8::find(s, "", 12), 12u);
    EXPECT_EQ(utf8::find(s, "", 13), std::string::npos);
}

TEST(Utf8, InvalidBytesCountOneEachAndDecodeAsReplacement) {
    struct {
        std::string text;
        std::size_t length;
        bool valid;
    } cases[] = {
        {"abc", 3, true},
        {"\xD0\x81", 1, true},                // Ё
        {"\xF0\x9F\x98\x80", 1, true},        // U+1F600
        {"\xD0", 1, false},                   // cut short
        {"\xD0" "a", 2, false},               // lead byte without its continuation
        {"\x80\x80", 2, false},               // stray continuation bytes
        {"\xC0\x80", 2, false},               // overlong zero
        {"\xE0\x80\xAF", 3, false},           // overlong "/"
        {"\xED\xA0\x80", 3, false},           // surrogate
        {"\xF4\x90\x80\x80", 4, false},       // beyond U+10FFFF
        {"\xF5\x80\x80\x80", 4, false},       // no such lead byte
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf8::length(c.text), c.length) << c.text;
        EXPECT_EQ(utf8::valid(c.text), c.valid) << c.text;
    }
    std::string s = "\xC0\x80";
    std::size_t pos = 0;
    EXPECT_EQ(utf8::decode(s, pos), U'\uFFFD');
    EXPECT_EQ(pos, 1u);
}

TEST(Utf8, EncodesCodePoints) {
    EXPECT_EQ(utf8::encode(U'A'), "A");
    EXPECT_EQ(utf8::encode(U'Ё'), "Ё");
    EXPECT_EQ(utf8::encode(U'№'), "№");
    EXPECT_EQ(utf8::encode(U'\U0001F600'), "\xF0\x9F\x98\x80");
    // No UTF-8 form: the replacement character.
    EXPECT_EQ(utf8::encode(static_cast<char32_t>(0xD800)), "\xEF\xBF\xBD");
    EXPECT_EQ(utf8::encode(static_cast<char32_t>(0x110000)), "\xEF\xBF\xBD");
    for (char32_t cp : {U'z', U'я', U'€', U'\U00010348'}) {
        std::string s = utf8::encode(cp);
        std::size_t pos = 0;
        EXPECT_EQ(utf8::decode(s, pos), cp);
        EXPECT_EQ(pos, s.size());
    }
}

TEST(Utf8, CaseMappingFollowsRussianRules) {
    EXPECT_EQ(utf8::upper("ёлка и Ёжик, abc"), "ЁЛКА И ЁЖИК, ABC");
    EXPECT_EQ(utf8::lower("ЁЛКА И ЁЖИК, ABC"), "ёлка и ёжик, abc");
    EXPECT_EQ(utf8::lower("I"), "i");   // no Turkish dotless i
    EXPECT_EQ(utf8::fold("СЧЁТ"), utf8::fold("счёт"));
    EXPECT_TRUE(utf8::iequals("Счёт №1", "СЧЁТ №1"));
    EXPECT_TRUE(utf8::iequals("Hello", "hELLO"));
    EXPECT_FALSE(utf8::iequals("счет", "счёт"));   // е and ё are different letters
    EXPECT_FALSE(utf8::iequals("abc", "abd"));
}

TEST(Utf8, Cp1251RoundTripsEveryAssignedCode) {
    std::string all;
    for (int c = 1; c < 256; ++c)
        if (c != 0x98) all.push_back(static_cast<char>(c));
    std::string u = utf8::from_cp1251(all);
    EXPECT_TRUE(utf8::valid(u));
    EXPECT_EQ(utf8::length(u), all.size());
    std::string back;
    ASSERT_TRUE(utf8::to_cp1251(u, back));
    EXPECT_EQ(back, all);

    EXPECT_EQ(utf8::cp1251_code(U'Ё'), 168);
    EXPECT_EQ(utf8::cp1251_code(U'ё'), 184);
    EXPECT_EQ(utf8::cp1251_code(U'№'), 185);
    EXPECT_EQ(utf8::cp1251_code(U'А'), 192);
    EXPECT_EQ(utf8::cp1251_code(U'я'), 255);
    EXPECT_EQ(utf8::cp1251_code(U'€'), 0x88);
    EXPECT_EQ(utf8::cp1251_char(0x98), U'\uFFFD');
}

TEST(Utf8, Cp1251RefusesCharactersItLacks) {
    std::string out = "unchanged";
    char32_t bad = 0;
    EXPECT_FALSE(utf8::to_cp1251("Цена: 5 ¥", out, &bad));
    EXPECT_EQ(bad, U'¥');
    EXPECT_EQ(out, "unchanged");
    // An invalid byte is no character either.
    EXPECT_FALSE(utf8::to_cp1251("a\xFF", out, &bad));
    EXPECT_EQ(bad, U'\uFFFD');
    ASSERT_TRUE(utf8::to_cp1251("Привет", out));
    EXPECT_EQ(out, "\xCF\xF0\xE8\xE2\xE5\xF2");
}

}  // namespace
