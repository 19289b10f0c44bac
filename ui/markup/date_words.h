#pragma once
#include <string>

#include "core/base/formats.h"

// Dates with the month written in Russian words, for long dates in filters
// and month titles in reports. The time of day is ignored.
namespace tb {

// Day, blank, month in the genitive, blank, year, " г.": "5 марта 2009 г.".
std::string date_in_words(tdatetime date);
// Year, " г. ", month in the nominative, lower case: "2009 г. март".
std::string month_year_text(tdatetime date);

}  // namespace tb
