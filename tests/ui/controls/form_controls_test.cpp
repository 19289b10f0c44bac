#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTest>

#include <cmath>

#include "core/base/errors.h"
#include "core/base/formats.h"
#include "tests/ui/controls/calendar_util.h"
#include "tests/ui/controls/type_keys.h"
#include "ui/controls/chkb_x.h"
#include "ui/controls/comb_x.h"
#include "ui/controls/dtpk_x.h"
#include "ui/controls/edit_x.h"
#include "ui/controls/memo_x.h"
#include "ui/controls/sect_x.h"
#include "ui/markup/note.h"
#include "ui/controls/simple_controls.h"
#include "ui/vcl/canvas.h"
#include "ui/vcl/pictures.h"
#include "ui/vcl/themes.h"

namespace {

using namespace tb;

TEST(EditX, CharacterClassesOfTheKinds) {
    struct row {
        t_textkind kind;
        const char* accepted;
        const char* refused;
    };
    const row rows[] = {
        {tkNone, "aZ9 ,.ЖёЁ№<", ""},
        {tkSyst, "", "a1 .Ж"},
        {tkEngl, " 09AZaz[_^", "Жж.,-!"},
        {tkRuss, " \"(),-./09AZazАЯаяЖж", "ЁёЄ№!:;+"},
        {tkIntg, "0123456789", "-.,a Ж+"},
        {tkPres, "09.-", ", aЖ+"},
        {tkDate, "09.", ":-/ "},
        {tkTime, "09:", ".- "},
        {tkDttm, "09.:", "- /"},
    };
    for (const row& r : rows) {
        for (char32_t c : QString::fromUtf8(r.accepted).toUcs4())
            EXPECT_TRUE(text_kind_accepts(r.kind, false, c)) << int(r.kind) << " " << std::hex << static_cast<unsigned>(c);
        for (char32_t c : QString::fromUtf8(r.refused).toUcs4())
            EXPECT_FALSE(text_kind_accepts(r.kind, false, c)) << int(r.kind) << " " << std::hex << static_cast<unsigned>(c);
        for (char32_t control : {U'\b', U'\t', U'\r', U'\x1b'}) EXPECT_TRUE(text_kind_accepts(r.kind, false, control));
    }
    EXPECT_FALSE(text_kind_accepts(tkIntg, false, U'-'));
    EXPECT_TRUE(text_kind_accepts(tkIntg, true, U'-'));
    EXPECT_TRUE(text_kind_accepts(tkIntg, true, U'+'));
}

TEST(EditX, TypingIsFilteredPastingIsNot) {
    QWidget window;
    auto* edit = new TEditX(&window);
    window.show();
    edit->setFocus();
    EXPECT_EQ(edit->font().family(), QString("MS Sans Serif"));
    EXPECT_EQ(edit->font().pointSize(), 8);
    EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(edit->KindText(), tkNone);
    edit->setKindText(tkPres);
    type_keys(edit, QString::fromUtf8("12,5.7Ж-"));
    EXPECT_EQ(edit->text(), QString("125.7-"));
    edit->clear();
    edit->setKindText(tkRuss);
    type_keys(edit, QString::fromUtf8("Иванов (Пётр) 2:"));
    EXPECT_EQ(edit->text(), QString::fromUtf8("Иванов (Птр) 2"));
    edit->clear();
    edit->setKindText(tkIntg);
    QGuiApplication::clipboard()->setText("abc");
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QString("abc"));
}

