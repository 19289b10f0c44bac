#include "core/base/tokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tb::split_tokens;
using tokens = std::vector<std::string>;

tokens split(std::string_view text) {
    tokens out;
    split_tokens(text, [&](std::string_view t) { out.emplace_back(t); });
    return out;
}

TEST(Tokenizer, SqlStatement) {
    EXPECT_EQ(split("select t.name, 'it''s' from x where a<>1.5"),
              (tokens{"select", "t.name", ",", "'it'", "'s'", "from", "x", "where", "a", "<>", "1.5"}));
    EXPECT_EQ(split("select * from rdb$database where $x=:p1 and y>=10.0.1;"),
              (tokens{"select", "*", "from", "rdb$database", "where", "$x", "=:", "p1", "and", "y", ">=",
                      "10.0.1", ";"}));
}

TEST(Tokenizer, CyrillicWordsAndTheNumberSign) {
    EXPECT_EQ(split("выбрать Сумма№1 из т.поле_2 где Ёж=ёж"),
              (tokens{"выбрать", "Сумма№1", "из", "т.поле_2", "где", "Ёж", "=", "ёж"}));
    EXPECT_EQ(split("№5 №"), (tokens{"№5", "№"}));
    EXPECT_EQ(split("АаЯя"), (tokens{"АаЯя"}));
    // Letters outside the class stand alone, one character each.
    EXPECT_EQ(split("«цитата» café її"), (tokens{"«", "цитата", "»", "caf", "é", "ї", "ї"}));
}

TEST(Tokenizer, ClassesAndSeparators) {
    struct {
        const char* text;
        tokens expected;
    } cases[] = {
        {"a:=b||c", {"a", ":=", "b", "||", "c"}},
        {"--comment", {"--", "comment"}},
        {"/* x */", {"/*", "x", "*/"}},
        {"f(a,[1]){}", {"f", "(", "a", ",", "[", "1", "]", ")", "{", "}"}},
        {"((", {"(", "("}},
        {"1abc .5 .", {"1", "abc", ".5", "."}},
        {"#`~", {"#", "`", "~"}},
        {"x\t\r\ny\x01z", {"x", "y", "z"}},
        {"", {}},
        {" \t\r\n ", {}},
        {"\"Поле \"\"x\"", {"\"Поле \"", "\"x\""}},
        {"'abc\ndef'", {"'abc", "def", "'"}},
        {"'unclosed", {"'unclosed"}},
        {"a-1", {"a", "-", "1"}},
        {"@!%&?\\^", {"@!%&?\\^"}},
    };
    for (const auto& c : cases) EXPECT_EQ(split(c.text), c.expected) << c.text;
}

}  // namespace
