// The event pages: the event (date of a new event, the completion rule, the
// writer's private flag, apostrophes), its members (marks, one responsible
// member, the flag's click area, the help note) and its questions
// (placeholder, add, delete, editing, apostrophes).
#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QMouseEvent>

#include "core/tables/memo_table.h"
#include "shell/server_calls.h"
#include "tests/pages/page_fixture.h"
#include "ui/controls/chkb_x.h"
#include "ui/controls/comb_m.h"
#include "ui/controls/dtpk_x.h"
#include "ui/controls/edit_x.h"
#include "ui/controls/memo_x.h"
#include "ui/grid/memo_grid.h"
#include "ui/markup/note.h"
#include "ui/markup/percent_bar.h"
#include "ui/vcl/application.h"

namespace {

using pagetest::key_values;

class EventPages : public pagetest::PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        db->execute("insert into evetypes (type_id, type_name, type_flag) values (50, 'Совещание', 'N')");
        db->execute("insert into evetypes (type_id, type_name, type_flag) values (51, 'Служебный', 'S')");
        db->execute("insert into contacts (cont_id, cont_name, cont_flag, cont_active, cont_writer) values "
                    "(30, 'Борис', 'N', 'Y', 1)");
        db->execute("insert into contacts (cont_id, cont_name, cont_flag, cont_active, cont_writer) values "
                    "(31, 'Вера', 'N', 'Y', 1)");
        db->execute("insert into contacts (cont_id, cont_name, cont_flag, cont_active, cont_writer) values "
                    "(32, 'Галина', 'P', 'Y', 30)");   // private to another user
        db->execute("insert into events (event_id, event_type, event_date, cont_writer) values (7, 50, '01.03.2026', 1)");
    }
    static key_values event_list() {
        return {{"det_event_id", "7"},        {"det_event_type", "50"},        {"det_event_level", "1"},
                {"det_event_date", "null"},   {"det_event_place", "Офис"},     {"det_event_comment", "Итоги"},
                {"det_event_flag", "Y"},      {"det_event_fix", "N"},         {"det_event_quality", "40"},
                {"det_event_interest", "50"}, {"det_event_commitment", "60"}, {"det_event_interaction", "70"},
                {"det_cont_writer", "1"}};
    }
};

