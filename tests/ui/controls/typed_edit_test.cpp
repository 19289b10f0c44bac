#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <cmath>

#include "core/base/errors.h"
#include "core/base/formats.h"
#include "ui/controls/datetime_text.h"
#include "ui/controls/typed_edit.h"
#include "tests/ui/controls/type_keys.h"

namespace {

using namespace tb;

std::string today_text() { return date_to_str(today()); }

TEST(DatetimeText, SeparatorsDigitsAndNumbers) {
    EXPECT_TRUE(is_datetime_separator("."));
    EXPECT_TRUE(is_datetime_separator(":"));
    EXPECT_TRUE(is_datetime_separator(" "));
    EXPECT_TRUE(is_datetime_separator("/"));
    EXPECT_TRUE(is_datetime_separator("\\"));
    EXPECT_FALSE(is_datetime_separator(".."));
    EXPECT_FALSE(is_datetime_separator("-"));
    EXPECT_FALSE(is_datetime_separator(""));

    EXPECT_EQ(digits_to_int("1a2б3", 7), 123);
    EXPECT_EQ(digits_to_int("абв", 7), 7);
    EXPECT_EQ(digits_to_int("99999999999999", 0), 2147483647);

    struct row {
        const char* text;
        double value;
    };
    const row rows[] = {{"12.5", 12.5}, {"-3", -3}, {"1-2", 12}, {"a1.2.3", 1.23}, {"", 0}, {"руб", 0}, {"1 250.75", 1250.75}};
    for (const row& r : rows) EXPECT_DOUBLE_EQ(text_to_number(r.text), r.value) << r.text;
    EXPECT_THROW(text_to_number("-"), e_error);
    EXPECT_THROW(text_to_number("x.y"), e_error);
}

TEST(DatetimeText, TimeOnlyAndTimePart) {
    EXPECT_TRUE(is_time_only("12:30"));
    EXPECT_FALSE(is_time_only("01.02.2008 12:30"));
    EXPECT_FALSE(is_time_only("1230"));
    EXPECT_EQ(time_part("01.02.2008 12:30"), "12:30");
    EXPECT_EQ(time_part("01.02.2008"), "");
    EXPECT_EQ(time_part("01.02.2008 x"), "");
    EXPECT_EQ(time_part("12:30"), "12:30");
}

TEST(DatetimeText, SplitReadsDayMonthYearHourMinute) {
    t_dtparts p;
    split_datetime("05.06.2008 07:45", p);
    EXPECT_EQ(p.day, 5);
    EXPECT_EQ(p.month, 6);
    EXPECT_EQ(p.year, 2008);
    EXPECT_EQ(p.hour, 7);
    EXPECT_EQ(p.minute, 45);
    split_datetime("5..2008", p);   // two separators skip a part
    EXPECT_EQ(p.day, 5);
    EXPECT_EQ(p.month, 0);
    EXPECT_EQ(p.year, 2008);
    split_datetime("12:30", p);      // a time alone gets today's date
    const tdatetime t = today();
    int y, m, d;
    decode_date(t, y, m, d);
    EXPECT_EQ(p.day, d);
    EXPECT_EQ(p.year, y);
    EXPECT_EQ(p.hour, 12);
    EXPECT_EQ(p.minute, 30);
}

TEST(DatetimeText, NormalisingAndStepping) {
    struct row {
        const char* text;
        const char* want;
    };
    const row rows[] = {
        {"5.6", "05.06.1900"},          // the missing year is held up to 1900
        {"31.02.2008", "02.02.2008"},   // beyond the month: wraps once by its length
        {"29.02", "28.02.1900"},
        {"0.0.2008", "31.12.2008"},     // missing parts become the top of their range
        {"15.13.2008", "15.01.2008"},
        {"1.1.3000", "01.01.2050"},
    };
    for (const row& r : rows)
        EXPECT_EQ(format_datetime("dd/mm/yyyy", text_to_datetime(r.text)), r.want) << r.text;

    struct step {
        const char* text;
        int part, delta;
        const char* want;
    };
    const step steps[] = {
        {"15.06.2050", dtp_year, 1, "15.06.2050 00:00"},
        {"15.01.2008", dtp_month, -1, "15.12.2008 00:00"},
        {"15.12.2008", dtp_month, 1, "15.01.2008 00:00"},
        {"01.03.2008", dtp_day, -1, "31.03.2008 00:00"},
        {"31.03.2008", dtp_day, 1, "01.03.2008 00:00"},
        {"31.03.2008", dtp_month, -1, "29.02.2008 00:00"},
        {"10.10.2010 00:00", dtp_hour, -1, "10.10.2010 23:00"},
        {"10.10.2010 23:59", dtp_minute, 1, "10.10.2010 23:00"},
        {"10.10.2010 23:00", dtp_hour, 1, "10.10.2010 00:00"},
        {"10.10.2010 05:00", dtp_minute, -1, "10.10.2010 05:59"},
    };
    for (const step& s : steps)
        EXPECT_EQ(format_datetime("dd/mm/yyyy hh:nn", step_datetime_text(s.text, s.part, s.delta)), s.want)
            << s.text << " part " << s.part;
    EXPECT_THROW(step_datetime_text("", dtp_day, 1), e_error);
}

class TypedEdit : public ::testing::Test {
protected:
    QWidget window;
    TVirtualTypeEdit* edit = new TVirtualTypeEdit(&window);
    QLineEdit* other = new QLineEdit(&window);

