#pragma once
#include <QString>

// Numbers formatted by a FormatFloat pattern: "0" a digit always written,
// "#" a digit written when significant, "." the decimal point, "," anywhere
// before it turns on thousands grouping, text in quotes and any other
// character is copied; up to three sections separated by ";" for positive,
// negative and zero values. The decimal and thousands separators are the
// program's (core/base/formats.h). The value is rounded half away from zero
// on its 15 significant digits, so 2.675 with "0.00" gives "2.68".
namespace tb::report {

QString format_float(const QString& pattern, double value);

}  // namespace tb::report