TEST_F(EventPages, EventPage) {
    tb::TParam list;
    fill(list, event_list());
    auto d = open("param even", list);
    std::string help;
    d->GetHelpPage(help);
    EXPECT_NE(help.find("nacdeven.html"), std::string::npos);
    // A new event is dated with the server's date.
    const std::string today = tb::GetServerToday();
    EXPECT_EQ(list.getvalue("det_event_date"), today);
    EXPECT_EQ(d->findChild<tb::TCombM*>("CB_EventType")->text().toStdString(), "Совещание");
    EXPECT_EQ(d->findChild<tb::TCombM*>("CB_EventLevel")->text().toStdString(), "Средняя");
    // The bars only while the event took place.
    auto* fix = d->findChild<tb::TChkbX*>("CH_EventFix");
    auto* quality = d->findChild<tb::TPercentBar*>("PB_Quality");
    auto* interaction = d->findChild<tb::TPercentBar*>("PB_Interaction");
    EXPECT_FALSE(quality->isEnabled());
    EXPECT_FALSE(d->findChild<QWidget*>("LB_Interaction")->isEnabled());
    fix->setChecked(true);
    EXPECT_TRUE(quality->isEnabled());
    EXPECT_TRUE(interaction->isEnabled());
    EXPECT_TRUE(d->findChild<QWidget*>("LB_Interaction")->isEnabled());
    EXPECT_EQ(interaction->Value(), 70);
    quality->setValue(85);
    EXPECT_TRUE(d->findChild<tb::TChkbX*>("CH_EventFlag")->isEnabled());   // the writer
    d->findChild<tb::TChkbX*>("CH_EventFlag")->setChecked(true);

    // Apostrophes in the place and the comment keep the dialog open.
    set_text(*d, "ED_EventPlace", "Д'ом");
    EXPECT_EQ(save(*d), "ED_EventPlace|Недопустимый символ в строке.|");
    set_text(*d, "ED_EventPlace", "Дом");
    d->findChild<tb::TMemoX*>("ME_EventComment")->setText("Итоги 'года'");
    EXPECT_EQ(save(*d), "ME_EventComment|Недопустимый символ в строке.|");
    d->findChild<tb::TMemoX*>("ME_EventComment")->setText("Итоги года");
    ASSERT_EQ(save(*d), "");
    const key_values written = {{"det_event_type", "50"},          {"det_event_level", "1"},
                                {"det_event_place", "Дом"},        {"det_event_comment", "Итоги года"},
                                {"det_event_flag", "P"},           {"det_event_fix", "Y"},
                                {"det_event_quality", "85"},       {"det_event_interaction", "70"}};
    for (const auto& [key, value] : written) EXPECT_EQ(list.getvalue(key), value) << key;
    EXPECT_EQ(list.getvalue("det_event_date").substr(0, 10), today.substr(0, 10));

    // Another writer's event: the private flag is fixed; a held event shows its bars.
    tb::TParam other;
    fill(other, event_list());
    fill(other, {{"det_cont_writer", "30"}, {"det_event_fix", "Y"}, {"det_event_date", "05.03.2026 10:30"}});
    auto o = open("param even", other);
    EXPECT_FALSE(o->findChild<tb::TChkbX*>("CH_EventFlag")->isEnabled());
    EXPECT_TRUE(o->findChild<tb::TPercentBar*>("PB_Quality")->isEnabled());
    EXPECT_EQ(o->findChild<tb::TDtpkX*>("DT_EventDate")->getvalue(), "05.03.2026 10:30:00");
    // The comment memo takes at most 4096 characters.
    auto* memo = o->findChild<tb::TMemoX*>("ME_EventComment");
    memo->setText(QString(5000, QChar('x')));
    EXPECT_EQ(memo->toPlainText().size(), 4096);
}

class MemberPage : public EventPages {
protected:
    void SetUp() override {
        EventPages::SetUp();
        db->execute("insert into members (event_id, cont_id, memb_flag) values (7, 30, 'Y')");
        db->execute("insert into members (event_id, cont_id, memb_flag) values (7, 1, 'N')");
        fill(list, {{"det_event_id", "7"}});
        list.setobject("members_table", &members);
        d = open("param memb", list);
        d->show();
        tb::vcl::process_messages();
        grid = d->findChild<tb::TMemoGridX*>("mg_main");
    }
    tb::TMemoRecdX* row(const std::string& name) {
        for (int i = 0; i < members.count(); ++i)
            if (members.get_item(i)->gettextbyname("cont_name") == name) return members.get_item(i);
        ADD_FAILURE() << name;
        return nullptr;
    }
    std::string flags() {
        std::string out;
        for (int i = 0; i < members.count(); ++i) {
            const tb::TMemoRecdX* r = members.get_item(i);
            out += r->gettextbyname("cont_name") + ":" + (r->checked ? "+" : "-") + r->gettextbyname("memb_flag") + " ";
        }
        return out;
    }
    // A click at x pixels inside the flag cell of the row.
    void click_flag(const std::string& name, int x) {
        int grid_row = -1;
        for (int r = 0; r < grid->RowCount(); ++r)
            if (grid->rowindex(r) >= 0 && grid->rowindex(r) < grid->rowcount() && grid->rowrecord(r) == row(name))
                grid_row = r;
        ASSERT_GE(grid_row, 0);
        const tb::vcl::Rect cell = grid->CellRect(2, grid_row);
        ASSERT_FALSE(cell.empty());
        const QPointF at(cell.left + x, cell.top + 3);
        QMouseEvent press(QEvent::MouseButtonPress, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &release);
    }
    tb::TParam list;
    tb::TMemoTableX members;
    std::unique_ptr<tb::TV_FormUpdtN> d;
    tb::TMemoGridX* grid = nullptr;
};

