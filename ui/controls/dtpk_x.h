#pragma once
#include <QDateTimeEdit>
#include <QString>

#include <string>

#include "core/base/formats.h"

// The form date and time picker: a date with a drop-down calendar, a time,
// or both, read and written as text.
namespace tb {

enum TValueType { vtDate, vtTime, vtDateTime };

class TDtpkX : public QDateTimeEdit {
public:
    explicit TDtpkX(QWidget* parent = nullptr);

    TValueType ValueType() const { return value_type_; }
    // vtDate: a date with the calendar, the locale's form; vtTime: a time
    // with up and down, "HH:mm"; vtDateTime: a date with the calendar,
    // "dd.MM.yyyy HH:mm".
    void setValueType(TValueType t);
    QString Format() const { return format_; }
    void setFormat(const QString& format);

    // The value: vtDate the short date, vtTime the long time, vtDateTime
    // date and time (the time left out at midnight).
    std::string getvalue() const;
    // Reads the text as a date and time (raises the conversion error when it
    // cannot): vtDate takes its whole days, vtTime the absolute value of its
    // fraction, vtDateTime both.
    void setvalue(const std::string& text);

    tdatetime value() const;
    void set_value(tdatetime v);

protected:
    // Tab and Shift+Tab go to the next and previous control, as in every
    // other field; Left and Right walk the parts of the date.
    bool focusNextPrevChild(bool next) override;

private:
    TValueType value_type_ = vtDate;
    QString format_;
};

}  // namespace tb
