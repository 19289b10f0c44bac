#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTableView>
#include <QTest>

#include <cmath>

#include "core/base/formats.h"
#include "tests/ui/controls/calendar_util.h"
#include "ui/controls/date_picker.h"

namespace {

using namespace tb;

TEST(DatePicker, StartsTodayAndStoresWholeDays) {
    TDatePicker picker;
    EXPECT_EQ(picker.Date(), std::floor(today()));
    EXPECT_EQ(picker.BorderStyle(), TDatePicker::bsSingle);
    EXPECT_FALSE(picker.focusPolicy() & Qt::TabFocus);

    const tdatetime day = encode_date(2008, 2, 29);
    picker.setDate(day + 0.75);
    EXPECT_EQ(picker.Date(), day);
    EXPECT_EQ(picker.selectedDate(), QDate(2008, 2, 29));
    EXPECT_EQ(tdatetime_to_qdate(day), QDate(2008, 2, 29));
    EXPECT_EQ(qdate_to_tdatetime(QDate(2008, 2, 29)), day);
}

TEST(DatePicker, WritingFiresOnChangeEveryTimeAndAnUnacceptedDayIsNotStored) {
    TDatePicker picker;
    int changes = 0;
    picker.OnChange = [&](QObject* sender) {
        EXPECT_EQ(sender, &picker);
        ++changes;
    };
    const tdatetime day = encode_date(2024, 12, 31);
    picker.setDate(day);
    picker.setDate(day);
    EXPECT_EQ(changes, 2);

    // A day the calendar does not hold leaves the date; the event still fires.
    picker.setMinimumDate(QDate(2000, 1, 1));
    picker.setDate(encode_date(1990, 1, 1));
    EXPECT_EQ(picker.Date(), day);
    EXPECT_EQ(changes, 3);
}

TEST(DatePicker, UserChoosingADayFiresSelectAndMovingFiresChange) {
    TDatePicker picker;
    picker.setDate(encode_date(2024, 3, 10));
    picker.show();
    int changes = 0, selects = 0;
    picker.OnChange = [&](QObject*) { ++changes; };
    picker.OnSelect = [&](QObject*) { ++selects; };

    ASSERT_TRUE(calendar_util::click_day(&picker, 15));
    EXPECT_EQ(picker.Date(), encode_date(2024, 3, 15));
    EXPECT_EQ(selects, 1);
    EXPECT_EQ(changes, 1);

    // The arrow keys move the day: a change, no choice.
    QTableView* view = picker.findChild<QTableView*>();
    ASSERT_NE(view, nullptr);
    QTest::keyClick(view, Qt::Key_Right);
    EXPECT_EQ(picker.Date(), encode_date(2024, 3, 16));
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(selects, 1);
}

TEST(DatePicker, AutoSizeKeepsThePosition) {
    QWidget parent;
    auto* picker = new TDatePicker(&parent);
    picker->setGeometry(10, 20, 30, 30);
    picker->AutoSize();
    EXPECT_EQ(picker->pos(), QPoint(10, 20));
    EXPECT_GE(picker->width(), picker->minimumSizeHint().width());
    EXPECT_GE(picker->height(), picker->minimumSizeHint().height());
}

}  // namespace
