#include "shell/text_forms.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FullName, JoinsThePartsThatAreThere) {
    struct join_case {
        const char *first, *surname, *patronymic, *text;
    };
    const join_case cases[] = {
        {"Иван", "Петров", "Сергеевич", "Иван Петров Сергеевич"},
        {"Иван", "", "Сергеевич", "Иван Сергеевич"},
        {"", "Петров", "", "Петров"},
        {"", "", "", ""},
    };
    for (const join_case& c : cases) {
        std::string text = "old";
        tb::JoinFullName(c.first, c.surname, c.patronymic, text);
        EXPECT_EQ(text, c.text);
    }
}

TEST(FullName, SplitsAtTheFirstAndTheLastWord) {
    struct split_case {
        const char *text, *first, *surname, *patronymic;
    };
    const split_case cases[] = {
        {"Иван Петров Сергеевич", "Иван", "Петров", "Сергеевич"},
        {"Иван", "Иван", "", ""},
        {"Иван Сергеевич", "Иван", "", "Сергеевич"},               // two words: no surname
        {"Анна Мария Луиза Шмидт", "Анна", "Мария Луиза", "Шмидт"},  // the middle keeps its blank
        {"Иван   Петров   Сергеевич", "Иван", "Петров", "Сергеевич"},
        {"Иван Петров Сергеевич.", "Иван", "Петров", "Сергеевич."},   // the last word keeps what follows it
        {"  Иван Петров", "  Иван", "", "Петров"},                  // separators before the first word belong to it
        {"Иван,Петров", "Иван", "", "Петров"},
        {"", "", "", ""},
        {"   ", "   ", "", ""},
    };
    for (const split_case& c : cases) {
        std::string first = "x", surname = "x", patronymic = "x";
        tb::SplitFullName(c.text, first, surname, patronymic);
        EXPECT_EQ(first, c.first) << c.text;
        EXPECT_EQ(surname, c.surname) << c.text;
        EXPECT_EQ(patronymic, c.patronymic) << c.text;
    }
}

TEST(Address, ComposesUpToThreeLines) {
    std::string text;
    tb::ComposeAddress("ул. Ленина, 1", "Москва", "Московская обл.", text, "Россия", "123456");
    EXPECT_EQ(text, "ул. Ленина, 1\r\n123456, Москва, Московская обл.\r\nРоссия");
    tb::ComposeAddress("", "Тверь", "", text, "", "");
    EXPECT_EQ(text, "Тверь");
    tb::ComposeAddress("ул. Мира, 2", "", "", text, "Беларусь", "");
    EXPECT_EQ(text, "ул. Мира, 2\r\nБеларусь");

    std::string street, city, country, postcode, region;
    tb::ComposeAddress("ул. Ленина, 1", "Москва", "Московская обл.", text, "Россия", "123456");
    tb::ParseAddress(text, street, city, country, postcode, region);
    EXPECT_EQ(street, "ул. Ленина, 1");
    EXPECT_EQ(postcode, "123456");
    EXPECT_EQ(city, "Москва");
    EXPECT_EQ(region, "Московская обл.");
    EXPECT_EQ(country, "Россия");
}

TEST(Address, ParsesEachShapeOfText) {
    struct parse_case {
        const char *text, *street, *city, *country, *postcode, *region;
    };
    const parse_case cases[] = {
        {"", "", "", "", "", ""},
        {"ул. Ленина, 1", "ул. Ленина, 1", "", "", "", ""},
        {"ул. Ленина, 1\r\nРоссия", "ул. Ленина, 1", "", "Россия", "", ""},
        {"ул. Ленина, 1\r\nМосква, Московская обл.", "ул. Ленина, 1", "Москва", "", "", "Московская обл."},
        {"ул. Ленина\r\n123456 Москва\r\nРоссия", "ул. Ленина", "Москва", "Россия", "123456", ""},
        {"ул. Ленина\r\nМосква, Московская обл., 123456\r\nРоссия", "ул. Ленина", "Москва", "Россия", "",
         "Московская обл. 123456"},
        {"ул. Ленина\n\n123456\nМосква\nРоссия\n", "ул. Ленина", "Москва", "Россия", "123456", ""},
    };
    for (const parse_case& c : cases) {
        std::string street = "x", city = "x", country = "x", postcode = "x", region = "x";
        tb::ParseAddress(c.text, street, city, country, postcode, region);
        EXPECT_EQ(street, c.street) << c.text;
        EXPECT_EQ(city, c.city) << c.text;
        EXPECT_EQ(country, c.country) << c.text;
        EXPECT_EQ(postcode, c.postcode) << c.text;
        EXPECT_EQ(region, c.region) << c.text;
    }
}

TEST(Address, TheMiddleLineReadsItsFieldsInOrder) {
    struct line_case {
        const char *line, *postcode, *city, *region;
    };
    const line_case cases[] = {
        {"123456 Москва", "123456", "Москва", ""},
        {"  123456,,  Москва ,Подмосковье  ", "123456", "Москва", "Подмосковье"},   // runs of separators count once
        {"Москва Московская обл", "", "Москва", "Московскаяобл"},   // after the region separators are dropped
        {"Санкт-Петербург", "", "Санкт-Петербург", ""},
        {"", "", "", ""},
    };
    for (const line_case& c : cases) {
        std::string postcode = "x", city = "x", region = "x";
        tb::ParseAddressLine(c.line, postcode, city, region);
        EXPECT_EQ(postcode, c.postcode) << c.line;
        EXPECT_EQ(city, c.city) << c.line;
        EXPECT_EQ(region, c.region) << c.line;
    }
}

TEST(Phone, ComposesTheGivenParts) {
    struct compose_case {
        const char *country, *city, *number, *text;
    };
    const compose_case cases[] = {
        {"7", "495", "123-45-67", "+7 (495) 123-45-67"},
        {"+7", "495", "123-45-67", "+7 (495) 123-45-67"},
        {"null", "495", "1234567", "(495) 1234567"},
        {"NULL", "", "1234567", "1234567"},
        {"+", "", "", ""},
        {"380", "", "501234567", "+380 501234567"},
    };
    for (const compose_case& c : cases) {
        std::string text = "old";
        tb::ComposePhone(c.country, c.city, c.number, text);
        EXPECT_EQ(text, c.text);
    }
}

TEST(Phone, ParsesEachShapeOfText) {
    struct parse_case {
        const char *text, *country, *city, *number;
    };
    const parse_case cases[] = {
        {"+7 (495) 123-45-67", "7", "495", "123-45-67"},
        {"  (495)  1234567 ", "", "495", "1234567"},
        {"+7 495 123 45 67", "7", "495", "123 45 67"},   // the number keeps its groups
        {"+7-1x 49a5 12 34", "7-1", "495", "12 34"},     // what a part cannot take is dropped
        {"8 495 1234567", "", "", "8 495 1234567"},      // no "+": the whole text is the number
        {"+7 495) 123", "", "", "+7 495) 123"},          // ")" without "(" before it
        {"+7 (495 123", "7", "495", "123"},              // "(" without ")": read in states
        {"", "", "", ""},
    };
    for (const parse_case& c : cases) {
        std::string country = "x", city = "x", number = "x";
        tb::ParsePhone(c.text, country, city, number);
        EXPECT_EQ(country, c.country) << c.text;
        EXPECT_EQ(city, c.city) << c.text;
        EXPECT_EQ(number, c.number) << c.text;
    }
}

}  // namespace
