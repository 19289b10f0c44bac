#pragma once
#include <string>

#include "core/base/formats.h"
#include "core/tables/tparam.h"

// The default filter period of journal and report windows: "date_1" and
// "date_2" of the parameter store, replaced by the day that the codes in
// "dlist_1" and "dlist_2" name (compared exactly):
//   "cd" today, "pd" yesterday, "cm" this month, "pm" last month,
//   "cy" this year, "py" last year
// (the first day of the month or year for the start, the last for the end);
// any other code keeps the stored date. Dates are short-date texts.
namespace tb {

// Over the given list, with the given day as today.
std::string filter_date1(const TParam& params, tdatetime today);
std::string filter_date2(const TParam& params, tdatetime today);

// Over the program-wide store, with the clock's today.
std::string filter_date1();
std::string filter_date2();

}  // namespace tb
