// Where a mail client's card lands among the import table's fields.
#include <gtest/gtest.h>

#include <string>

#include "platform/automation/contact_fields.h"
#include "platform/automation/vcard.h"

namespace {

using tb::contact_record;

constexpr int kToday = 20250615;

contact_record of(const std::string& lines) {
    tb::vcard card;
    std::string error;
    EXPECT_TRUE(tb::parse_vcard("BEGIN:VCARD\r\n" + lines + "END:VCARD\r\n", card, &error)) << error;
    contact_record r;
    EXPECT_TRUE(tb::contact_from_vcard(card, kToday, r));
    return r;
}

TEST(ContactFields, AnEvolutionCardFillsEveryKind) {
    const contact_record r = of(
        "VERSION:3.0\r\n"
        "N:Д'Артаньян;Шарль;Ожье;;\r\nFN:Шарль Д'Артаньян\r\nNICKNAME:Гасконец\r\n"
        "ORG:Мушкетёры;Первая рота;Караул\r\nTITLE:Лейтенант\r\nROLE:Шпага\r\nX-EVOLUTION-ASSISTANT:Планше\r\n"
        "BDAY:1961-04-12\r\n"
        "EMAIL;TYPE=WORK;X-EVOLUTION-UI-SLOT=1:dart@example.org\r\nEMAIL;TYPE=HOME:home@example.org\r\n"
        "EMAIL:third@example.org\r\nEMAIL:fourth@example.org\r\n"
        "TEL;TYPE=WORK;TYPE=VOICE:+7 495 1\r\nTEL;TYPE=WORK,VOICE:+7 495 2\r\nTEL;TYPE=WORK;TYPE=VOICE:+7 495 3\r\n"
        "TEL;TYPE=HOME,FAX:4\r\nTEL;TYPE=CELL:+7 916 5\r\nTEL;TYPE=X-EVOLUTION-ASSISTANT:6\r\n"
        "TEL;TYPE=PREF:7\r\nTEL;TYPE=CAR:8\r\nTEL;TYPE=X-EVOLUTION-TELEX:10\r\n"
        "ADR;TYPE=WORK:;оф. 5;ул. Ленина\\, 1;Москва;Московская обл.;123456;Россия\r\n"
        "ADR;TYPE=HOME:;;Тверская 2\\nкв. 3;Москва;;;\r\nADR:;;Где-то;;;;\r\n"
        "URL:http://example.org/\r\nURL;TYPE=HOME:http://home.example.org/\r\n");
    const contact_record expected = {
        {"firstname", "Шарль"},
        {"middlename", "Ожье"},
        {"lastname", "Д'Артаньян"},
        {"fullname", "Шарль Д'Артаньян"},
        {"nickname", "Гасконец"},
        {"companyname", "Мушкетёры"},
        {"department", "Первая рота, Караул"},
        {"jobtitle", "Лейтенант"},
        {"profession", "Шпага"},
        {"assistantname", "Планше"},
        {"birthday", "12.04.1961"},
        {"email1address", "dart@example.org"},
        {"email2address", "home@example.org"},
        {"email3address", "third@example.org"},
        {"businesstelephonenumber", "+7 495 1"},
        {"business2telephonenumber", "+7 495 2"},
        {"othertelephonenumber", "+7 495 3"},   // no third work field: the other one
        {"homefaxnumber", "4"},
        {"mobiletelephonenumber", "+7 916 5"},
        {"assistanttelephonenumber", "6"},
        {"primarytelephonenumber", "7"},
        {"cartelephonenumber", "8"},
        {"telexnumber", "10"},
        {"businessaddress", "ул. Ленина, 1, оф. 5\r\n123456, Москва, Московская обл.\r\nРоссия"},
        {"businessaddressstreet", "ул. Ленина, 1, оф. 5"},
        {"businessaddresscity", "Москва"},
        {"businessaddressstate", "Московская обл."},
        {"businessaddresspostalcode", "123456"},
        {"businessaddresscountry", "Россия"},
        {"homeaddress", "Тверская 2, кв. 3\r\nМосква"},
        {"homeaddressstreet", "Тверская 2, кв. 3"},
        {"homeaddresscity", "Москва"},
        {"otheraddress", "Где-то"},
        {"webpage", "http://example.org/"},
        {"personalhomepage", "http://home.example.org/"},
    };
    EXPECT_EQ(r, expected);
}

TEST(ContactFields, AThunderbirdCardInOrderOfPreference) {
    const contact_record r = of(
        "VERSION:4.0\r\nEMAIL;PREF=2:second@example.org\r\nEMAIL;PREF=1:first@example.org\r\n"
        "N:О'Брайен;Мэри;;;\r\nTEL;TYPE=work;VALUE=TEXT:111\r\nTEL;TYPE=cell;VALUE=TEXT:222\r\n"
        "TEL;VALUE=uri;TYPE=\"voice,home\":tel:+7-333\r\nTEL;TYPE=fax:444\r\nTEL;TYPE=pager:555\r\n"
        "BDAY;VALUE=DATE:19800312\r\nUID:a1\r\n");
    const contact_record expected = {
        {"firstname", "Мэри"},
        {"lastname", "О'Брайен"},
        {"fullname", "Мэри О'Брайен"},   // no FN: the name parts
        {"email1address", "first@example.org"},
        {"email2address", "second@example.org"},
        {"businesstelephonenumber", "111"},
        {"mobiletelephonenumber", "222"},
        {"hometelephonenumber", "+7-333"},
        {"otherfaxnumber", "444"},
        {"pagernumber", "555"},
        {"birthday", "12.03.1980"},
    };
    EXPECT_EQ(r, expected);
}

TEST(ContactFields, OnlyAWholeDateUpToTodayIsABirthday) {
    const std::pair<const char*, const char*> cases[] = {
        {"1900-01-01", "01.01.1900"}, {"20250615", "15.06.2025"},   // the first day and today count
        {"1899-12-31", nullptr},      {"20250616", nullptr},        // before 1900, tomorrow
        {"--0312", nullptr},          {"1980", nullptr},            // no year, no day
        {"1981-02-29", nullptr},      {"1980-02-29T10:00:00Z", "29.02.1980"},
        {"вчера", nullptr},
    };
    for (const auto& [bday, expected] : cases) {
        const contact_record r = of(std::string("VERSION:4.0\r\nFN:A\r\nBDAY:") + bday + "\r\n");
        const auto it = r.find("birthday");
        if (expected) EXPECT_EQ(it == r.end() ? "<none>" : it->second, expected) << bday;
        else EXPECT_EQ(it, r.end()) << bday;
    }
}

TEST(ContactFields, AFirstAddressWithoutAtSignIsLeftOutAndTheOthersStay) {
    const contact_record r = of("VERSION:3.0\r\nFN:A\r\nEMAIL:/o=org/cn=a\r\nEMAIL:b@x.ru\r\nEMAIL:c-without-at\r\n");
    EXPECT_EQ(r.count("email1address"), 0u);
    EXPECT_EQ(r.at("email2address"), "b@x.ru");
    EXPECT_EQ(r.at("email3address"), "c-without-at");
}

TEST(ContactFields, ContactListsAreNoContacts) {
    for (const char* lines : {"VERSION:3.0\r\nFN:Семья\r\nX-EVOLUTION-LIST:TRUE\r\n", "VERSION:4.0\r\nFN:Семья\r\nKIND:group\r\n"}) {
        tb::vcard card;
        ASSERT_TRUE(tb::parse_vcard(std::string("BEGIN:VCARD\r\n") + lines + "END:VCARD\r\n", card));
        contact_record r{{"fullname", "old"}};
        EXPECT_FALSE(tb::contact_from_vcard(card, kToday, r)) << lines;
        EXPECT_TRUE(r.empty());
    }
}

TEST(ContactFields, TheNamedPropertiesOfAnOlderBook) {
    contact_record r;
    ASSERT_TRUE(tb::contact_from_vcard(
        tb::vcard_from_card_properties({{"DisplayName", "Смит; Джон"},
                                        {"FirstName", "Джон"},
                                        {"LastName", "Смит"},
                                        {"NickName", "Джо"},
                                        {"PrimaryEmail", "john@example.org"},
                                        {"SecondEmail", "j@example.org"},
                                        {"WorkPhone", "1"},
                                        {"HomePhone", "2"},
                                        {"FaxNumber", "3"},
                                        {"PagerNumber", "4"},
                                        {"CellularNumber", "5"},
                                        {"WorkAddress", "Main St 1"},
                                        {"WorkAddress2", "Suite 2"},
                                        {"WorkCity", "Springfield"},
                                        {"WorkZipCode", "12345"},
                                        {"WorkCountry", "USA"},
                                        {"Company", "ACME"},
                                        {"Department", "R&D"},
                                        {"JobTitle", "Engineer"},
                                        {"WebPage1", "http://acme.example/"},
                                        {"BirthYear", "1975"},
                                        {"BirthMonth", "7"},
                                        {"BirthDay", "4"}}),
        kToday, r));
    const contact_record expected = {
        {"firstname", "Джон"},
        {"lastname", "Смит"},
        {"fullname", "Смит; Джон"},
        {"nickname", "Джо"},
        {"email1address", "john@example.org"},
        {"email2address", "j@example.org"},
        {"businesstelephonenumber", "1"},
        {"hometelephonenumber", "2"},
        {"otherfaxnumber", "3"},
        {"pagernumber", "4"},
        {"mobiletelephonenumber", "5"},
        {"businessaddress", "Main St 1, Suite 2\r\n12345, Springfield\r\nUSA"},
        {"businessaddressstreet", "Main St 1, Suite 2"},
        {"businessaddresscity", "Springfield"},
        {"businessaddresspostalcode", "12345"},
        {"businessaddresscountry", "USA"},
        {"companyname", "ACME"},
        {"department", "R&D"},
        {"jobtitle", "Engineer"},
        {"webpage", "http://acme.example/"},
        {"birthday", "04.07.1975"},
    };
    EXPECT_EQ(r, expected);
}

}  // namespace
