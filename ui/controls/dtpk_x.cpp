#include "ui/controls/dtpk_x.h"

#include <QPalette>

#include <cmath>

#include "ui/vcl/fonts.h"

namespace tb {

namespace {

QDateTime to_qdatetime(tdatetime v) {
    int y, m, d, h, mi, s, ms;
    decode_date(v, y, m, d);
    decode_time(v, h, mi, s, ms);
    return QDateTime(QDate(y, m, d), QTime(h, mi, s, ms));
}

tdatetime from_qdatetime(const QDateTime& dt) {
    const QDate d = dt.date();
    const QTime t = dt.time();
    tdatetime date = 0;
    try_encode_date(d.year(), d.month(), d.day(), date);
    return date + encode_time(t.hour(), t.minute(), t.second(), t.msec());
}

}  // namespace

TDtpkX::TDtpkX(QWidget* parent) : QDateTimeEdit(parent) {
    setFont(vcl::default_control_font());
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::white);
    setPalette(pal);
    setDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
    setValueType(vtDate);
}

void TDtpkX::setValueType(TValueType t) {
    value_type_ = t;
    switch (t) {
        case vtDate:
            setCalendarPopup(true);
            setFormat(QString());
            break;
        case vtTime:
            setCalendarPopup(false);
            setFormat(QStringLiteral("HH:mm"));
            break;
        case vtDateTime:
            setCalendarPopup(true);
            setFormat(QStringLiteral("dd.MM.yyyy HH:mm"));
            break;
    }
}

void TDtpkX::setFormat(const QString& format) {
    format_ = format;
    const QDateTime keep = dateTime();
    if (!format.isEmpty())
        setDisplayFormat(format);
    else
        setDisplayFormat(value_type_ == vtTime ? QStringLiteral("HH:mm:ss") : QStringLiteral("dd.MM.yyyy"));
    // A format without a date would pin the date: the picker keeps holding
    // any date and time.
    clearMinimumDateTime();
    clearMaximumDateTime();
    setDateTime(keep);
}

tdatetime TDtpkX::value() const { return from_qdatetime(dateTime()); }

void TDtpkX::set_value(tdatetime v) { setDateTime(to_qdatetime(v)); }

std::string TDtpkX::getvalue() const {
    const tdatetime v = value();
    switch (value_type_) {
        case vtDate: return date_to_str(std::floor(v));
        case vtTime: return time_to_str(v - std::floor(v));
        case vtDateTime: return datetime_to_str(v);
    }
    return std::string();
}

void TDtpkX::setvalue(const std::string& text) {
    const tdatetime v = str_to_datetime(text);
    const tdatetime whole = std::trunc(v);
    const tdatetime fraction = std::fabs(v - whole);
    const tdatetime current = value();
    const tdatetime current_date = std::floor(current);
    switch (value_type_) {
        case vtDate: set_value(whole + (current - current_date)); break;
        case vtTime: set_value(current_date + fraction); break;
        case vtDateTime: set_value(whole + fraction); break;
    }
}

bool TDtpkX::focusNextPrevChild(bool next) { return QWidget::focusNextPrevChild(next); }

}  // namespace tb
