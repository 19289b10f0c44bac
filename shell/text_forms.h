#pragma once
#include <string>

// The text forms in which a person's full name, a postal address and a
// telephone number are kept in one field, and their parsing back into parts.
namespace tb {

// "first surname patronymic", single blanks; an empty part is left out with
// its blank.
void JoinFullName(const std::string& first, const std::string& surname, const std::string& patronymic,
                  std::string& text);
// The first word (with any separators before it) is the first name, the last
// word (with any separators after it) the patronymic, everything between,
// trimmed, the surname. Separators: codes below 34 and ( ) , . / ;
void SplitFullName(const std::string& text, std::string& first, std::string& surname, std::string& patronymic);

// Up to three lines joined by CR LF: the street; the postal code, city and
// region joined by ", "; the country. Empty parts and lines are left out.
void ComposeAddress(const std::string& street, const std::string& city, const std::string& region,
                    std::string& text, const std::string& country, const std::string& postcode);
// The lines back into their parts (see ComposeAddress): one line is the
// street; of two, the second is the country unless it holds a comma; of
// more, the last is the country and the non-empty lines between form the
// middle line.
void ParseAddress(const std::string& text, std::string& street, std::string& city, std::string& country,
                  std::string& postcode, std::string& region);
// The middle line: postal code (when it starts with a digit), city, region.
void ParseAddressLine(const std::string& line, std::string& postcode, std::string& city, std::string& region);

// "+" country code " (" city code ") " number, parts left out when empty
// (a country code of "null" too).
void ComposePhone(const std::string& country_code, const std::string& city_code, const std::string& number,
                  std::string& text);
void ParsePhone(const std::string& text, std::string& country_code, std::string& city_code, std::string& number);

}  // namespace tb
