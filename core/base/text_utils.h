#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/formats.h"

// Text routines used everywhere: stripping, items, character sets, choices,
// the money format and the dates of the current year and month.
//
// Texts are UTF-8 and a "character" is a code point: `ch` is one character
// (U'ё' as well as ','), and a `set` is a text whose characters are the
// members of the set ("0123456789", " \t"). Positions count characters from 1;
// 0 means "none".
namespace tb {

// Removes ch from both ends (every repetition).
std::string strip_char(std::string_view s, char32_t ch);
// Removes ch from the end (every repetition).
std::string stripright_char(std::string_view s, char32_t ch);
// Remove the characters of the set from both ends, the end, the start.
std::string strip_set(std::string_view s, std::string_view set);
std::string stripright_set(std::string_view s, std::string_view set);
std::string stripleft_set(std::string_view s, std::string_view set);

// Items separated by runs of ch. count_items ignores ch at both ends and
// counts 1 for an empty text. extract_item_raw does not strip first, so a
// leading ch makes item 1 empty; extract_item strips ch from both ends first.
// Items count from 1; "" when there is no item n.
int count_items(std::string_view s, char32_t ch);
std::string extract_item_raw(std::string_view s, char32_t ch, int n);
std::string extract_item(std::string_view s, char32_t ch, int n);

// a + ch + b; ch is left out when a or b is empty or a already ends with ch.
std::string join_sep(std::string_view a, std::string_view b, char32_t ch);
// True when s equals one of the texts, both lower-cased (Russian rules).
bool in_array(std::string_view s, std::initializer_list<std::string_view> texts);
bool in_array(std::string_view s, const std::vector<std::string>& texts);
// True when ch + item + ch occurs in ch + list + ch (exact case).
bool in_list(std::string_view item, std::string_view list, char32_t ch);

std::string iif_str(bool condition, const std::string& a, const std::string& b);
int iif_int(bool condition, int a, int b);
double iif_float(bool condition, double a, double b);

// Every character of s is in the set (true for an empty s).
bool str_inset(std::string_view s, std::string_view set);
// From position pos up to position last, moves pos to the first character of
// the set and returns true; when there is none, pos := 0 and false.
bool find_charset(std::string_view s, std::string_view set, int& pos, int last);
// Every ch (every character of the set) becomes `with`.
std::string replace_char(std::string_view s, char32_t ch, char32_t with);
std::string replace_charset(std::string_view s, std::string_view set, char32_t with);
// Drops every character of the set.
std::string remove_charset(std::string_view s, std::string_view set);
// The characters sorted by code, ascending (stable).
std::string sort_chars(std::string_view s);
// The first or last character; 0 for an empty text.
char32_t first_char(std::string_view s);
char32_t last_char(std::string_view s);
// Position of the n-th ch, 0 when there are fewer.
int pos_nth(std::string_view s, char32_t ch, int n);
// Skips characters outside the set, then takes the first run of characters
// of the set; "" when none.
std::string extract_charset(std::string_view s, std::string_view set);
// The first run of digits 0..9 as an integer; 0 when there is none. A run too
// long for a 32-bit integer raises the conversion error (e_error).
int extract_int(std::string_view s);
// The first run of characters from "A" (code 65) up: Latin letters, the
// characters after them and every non-ASCII character (Cyrillic included).
std::string extract_alpha(std::string_view s);
// s + ch unless s already ends with ch (an empty s gives ch).
std::string add_lastchar(std::string_view s, char32_t ch);
// Folder paths end with the separator "/": add_lastchar (s, '/').
std::string add_backslash(std::string_view s);

// x with two decimals, groups of three digits separated by the thousands
// separator (a blank) and the decimal separator "."; "-" before negatives;
// halves of a cent round away from zero. 0 gives "0.00".
std::string format_money(double x);

// Short-date texts: 1 January of last year, 1 January and 31 December of the
// current year, and the first day of the month n months before the current
// one (0 this month, 1 last month, -1 next month). The forms with `today`
// take that day in place of the clock's.
std::string date_prevyear_first();
std::string date_year_first();
std::string date_year_last();
std::string date_month_first(int n);
std::string date_prevyear_first(tdatetime today);
std::string date_year_first(tdatetime today);
std::string date_year_last(tdatetime today);
std::string date_month_first(int n, tdatetime today);

}  // namespace tb
