#pragma once
#include <QCalendarWidget>
#include <QDate>

#include <functional>

#include "core/base/formats.h"

// The month calendar control: one selected day, a change event when the day
// changes (by the program or the user) and a select event when the user
// picks a day. The drop-down calendars of the combo edit and of the grid
// derive from it.
namespace tb {

// Day numbers (whole days since 30.12.1899; a time of day before it counts
// away from zero, so the day is the value truncated) and calendar dates.
QDate tdatetime_to_qdate(tdatetime v);
tdatetime qdate_to_tdatetime(const QDate& d);

class TDatePicker : public QCalendarWidget {
public:
    enum border_style { bsNone, bsSingle };

    explicit TDatePicker(QWidget* parent = nullptr);

    // The selected day (whole days). Writing hands the day to the calendar;
    // a day it accepts becomes the date. OnChange fires in any case.
    tdatetime Date() const { return date_; }
    void setDate(tdatetime value);

    border_style BorderStyle() const { return border_; }
    void setBorderStyle(border_style b);

    // Sizes the control to the calendar's smallest full size, keeping its
    // position.
    void AutoSize();

    std::function<void(QObject* sender)> OnChange;
    std::function<void(QObject* sender)> OnSelect;
    std::function<void(QObject* sender)> OnClick;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void selection_changed();
    void day_chosen(const QDate& d);

    tdatetime date_ = 0;
    border_style border_ = bsSingle;
    bool writing_ = false;
};

}  // namespace tb