// What the filter or the length refuses is said at the edit, never dropped
// in silence; the blank of a thousands group is left out of a number.
TEST(EditX, RefusedCharactersAndOverlongTextsGetANote) {
    // The keys up to the refused one, the note it brings (a part of it, ""
    // for none), the keys after it, the text in the end.
    const struct {
        t_textkind kind;
        int length;
        const char* typed;
        const char* note;
        const char* then;
        const char* text;
    } cases[] = {
        {tkPres, 12, "1e", "Недопустимый символ «e».", "15", "115"},
        {tkPres, 12, "1 250.50", "", "", "1250.50"},
        {tkIntg, 9, "12-", "только цифры", "3", "123"},
        {tkPres, 12, "1000000000000", "не более 12 знаков", "000", "100000000000"},
        {tkNone, 5, "абвгде", "не более 5 знаков", "", "абвгд"},
        {tkNone, 64, "Кофе <b>", "", "", "Кофе <b>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        close_note();
        QWidget window;
        auto* edit = new TEditX(&window);
        edit->setKindText(c.kind);
        edit->setMaxLength(c.length);
        window.show();
        QApplication::setActiveWindow(&window);
        edit->setFocus();
        type_keys(edit, QString::fromUtf8(c.typed));
        QTest::qWait(30);   // the note shows its text 10 ms after it is made
        t_note* note = current_note();
        if (*c.note) {
            ASSERT_NE(note, nullptr);
            EXPECT_NE(note->text().toStdString().find(c.note), std::string::npos) << note->text().toStdString();
        } else {
            EXPECT_EQ(note, nullptr);
        }
        type_keys(edit, QString::fromUtf8(c.then));
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.text));
    }
    // A paste that would not fit pastes nothing.
    close_note();
    QWidget window;
    auto* edit = new TEditX(&window);
    edit->setMaxLength(12);
    window.show();
    edit->setFocus();
    edit->setText("12");
    QGuiApplication::clipboard()->setText("12345678901234567");
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QString("12"));
    QTest::qWait(30);
    ASSERT_NE(current_note(), nullptr);
    EXPECT_NE(current_note()->text().toStdString().find("вставляется 17"), std::string::npos);
    QGuiApplication::clipboard()->setText("345");
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QString("12345"));
    close_note();
    // The context menu's paste is the one the edit takes over.
    std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
    bool paste = false;
    for (QAction* a : menu->actions()) paste = paste || is_paste_action(a);
    EXPECT_TRUE(paste);
}

TEST(EditX, EmptyValueStandsForAnEmptyText) {
    TEditX edit;
    edit.setEmptyValue("0");
    EXPECT_EQ(edit.getvalue(), "0");
    edit.setvalue(" ");
    EXPECT_EQ(edit.getvalue(), " ");
    edit.setvalue("Сумма");
    EXPECT_EQ(edit.text(), QString("Сумма"));
    EXPECT_EQ(edit.getvalue(), "Сумма");
}

TEST(ChkbX, ValuesByCheckState) {
    TChkbX box;
    EXPECT_EQ(box.ValueOk(), "1");
    EXPECT_EQ(box.ValueNo(), "0");
    EXPECT_EQ(box.getvalue(), "0");
    box.setValueOk("Y");
    box.setValueNo("N");
    EXPECT_EQ(box.getvalue(), "N");
    box.setvalue("Y");
    EXPECT_TRUE(box.isChecked());
    EXPECT_EQ(box.Value(), "Y");
    box.setvalue("y");   // case counts
    EXPECT_FALSE(box.isChecked());
    box.setValueOk("bookcont");
    box.setValueNo("");
    box.setValue("bookcont");
    EXPECT_EQ(box.getvalue(), "bookcont");
    box.setChecked(false);
    EXPECT_EQ(box.getvalue(), "");
}

TEST(DtpkX, ValueTypesReadAndWriteText) {
    TDtpkX picker;
    EXPECT_EQ(picker.ValueType(), vtDate);
    EXPECT_TRUE(picker.calendarPopup());
    picker.setvalue("05.06.2008 13:45");
    EXPECT_EQ(picker.getvalue(), "05.06.2008");
    picker.setValueType(vtTime);
    EXPECT_EQ(picker.Format(), QString("HH:mm"));
    EXPECT_FALSE(picker.calendarPopup());
    picker.setvalue("01.01.2001 08:30");
    EXPECT_EQ(picker.getvalue(), "08:30:00");
    picker.setValueType(vtDateTime);
    EXPECT_EQ(picker.Format(), QString("dd.MM.yyyy HH:mm"));
    EXPECT_EQ(picker.displayFormat(), QString("dd.MM.yyyy HH:mm"));
    // The date came from the first write, the time from the second.
    EXPECT_EQ(picker.getvalue(), "05.06.2008 08:30:00");
    picker.setvalue("07.07.2010");
    EXPECT_EQ(picker.getvalue(), "07.07.2010");   // midnight: the time is left out
    EXPECT_THROW(picker.setvalue("не дата"), e_error);
    EXPECT_EQ(picker.getvalue(), "07.07.2010");
    picker.setFormat("dd.MM.yy");
    EXPECT_EQ(picker.displayFormat(), QString("dd.MM.yy"));
}

