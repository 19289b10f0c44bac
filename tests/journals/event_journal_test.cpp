// The events: the data class over a real database (period, visibility, the
// computed columns, writes read back, the delete with its dependants, the
// member and question saves by their rules, all or nothing) and the window
// (preview texts, cell colours, append, the members and questions commands,
// the preview's double-click areas).
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include <cmath>
#include <fstream>
#include <sstream>

#include "core/base/errors.h"
#include "core/base/formats.h"
#include "core/db/memo_facade.h"
#include "core/params/error_log.h"
#include "core/tables/memo_record.h"
#include "core/tables/memo_table.h"
#include "core/tables/tparam.h"
#include "journals/event_data.h"
#include "journals/event_window.h"
#include "pages/form_updt.h"
#include "shell/app_settings.h"
#include "shell/server_calls.h"
#include "shell/shared_bitmaps.h"
#include "tests/journals/journal_test_move.h"
#include "ui/controls/comb_m.h"
#include "ui/controls/dtpk_x.h"
#include "ui/controls/edit_x.h"
#include "ui/controls/simple_controls.h"
#include "ui/grid/grid_images.h"
#include "ui/grid/memo_grid.h"
#include "ui/markup/text_blocks.h"
#include "ui/markup/text_view.h"
#include "ui/vcl/application.h"

