#include "platform/report/report_value.h"

#include <QDateTime>
#include <QTimeZone>

#include "platform/report/format_float.h"

namespace tb::report {

bool isNullValue(const QVariant& v) { return !v.isValid() || v.isNull(); }

bool isIntegerValue(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::SChar:
        case QMetaType::UChar: return !v.isNull();
        default: return false;
    }
}

bool isNumberValue(const QVariant& v) {
    if (isIntegerValue(v)) return true;
    return (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) && !v.isNull();
}

bool isDateTimeValue(const QVariant& v) {
    const int t = v.typeId();
    return (t == QMetaType::QDateTime || t == QMetaType::QDate || t == QMetaType::QTime) && !v.isNull();
}

bool isTextValue(const QVariant& v) {
    return (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QChar || v.typeId() == QMetaType::QByteArray) &&
           v.isValid();
}

QVariant dateTimeValue(tdatetime dt) {
    int y, mo, d, h, mi, s, ms;
    decode_date(dt, y, mo, d);
    decode_time(dt, h, mi, s, ms);
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), QTimeZone::utc());
}

namespace {

tdatetime fromParts(const QDate& date, const QTime& time) {
    tdatetime d = date.isValid() ? encode_date(date.year(), date.month(), date.day()) : 0;
    tdatetime t = time.isValid() ? encode_time(time.hour(), time.minute(), time.second(), time.msec()) : 0;
    // Before the epoch the fraction still counts forward from midnight.
    return d < 0 ? d - t : d + t;
}

}  // namespace

std::optional<tdatetime> toDateTime(const QVariant& v) {
    if (isNullValue(v)) return std::nullopt;
    switch (v.typeId()) {
        case QMetaType::QDateTime: {
            QDateTime dt = v.toDateTime();
            return fromParts(dt.date(), dt.time());
        }
        case QMetaType::QDate: return fromParts(v.toDate(), QTime());
        case QMetaType::QTime: return fromParts(QDate(), v.toTime());
        default: break;
    }
    if (isNumberValue(v)) return v.toDouble();
    if (isTextValue(v)) {
        tdatetime out;
        if (try_str_to_datetime(v.toString().toStdString(), out)) return out;
    }
    return std::nullopt;
}

std::optional<double> toNumber(const QVariant& v) {
    if (isNullValue(v)) return std::nullopt;
    if (isNumberValue(v)) return v.toDouble();
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? 1.0 : 0.0;
    if (isDateTimeValue(v)) return toDateTime(v);
    if (isTextValue(v)) {
        double d;
        if (try_str_to_float(v.toString().trimmed().toStdString(), d)) return d;
    }
    return std::nullopt;
}

QString valueText(const QVariant& v, const QString& numberFormat, const QString& dateFormat) {
    if (isNullValue(v)) return {};
    if (isNumberValue(v)) {
        if (!numberFormat.isEmpty()) return format_float(numberFormat, v.toDouble());
        if (isIntegerValue(v)) return QString::number(v.toLongLong());
        return QString::fromStdString(float_to_str(v.toDouble()));
    }
    if (isDateTimeValue(v)) {
        tdatetime dt = *toDateTime(v);
        if (!dateFormat.isEmpty()) return QString::fromStdString(format_datetime(dateFormat.toStdString(), dt));
        if (v.typeId() == QMetaType::QTime) return QString::fromStdString(time_to_str(dt));
        if (v.typeId() == QMetaType::QDate) return QString::fromStdString(date_to_str(dt));
        return QString::fromStdString(datetime_to_str(dt));
    }
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return v.toString();
}

}  // namespace tb::report
