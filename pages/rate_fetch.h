#pragma once
#include <string>

// The rate buttons of the record dialog: the rate of one currency against
// the base currency ("currency default") for a day, from the exchange-rate
// service.
namespace tb {

struct rate_fetch_result {
    std::string line;      // the whole rate line
    std::string nominal;   // item 2
    std::string value;     // item 4
};

// The base currency's sign (upper-cased) with the currency's sign asked of
// RequestCourse for the date text. An empty line raises
// "Не удалось получить курс валюты.  "; the service's errors pass.
rate_fetch_result fetch_rate_line(const std::string& currency_sign, const std::string& date_text);

// The rate shown for a pair of currencies (never below 1, "0.00##"):
// from the exchange-rate service for the two signs and the date text (the
// line's value over its nominal; an empty line raises as above) ...
std::string fetch_pair_rate(const std::string& from_sign, const std::string& to_sign, const std::string& date_text);
// ... or from the rates stored up to the date (get_course); "0.00" when the
// database knows no rate.
std::string stored_pair_rate(const std::string& date_text, const std::string& from_id, const std::string& to_id);

}  // namespace tb