namespace {

using namespace tb;
using rows_t = std::vector<std::vector<std::string>>;

class Events : public journaltest::journal_test {
protected:
    void SetUp() override {
        journal_test::SetUp();
        db->execute("insert into evetypes (type_id, type_name, type_flag) values (50, 'Совещание', 'N')");
        for (int id : {30, 31, 32, 33, 34, 35})
            db->execute("insert into contacts (cont_id, cont_name) values (" + std::to_string(id) + ", 'К" +
                        std::to_string(id) + "')");
        app_settings().FontCaptionSize = 12;
        app_settings().FontCaptionName = "Serif";
        app_settings().ShowWriter = "0";
    }
    void add_event(int id, const std::string& date, int writer = 1, const std::string& flag = "N", int level = 1,
                   int link = 0) {
        db->execute("insert into events (event_id, event_type, event_num, event_date, event_place, event_flag, "
                    "event_level, cont_writer, blob_link) values (" +
                    std::to_string(id) + ", 50, 1, '" + date + "', 'Место " + std::to_string(id) + "', '" + flag +
                    "', " + std::to_string(level) + ", " + std::to_string(writer) + ", " +
                    (link ? std::to_string(link) : std::string("null")) + ")");
    }
    void load(const std::string& other = "") {
        data = t_custrept::create<t_nacdeven>(table.get());
        data->params = params.get();
        params->setvalue("date_1", "01.01.2026");
        params->setvalue("date_2", "31.12.2026");
        params->setvalue("event_other", other);
        data->load();
    }
    std::string error_log() {
        std::ifstream in(folder->path() + "errors/" + error_log_name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::unique_ptr<TMemoTableX> table = memo_create(0);
    std::unique_ptr<TParam> params = param_create();
    t_custrept::ptr<t_nacdeven> data;
};

TEST_F(Events, ALoadListsThePeriodsVisibleEventsWithTheirComputedColumns) {
    add_event(1, "31.12.2026 23:59");
    add_event(2, "01.01.2027 00:00");
    add_event(3, "01.03.2026", 40, "N", 2);
    add_event(4, "02.03.2026", 40, "P");
    add_event(5, "03.03.2026", 1, "P", 0, 90);
    db->execute("insert into members (event_id, cont_id, memb_flag) values (5, 30, 'N')");
    db->execute("insert into members (event_id, cont_id, memb_flag) values (5, 31, 'Y')");
    db->execute("insert into blobs (blob_id, blob_link, blob_type, blob_file) values (1, 90, 0, 'a.txt')");
    db->execute("insert into blobs (blob_id, blob_link, blob_type, blob_file) values (2, 90, 1, 'own.png')");
    struct {
        const char* other;
        std::vector<std::string> ids;
    } cases[] = {{"null", {"5", "1"}}, {"", {"3", "5", "1"}}};
    for (const auto& c : cases) {
        table->clearorder();
        load(c.other);
        EXPECT_EQ(ids(*table, "event_id"), c.ids) << c.other;
    }
    struct {
        int row;
        const char* column;
        const char* text;
    } columns[] = {{0, "level_name", "Высокая"}, {0, "cont_resp", "null"},       {1, "level_name", "Низкая"},
                   {1, "cont_resp", "К31"},      {1, "blob_count", "1"},          {1, "type_name", "Совещание"},
                   {2, "writer_name", "Администратор"}, {2, "level_name", "Средняя"}};
    for (const auto& c : columns)
        EXPECT_EQ(table->get_item(c.row)->gettextbyname(c.column), c.text) << c.row << " " << c.column;

    // A level outside the list: an empty name and a line in the error log.
    db->execute("update events set event_level=7 where event_id=1");
    load("");
    EXPECT_EQ(table->get_item(2)->gettextbyname("level_name"), "");
    EXPECT_NE(error_log().find("\"7\""), std::string::npos) << error_log();
}

TEST_F(Events, InsertUpdateAndDeleteAreReadBack) {
    load();
    const std::vector<std::pair<std::string, std::string>> values = {
        {"det_event_id", "null"},       {"det_event_type", "50"},        {"det_event_num", "1"},
        {"det_event_date", "05.03.2026 10:30"}, {"det_event_place", "Офис"}, {"det_event_comment", "Итоги"},
        {"det_event_flag", "N"},        {"det_event_fix", "Y"},          {"det_event_level", "2"},
        {"det_event_quality", "40"},    {"det_event_interest", "0"},     {"det_event_commitment", "10"},
        {"det_event_interaction", "5"}, {"det_cont_writer", "1"}};
    for (const auto& [k, v] : values) params->setvalue(k, v);
    data->insert();
    ASSERT_EQ(table->count(), 1);
    TMemoRecdX* r = table->get_item(0);
    EXPECT_EQ(r->gettextbyname("event_id"), params->getvalue("det_event_id"));
    EXPECT_EQ(rows("select event_type, event_place, event_comment, event_fix, event_level, event_quality, "
                   "event_commitment, event_interaction, cont_writer from events"),
              (rows_t{{"50", "Офис", "Итоги", "Y", "2", "40", "10", "5", "1"}}));
    EXPECT_EQ(value("select count(*) from events where data_insert = data_change and data_insert > current_timestamp - 1"),
              "1");
    EXPECT_EQ(r->gettextbyname("level_name"), "Высокая");

    db->execute("update events set data_insert='01.01.2026', data_change='01.01.2026'");
    params->setvalue("det_event_place", "Дом");
    params->setvalue("det_event_level", "0");
    data->update(r);
    EXPECT_EQ(rows("select event_place, event_level, data_insert from events"), (rows_t{{"Дом", "0", "01-JAN-2026"}}));
    EXPECT_EQ(value("select count(*) from events where data_change > current_timestamp - 1"), "1");
    EXPECT_EQ(r->gettextbyname("level_name"), "Низкая");

    // The delete takes the files, members and questions along.
    const std::string id = r->gettextbyname("event_id");
    db->execute("update events set blob_link=91");
    data->refreshrecord(r);
    db->execute("insert into blobs (blob_id, blob_link, blob_type, blob_file) values (1, 91, 0, 'a.txt')");
    db->execute("insert into blobs (blob_id, blob_link, blob_type, blob_file) values (2, 92, 0, 'b.txt')");
    db->execute("insert into members (event_id, cont_id, memb_flag) values (" + id + ", 30, 'Y')");
    db->execute("insert into questions (que_id, event_id, que_name) values (1, " + id + ", 'В')");
    record_toparams(*r, *params, "det_");
    data->delete_(r);
    EXPECT_EQ(table->count(), 0);
    EXPECT_EQ(rows("select (select count(*) from events), (select count(*) from members), "
                   "(select count(*) from questions), (select count(*) from blobs) from rdb$database"),
              (rows_t{{"0", "0", "0", "1"}}));
}

TEST_F(Events, ARefusedDeleteKeepsTheEventAndItsDependants) {
    add_event(1, "01.03.2026");
    db->execute("insert into members (event_id, cont_id, memb_flag) values (1, 30, 'Y')");
    db->execute("insert into questions (que_id, event_id, que_name) values (1, 1, 'В')");
    db->execute("create exception e_test_event 'kept'");
    db->execute("create trigger t_test_event for events before delete as begin exception e_test_event; end");
    load();
    record_toparams(*table->get_item(0), *params, "det_");
    try {
        data->delete_(table->get_item(0));
        ADD_FAILURE() << "no error";
    } catch (const e_error& e) {
        EXPECT_STREQ(e.what(), record_in_use_text);
    }
    EXPECT_EQ(table->count(), 1);
    EXPECT_EQ(rows("select (select count(*) from members), (select count(*) from questions) from rdb$database"),
              (rows_t{{"1", "1"}}));
    EXPECT_NE(error_log().find("E_TEST_EVENT"), std::string::npos);
}

TEST_F(Events, MembersAreSavedByTheirMarkAndFlag) {
    add_event(1, "01.03.2026");
    for (const char* m : {"(1, 32, 'N')", "(1, 33, 'N')", "(1, 34, 'Y')", "(1, 35, 'Y')"})
        db->execute(std::string("insert into members (event_id, cont_id, memb_flag) values ") + m);
    // Rows that must not be written at all refuse any update or delete.
    db->execute("create exception e_test_member 'touched'");
    db->execute("create trigger t_test_member_u for members before update as begin "
                "if (old.cont_id in (33, 35)) then exception e_test_member; end");
    load();
    auto members = memo_create(0);
    memo_open(members.get(),
              "select c.cont_id, c.cont_name, m.memb_flag, m.memb_flag as old_flag from contacts c left join members m "
              "on m.cont_id=c.cont_id and m.event_id=1 where c.cont_id between 30 and 35 order by c.cont_id",
              false);
    struct {
        int contact;
        bool checked;
        const char* flag;
    } rows_in[] = {
        {30, true, "Y"},    // new and marked: inserted
        {31, false, "N"},   // new, not marked: nothing
        {32, true, "Y"},    // N becomes Y: updated
        {33, true, "N"},    // unchanged: nothing
        {34, false, "Y"},   // mark cleared: deleted
        {35, true, "Y"},    // unchanged: nothing
    };
    for (int i = 0; i < members->count(); ++i) {
        TMemoRecdX* m = members->get_item(i);
        ASSERT_EQ(m->gettextbyname("cont_id"), std::to_string(rows_in[i].contact));
        m->checked = rows_in[i].checked;
        m->settextbyname("memb_flag", rows_in[i].flag);
    }
    data->savemembers(table->get_item(0), *members);
    EXPECT_EQ(rows("select cont_id, memb_flag from members order by cont_id"),
              (rows_t{{"30", "Y"}, {"32", "Y"}, {"33", "N"}, {"35", "Y"}}));

    // A failure midway leaves the stored list as it was.
    members->get_item(0)->checked = false;            // 30 would be deleted
    members->get_item(3)->settextbyname("memb_flag", "Y");   // 33: the trigger refuses
    members->get_item(0)->settextbyname("old_flag", "Y");
    members->get_item(3)->settextbyname("old_flag", "N");
    EXPECT_THROW(data->savemembers(table->get_item(0), *members), std::exception);
    EXPECT_EQ(rows("select cont_id, memb_flag from members order by cont_id"),
              (rows_t{{"30", "Y"}, {"32", "Y"}, {"33", "N"}, {"35", "Y"}}));
}

TEST_F(Events, QuestionsAreSavedByTheirMarksAndText) {
    add_event(1, "01.03.2026");
    for (const char* q : {"(1, 1, 'Старый', 'N')", "(2, 1, 'Второй', 'N')", "(3, 1, 'Третий', 'N')",
                          "(4, 1, 'Четвертый', 'N')"})
        db->execute(std::string("insert into questions (que_id, event_id, que_name, que_flag) values ") + q);
    db->execute("set generator gen_ques to 100");
    load();
    auto questions = memo_create(0);
    memo_open(questions.get(), "select * from questions where event_id=1 order by que_id", false);
    struct {
        const char* name;   // null: keep
        bool modified;
        bool visible;
    } changes[] = {
        {"Новый текст", true, true},   // 1: updated
        {"", true, true},              // 2: emptied, deleted
        {nullptr, false, false},       // 3: removed, deleted
        {nullptr, false, true},        // 4: nothing
    };
    for (int i = 0; i < 4; ++i) {
        TMemoRecdX* q = questions->get_item(i);
        if (changes[i].name) q->settextbyname("que_name", changes[i].name);
        q->modified = changes[i].modified;
        q->visible = changes[i].visible;
    }
    struct {
        const char* name;
        bool modified;
        bool visible;
    } added[] = {
        {"Вопрос", true, true},        // stored with a key from gen_ques
        {"", true, true},              // left empty: not stored
        {"Шаблон", false, true},       // the page's untouched placeholder
        {"Убранный", true, false},     // removed before it was stored
    };
    for (const auto& a : added) {
        TMemoRecdX* q = questions->append();
        q->settextbyname("que_name", a.name);
        q->settextbyname("que_flag", "Y");
        q->modified = a.modified;
        q->visible = a.visible;
    }
    data->savequestions(table->get_item(0), *questions);
    EXPECT_EQ(rows("select que_id, event_id, que_name, que_flag from questions order by que_id"),
              (rows_t{{"1", "1", "Новый текст", "N"}, {"4", "1", "Четвертый", "N"}, {"101", "1", "Вопрос", "Y"}}));
    EXPECT_EQ(value("select gen_id(gen_ques, 0) from rdb$database"), "101");

    // A failure midway leaves the questions as stored.
    db->execute("create exception e_test_question 'no'");
    db->execute("create trigger t_test_question for questions before insert as begin exception e_test_question; end");
    auto again = memo_create(0);
    memo_open(again.get(), "select * from questions where event_id=1 order by que_id", false);
    again->get_item(0)->visible = false;   // deleted first
    TMemoRecdX* q = again->append();
    q->settextbyname("que_name", "Ещё");
    q->modified = true;
    EXPECT_THROW(data->savequestions(table->get_item(0), *again), std::exception);
    EXPECT_EQ(value("select count(*) from questions"), "3");
}

}  // namespace

namespace {

using namespace tb;
using rows_t = std::vector<std::vector<std::string>>;

class EventWindow : public Events {
protected:
    QPointer<TV_NacdEvenN> open() {
        QPointer<TV_NacdEvenN> w = create_form<TV_NacdEvenN>();
        EXPECT_TRUE(w->ShowForm(0));
        vcl::process_messages();
        return w;
    }
    static void go(TV_NacdEvenN& w, int row) {
        w.mg_main->setRow(w.mg_main->recordrow(row));
        vcl::process_messages();
    }
    // The next record dialog: its caption is kept, the action runs on it,
    // then OK or Cancel.
    void on_page(std::function<void(TV_FormUpdtN&)> action, bool ok = true) {
        on_modal([this, action, ok](QWidget* w) {
            auto* d = dynamic_cast<TV_FormUpdtN*>(w);
            ASSERT_NE(d, nullptr);
            page_caption = d->windowTitle().toStdString();
            if (action) action(*d);
            (ok ? d->Button1 : d->Button2)->click();
        });
    }
    // A double click on the preview where the block of the id lies (0: below
    // every block).
    void double_click(TV_NacdEvenN& w, int id) {
        QWidget* view = w.TextEdit1->viewport();
        QPoint at(-1, -1);
        for (int y = 1; y < view->height() && at.x() < 0; y += 2)
            for (int x = 1; x < view->width() && at.x() < 0; x += 2) {
                const QPoint lp = w.TextEdit1->clienttolayout(QPoint(x, y));
                bool inside = false;
                for (int i = 0; i < w.TextEdit1->blocks().count(); ++i) {
                    const t_textblock* b = w.TextEdit1->blocks().block(i);
                    if (b->rect.qrect().contains(lp)) inside = id != 0 && b->id == id;
                    if (b->rect.qrect().contains(lp) && id == 0) inside = false;
                }
                bool in_any = false;
                for (int i = 0; i < w.TextEdit1->blocks().count(); ++i)
                    in_any = in_any || w.TextEdit1->blocks().block(i)->rect.qrect().contains(lp);
                if ((id != 0 && inside) || (id == 0 && !in_any)) at = QPoint(x, y);
            }
        ASSERT_GE(at.x(), 0) << "no place for block " << id;
        QMouseEvent press(QEvent::MouseButtonPress, at, view->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(view, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, view->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(view, &release);
        QMouseEvent dbl(QEvent::MouseButtonDblClick, at, view->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
        QApplication::sendEvent(view, &dbl);
        vcl::process_messages();
    }
    std::string page_caption;
};

TEST_F(EventWindow, PreviewTexts) {
    add_event(1, "01.03.2026");
    add_event(2, "02.03.2026");
    db->execute("update events set event_place='Офис <3>', event_fix='Y', event_quality=40, event_interest=0, "
                "event_commitment=70, event_interaction=5, event_comment='Итоги' where event_id=1");
    db->execute("update events set event_place=null where event_id=2");
    db->execute("insert into members (event_id, cont_id, memb_flag) values (1, 30, 'N')");
    db->execute("insert into members (event_id, cont_id, memb_flag) values (1, 31, 'Y')");
    db->execute("insert into questions (que_id, event_id, que_name, que_answer, que_flag) values (1, 1, 'Бюджет', "
                "'Принят', 'Y')");
    db->execute("insert into questions (que_id, event_id, que_name, que_answer, que_flag) values (2, 1, 'Сроки', "
                "null, 'N')");
    QPointer<TV_NacdEvenN> w = open();
    EXPECT_EQ(w->SB_Main->text(3).toStdString(), " События с 01.01.2005 по 31.12.2026");
    go(*w, 0);
    EXPECT_EQ(w->PreviewText(),
              "<s=12><n=Serif>Офис <lt>3></n></s>\r\r"
              "<id=1><c=#4><b>Участники</b></c><x=110>К30, <u>К31</u><id=0>\r\r"
              "<id=2><c=#4><b>Вопросы</b></c>\r"
              "\r<img=bullet_01><x=20><c=#1>*</c><x=30><o=30>Бюджет\r<u>Ответ:</u> Принят</o>\r"
              "<img=bullet_01><x=20><x=30><o=30>Сроки</o>\r"
              "\r<i><c=#1>*</c>вопрос решен.</i>\r<id=0>\r"
              "<c=#4><b>Результаты</b></c><x=150>Качество<x=350><b>40%</b>\r"
              "<x=150>Вероятность обязательств<x=350><b>70%</b>\r<x=150>Взаимодействие<x=350><b>5%</b>\r\r"
              "Итоги\r");
    // Nothing but the author line; results only when the event took place.
    app_settings().ShowWriter = "1";
    db->execute("update events set event_quality=50 where event_id=2");
    w->Refresh(3);
    go(*w, 1);
    EXPECT_EQ(w->PreviewText(), "\r\r\r\r<s=6>Создано: Администратор");
}

TEST_F(EventWindow, CellsAreColouredByTheServersDayLevelAndResult) {
    const tdatetime today = std::floor(str_to_datetime(GetServerToday()));
    add_event(1, datetime_to_str(today + 0.9), 1, "P", 1, 95);   // today, late in the day
    add_event(2, datetime_to_str(today - 0.1), 1, "N", 2);       // yesterday evening
    add_event(3, datetime_to_str(today + 1), 1, "N", 0);         // tomorrow
    db->execute("update events set event_fix='Y' where event_id=2");
    db->execute("insert into blobs (blob_id, blob_link, blob_type, blob_file) values (1, 95, 0, 'a.txt')");
    QPointer<TV_NacdEvenN> w = open();
    ASSERT_EQ(ids(*w->table, "event_id"), (std::vector<std::string>{"2", "1", "3"}));
    EXPECT_EQ(w->ServerDay(), today);
    go(*w, 2);   // the cells of rows 0 and 1 are not selected
    const unsigned none = unsigned(vcl::clWindow);
    struct {
        int row;
        int col;
        unsigned color;
    } colours[] = {
        {1, 1, unsigned(mark_green)}, {0, 1, unsigned(mark_khaki)},     // the date against the server's day
        {1, 5, unsigned(mark_green)}, {0, 5, unsigned(mark_red)},       // levels 1 and 2
        {1, 7, none},                 {0, 7, unsigned(mark_khaki)},     // the result mark
    };
    for (const auto& c : colours) {
        w->mg_main->preparecell(c.col, w->mg_main->recordrow(c.row), 0, vcl::Rect{0, 0, 100, 20});
        EXPECT_EQ(unsigned(w->mg_main->cellinfo.color), c.color) << c.row << ":" << c.col;
    }
    // Tomorrow's date, a selected cell: uncoloured.
    w->mg_main->preparecell(1, w->mg_main->recordrow(2), 0, vcl::Rect{0, 0, 100, 20});
    EXPECT_NE(unsigned(w->mg_main->cellinfo.color), unsigned(mark_green));
    EXPECT_NE(unsigned(w->mg_main->cellinfo.color), unsigned(mark_khaki));
    // The writer's picture on the type, the files' picture on the count.
    w->mg_main->preparecell(2, w->mg_main->recordrow(1), 0, vcl::Rect{0, 0, 100, 20});
    EXPECT_EQ(w->mg_main->cellinfo.picture, GetBitmap("addr_userlock"));
    w->mg_main->preparecell(2, w->mg_main->recordrow(0), 0, vcl::Rect{0, 0, 100, 20});
    EXPECT_EQ(w->mg_main->cellinfo.picture, GetBitmap("addr_user"));
    EXPECT_EQ(w->mg_main->cellinfo.textx, 22);
    w->mg_main->preparecell(3, w->mg_main->recordrow(1), 0, vcl::Rect{0, 0, 100, 20});
    EXPECT_EQ(w->mg_main->cellinfo.picture, GetBitmap("type_meet"));
    EXPECT_EQ(w->mg_main->cellinfo.display, "");
}

TEST_F(EventWindow, AppendEditAndDeleteGoThroughTheEventPage) {
    QPointer<TV_NacdEvenN> w = open();
    std::string proposed_date;
    on_page([&](TV_FormUpdtN& d) {
        proposed_date = d.GetParams()->getvalue("det_event_date");
        d.findChild<TEditX*>("ED_EventPlace")->setText(QStringLiteral("Офис"));
    });
    w->DoAppend();
    EXPECT_EQ(page_caption.rfind(" Событие", 0), 0u) << page_caption;
    EXPECT_EQ(proposed_date, GetServerToday());
    EXPECT_EQ(rows("select event_type, event_num, event_place, event_flag, event_fix, event_level, cont_writer "
                   "from events"),
              (rows_t{{"1", "1", "Офис", "Y", "N", "1", "1"}}));   // the first type; public writes "Y"
    ASSERT_NE(w->Current(), nullptr);
    EXPECT_EQ(w->Current()->gettextbyname("type_name"), "Встреча");

    // Cancel writes nothing; the delete question names type and date.
    on_page([](TV_FormUpdtN& d) { d.findChild<TEditX*>("ED_EventPlace")->setText(QStringLiteral("Дом")); }, false);
    w->DoEdit();
    EXPECT_EQ(value("select event_place from events"), "Офис");
    screen->answers.push_back(box_answer::yes);
    w->DoDelete();
    EXPECT_EQ(box_texts().back().rfind("Удалить запись?\r\rВстреча  " + GetServerToday(), 0), 0u)
        << box_texts().back();
    EXPECT_EQ(value("select count(*) from events"), "0");
}

// An event typed for 01.01.1800 18:00 is stored, shown and stored again at
// that same instant: before 30.12.1899 the day count is negative and the
// time of day counts away from zero.
TEST_F(EventWindow, AnEventBefore1900KeepsItsInstantThroughEverySave) {
    QPointer<TV_NacdEvenN> w = open();
    const auto held = [this] {
        return value("select extract(day from event_date) || '.' || extract(month from event_date) || '.' || "
                     "extract(year from event_date) || ' ' || extract(hour from event_date) || ':' || "
                     "extract(minute from event_date) from events");
    };
    on_page([](TV_FormUpdtN& d) {
        auto* date = d.findChild<TDtpkX*>("DT_EventDate");
        ASSERT_NE(date, nullptr);
        for (QChar c : QStringLiteral("01.01.1800 18:00")) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(date, &press);
        }
        d.findChild<TEditX*>("ED_EventPlace")->setText(QStringLiteral("Усадьба"));
    });
    w->DoAppend();
    EXPECT_EQ(held(), "1.1.1800 18:0");
    ASSERT_NE(w->Current(), nullptr);
    EXPECT_EQ(w->Current()->getdttmbyname("event_date"), str_to_datetime("01.01.1800 18:00"));
    // Opened and saved without a change, twice: it stays where it was.
    for (int round = 0; round < 2; ++round) {
        std::string shown;
        on_page([&](TV_FormUpdtN& d) { shown = d.findChild<TDtpkX*>("DT_EventDate")->text().toStdString(); });
        w->DoEdit();
        EXPECT_EQ(shown, "01.01.1800 18:00");
        EXPECT_EQ(held(), "1.1.1800 18:0");
    }
}

TEST_F(EventWindow, MembersAndQuestionsCommands) {
    add_event(1, "01.03.2026");
    add_event(2, "02.03.2026", 40);   // another's event
    QPointer<TV_NacdEvenN> w = open();
    go(*w, 0);
    // The members and questions buttons show their pictures.
    EXPECT_FALSE(w->BT_Memb->Glyph().isNull());
    EXPECT_FALSE(w->BT_Ques->Glyph().isNull());
    // Members: the page's table marks a contact responsible; OK stores it.
    on_page([](TV_FormUpdtN& d) {
        TMemoTableX* members = d.GetParams()->getobject<TMemoTableX>("members_table");
        for (int i = 0; i < members->count(); ++i)
            if (members->get_item(i)->gettextbyname("cont_id") == "31") {
                members->get_item(i)->checked = true;
                members->get_item(i)->settextbyname("memb_flag", "Y");
            }
    });
    w->BT_Memb->Click();
    EXPECT_EQ(page_caption.rfind(" Участники события", 0), 0u) << page_caption;
    EXPECT_EQ(rows("select event_id, cont_id, memb_flag from members"), (rows_t{{"1", "31", "Y"}}));
    EXPECT_EQ(w->Current()->gettextbyname("cont_resp"), "К31");
    EXPECT_NE(w->PreviewText().find("<u>К31</u>"), std::string::npos);
    EXPECT_TRUE(w->GetParams()->getobject<TMemoTableX>("members_table") == nullptr);
    // Cancel after clearing the mark writes nothing.
    on_page([](TV_FormUpdtN& d) {
        TMemoTableX* members = d.GetParams()->getobject<TMemoTableX>("members_table");
        for (int i = 0; i < members->count(); ++i) members->get_item(i)->checked = false;
    }, false);
    w->BT_Memb->Click();
    EXPECT_EQ(value("select count(*) from members"), "1");

    // Questions: a new one typed into the page's table; Cancel first.
    auto add_question = [](TV_FormUpdtN& d) {
        TMemoTableX* questions = d.GetParams()->getobject<TMemoTableX>("questions_table");
        TMemoRecdX* q = questions->get_item(0);   // the placeholder of an event without questions
        q->settextbyname("que_name", "Бюджет");
        q->modified = true;
    };
    on_page(add_question, false);
    w->BT_Ques->Click();
    EXPECT_EQ(value("select count(*) from questions"), "0");
    on_page(add_question);
    w->BT_Ques->Click();
    EXPECT_EQ(page_caption.rfind(" Вопросы и ответы", 0), 0u) << page_caption;
    EXPECT_EQ(rows("select event_id, que_name, que_flag from questions"), (rows_t{{"1", "Бюджет", "N"}}));
    ASSERT_NE(w->Questions(), nullptr);
    EXPECT_EQ(w->Questions()->count(), 1);

    // The grid's menu offers both on top.
    QMenu menu;
    w->mg_mainPopupMenu(*w->mg_main, &menu);
    ASSERT_GE(menu.actions().size(), 4);
    EXPECT_EQ(menu.actions()[0]->text().toStdString(), "Участники");
    EXPECT_EQ(menu.actions()[1]->text().toStdString(), "Вопросы");
    EXPECT_TRUE(menu.actions()[2]->isSeparator());

    // Without the edit right neither opens; another's event needs 1037.
    regrant({1035, 1036});
    go(*w, 1);
    screen->boxes.clear();
    EXPECT_THROW(w->EditEventMembers(), std::exception);
    regrant({1035});
    go(*w, 0);
    EXPECT_THROW(w->EditEventQuestions(), std::exception);
    EXPECT_EQ(box_texts(), (std::vector<std::string>{"Вы не можете редактировать события других пользователей.  ",
                                                     "Вы не можете редактировать события.  "}));
}

TEST_F(EventWindow, DoubleClickAreasOfThePreview) {
    add_event(1, "01.03.2026");
    db->execute("insert into members (event_id, cont_id, memb_flag) values (1, 30, 'Y')");
    db->execute("insert into questions (que_id, event_id, que_name) values (1, 1, 'Бюджет')");
    QPointer<TV_NacdEvenN> w = open();
    w->resize(900, 700);
    w->show();
    vcl::process_messages();
    go(*w, 0);
    struct {
        int area;
        const char* caption;
    } cases[] = {{TV_NacdEvenN::members_area, " Участники события"},
                 {TV_NacdEvenN::questions_area, " Вопросы и ответы"},
                 {0, " Событие"}};
    for (const auto& c : cases) {
        page_caption.clear();
        on_page(nullptr, false);
        double_click(*w, c.area);
        EXPECT_EQ(page_caption.rfind(c.caption, 0), 0u) << c.area << " " << page_caption;
    }
}

}  // namespace