TEST(DtpkX, TabLeavesThePickerWhateverPartOfTheDateIsSelected) {
    for (TValueType kind : {vtDate, vtDateTime}) {
        SCOPED_TRACE(kind);
        QWidget form;
        auto* before = new TEditX(&form);
        auto* picker = new TDtpkX(&form);
        auto* after = new TEditX(&form);
        picker->setValueType(kind);
        picker->setvalue("27.12.2026 23:32");
        form.show();
        QApplication::setActiveWindow(&form);
        picker->setFocus();
        QApplication::processEvents();
        // The left and right keys walk the parts of the date; Tab goes on.
        QTest::keyClick(picker, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), after);
        picker->setFocus();
        QTest::keyClick(picker, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), before);
    }
}

// A form with an edit before and after the picker, the picker entered by
// Tab as a user does.
struct picker_form {
    QWidget form;
    TEditX* before = new TEditX(&form);
    TDtpkX* picker = new TDtpkX(&form);
    TEditX* after = new TEditX(&form);

    explicit picker_form(TValueType kind, const std::string& start) {
        picker->setValueType(kind);
        picker->setvalue(start);
        before->setGeometry(0, 0, 100, 23);
        picker->setGeometry(0, 30, 160, 23);
        after->setGeometry(0, 60, 100, 23);
        form.show();
        QApplication::setActiveWindow(&form);
        before->setFocus();
        QApplication::processEvents();
        QTest::keyClick(before, Qt::Key_Tab);
    }
    void type(const QString& keys) {
        for (QChar c : keys) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
};

TEST(DtpkX, TypedDatesAndTimesWithTheirSeparatorsStayInThePicker) {
    const struct {
        TValueType kind;
        const char* start;
        const char* keys;
        const char* value;
    } cases[] = {
        {vtDate, "01.12.2026", "01.11.2026", "01.11.2026"},
        {vtDate, "01.12.2026", "1.11.2026", "01.11.2026"},
        {vtDate, "01.12.2026", "01112026", "01.11.2026"},
        {vtDate, "01.12.2026", "01.11.2026.", "01.11.2026"},   // a separator after the year goes nowhere
        {vtDate, "01.12.2026", "5/6/26", "05.06.2026"},
        {vtDate, "01.12.2026", "4.7", "04.07.2026"},           // the year as it was
        {vtDate, "01.12.2026", "01.01.1800", "01.01.1800"},
        {vtDate, "01.12.2026", "29.02.2024", "29.02.2024"},
        {vtDateTime, "01.12.2026 10:00", "01.11.2026 18:30", "01.11.2026 18:30:00"},
        {vtDateTime, "01.12.2026 10:00", "1.1.1800 18:00", "01.01.1800 18:00:00"},
        {vtDateTime, "01.12.2026 10:00", "29.12.1899 6:0", "29.12.1899 06:00:00"},
        {vtDateTime, "01.12.2026 10:00", "01112026 0830", "01.11.2026 08:30:00"},
        {vtTime, "01.12.2026 10:00", "18:30", "18:30:00"},
        {vtTime, "01.12.2026 10:00", "8:5", "08:05:00"},
        {vtTime, "01.12.2026 10:00", "0745:", "07:45:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.keys));
        picker_form f(c.kind, c.start);
        ASSERT_EQ(QApplication::focusWidget(), f.picker);
        f.type(QString::fromLatin1(c.keys));
        EXPECT_EQ(QApplication::focusWidget(), f.picker);   // no separator left the picker
        QTest::keyClick(f.picker, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), f.after);
        EXPECT_EQ(f.after->text(), QString());               // nothing typed reached the next field
        EXPECT_TRUE(f.picker->IsValid());
        EXPECT_EQ(f.picker->getvalue(), c.value);
    }
}

TEST(DtpkX, ADayTheMonthLacksStaysAsTypedAndCannotBeRead) {
    picker_form f(vtDate, "15.12.2026");
    int changes = 0;
    f.picker->OnChange = [&](QObject*) { ++changes; };
    f.type("31.02.2025");
    QTest::keyClick(f.picker, Qt::Key_Tab);
    EXPECT_EQ(f.picker->text(), QString("31.02.2025"));   // not 28.02.2025
    EXPECT_FALSE(f.picker->IsValid());
    EXPECT_THROW(f.picker->getvalue(), e_error);
    // The value is the last one the parts formed: 31.12.2026 after the day.
    EXPECT_EQ(date_to_str(f.picker->value()), "31.12.2026");
    EXPECT_EQ(changes, 1);
    // Correcting the day makes it a date again.
    f.picker->setFocus();
    QTest::keyClick(f.picker, Qt::Key_Home);
    f.type("28");
    EXPECT_TRUE(f.picker->IsValid());
    EXPECT_EQ(f.picker->getvalue(), "28.02.2025");
    // A time that does not exist is refused the same way.
    picker_form t(vtTime, "01.01.2026 10:00");
    t.type("25:70");
    EXPECT_FALSE(t.picker->IsValid());
    EXPECT_THROW(t.picker->getvalue(), e_error);
}

TEST(DtpkX, KeysWalkAndStepTheParts) {
    picker_form f(vtDateTime, "31.01.2024 23:59");
    EXPECT_EQ(f.picker->CurrentPart(), 0);
    EXPECT_EQ(f.picker->selectedText(), QString("31"));
    QTest::keyClick(f.picker, Qt::Key_Right);
    EXPECT_EQ(f.picker->selectedText(), QString("01"));
    QTest::keyClick(f.picker, Qt::Key_Up);   // February: the day is cut to the month
    EXPECT_EQ(f.picker->getvalue(), "29.02.2024 23:59:00");
    QTest::keyClick(f.picker, Qt::Key_End);
    QTest::keyClick(f.picker, Qt::Key_Up);   // minutes wrap, the hour stays
    EXPECT_EQ(f.picker->getvalue(), "29.02.2024 23:00:00");
    QTest::keyClick(f.picker, Qt::Key_Left);
    f.type("1");
    QTest::keyClick(f.picker, Qt::Key_Backspace);   // the digit being typed goes, the hour stays
    QTest::keyClick(f.picker, Qt::Key_Tab);
    EXPECT_EQ(f.picker->getvalue(), "29.02.2024 23:00:00");
    // Shift+Tab comes back to the last part.
    QTest::keyClick(f.after, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), f.picker);
    EXPECT_EQ(f.picker->CurrentPart(), 4);
    // Letters are no part of a date.
    f.type("x");
    EXPECT_EQ(f.picker->getvalue(), "29.02.2024 23:00:00");
}