TEST_F(MemberPage, MarksAndOneResponsibleMember) {
    // The visible contacts by name; members marked, with their stored flags kept.
    EXPECT_EQ(flags(), "Администратор:+N Борис:+Y Вера:-N ");
    EXPECT_EQ(row("Борис")->gettextbyname("old_flag"), "Y");
    EXPECT_EQ(row("Вера")->gettextbyname("old_flag"), "null");
    struct {
        const char* name;
        int x;
        const char* after;
    } clicks[] = {
        {"Администратор", 5, "Администратор:+Y Борис:+N Вера:-N "},    // the second responsible clears the first
        {"Администратор", 25, "Администратор:+Y Борис:+N Вера:-N "},   // outside the click area
        {"Вера", 5, "Администратор:+Y Борис:+N Вера:-N "},             // not a member
        {"Администратор", 5, "Администратор:+N Борис:+N Вера:-N "},    // Y back to N
    };
    for (const auto& c : clicks) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.x));
        click_flag(c.name, c.x);
        EXPECT_EQ(flags(), c.after);
    }
    EXPECT_EQ(save(*d), "");
}

TEST_F(MemberPage, HelpNoteAndMissingTable) {
    auto* help = d->findChild<QLabel*>("LB_Help");
    ASSERT_NE(help, nullptr);
    emit help->linkActivated("help");
    ASSERT_NE(tb::current_note(), nullptr);
    QElapsedTimer wait;
    wait.start();
    while (tb::current_note()->text().isEmpty() && wait.elapsed() < 2000) tb::vcl::process_messages();
    EXPECT_EQ(tb::current_note()->text().toStdString(),
              "<img=res_info><x=26><b>Как указать участников события.</b>\r\r"
              "1. Отметьте контакт <b>слева</b>, если он участвует в событии.\r"
              "2. Отметьте контакт <b>справа</b>, если участник ответственный\rза событие.");
    tb::close_note();
    tb::TParam without;
    without.setvalue("det_event_id", "7");
    EXPECT_THROW(open("param memb", without), tb::e_error);
    EXPECT_THROW(open("param quns", without), tb::e_error);
}

class QuestionPage : public EventPages {
protected:
    std::unique_ptr<tb::TV_FormUpdtN> open_questions(const std::string& event) {
        list.setvalue("det_event_id", event);
        list.setobject("questions_table", &questions);
        return open("param quns", list);
    }
    static std::vector<std::string> items(tb::TV_FormUpdtN& d) {
        std::vector<std::string> out;
        auto* l = d.findChild<QListWidget*>("LV_Questions");
        for (int i = 0; i < l->count(); ++i) out.push_back(l->item(i)->text().toStdString());
        return out;
    }
    tb::TParam list;
    tb::TMemoTableX questions;
};

