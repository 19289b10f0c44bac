// The vCard reader: folded lines, quoted-printable and character sets,
// escapes and parameters of the forms the mail clients write, and the
// broken cards it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/automation/vcard.h"

namespace {

using tb::vcard;

vcard parsed(const std::string& text) {
    vcard card;
    std::string error;
    EXPECT_TRUE(tb::parse_vcard(text, card, &error)) << error;
    return card;
}

TEST(VCard, ValuesAreDecodedAsTheWritersLeaveThem) {
    struct {
        const char* name;
        std::string text;
        const char* property;
        std::string expected;   // the property's text
    } cases[] = {
        {"folded with a blank, CR LF", "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Анна Сер\r\n геевна\r\nEND:VCARD\r\n", "FN",
         "Анна Сергеевна"},
        {"folded with a tab, LF only", "BEGIN:VCARD\nVERSION:4.0\nNOTE:one\n\ttwo\nEND:VCARD\n", "NOTE", "onetwo"},
        {"escapes", "BEGIN:VCARD\r\nVERSION:3.0\r\nNOTE:a\\, b\\; c\\\\d\\ne\\Nf\r\nEND:VCARD\r\n", "NOTE",
         "a, b; c\\d\ne\nf"},
        {"quoted-printable UTF-8 with a soft break",
         "BEGIN:VCARD\r\nVERSION:3.0\r\nFN;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:=D0=90=D0=BD=\r\n=D0=BD=D0=B0 O'Hara\r\n"
         "END:VCARD\r\n",
         "FN", "Анна O'Hara"},
        {"quoted-printable windows-1251", "BEGIN:VCARD\r\nVERSION:3.0\r\nFN;CHARSET=windows-1251;ENCODING=QUOTED-PRINTABLE:=C8=E2=E0=ED\r\nEND:VCARD\r\n",
         "FN", "Иван"},
        {"KOI8-R bytes", "BEGIN:VCARD\r\nVERSION:3.0\r\nFN;CHARSET=KOI8-R:\xF0\xC5\xD4\xD2\r\nEND:VCARD\r\n", "FN", "Петр"},
        {"a group and lower-case names", "begin:vcard\r\nversion:3.0\r\nitem1.email;type=INTERNET:a@b.ru\r\nend:vcard\r\n",
         "EMAIL", "a@b.ru"},
        {"a colon inside a quoted parameter",
         "BEGIN:VCARD\r\nVERSION:4.0\r\nTEL;VALUE=uri;TYPE=\"voice,home\";X-LABEL=\"a:b\":tel:+7-495-1\r\nEND:VCARD\r\n",
         "TEL", "tel:+7-495-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const vcard card = parsed(c.text);
        EXPECT_EQ(card.text(c.property), c.expected);
    }
}

TEST(VCard, ParametersAndComponents) {
    const vcard card = parsed(
        "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Д'Артаньян;Шарль;Ogier\\;;;\r\nTEL;WORK;VOICE:1\r\n"
        "TEL;TYPE=WORK,FAX;TYPE=pref:2\r\nEMAIL;PREF=1:x@y.ru\r\nEND:VCARD\r\n");
    EXPECT_EQ(card.version, "3.0");
    ASSERT_EQ(card.properties.size(), 4u);
    EXPECT_EQ(card.properties[0].components(), (std::vector<std::string>{"Д'Артаньян", "Шарль", "Ogier;", "", ""}));
    EXPECT_TRUE(card.properties[1].has_param("TYPE", "work"));
    EXPECT_TRUE(card.properties[1].has_param("TYPE", "VOICE"));
    EXPECT_TRUE(card.properties[2].has_param("TYPE", "fax"));
    EXPECT_TRUE(card.properties[2].has_param("TYPE", "PREF"));
    EXPECT_FALSE(card.properties[2].has_param("TYPE", "home"));
    EXPECT_EQ(card.properties[3].param("PREF"), "1");
}

TEST(VCard, BrokenCardsAreRefused) {
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"no BEGIN", "VERSION:3.0\r\nFN:A\r\nEND:VCARD\r\n"},
        {"cut short, no END", "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:A\r\n"},
        {"no VERSION", "BEGIN:VCARD\r\nFN:A\r\nEND:VCARD\r\n"},
        {"version 2.1", "BEGIN:VCARD\r\nVERSION:2.1\r\nFN:A\r\nEND:VCARD\r\n"},
        {"a line without a colon", "BEGIN:VCARD\r\nVERSION:3.0\r\nFN A\r\nEND:VCARD\r\n"},
        {"a bad name", "BEGIN:VCARD\r\nVERSION:3.0\r\nF N:A\r\nEND:VCARD\r\n"},
        {"an open quote", "BEGIN:VCARD\r\nVERSION:4.0\r\nTEL;TYPE=\"cell:1\r\nEND:VCARD\r\n"},
        {"bad quoted-printable", "BEGIN:VCARD\r\nVERSION:3.0\r\nFN;ENCODING=QUOTED-PRINTABLE:=D0=Z1\r\nEND:VCARD\r\n"},
        {"bytes that are no UTF-8", "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:\xC8\xE2\xE0\xED\r\nEND:VCARD\r\n"},
        {"an unknown character set", "BEGIN:VCARD\r\nVERSION:3.0\r\nFN;CHARSET=x-no-such-set:A\r\nEND:VCARD\r\n"},
        {"a card inside the card", "BEGIN:VCARD\r\nVERSION:3.0\r\nBEGIN:VCARD\r\nEND:VCARD\r\n"},
        {"two cards", "BEGIN:VCARD\r\nVERSION:3.0\r\nEND:VCARD\r\nBEGIN:VCARD\r\nVERSION:3.0\r\nEND:VCARD\r\n"},
    };
    for (const auto& [name, text] : cases) {
        vcard card;
        std::string error;
        EXPECT_FALSE(tb::parse_vcard(text, card, &error)) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
}

TEST(VCard, EscapedTextReadsBack) {
    const std::string text = "a,b;c\\d\r\ne";
    vcard card = parsed("BEGIN:VCARD\r\nVERSION:4.0\r\nNOTE:" + tb::vcard_escape(text) + "\r\nEND:VCARD\r\n");
    EXPECT_EQ(card.text("NOTE"), "a,b;c\\d\ne");
}

}  // namespace
