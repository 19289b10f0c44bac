#pragma once
#include <string>
#include <string_view>

// Money amounts written in Russian words, as printed forms show totals.
namespace tb {

// Bits of the flags of amount_in_words.
inline constexpr int aw_keep_case = 1;      // leave the first letter as it is
inline constexpr int aw_cents_words = 2;    // cents in words, not "00 коп."

// Writes the amount in words with the currency's unit and cent words into
// `text`. The currency is chosen by its code, compared without regard to case:
// "rub", "usd", "dm", "eur" or the digits "1" to "4"; any other code stands
// for itself as the unit word, with "#" as the cent word and abbreviation.
// Without aw_cents_words the cents follow as two digits and the abbreviation
// ("Сто двадцать три  рубля 45 коп."); without aw_keep_case the first letter
// is made upper case.
// The integer part must be a non-negative 32-bit value: a negative amount
// (or negative cents written in words) and an amount of 2147483648 or more
// raise e_error, and `text` is then left as it was.
void amount_in_words(std::string_view code, int flags, std::string& text, double amount);

}  // namespace tb
