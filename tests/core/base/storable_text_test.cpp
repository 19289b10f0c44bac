#include "core/base/storable_text.h"

#include <gtest/gtest.h>

#include "core/base/errors.h"

namespace {

using namespace tb;

TEST(StorableText, FindsTheFirstCharacterWindows1251Lacks) {
    const struct {
        const char* text;
        char32_t bad;
    } cases[] = {
        {"", 0},
        {"Кофе, чай; №5 — «ёлка» €", 0},   // all of these are in windows-1251
        {"Кофе ☕", U'☕'},
        {"100 ₽ и ¥", U'₽'},
        {"北京", U'北'},
        {"ok 😀 then ☕", U'😀'},
        {"zero\u200bwidth", 0x200B},
        {"bad \xD0 byte", 0xFFFD},
    };
    for (const auto& c : cases) EXPECT_EQ(find_unstorable_char(c.text), c.bad) << c.text;
}

TEST(StorableText, TheMessageNamesTheCharacterAndItsCode) {
    EXPECT_EQ(unstorable_char_name(U'☕'), "«☕» (U+2615)");
    EXPECT_EQ(unstorable_char_name(U'😀'), "«😀» (U+1F600)");
    EXPECT_EQ(unstorable_char_text(U'₽'), "Символ «₽» (U+20BD) нельзя сохранить в базе данных.");
    EXPECT_NO_THROW(require_storable_text("Иванов Пётр"));
    try {
        require_storable_text("Кофе ☕");
        FAIL();
    } catch (const e_error& e) {
        EXPECT_STREQ(e.what(), "Символ «☕» (U+2615) нельзя сохранить в базе данных.  ");
    }
}

}  // namespace
