// The page of a note or a collection item: its caption, keys in and out,
// the writer's private flag, the number's limits and the apostrophe refusals.
#include <QPlainTextEdit>

#include "tests/pages/page_fixture.h"
#include "ui/controls/chkb_x.h"
#include "ui/controls/comb_m.h"
#include "ui/controls/edit_x.h"
#include "ui/controls/memo_x.h"

namespace {

using pagetest::key_values;

class NotePage : public pagetest::PageTest {
protected:
    static key_values note_list() {
        return {{"det_note_id", "5"},    {"det_note_type", "1"},      {"det_note_num", "12"},
                {"det_note_comment", "Покупки"}, {"det_note_text", "Хлеб\r\nМолоко"}, {"det_note_attr", "R"},
                {"det_note_flag", "Y"},  {"det_cont_writer", "1"}};
    }
};

TEST_F(NotePage, KeysInAndOutWithTheWritersFlag) {
    tb::TParam list;
    fill(list, note_list());
    auto d = open("param note", list);
    EXPECT_TRUE(d->windowTitle().startsWith(QStringLiteral(" Заметка"))) << d->windowTitle().toStdString();
    EXPECT_EQ(d->findChild<tb::TEditX*>("ED_NoteComment")->text().toStdString(), "Покупки");
    EXPECT_EQ(d->findChild<tb::TCombM*>("CB_NoteAttr")->text().toStdString(), "Красный");
    EXPECT_EQ(d->findChild<tb::TEditX*>("ED_NoteNum")->text().toStdString(), "12");
    auto* flag = d->findChild<tb::TChkbX*>("CH_NoteFlag");
    EXPECT_TRUE(flag->isEnabled());
    flag->setChecked(true);
    set_text(*d, "CB_NoteAttr", "Синий");
    set_text(*d, "ED_NoteNum", "");
    ASSERT_EQ(save(*d), "");
    const key_values written = {{"det_note_comment", "Покупки"}, {"det_note_attr", "B"},
                                {"det_note_num", "1"},           {"det_note_flag", "P"}};
    for (const auto& [key, value] : written) EXPECT_EQ(list.getvalue(key), value) << key;
    EXPECT_NE(list.getvalue("det_note_text").find("Молоко"), std::string::npos);

    // A public note writes "Y"; another writer's flag is fixed; nulls show
    // empty; a collection carries its own caption.
    tb::TParam other;
    fill(other, note_list());
    fill(other, {{"det_cont_writer", "30"}, {"det_note_comment", "null"}, {"det_note_text", "null"},
                 {"det_note_num", "null"}, {"param_caption", " Коллекция"}});
    auto o = open("param note", other);
    EXPECT_TRUE(o->windowTitle().startsWith(QStringLiteral(" Коллекция"))) << o->windowTitle().toStdString();
    EXPECT_FALSE(o->findChild<tb::TChkbX*>("CH_NoteFlag")->isEnabled());
    EXPECT_EQ(o->findChild<tb::TEditX*>("ED_NoteComment")->text().toStdString(), "");
    EXPECT_EQ(o->findChild<tb::TMemoX*>("ME_NoteText")->toPlainText().toStdString(), "");
    ASSERT_EQ(save(*o), "");
    EXPECT_EQ(other.getvalue("det_note_flag"), "Y");
    EXPECT_EQ(other.getvalue("det_note_num"), "1");
    EXPECT_EQ(other.getvalue("det_note_comment"), "");
}

TEST_F(NotePage, LimitsAndApostrophes) {
    tb::TParam list;
    fill(list, note_list());
    auto d = open("param note", list);
    EXPECT_EQ(d->findChild<tb::TEditX*>("ED_NoteNum")->maxLength(), 9);
    EXPECT_EQ(d->findChild<tb::TEditX*>("ED_NoteComment")->maxLength(), 1024);
    auto* text = d->findChild<tb::TMemoX*>("ME_NoteText");
    text->setText(QString(5000, QChar('x')));
    EXPECT_EQ(text->toPlainText().size(), 4096);

    struct {
        const char* subject;
        const char* body;
        const char* note;
    } cases[] = {
        {"Д'ом", "текст 'x'", "ED_NoteComment|Недопустимый символ в строке.|"},   // the subject first
        {"Дом", "текст 'x'", "ME_NoteText|Недопустимый символ в строке.|"},
        {"Дом", "текст", ""},
    };
    for (const auto& c : cases) {
        set_text(*d, "ED_NoteComment", c.subject);
        text->setText(QString::fromUtf8(c.body));
        EXPECT_EQ(save(*d), c.note) << c.subject << " " << c.body;
    }
    EXPECT_EQ(list.getvalue("det_note_text"), "текст");
}

}  // namespace
