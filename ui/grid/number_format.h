#pragma once
#include <string>
#include <string_view>

// Numbers written by a display pattern, as grids, exports and aggregates
// show them.
namespace tb {

// The value written by the pattern:
//   "0"  a digit that is always written;
//   "#"  a digit written only when significant;
//   "."  the decimal point (the process's decimal separator is written);
//   ","  anywhere among the digits: thousands grouping with the process's
//        thousands separator;
//   "…" or '…'  literal text; any other character is copied as it is.
// Up to three sections separated by ";" are for positive, negative and zero
// values; the negative section is written without a sign. The value is
// rounded half away from zero at its 15th significant digit and then at the
// last decimal place of the pattern. A value that rounds to zero is written
// without a sign. An empty pattern writes the value's shortest text.
std::string format_number(std::string_view pattern, double value);

}  // namespace tb
