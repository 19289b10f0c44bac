#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>

#include <string>

#include "core/base/errors.h"
#include "core/base/lang.h"
#include "ui/controls/comb_x.h"
#include "ui/controls/dtpk_x.h"
#include "ui/controls/edit_x.h"
#include "ui/vcl/form.h"
#include "ui/windows/memo_atom.h"
#include "tests/ui/windows/windows_fixture.h"

namespace {

using namespace tb;

t_atom* add_atom(t_memoatom& m, const std::string& field, const std::string& caption, t_atomkind kind,
                 t_calctype level, const std::string& def = {}) {
    t_atom* a = m.atoms().add();
    a->setFieldName(field);
    a->setCaption(caption);
    a->setKind(kind);
    a->setCalcType(level);
    a->setValueDef(def);
    return a;
}

TEST(Atom, ValuesDefaultsAndChanges) {
    t_memoatom m;
    t_atom* trans = add_atom(m, "transaction", "Транзакция", akComb, ctBath);
    trans->addchoice("Чтение", "rd");
    trans->addchoice("Запись", "rw");
    // A choice atom without a default takes its first key, and keeps it.
    EXPECT_EQ(trans->rawvalue(), "null");
    EXPECT_EQ(trans->getvalue(), "rd");
    EXPECT_EQ(trans->ValueDef(), "rd");
    trans->clearchoices();
    EXPECT_EQ(trans->ValueDef(), "rd");

    t_atom* name = add_atom(m, "name", "", akEdit, ctLoad, "все");
    EXPECT_EQ(name->displayname(), "t_atom");
    EXPECT_EQ(trans->displayname(), "Транзакция");
    // Before any assignment an atom with a default counts as changed.
    EXPECT_TRUE(name->changed());
    EXPECT_EQ(m.reset(), ctNone);   // still the default: no change
    EXPECT_FALSE(name->changed());
    EXPECT_EQ(m.calctype(), ctNone);
    name->setvalue("Иван");
    EXPECT_TRUE(name->changed());
    EXPECT_EQ(name->previousvalue(), "все");
    EXPECT_EQ(m.calctype(), ctLoad);
    // Setting the same value again is no change.
    name->setvalue("Иван");
    EXPECT_FALSE(name->changed());
    EXPECT_EQ(m.calctype(), ctNone);

    // Reset puts every value back to "null"; the level is that of the
    // atoms whose value changed by it.
    EXPECT_EQ(m.reset(), ctLoad);
    EXPECT_EQ(name->getvalue(), "все");
    EXPECT_EQ(m.reset(), ctNone);   // all "null" already
}

TEST(Atom, FindAtomIgnoresCaseAndTakesTheLast) {
    t_memoatom m;
    add_atom(m, "Date_1", "first", akDtpk, ctLoad);
    t_atom* second = add_atom(m, "date_1", "second", akDtpk, ctLoad);
    EXPECT_EQ(m.findatom("DATE_1"), second);
    EXPECT_EQ(m.findatom("date_2"), nullptr);
}

TEST(Atom, DisplayTexts) {
    t_memoatom m;
    t_atom* date = add_atom(m, "date_1", "С", akDtpk, ctLoad, "05.03.2009");
    EXPECT_EQ(date->displaytext(), "5 марта 2009 г.");
    // A value that is no date shows as it is instead of failing every refresh.
    date->setvalue("вчера");
    EXPECT_EQ(date->displaytext(), "вчера");

    t_atom* kind = add_atom(m, "kind", "Вид", akComb, ctBath);
    kind->addchoice("Еда", "food");
    kind->addchoice("Дом", "home");
    kind->setvalue("home");
    EXPECT_EQ(kind->displaytext(), "Дом");
    kind->setvalue("other");
    EXPECT_EQ(kind->displaytext(), "other");
    kind->Nicks().add("extra");   // nicks and keys no longer match
    kind->setvalue("home");
    EXPECT_EQ(kind->displaytext(), "home");

    t_atom* text = add_atom(m, "text", "Текст", akEdit, ctBath);
    text->setvalue("abc");
    EXPECT_EQ(text->displaytext(), "abc");
}

TEST(Atom, AssignCopiesTheDefinitionNotTheValue) {
    t_memoatom m;
    t_atom* from = add_atom(m, "kind", "Вид", akComb, ctSolv);
    from->addchoice("Еда", "food");
    from->setKindText(tkIntg);
    from->setEnabled(false);
    from->setVisible(false);
    from->setvalue("food");
    t_atom* to = m.atoms().add();
    to->setvalue("mine");
    to->assign(*from);
    EXPECT_EQ(to->FieldName(), "kind");
    EXPECT_EQ(to->Caption(), "Вид");
    EXPECT_EQ(to->ValueDef(), "food");   // through the getter
    EXPECT_EQ(to->Kind(), akComb);
    EXPECT_EQ(to->KindText(), tkIntg);
    EXPECT_EQ(to->CalcType(), ctSolv);
    EXPECT_FALSE(to->Enabled());
    EXPECT_FALSE(to->Visible());
    EXPECT_EQ(to->Keys().count(), 1u);
    EXPECT_EQ(to->Nicks()[0], "Еда");
    EXPECT_EQ(to->rawvalue(), "mine");
    EXPECT_STREQ(calctype_name(ctSolv), "ctSolv");
}

class FilterDialog : public wintest::windows_test {
protected:
    void SetUp() override {
        windows_test::SetUp();
        set_lang_russian(true);
        text = add_atom(m, "name", "Имя", akEdit, ctBath, "все");
        text->setKindText(tkRuss);
        date = add_atom(m, "date_1", "С даты", akDtpk, ctLoad, "01.02.2024");
        choice = add_atom(m, "transaction", "Транзакция", akComb, ctSolv);
        choice->addchoice("Чтение", "rd");
        choice->addchoice("Запись", "rw");
        hidden = add_atom(m, "people", "Кто", akEdit, ctLoad);
        hidden->setVisible(false);
        hidden->setvalue("x");
        locked = add_atom(m, "locked", "Закрыто", akEdit, ctLoad, "1");
        locked->setEnabled(false);
    }