    void SetUp() override {
        edit->move(0, 0);
        other->move(0, 40);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
    }
    void leave() { other->setFocus(); }
    QString type(TEditTyped kind, const char* keys) {
        edit->setTyped(kind);
        edit->clear();
        edit->setFocus();
        type_keys(edit, QString::fromUtf8(keys));
        return edit->text();
    }
};

TEST_F(TypedEdit, TypingFiltersByKindAndLeavingNormalises) {
    EXPECT_EQ(type(etdDate, "5.6"), QString("5.6"));
    leave();
    EXPECT_EQ(edit->text(), QString("05.06.1900"));

    EXPECT_EQ(type(etdDate, "3Ф1.x0я2:"), QString("31.02"));
    EXPECT_EQ(type(etdTime, "12:3а0."), QString("12:30"));
    EXPECT_EQ(type(etdDateTime, "01.02.2008 1:5"), QString("01.02.2008 1:5"));
    leave();
    EXPECT_EQ(edit->text(), QString("01.02.2008 01:05"));
    EXPECT_EQ(type(etdInteger, "-12а.5"), QString("-125"));
    EXPECT_EQ(type(etdFloat, "-1,2.5б"), QString("-12.5"));
    EXPECT_EQ(type(etdText, "Сумма, руб."), QString("Сумма, руб."));
    leave();
    EXPECT_EQ(edit->text(), QString("Сумма, руб."));
    // A whole date or time that does not exist stays as typed, for the page
    // to refuse: it never moves on to another day in silence.
    for (const auto& [kind, keys] : {std::pair{etdDate, "31.02.2025"}, {etdDate, "15.13.2025"},
                                     {etdDateTime, "30.04.2025 25:10"}, {etdTime, "12:75"}}) {
        EXPECT_EQ(type(kind, keys), QString(keys));
        leave();
        EXPECT_EQ(edit->text(), QString(keys));
    }
}

TEST_F(TypedEdit, AssignedTextsTakeTheDisplayForm) {
    edit->setTyped(etdDateTime);
    edit->setText("12:30");
    EXPECT_EQ(edit->text().toStdString(), today_text() + " 12:30");
    // A date typed over a date with time keeps the time.
    edit->setText("05.06.2008");
    EXPECT_EQ(edit->text(), QString("05.06.2008 12:30"));
    edit->setTyped(etdDate);
    // Tokens without digits read as their defaults.
    edit->setText("нет даты");
    EXPECT_EQ(edit->text(), QString("01.01.1900"));
    edit->setTyped(etdInteger);
    edit->setText("12.9");
    EXPECT_EQ(edit->text(), QString("12"));
    edit->setText("-7 шт.");
    EXPECT_EQ(edit->text(), QString("-7"));
    edit->setTyped(etdFloat);
    edit->setText("0.10");
    EXPECT_EQ(edit->text(), QString("0.1"));
    EXPECT_THROW(edit->setText("-"), e_error);
}

TEST_F(TypedEdit, UpAndDownStepThePartUnderTheCaret) {
    edit->setTyped(etdDate);
    edit->setText("15.06.2050");
    edit->setcaret(8);
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(edit->text(), QString("15.06.2050"));
    edit->setText("15.01.2008");
    edit->setcaret(4);
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(edit->text(), QString("15.12.2008"));
    EXPECT_EQ(edit->getcaret(), 4);
    edit->setcaret(1);
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(edit->text(), QString("16.12.2008"));
    // With Shift held nothing steps.
    QTest::keyClick(edit, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(edit->text(), QString("16.12.2008"));

    // An empty edit steps to today; a value being typed is completed, never
    // replaced by the clock.
    edit->clear();
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(edit->text().toStdString(), today_text());
    QLineEdit& base = *edit;
    base.setText("15.06");
    edit->setcaret(1);
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(edit->text(), QString("16.06.1900"));

    edit->setTyped(etdTime);
    edit->setText("23:59");
    edit->setcaret(4);
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(edit->text(), QString("23:00"));
    edit->setcaret(0);
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(edit->text(), QString("22:00"));

    edit->setTyped(etdInteger);
    base.setText("abc");
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(edit->text(), QString("1"));
    base.setText("-");
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(edit->text(), QString("0"));
    edit->setTyped(etdFloat);
    edit->setText("2.5");
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(edit->text(), QString("1.5"));

    edit->setReadOnly(true);
    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(edit->text(), QString("1.5"));
}

TEST_F(TypedEdit, SeparatorsAreSteppedOverNotErased) {
    edit->setTyped(etdDate);
    edit->setText("15.06.2008");
    edit->setcaret(3);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), QString("15.06.2008"));
    EXPECT_EQ(edit->getcaret(), 2);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), QString("1.06.2008"));
    edit->setText("15.06.2008");
    edit->setcaret(2);
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(edit->text(), QString("15.06.2008"));
    EXPECT_EQ(edit->getcaret(), 3);
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(edit->text(), QString("15.6.2008"));
}

