#pragma once
#include <QString>
#include <QVariant>

#include <optional>

#include "core/base/formats.h"

// The values of report expressions, held in QVariant: null (an invalid or
// null variant), Boolean, integer, floating point, text, and date-time
// (QDateTime, QDate or QTime). Date-times meet the program's day numbers
// (tb::tdatetime) through the conversions below.
namespace tb::report {

bool isNullValue(const QVariant& v);
bool isIntegerValue(const QVariant& v);
bool isNumberValue(const QVariant& v);     // integers and floating point
bool isDateTimeValue(const QVariant& v);   // QDateTime, QDate, QTime
bool isTextValue(const QVariant& v);

// A day number as a date-time value (a QDateTime in UTC, so no local-time gap
// shifts it).
QVariant dateTimeValue(tdatetime dt);
// A value as a day number: date-times; numbers (day numbers); texts read with
// the program's date format. None for null and texts that are no date.
std::optional<tdatetime> toDateTime(const QVariant& v);
// A value as a number: numbers, Booleans (1, 0), date-times (day numbers) and
// texts that read as numbers ("." decimal). None otherwise.
std::optional<double> toNumber(const QVariant& v);

// The printed text of a value: null is empty; numbers by the number format
// (FormatFloat pattern) when one is given, else in their shortest form;
// date-times by the date format (FormatDateTime pattern) when one is given,
// else as the program's short date (and long time when not midnight).
QString valueText(const QVariant& v, const QString& numberFormat = {}, const QString& dateFormat = {});

}  // namespace tb::report