    // Runs the dialog; the action works on it while it is open.
    t_calctype run(const std::function<void(vcl::Form*)>& action) {
        on_modal([action](QWidget* w) { action(static_cast<vcl::Form*>(w)); });
        return m.execute();
    }

    t_memoatom m;
    t_atom *text, *date, *choice, *hidden, *locked;
};

TEST_F(FilterDialog, IsBuiltFromTheVisibleAtoms) {
    bool seen = false;
    const t_calctype level = run([&](vcl::Form* dlg) {
        seen = true;
        EXPECT_EQ(dlg->Caption(), QStringLiteral(" Фильтр"));
        EXPECT_EQ(hidden->editor, nullptr);
        auto* edit = dynamic_cast<TEditX*>(text->editor.data());
        auto* picker = dynamic_cast<TDtpkX*>(date->editor.data());
        auto* combo = dynamic_cast<TCombX*>(choice->editor.data());
        ASSERT_NE(edit, nullptr);
        ASSERT_NE(picker, nullptr);
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(edit->text(), QStringLiteral("все"));
        EXPECT_EQ(edit->KindText(), tkRuss);
        EXPECT_EQ(picker->getvalue(), "01.02.2024");
        EXPECT_EQ(combo->count(), 2);
        EXPECT_EQ(combo->currentIndex(), 0);   // "rd", the first key
        EXPECT_FALSE(locked->editor->isEnabled());

        // Captions right-aligned before their editors, which stack 7 apart.
        const QFontMetrics fm(dlg->font());
        int label_width = 60;
        for (const char* c : {"Имя", "С даты", "Транзакция", "Закрыто"})
            label_width = std::max(label_width, fm.horizontalAdvance(QString::fromUtf8(c)));
        EXPECT_EQ(edit->geometry().left(), label_width + 30);
        EXPECT_EQ(edit->geometry().top(), 10);
        EXPECT_EQ(edit->width(), 200);
        EXPECT_EQ(picker->geometry().top(), edit->geometry().bottom() + 1 + 7);
        QLabel* first = nullptr;
        for (QLabel* l : dlg->findChildren<QLabel*>())
            if (l->text() == QStringLiteral("Имя")) first = l;
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->geometry(), QRect(0, 13, label_width + 20, 16));
        EXPECT_TRUE(first->alignment() & Qt::AlignRight);
        EXPECT_EQ(dlg->width(), label_width + 200 + 40);
        EXPECT_EQ(dlg->height(), locked->editor->geometry().bottom() + 1 + 7 + 50);
        dlg->setModalResult(vcl::mrOk);
    });
    EXPECT_TRUE(seen);
    // Nothing changed: level 0; the hidden atom kept its value.
    EXPECT_EQ(level, ctNone);
    EXPECT_EQ(hidden->rawvalue(), "x");
    EXPECT_FALSE(hidden->changed());
    EXPECT_EQ(text->rawvalue(), "все");   // unset atoms take what the dialog showed
    EXPECT_EQ(choice->rawvalue(), "rd");
    EXPECT_EQ(text->editor, nullptr);   // forgotten with the dialog
}

