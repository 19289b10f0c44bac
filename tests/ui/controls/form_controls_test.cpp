#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <cmath>

#include "core/base/errors.h"
#include "core/base/formats.h"
#include "tests/ui/controls/type_keys.h"
#include "ui/controls/chkb_x.h"
#include "ui/controls/comb_x.h"
#include "ui/controls/dtpk_x.h"
#include "ui/controls/edit_x.h"
#include "ui/controls/memo_x.h"
#include "ui/controls/sect_x.h"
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