TEST_F(QuestionPage, PlaceholderAddDelete) {
    auto d = open_questions("7");
    ASSERT_EQ(questions.count(), 1);
    tb::TMemoRecdX* first = questions.get_item(0);
    EXPECT_EQ(first->gettextbyname("que_name"), "Здесь укажите вопрос.");
    EXPECT_EQ(first->gettextbyname("que_answer"), "Здесь укажите ответ.");
    EXPECT_EQ(first->gettextbyname("que_flag"), "N");
    EXPECT_FALSE(first->changed);
    EXPECT_FALSE(first->modified);
    EXPECT_EQ(items(*d), (std::vector<std::string>{"Вопрос #1"}));
    auto* question = d->findChild<tb::TMemoX*>("ME_Question");
    auto* answer = d->findChild<tb::TMemoX*>("ME_Answer");
    auto* settled = d->findChild<tb::TChkbX*>("CH_QueFlag");
    EXPECT_EQ(question->toPlainText().toStdString(), "Здесь укажите вопрос.");

    // Add: a second placeholder, selected; its answer stored as typed.
    d->findChild<QPushButton*>("BT_Add")->click();
    EXPECT_EQ(items(*d), (std::vector<std::string>{"Вопрос #1", "Вопрос #2"}));
    ASSERT_EQ(questions.count(), 2);
    tb::TMemoRecdX* second = questions.get_item(1);
    EXPECT_FALSE(second->changed);
    answer->setText("Да");
    EXPECT_EQ(second->gettextbyname("que_answer"), "Да");
    settled->setChecked(true);
    EXPECT_EQ(second->gettextbyname("que_flag"), "Y");
    // The question is stored when the memo is left.
    question->setPlainText("Когда?");
    question->document()->setModified(true);
    EXPECT_EQ(second->gettextbyname("que_name"), "Здесь укажите вопрос.");
    QFocusEvent leave(QEvent::FocusOut);
    QApplication::sendEvent(question, &leave);
    EXPECT_EQ(second->gettextbyname("que_name"), "Когда?");

    // Delete the first: its row is hidden, the item left edits the second.
    auto* l = d->findChild<QListWidget*>("LV_Questions");
    l->setCurrentRow(0);
    d->findChild<QPushButton*>("BT_Delete")->click();
    EXPECT_FALSE(first->visible);
    ASSERT_EQ(l->count(), 1);
    l->setCurrentRow(0);
    EXPECT_EQ(answer->toPlainText().toStdString(), "Да");
    answer->setText("Нет");
    EXPECT_EQ(second->gettextbyname("que_answer"), "Нет");
    EXPECT_EQ(first->gettextbyname("que_answer"), "Здесь укажите ответ.");
    // Delete the last: the fields emptied and disabled.
    d->findChild<QPushButton*>("BT_Delete")->click();
    EXPECT_FALSE(second->visible);
    EXPECT_FALSE(question->isEnabled());
    EXPECT_FALSE(answer->isEnabled());
    EXPECT_FALSE(settled->isEnabled());
    EXPECT_EQ(question->toPlainText().toStdString(), "");
    EXPECT_EQ(save(*d), "");
}

TEST_F(QuestionPage, StoredQuestionsAndApostrophes) {
    db->execute("insert into questions (que_id, event_id, que_name, que_answer, que_flag) values (1, 7, 'Цена?', '100', 'Y')");
    db->execute("insert into questions (que_id, event_id, que_name, que_answer, que_flag) values (2, 7, 'Срок?', 'май', 'N')");
    tb::TParam outer;
    list.setvalue("det_event_id", "7");
    list.setobject("questions_table", &questions);
    // An apostrophe in the second answer: the second item is selected and the dialog stays.
    std::string note;
    int selected = -1;
    bool stayed = false;
    EXPECT_TRUE(show(list, "param quns", [&](tb::TV_FormUpdtN& d) {
        EXPECT_EQ(items(d), (std::vector<std::string>{"Вопрос #1", "Вопрос #2"}));
        EXPECT_TRUE(d.findChild<tb::TChkbX*>("CH_QueFlag")->isChecked());
        auto* l = d.findChild<QListWidget*>("LV_Questions");
        l->setCurrentRow(1);
        d.findChild<tb::TMemoX*>("ME_Answer")->setText("в'мае");
        l->setCurrentRow(0);
        d.Button1->click();
        stayed = d.isVisible();
        selected = l->currentRow();
        if (!notes.notes.empty()) note = notes.notes.back().control + "|" + notes.notes.back().title;
        l->setCurrentRow(1);
        d.findChild<tb::TMemoX*>("ME_Answer")->setText("в мае");
        d.Button1->click();
    }));
    EXPECT_TRUE(stayed);
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(note, "ME_Answer|Недопустимый символ в строке.");
    EXPECT_EQ(questions.get_item(1)->gettextbyname("que_answer"), "в мае");
    EXPECT_TRUE(questions.get_item(1)->changed);
    EXPECT_FALSE(questions.get_item(0)->changed);
}

}  // namespace
