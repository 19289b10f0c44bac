#include "ui/markup/amount_words.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "core/base/formats.h"
#include "core/base/lang.h"
#include "core/base/messages.h"
#include "core/base/utf8.h"

namespace tb {

namespace {

enum gender { masculine = 0, feminine = 1, neuter = 2 };

// Word forms for a count ending in 1; in 2-4; in 5-9, 0 or 11-19.
struct word_forms {
    std::string_view one, few, many;
};

struct currency {
    word_forms unit;
    gender unit_gender;
    word_forms cents;
    gender cents_gender;
    std::string_view cents_abbr;
};

const currency k_currencies[4] = {
    {{"рубль", "рубля", "рублей"}, masculine, {"копейка", "копейки", "копеек"}, feminine, "коп."},
    {{"доллар", "доллара", "долларов"}, masculine, {"цент", "цента", "центов"}, masculine, "цнт."},
    {{"марка", "марки", "марок"}, feminine, {"пфенниг", "пфеннига", "пфеннигов"}, masculine, "пфг."},
    {{"евро", "евро", "евро"}, neuter, {"цент", "цента", "центов"}, masculine, "цнт."},
};
const std::string_view k_codes[4][2] = {{"rub", "1"}, {"usd", "2"}, {"dm", "3"}, {"eur", "4"}};

// Scale words of the triads above the lowest, with the gender they count in.
struct scale {
    word_forms words;
    gender counts;
};
const scale k_scales[3] = {
    {{"тысяча", "тысячи", "тысяч"}, feminine},
    {{"миллион", "миллиона", "миллионов"}, masculine},
    {{"миллиард", "миллиарда", "миллиардов"}, masculine},
};

const std::string_view k_hundreds[10] = {"",         "сто",      "двести",  "триста",
                                         "четыреста", "пятьсот", "шестьсот", "семьсот",
                                         "восемьсот", "девятьсот"};
const std::string_view k_tens[10] = {"",         "",          "двадцать",   "тридцать",   "сорок",
                                     "пятьдесят", "шестьдесят", "семьдесят", "восемьдесят", "девяносто"};
const std::string_view k_teens[10] = {"десять",      "одиннадцать", "двенадцать",  "тринадцать",
                                      "четырнадцать", "пятнадцать",  "шестнадцать", "семнадцать",
                                      "восемнадцать", "девятнадцать"};
const std::string_view k_units[10][3] = {
    {"", "", ""},
    {"один", "одна", "одно"},
    {"два", "две", "два"},
    {"три", "три", "три"},
    {"четыре", "четыре", "четыре"},
    {"пять", "пять", "пять"},
    {"шесть", "шесть", "шесть"},
    {"семь", "семь", "семь"},
    {"восемь", "восемь", "восемь"},
    {"девять", "девять", "девять"},
};

// The word for a count n >= 0: none for 0; the "many" form when the tens
// digit is 1 (11-19, 111-119 ...); otherwise by the last digit.
std::string_view plural(const word_forms& w, std::int64_t n) {
    if (n == 0) return {};
    if (n >= 10 && (n / 10) % 10 == 1) return w.many;
    switch (n % 10) {
        case 1: return w.one;
        case 2:
        case 3:
        case 4: return w.few;
        default: return w.many;
    }
}

void add_word(std::string& out, std::string_view word) {
    out += ' ';
    out += word;
}

// Three digits in words, each word with one blank in front.
std::string triad_in_words(int value, gender g) {
    const int h = value / 100, t = value / 10 % 10, u = value % 10;
    std::string out;
    if (h != 0) add_word(out, k_hundreds[h]);
    if (t == 1) add_word(out, k_teens[u]);
    if (t >= 2) add_word(out, k_tens[t]);
    if (u != 0 && t != 1) add_word(out, k_units[u][g]);
    return out;
}

// n in words: begins with a blank, ends with one when the lowest triad is not
// 0; empty for 0. n is at most 2147483647, so milliards are the top scale.
std::string number_in_words(std::int64_t n, gender g) {
    std::string out;
    for (int k = 0; n > 0 && k < 4; ++k, n /= 1000) {
        const int value = static_cast<int>(n % 1000);
        if (value == 0) continue;
        const gender counts = k == 0 ? g : k_scales[k - 1].counts;
        std::string part = triad_in_words(value, counts);
        part += ' ';
        if (k > 0) part += plural(k_scales[k - 1].words, value);
        out = part + out;
    }
    return out;
}

[[noreturn]] void raise_out_of_range(double amount) {
    const std::string shown = float_to_str(amount);
    if (std::isnan(amount))
        raise_error(lang_russian() ? "Сумму \"" + shown + "\" нельзя записать прописью метод \"amount_in_words\""
                                   : "The amount \"" + shown + "\" cannot be written in words method \"amount_in_words\"");
    if (amount < 0)
        raise_error(lang_russian()
                        ? "Отрицательную сумму \"" + shown + "\" нельзя записать прописью метод \"amount_in_words\""
                        : "The negative amount \"" + shown + "\" cannot be written in words method \"amount_in_words\"");
    raise_error(lang_russian()
                    ? "Сумму \"" + shown + "\" нельзя записать прописью: она больше 2147483647 метод \"amount_in_words\""
                    : "The amount \"" + shown + "\" cannot be written in words: it exceeds 2147483647 method \"amount_in_words\"");
}

// Nearest integer, halves to the even one.
double round_half_even(double x) {
    const double f = std::floor(x);
    const double d = x - f;
    if (d > 0.5) return f + 1;
    if (d < 0.5) return f;
    return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

// " 00 ": a blank, the number with at least two digits, a blank.
std::string two_digits(std::int64_t c) {
    char buf[32];
    std::snprintf(buf, sizeof buf, c < 0 ? " -%02lld " : " %02lld ", static_cast<long long>(c < 0 ? -c : c));
    return buf;
}

std::string_view trim_blanks(std::string_view s) {
    const std::size_t b = s.find_first_not_of(' ');
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

}  // namespace

void amount_in_words(std::string_view code, int flags, std::string& text, double amount) {
    currency cur{{code, code, code}, neuter, {"#", "#", "#"}, neuter, "#"};
    for (int i = 0; i < 4; ++i)
        if (utf8::iequals(code, k_codes[i][0]) || code == k_codes[i][1]) cur = k_currencies[i];

    // The integer part is a non-negative 32-bit value: a negative one has no
    // words, a larger one would come out as garbage.
    if (!(amount > -1.0 && amount < 2147483648.0)) raise_out_of_range(amount);
    const double whole = std::trunc(amount);
    const auto i = static_cast<std::int64_t>(whole);
    const auto c = static_cast<std::int64_t>(round_half_even((amount - whole) * 100));

    std::string out = number_in_words(i, cur.unit_gender);
    out += ' ';
    out += plural(cur.unit, i);
    if (flags & aw_cents_words) {
        if (c < 0) raise_out_of_range(amount);
        out += number_in_words(c, cur.cents_gender);
        out += plural(cur.cents, c);
    } else {
        out += two_digits(c);
        out += cur.cents_abbr;
    }

    std::string result(trim_blanks(out));
    if (!(flags & aw_keep_case) && !result.empty()) {
        std::size_t pos = 0;
        utf8::decode(result, pos);
        result = utf8::upper(std::string_view(result).substr(0, pos)) + result.substr(pos);
    }
    text = std::move(result);
}

}  // namespace tb
