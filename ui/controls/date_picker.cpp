#include "ui/controls/date_picker.h"

#include <QLayout>
#include <QPainter>

#include <cmath>

#include "ui/vcl/colors.h"
#include "ui/vcl/fonts.h"

namespace tb {

namespace {

const QDate& day_zero() {
    static const QDate d(1899, 12, 30);
    return d;
}

}  // namespace

QDate tdatetime_to_qdate(tdatetime v) { return day_zero().addDays(static_cast<qint64>(std::trunc(v))); }

tdatetime qdate_to_tdatetime(const QDate& d) { return d.isValid() ? static_cast<tdatetime>(day_zero().daysTo(d)) : 0; }

TDatePicker::TDatePicker(QWidget* parent) : QCalendarWidget(parent) {
    setFont(vcl::default_control_font());
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setGridVisible(false);
    setFocusPolicy(Qt::ClickFocus);   // no tab stop
    if (layout()) layout()->setContentsMargins(1, 1, 1, 1);
    date_ = std::floor(today());
    writing_ = true;
    setSelectedDate(tdatetime_to_qdate(date_));
    writing_ = false;
    connect(this, &QCalendarWidget::selectionChanged, this, [this] { selection_changed(); });
    connect(this, &QCalendarWidget::clicked, this, [this](const QDate& d) { day_chosen(d); });
    connect(this, &QCalendarWidget::activated, this, [this](const QDate& d) { day_chosen(d); });
    AutoSize();
}

void TDatePicker::setDate(tdatetime value) {
    const QDate d = tdatetime_to_qdate(value);
    writing_ = true;
    if (d.isValid() && d >= minimumDate() && d <= maximumDate()) {
        setSelectedDate(d);
        date_ = std::trunc(value);
    }
    writing_ = false;
    if (OnChange) OnChange(this);
}

void TDatePicker::setBorderStyle(border_style b) {
    border_ = b;
    if (layout()) {
        const int m = b == bsSingle ? 1 : 0;
        layout()->setContentsMargins(m, m, m, m);
    }
    update();
}

void TDatePicker::AutoSize() { resize(minimumSizeHint().expandedTo(sizeHint())); }

void TDatePicker::paintEvent(QPaintEvent* e) {
    QCalendarWidget::paintEvent(e);
    if (border_ != bsSingle) return;
    QPainter p(this);
    p.setPen(vcl::to_qcolor(vcl::clWindowFrame));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TDatePicker::selection_changed() {
    if (writing_) return;
    date_ = qdate_to_tdatetime(selectedDate());
    if (OnChange) OnChange(this);
}

void TDatePicker::day_chosen(const QDate& d) {
    if (d.isValid()) date_ = qdate_to_tdatetime(d);
    if (OnSelect) OnSelect(this);
    if (OnClick) OnClick(this);
}

}  // namespace tb