TEST(DtpkX, DatesBeforeAndAround1900KeepTheirInstant) {
    TDtpkX picker;
    picker.setValueType(vtDateTime);
    const std::string h = formats().long_time_format.rfind("hh", 0) == 0 ? "0" : "";
    const std::string texts[] = {"01.01.1800 18:00:00", "29.12.1899 " + h + "6:00:00", "30.12.1899 " + h + "6:00:00",
                                 "31.12.1899 18:30:00", "01.01.1900 12:00:00",        "01.01.1900"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        picker.setvalue(text);
        EXPECT_EQ(picker.getvalue(), text);
        EXPECT_EQ(picker.value(), str_to_datetime(text));
        const tdatetime v = picker.value();
        picker.set_value(v);
        EXPECT_EQ(picker.getvalue(), text);
    }
    picker.set_value(-1.25);
    EXPECT_EQ(picker.text(), QString("29.12.1899 06:00"));
    // The date kind takes the day of a time before 1900 and keeps its own
    // time (06:00 from above); the time kind shows that time.
    picker.setValueType(vtDate);
    picker.setvalue("01.01.1800 18:00");
    EXPECT_EQ(picker.getvalue(), "01.01.1800");
    picker.setValueType(vtTime);
    EXPECT_EQ(picker.getvalue(), h + "6:00:00");
    picker.setvalue("06:30");
    EXPECT_EQ(picker.value(), compose_datetime(encode_date(1800, 1, 1), encode_time(6, 30, 0, 0)));
}

