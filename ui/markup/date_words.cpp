#include "ui/markup/date_words.h"

#include <string_view>

namespace tb {

namespace {

const std::string_view k_months_genitive[12] = {"января", "февраля", "марта",    "апреля",  "мая",    "июня",
                                                "июля",   "августа", "сентября", "октября", "ноября", "декабря"};
const std::string_view k_months_nominative[12] = {"январь", "февраль", "март",     "апрель",  "май",    "июнь",
                                                  "июль",   "август",  "сентябрь", "октябрь", "ноябрь", "декабрь"};

}  // namespace

std::string date_in_words(tdatetime date) {
    int y, m, d;
    decode_date(date, y, m, d);
    return std::to_string(d) + " " + std::string(k_months_genitive[m - 1]) + " " + std::to_string(y) + " г.";
}

std::string month_year_text(tdatetime date) {
    int y, m, d;
    decode_date(date, y, m, d);
    return std::to_string(y) + " г. " + std::string(k_months_nominative[m - 1]);
}

}  // namespace tb
