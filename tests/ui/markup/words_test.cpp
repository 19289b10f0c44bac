#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/base/errors.h"
#include "core/base/formats.h"
#include "core/base/lang.h"
#include "ui/markup/amount_reading.h"
#include "ui/markup/amount_words.h"
#include "ui/markup/date_words.h"

namespace {

using tb::amount_in_words;
constexpr int aw_cents = tb::aw_cents_words;
constexpr int aw_keep = tb::aw_keep_case;

std::string words(const char* code, int flags, double amount) {
    std::string text;
    amount_in_words(code, flags, text, amount);
    return text;
}

class lang_guard {
public:
    explicit lang_guard(bool russian) : saved_(tb::lang_russian()) { tb::set_lang_russian(russian); }
    ~lang_guard() { tb::set_lang_russian(saved_); }

private:
    bool saved_;
};

struct words_case {
    const char* code;
    int flags;
    double amount;
    const char* expected;
};

// Blanks matter: the words of a non-zero lowest triad end with a blank, so two
// blanks stand before the unit word then, one otherwise.
TEST(AmountInWords, NumbersGendersAndForms) {
    const words_case cases[] = {
        {"rub", 0, 0, "00 коп."},
        {"rub", 0, 1, "Один  рубль 00 коп."},
        {"rub", 0, 2, "Два  рубля 00 коп."},
        {"rub", 0, 5, "Пять  рублей 00 коп."},
        {"rub", 0, 10, "Десять  рублей 00 коп."},
        {"rub", 0, 11, "Одиннадцать  рублей 00 коп."},
        {"rub", 0, 12, "Двенадцать  рублей 00 коп."},
        {"rub", 0, 14, "Четырнадцать  рублей 00 коп."},
        {"rub", 0, 19, "Девятнадцать  рублей 00 коп."},
        {"rub", 0, 20, "Двадцать  рублей 00 коп."},
        {"rub", 0, 21, "Двадцать один  рубль 00 коп."},
        {"rub", 0, 22, "Двадцать два  рубля 00 коп."},
        {"rub", 0, 40, "Сорок  рублей 00 коп."},
        {"rub", 0, 99, "Девяносто девять  рублей 00 коп."},
        {"rub", 0, 100, "Сто  рублей 00 коп."},
        {"rub", 0, 101, "Сто один  рубль 00 коп."},
        {"rub", 0, 111, "Сто одиннадцать  рублей 00 коп."},
        {"rub", 0, 112, "Сто двенадцать  рублей 00 коп."},
        {"rub", 0, 999, "Девятьсот девяносто девять  рублей 00 коп."},
        {"rub", 0, 1000, "Одна тысяча рублей 00 коп."},
        {"rub", 0, 1001, "Одна тысяча один  рубль 00 коп."},
        {"rub", 0, 2000, "Две тысячи рублей 00 коп."},
        {"rub", 0, 5000, "Пять тысяч рублей 00 коп."},
        {"rub", 0, 11000, "Одиннадцать тысяч рублей 00 коп."},
        {"rub", 0, 12345, "Двенадцать тысяч триста сорок пять  рублей 00 коп."},
        {"rub", 0, 111000, "Сто одиннадцать тысяч рублей 00 коп."},
        {"rub", 0, 1000000, "Один миллион рублей 00 коп."},
        {"rub", 0, 1002000, "Один миллион две тысячи рублей 00 коп."},
        {"rub", 0, 22000000, "Двадцать два миллиона рублей 00 коп."},
        {"rub", 0, 2000000000, "Два миллиарда рублей 00 коп."},
        {"rub", 0, 2147483647,
         "Два миллиарда сто сорок семь миллионов четыреста восемьдесят три тысячи шестьсот сорок семь  "
         "рублей 00 коп."},
        // Feminine and neuter units.
        {"dm", 0, 1, "Одна  марка 00 пфг."},
        {"dm", 0, 2, "Две  марки 00 пфг."},
        {"dm", 0, 21001, "Двадцать одна тысяча одна  марка 00 пфг."},
        {"eur", 0, 1, "Одно  евро 00 цнт."},
        {"eur", 0, 2, "Два  евро 00 цнт."},
        {"eur", 0, 1000000, "Один миллион евро 00 цнт."},
        {"usd", 0, 12, "Двенадцать  долларов 00 цнт."},
        {"usd", 0, 21000, "Двадцать одна тысяча долларов 00 цнт."},
        {"usd", 0, 1000001, "Один миллион один  доллар 00 цнт."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(words(c.code, c.flags, c.amount), c.expected) << c.code << " " << c.amount;
}

TEST(AmountInWords, Cents) {
    const words_case cases[] = {
        {"rub", 0, 123.45, "Сто двадцать три  рубля 45 коп."},
        {"rub", 0, 0.5, "50 коп."},
        {"rub", 0, 7.01, "Семь  рублей 01 коп."},
        {"rub", 0, 7.05, "Семь  рублей 05 коп."},
        {"rub", 0, 7.21, "Семь  рублей 21 коп."},
        // 99.9 cents round up to 100 and stay with the same integer part.
        {"rub", 0, 1.999, "Один  рубль 100 коп."},
        // Halves go to the even cent.
        {"rub", 0, 0.125, "12 коп."},
        {"rub", 0, 0.375, "38 коп."},
        {"rub", aw_cents, 1.0, "Один  рубль"},
        {"RUB", aw_cents, 1.01, "Один  рубль одна копейка"},
        {"rub", aw_cents, 3.02, "Три  рубля две копейки"},
        {"rub", aw_cents, 3.05, "Три  рубля пять копеек"},
        {"rub", aw_cents, 3.11, "Три  рубля одиннадцать копеек"},
        {"rub", aw_cents, 3.21, "Три  рубля двадцать одна копейка"},
        {"rub", aw_cents, 0.5, "Пятьдесят копеек"},
        {"usd", aw_cents, 2.01, "Два  доллара один цент"},
        {"usd", aw_cents, 2.22, "Два  доллара двадцать два цента"},
        {"dm", aw_cents, 1.02, "Одна  марка два пфеннига"},
        {"eur", aw_cents, 5.15, "Пять  евро пятнадцать центов"},
        {"rub", aw_cents, 1.999, "Один  рубль сто копеек"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(words(c.code, c.flags, c.amount), c.expected) << c.code << " " << c.amount;
}

TEST(AmountInWords, CodesAndCase) {
    const words_case cases[] = {
        // Codes compare without regard to case; the digits select the same four.
        {"Usd", 0, 1, "Один  доллар 00 цнт."},
        {"1", 0, 2, "Два  рубля 00 коп."},
        {"2", 0, 2, "Два  доллара 00 цнт."},
        {"3", 0, 2, "Две  марки 00 пфг."},
        {"4", 0, 2, "Два  евро 00 цнт."},
        {"DM", aw_cents | aw_keep, 2, "две  марки"},
        {"rub", aw_keep, 5, "пять  рублей 00 коп."},
        // Any other code stands for itself, neuter, with "#" for the cents.
        {"gbp", 0, 5, "Пять  gbp 00 #"},
        {"gbp", 0, 1, "Одно  gbp 00 #"},
        {"фунт", aw_cents, 2.01, "Два  фунт одно #"},
        {"5", 0, 2, "Два  5 00 #"},
        {"rubl", 0, 2, "Два  rubl 00 #"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(words(c.code, c.flags, c.amount), c.expected) << c.code << " " << c.amount;
}

TEST(AmountInWords, OtherCodeDoesNotStick) {
    // The unit word of an unknown code is the code of this call only.
    EXPECT_EQ(words("gbp", 0, 3), "Три  gbp 00 #");
    EXPECT_EQ(words("chf", 0, 3), "Три  chf 00 #");
    EXPECT_EQ(words("rub", 0, 3), "Три  рубля 00 коп.");
}

TEST(AmountInWords, RefusesAmountsOutsideThirtyTwoBits) {
    lang_guard ru(true);
    const double inf = std::numeric_limits<double>::infinity();
    for (double bad : {-1.0, -5.0, -123.45, 2147483648.0, 1e12, inf, -inf, std::nan("")}) {
        std::string text = "before";
        EXPECT_THROW(amount_in_words("rub", 0, text, bad), tb::e_error) << bad;
        EXPECT_EQ(text, "before");
    }
    try {
        std::string text;
        amount_in_words("rub", 0, text, -5);
        FAIL();
    } catch (const tb::e_error& e) {
        EXPECT_STREQ(e.what(), "Отрицательную сумму \"-5\" нельзя записать прописью метод \"amount_in_words\"");
    }
    try {
        std::string text;
        amount_in_words("rub", 0, text, 3e9);
        FAIL();
    } catch (const tb::e_error& e) {
        EXPECT_STREQ(e.what(),
                     "Сумму \"3000000000\" нельзя записать прописью: она больше 2147483647 метод \"amount_in_words\"");
    }
    lang_guard en(false);
    try {
        std::string text;
        amount_in_words("rub", 0, text, -5);
        FAIL();
    } catch (const tb::e_error& e) {
        EXPECT_STREQ(e.what(), "The negative amount \"-5\" cannot be written in words method \"amount_in_words\"");
    }
}

TEST(AmountInWords, NegativeCentsOnly) {
    // An integer part of 0 has no words: the cents as digits keep their sign,
    // the cents in words refuse it.
    EXPECT_EQ(words("rub", 0, -0.5), "-50 коп.");
    EXPECT_EQ(words("rub", 0, -0.001), "00 коп.");
    std::string text;
    EXPECT_THROW(amount_in_words("rub", aw_cents, text, -0.5), tb::e_error);
    EXPECT_EQ(words("rub", aw_cents, -0.001), "");
}

struct date_case {
    int y, m, d;
    const char* in_words;
    const char* month_year;
};

TEST(DateWords, EveryMonthAndYears) {
    const date_case cases[] = {
        {2024, 1, 1, "1 января 2024 г.", "2024 г. январь"},
        {2024, 2, 29, "29 февраля 2024 г.", "2024 г. февраль"},
        {2009, 3, 5, "5 марта 2009 г.", "2009 г. март"},
        {2010, 4, 10, "10 апреля 2010 г.", "2010 г. апрель"},
        {1999, 5, 9, "9 мая 1999 г.", "1999 г. май"},
        {2000, 6, 12, "12 июня 2000 г.", "2000 г. июнь"},
        {2001, 7, 31, "31 июля 2001 г.", "2001 г. июль"},
        {1900, 8, 15, "15 августа 1900 г.", "1900 г. август"},
        {1899, 9, 1, "1 сентября 1899 г.", "1899 г. сентябрь"},
        {2100, 10, 20, "20 октября 2100 г.", "2100 г. октябрь"},
        {2023, 11, 7, "7 ноября 2023 г.", "2023 г. ноябрь"},
        {1899, 12, 30, "30 декабря 1899 г.", "1899 г. декабрь"},
        {2023, 12, 31, "31 декабря 2023 г.", "2023 г. декабрь"},
    };
    for (const auto& c : cases) {
        const tb::tdatetime dt = tb::encode_date(c.y, c.m, c.d);
        EXPECT_EQ(tb::date_in_words(dt), c.in_words);
        EXPECT_EQ(tb::month_year_text(dt), c.month_year);
    }
}

TEST(DateWords, TimeOfDayIsIgnored) {
    const tb::tdatetime dt = tb::encode_date(2009, 3, 5) + tb::encode_time(23, 59, 59, 999);
    EXPECT_EQ(tb::date_in_words(dt), "5 марта 2009 г.");
    EXPECT_EQ(tb::month_year_text(dt), "2009 г. март");
    // Before the epoch the fraction is still the time of the same day.
    const tb::tdatetime early = tb::encode_date(1899, 12, 29) - 0.75;
    EXPECT_EQ(tb::date_in_words(early), "29 декабря 1899 г.");
}

struct parse_case {
    const char* text;
    bool ok;
    const char* result;
};

TEST(ParseAmount, LenientReading) {
    const parse_case cases[] = {
        {"12,50", true, "12.5"},
        {"12.50", true, "12.5"},
        {"12", true, "12"},
        {"0", true, "0"},
        {"007", true, "7"},
        {"1 234,5 руб.", true, "1234.5"},
        {"  1 234,56  ", true, "1234.56"},
        {"12 руб 30 коп", true, "12.3"},
        // A trailing "-", ".", "," or "=" means no fraction.
        {"100-", true, "100"},
        {"100.", true, "100"},
        {"100,", true, "100"},
        {"12.5=", true, "125"},
        {"1.000-", true, "1000"},
        {"1 000 000=", true, "1000000"},
        // Two such characters are a plain trailing run, not a "no fraction" mark.
        {"12.5--", true, "12.5"},
        // The last run of digits is the fraction whatever separates it.
        {"1 234", true, "1.234"},
        {"1.2.3", true, "12.3"},
        {"12р50", true, "12.5"},
        {"-5", true, "0.5"},
        {",05", true, "0.05"},
        {"abc", false, "0"},
        {"", false, "0"},
        {" , . - ", false, "0"},
        {"руб.", false, "0"},
        {"-", false, "0"},
    };
    for (const auto& c : cases) {
        std::string result = "stale";
        EXPECT_EQ(tb::parse_amount(c.text, result), c.ok) << "'" << c.text << "'";
        EXPECT_EQ(result, c.result) << "'" << c.text << "'";
    }
}

TEST(ParseAmount, NumberTooLargeToConvert) {
    std::string result;
    EXPECT_FALSE(tb::parse_amount(std::string(400, '9') + "=", result));
    EXPECT_EQ(result, "0");
    EXPECT_TRUE(tb::parse_amount("99999999999999999999", result));
    EXPECT_EQ(result, "1E20");
}

}  // namespace