TEST(DtpkX, TheCalendarSetsTheDayAndKeepsTheTime) {
    picker_form f(vtDateTime, "15.03.1850 18:45");
    QTest::keyClick(f.picker, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(f.picker->Dropped());
    auto* calendar = QApplication::activePopupWidget()->findChild<TDatePicker*>();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->selectedDate(), QDate(1850, 3, 15));
    ASSERT_TRUE(calendar_util::click_day(calendar, 20));
    QApplication::processEvents();
    EXPECT_FALSE(f.picker->Dropped());
    EXPECT_EQ(f.picker->getvalue(), "20.03.1850 18:45:00");
    // A time picker has no calendar.
    picker_form t(vtTime, "01.01.2026 10:00");
    QTest::keyClick(t.picker, Qt::Key_F4);
    EXPECT_FALSE(t.picker->Dropped());
}

TEST(CombX, DropDownListOfTwentyRows) {
    TCombX combo;
    EXPECT_FALSE(combo.isEditable());
    EXPECT_EQ(combo.maxVisibleItems(), 20);
    EXPECT_FALSE(combo.FirstYes());
    EXPECT_EQ(combo.FirstName(), QString("Все"));
    EXPECT_TRUE(combo.Strings().isEmpty());
}

TEST(MemoX, MarginsShapeTheFormattingRectangle) {
    TMemoX memo;
    memo.resize(200, 100);
    memo.show();
    EXPECT_EQ(memo.MarginLeft(), 10);
    EXPECT_EQ(memo.scrollbars(), ssVertical);
    EXPECT_EQ(memo.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    const QRect before = memo.formatting_rect();
    memo.setMarginTop(7);
    memo.setMarginRight(5);
    const QRect after = memo.formatting_rect();
    EXPECT_EQ(after.top(), before.top() + 7);
    EXPECT_EQ(after.right(), before.right() - 5);
    memo.setText("Строка 1\nСтрока 2");
    EXPECT_EQ(memo.Text(), QString("Строка 1\nСтрока 2"));
}

TEST(SectX, CaptionEtchedLineAndPicture) {
    QWidget parent;
    parent.setAutoFillBackground(true);
    QPalette pal = parent.palette();
    pal.setColor(QPalette::Window, Qt::white);
    parent.setPalette(pal);
    auto* sect = new TSectX(&parent);
    EXPECT_EQ(sect->size(), QSize(200, 100));
    EXPECT_TRUE(sect->Transparent());
    sect->setCaption("Реквизиты");
    sect->setPicture(tb::vcl::load_picture("res_info"));
    sect->setAutoSize(true);
    EXPECT_FALSE(sect->AutoSize());
    parent.resize(200, 100);
    parent.show();
    const QImage img = parent.grab().toImage();
    const QRect cr = sect->caption_rect();
    EXPECT_EQ(cr.topLeft(), QPoint(25, 10));
    const int y = cr.top() + cr.height() / 2;
    EXPECT_EQ(img.pixelColor(cr.right() + 10, y), tb::vcl::to_qcolor(tb::vcl::clBtnShadow));
    EXPECT_EQ(img.pixelColor(cr.right() + 10, y + 1), tb::vcl::to_qcolor(tb::vcl::clBtnHighlight));
    EXPECT_EQ(img.pixelColor(200 - 30, y), QColor(Qt::white));   // ends at the right margin
    EXPECT_EQ(img.pixelColor(cr.right() + 3, y), QColor(Qt::white));
    const QImage pic = tb::vcl::load_picture("res_info");
    EXPECT_EQ(img.pixelColor(25 + 8, 38 + 8), pic.pixelColor(8, 8));
    EXPECT_EQ(img.pixelColor(25, 38), QColor(Qt::white));   // its key colour is transparent
}

TEST(SimpleControls, LookOfTheThinControls) {
    TInfoX info;
    TLablX label;
    TButnX butn;
    TButtonX button;
    TPrBarX bar;
    TGrBoxX group;
    for (QWidget* w : std::initializer_list<QWidget*>{&info, &label, &butn, &button, &bar, &group}) {
        EXPECT_EQ(w->font().family(), QString("MS Sans Serif"));
        EXPECT_EQ(w->font().pointSize(), 8);
    }
    EXPECT_EQ(butn.ColorOver(), 13811126u);
    EXPECT_EQ(butn.FlatStyle(), fsbOutlook);
    EXPECT_TRUE(bar.Smooth());
    EXPECT_FALSE(bar.isTextVisible());
    EXPECT_EQ(button.Alignment(), taCenter);
    label.setCaption("<b>не тег</b>");
    EXPECT_EQ(label.textFormat(), Qt::PlainText);
}

}  // namespace