TEST_F(FilterDialog, GivesTheHighestLevelOfTheChangedAtoms) {
    struct change_case {
        const char* what;
        bool name, date, choice;
        t_calctype level;
    };
    const change_case cases[] = {
        {"text only", true, false, false, ctBath},
        {"choice only", false, false, true, ctSolv},
        {"text and date", true, true, false, ctLoad},
        {"all three", true, true, true, ctLoad},
    };
    for (const change_case& c : cases) {
        SCOPED_TRACE(c.what);
        m.reset();
        hidden->setvalue("x");
        const t_calctype level = run([&](vcl::Form* dlg) {
            if (c.name) static_cast<TEditX*>(text->editor.data())->setText(QStringLiteral("Пётр"));
            if (c.date) static_cast<TDtpkX*>(date->editor.data())->setvalue("15.02.2024");
            if (c.choice) static_cast<TCombX*>(choice->editor.data())->setCurrentIndex(1);
            press(text->editor, Qt::Key_Return);   // the default button
            EXPECT_FALSE(dlg->isVisible());
        });
        EXPECT_EQ(level, c.level);
        EXPECT_EQ(text->getvalue(), c.name ? "Пётр" : "все");
        EXPECT_EQ(date->getvalue(), c.date ? "15.02.2024" : "01.02.2024");
        EXPECT_EQ(choice->getvalue(), c.choice ? "rw" : "rd");
    }
}

// A period typed with its dots; a day the month lacks keeps the dialog open
// with the date as typed and a note at it.
TEST_F(FilterDialog, TypedDatesAndADayTheMonthLacks) {
    bool stayed = false;
    std::string shown;
    const t_calctype level = run([&](vcl::Form* dlg) {
        auto* picker = static_cast<TDtpkX*>(date->editor.data());
        picker->setFocus();
        for (char c : std::string("31.02.2024")) press(picker, c, Qt::NoModifier, 0, QString(QChar(c)));
        press(picker, Qt::Key_Return);
        stayed = dlg->isVisible() && dlg->ModalResult() == vcl::mrNone;
        shown = picker->text().toStdString();
        picker->setFocus();
        press(picker, Qt::Key_Home);
        for (char c : std::string("01.11.2026")) press(picker, c, Qt::NoModifier, 0, QString(QChar(c)));
        press(picker, Qt::Key_Return);
    });
    EXPECT_TRUE(stayed);
    EXPECT_EQ(shown, "31.02.2024");
    EXPECT_EQ(level, ctLoad);
    EXPECT_EQ(date->getvalue(), "01.11.2026");
}

TEST_F(FilterDialog, CancelLeavesEveryValueAsItWas) {
    text->setvalue("a");
    text->setvalue("b");
    const t_calctype level = run([&](vcl::Form*) {
        static_cast<TEditX*>(text->editor.data())->setText(QStringLiteral("c"));
        static_cast<TCombX*>(choice->editor.data())->setCurrentIndex(1);
        press(text->editor, Qt::Key_Escape);
    });
    EXPECT_EQ(level, ctNone);
    EXPECT_EQ(text->rawvalue(), "b");
    EXPECT_EQ(text->previousvalue(), "a");
    EXPECT_EQ(choice->rawvalue(), "null");
}

TEST_F(FilterDialog, DateAtomThatHoldsNoDateStillOpens) {
    date->setvalue("не дата");
    const t_calctype level = run([&](vcl::Form* dlg) { dlg->setModalResult(vcl::mrOk); });
    // The picker showed a date, so OK stored one: a change that reloads.
    EXPECT_EQ(level, ctLoad);
    tdatetime d = 0;
    EXPECT_TRUE(try_str_to_date(date->getvalue(), d));
}

TEST_F(FilterDialog, WideChoicesWidenTheEditors) {
    choice->addchoice(std::string(60, 'W'), "wide");
    int width = 0;
    run([&](vcl::Form* dlg) {
        width = choice->editor->width();
        const int expected = QFontMetrics(dlg->font()).horizontalAdvance(QString(60, 'W')) + 30;
        EXPECT_EQ(width, expected);
        EXPECT_EQ(text->editor->width(), expected);
        dlg->setModalResult(vcl::mrCancel);
    });
    EXPECT_GT(width, 200);
}

TEST_F(FilterDialog, WithoutVisibleAtomsThereIsNoDialog) {
    t_memoatom none;
    add_atom(none, "x", "X", akEdit, ctLoad)->setVisible(false);
    EXPECT_EQ(none.execute(), ctNone);
    ASSERT_EQ(screen->boxes.size(), 1u);
    EXPECT_EQ(screen->boxes[0].text, "Фильтр не определен.  ");
    set_lang_russian(false);
    t_memoatom empty;
    EXPECT_EQ(empty.execute(), ctNone);
    EXPECT_EQ(screen->boxes.back().text, "Filter not defined.  ");
    set_lang_russian(true);
}

}  // namespace