TEST_F(TypedEdit, ClipboardKeysStillWorkAndCutOnlyCopiesDates) {
    edit->setTyped(etdInteger);
    edit->clear();
    QGuiApplication::clipboard()->setText("42");
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QString("42"));

    edit->setTyped(etdDate);
    edit->setText("15.06.2008");
    edit->setSelection(0, 2);
    QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString("15"));
    EXPECT_EQ(edit->text(), QString("15.06.2008"));

    // The same keys by their place on the Russian layout: Ctrl+Ч is cut
    // (only copying in a date), Ctrl+М is paste.
    QGuiApplication::clipboard()->clear();
    edit->setSelection(3, 2);
    QKeyEvent cut_ru(QEvent::KeyPress, 0x0427, Qt::ControlModifier, QString());
    QApplication::sendEvent(edit, &cut_ru);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString("06"));
    EXPECT_EQ(edit->text(), QString("15.06.2008"));

    edit->setTyped(etdInteger);
    edit->clear();
    QGuiApplication::clipboard()->setText("17");
    QKeyEvent paste_ru(QEvent::KeyPress, 0x041C, Qt::ControlModifier, QString());
    QApplication::sendEvent(edit, &paste_ru);
    EXPECT_EQ(edit->text(), QString("17"));
}

TEST_F(TypedEdit, TheAcceptHookSeesAndChangesTheKey) {
    edit->setTyped(etdText);
    std::vector<QChar> seen;
    edit->OnCanEditAcceptKey = [&](QObject* sender, QChar& key) {
        EXPECT_EQ(sender, edit);
        seen.push_back(key);
        if (key == QChar(u'a')) key = QChar(u'б');
        if (key == QChar(u'x')) key = QChar();
    };
    edit->clear();
    QTest::keyClicks(edit, "axc");
    EXPECT_EQ(edit->text(), QString("бc"));
    ASSERT_EQ(seen.size(), 3u);
    edit->setTyped(etdInteger);
    seen.clear();
    QTest::keyClicks(edit, "z");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].isNull());   // refused by the kind, still reported
}

TEST_F(TypedEdit, CaretPartCountsSeparators) {
    edit->setTyped(etdDateTime);
    EXPECT_EQ(edit->caretpart("01.02.2008 10:20", 0), 1);
    EXPECT_EQ(edit->caretpart("01.02.2008 10:20", 3), 2);
    EXPECT_EQ(edit->caretpart("01.02.2008 10:20", 11), 4);
    EXPECT_EQ(edit->caretpart("01.02.2008 10:20", 16), 5);
    edit->setTyped(etdTime);
    EXPECT_EQ(edit->caretpart("10:20", 0), 4);
    EXPECT_EQ(edit->caretpart("10:20", 4), 5);
    EXPECT_EQ(edit->editformat(), QString("hh:nn"));
    edit->setTyped(etdInteger);
    EXPECT_EQ(edit->editformat(), QString());
    EXPECT_EQ(edit->numbertotext(-7.9), QString("-7"));
    EXPECT_DOUBLE_EQ(edit->defaultvalue(), 0);
}

}  // namespace
