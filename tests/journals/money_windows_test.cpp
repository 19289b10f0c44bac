// The income, transfer and initial-balance journals over a fresh database:
// a table of cases over the three for their grids, rights, the defaults of
// a new document with and without a current row, the previews, the delete
// question and the missing printed form.
#include <gtest/gtest.h>

#include <functional>

#include "core/base/text_utils.h"
#include "core/params/app_params.h"
#include "core/tables/memo_record.h"
#include "core/tables/memo_table.h"
#include "core/tables/tparam.h"
#include "shell/app_settings.h"
#include "shell/shared_bitmaps.h"
#include "tests/journals/money_fixture.h"
#include "ui/controls/simple_controls.h"
#include "ui/grid/grid_images.h"
#include "ui/grid/memo_grid.h"
#include "ui/markup/tag_text.h"
#include "ui/vcl/application.h"

namespace {

using namespace tb;
using journaltest::money_row;

// One journal: how it opens, what it shows and asks.
struct journal_case {
    const char* title;
    std::function<QPointer<TV_NacdMoneyN>(journaltest::money_test&)> open;
    int type;
    const char* caption;
    std::vector<std::string> columns;
    const char* guid;
    const char* status;
    const char* help;
    const char* page;
    std::vector<int> view_edit_others;   // the three rights
    std::vector<const char*> texts;      // their refusals
};

class MoneyJournals : public journaltest::money_test {
public:
    template <class T>
    QPointer<TV_NacdMoneyN> journal() {
        QPointer<T> w = open_journal<T>();
        return QPointer<TV_NacdMoneyN>(w.data());
    }

protected:
    void SetUp() override {
        money_test::SetUp();
        set_param("event_dateformat", "dd.mm.yyyy hh:nn");
    }
    std::vector<journal_case> cases() {
        return {
            {"income",
             [](journaltest::money_test& t) { return static_cast<MoneyJournals&>(t).journal<TV_NacdIntoN>(); },
             1,
             "Приход",
             {"Номер", "Дата", "Вл.", "Получатель", "Счет-получатель", "Источник", "Вид", "Сумма", "Валюта",
              "Примечание", "Активно"},
             "outs",
             " Приход с ",
             "nacdinto.html",
             "param into",
             {1013, 1014, 1015},
             {"Вы не можете просматривать приход.  ", "Вы не можете редактировать приход.  ",
              "Вы не можете редактировать приход других пользователей.  "}},
            {"transfer",
             [](journaltest::money_test& t) { return static_cast<MoneyJournals&>(t).journal<TV_NacdMoveN>(); },
             3,
             "Перемещение",
             {"Номер", "Дата", "Вл.", "Источник", "Счет-источник", "Получатель", "Счет-получатель", "Сумма", "Валюта",
              "Примечание", "Активно"},
             "outs",
             " Перемещение с ",
             "nacdmove.html",
             "param move",
             {1018, 1019, 1020},
             {"Вы не можете просматривать перемещение.  ", "Вы не можете редактировать перемещение.  ",
              "Вы не можете редактировать перемещение других пользователей.  "}},
            {"balance",
             [](journaltest::money_test& t) { return static_cast<MoneyJournals&>(t).journal<TV_NacdRemsN>(); },
             20,
             "Начальные остатки",
             {"Дата", "Вл.", "Контакт", "Счет", "Сумма", "Валюта", "Примечание", "Активно"},
             "ncrm",
             " Начальные остатки с ",
             "nacdrems.html",
             "param ncrm",
             {1040, 1041, 1042},
             {"Вы не можете просматривать начальные остатки.  ", "Вы не можете редактировать начальные остатки.  ",
              "Вы не можете редактировать начальные остатки других пользователей.  "}},
        };
    }
};

TEST_F(MoneyJournals, EachOpensWithItsGridStatusAndHelp) {
    for (const journal_case& c : cases()) {
        SCOPED_TRACE(c.title);
        db->execute("delete from moving");
        add({1, c.type, "01.06.2026 10:00"});
        add({2, c.type == 1 ? 2 : 1, "01.06.2026 10:00"});   // another kind
        QPointer<TV_NacdMoneyN> w = c.open(*this);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->Caption().toStdString(), c.caption);
        EXPECT_EQ(journaltest::captions(*w->mg_main), c.columns);
        EXPECT_EQ(w->mg_main->GUID().toStdString(), c.guid);
        EXPECT_EQ(w->SB_Main->text(3).toStdString(), std::string(c.status) + "01.01.2005 по " + date_year_last());
        EXPECT_EQ(w->table->count(), 1);
        EXPECT_TRUE(w->BT_Detl->isHidden());
        std::string help;
        w->GetHelpPage(help);
        EXPECT_NE(help.find(c.help), std::string::npos);
        // The event format only where the journal asks for it.
        EXPECT_EQ(w->mg_main->Columns().findfield("v_moving_date")->DisplayFormat().empty(), c.type == 20);
        // Printing tells there is no printed form.
        vcl::guarded([&] { w->BT_PrevClick(w->BT_Prnt); });
        EXPECT_EQ(box_texts().back(), "Данная печатная форма не разработана.  ");
        w->close();
        vcl::process_messages();
    }
}

TEST_F(MoneyJournals, RightsRefuseWithTheirTexts) {
    for (const journal_case& c : cases()) {
        SCOPED_TRACE(c.title);
        db->execute("delete from moving");
        add({1, c.type, "01.06.2026 10:00", "5", 40, 11, 40, 11, 40});
        const int view = c.view_edit_others[0], edit = c.view_edit_others[1];
        const struct {
            std::vector<int> rights;
            const char* command;
            const char* text;
        } steps[] = {{{}, "open", c.texts[0]},
                     {{view}, "append", c.texts[1]},
                     {{view, edit, view + 3}, "edit", c.texts[2]},
                     {{view, edit, view + 3}, "delete", c.texts[2]}};
        for (const auto& s : steps) {
            SCOPED_TRACE(s.command);
            grant(s.rights);
            const std::size_t boxes = screen->boxes.size();
            QPointer<TV_NacdMoneyN> w;
            vcl::guarded([&] { w = c.open(*this); });
            const std::string command = s.command;
            if (command == "open") {
                EXPECT_FALSE(w);
            } else {
                ASSERT_TRUE(w);
                // Another's document is listed with the see right only.
                ASSERT_EQ(w->table->count(), command == "append" ? 0 : 1);
                if (command == "append") vcl::guarded([&] { w->DoAppend(); });
                if (command == "edit") vcl::guarded([&] { w->DoEdit(); });
                if (command == "delete") vcl::guarded([&] { w->DoDelete(); });
            }
            ASSERT_EQ(screen->boxes.size(), boxes + 1);
            EXPECT_EQ(screen->boxes.back().text, s.text);
            if (w) w->close();
            vcl::process_messages();
        }
    }
    EXPECT_EQ(value("select count(*) from moving"), "1");
}

TEST_F(MoneyJournals, ANewDocumentTakesItsDefaults) {
    // type, rows present, the expected party values
    using values = std::map<std::string, std::string>;
    const struct {
        const char* title;
        int type;
        std::function<QPointer<TV_NacdMoneyN>(journaltest::money_test&)> open;
        std::vector<money_row> rows;
        values expected;
    } cases[] = {
        {"first income", 1, [](journaltest::money_test& t) { return static_cast<MoneyJournals&>(t).journal<TV_NacdIntoN>(); },
         {},
         {{"det_v_moving_num", "null"}, {"det_v_cont_out", "null"}, {"det_v_sklad_out", "null"}, {"det_v_cont_in", "1"},
          {"det_v_sklad_in", "null"}, {"det_v_curr_id", "null"}, {"det_v_tovar_id", "null"}}},
        {"income received by another", 1,
         [](journaltest::money_test& t) { return static_cast<MoneyJournals&>(t).journal<TV_NacdIntoN>(); },
         {{4, 1, "01.06.2026 10:00", "5", 2, 1, 40, 11, 1}},
         {{"det_v_moving_num", "5"}, {"det_v_cont_out", "2"}, {"det_v_sklad_out", "1"}, {"det_v_cont_in", "1"},
          {"det_v_sklad_in", "null"}, {"det_v_curr_id", "1"}, {"det_v_tovar_id", "40"}}},
        {"own income", 1, [](journaltest::money_test& t) { return static_cast<MoneyJournals&>(t).journal<TV_NacdIntoN>(); },
         {{4, 1, "01.06.2026 10:00", "5", 2, 1, 1, 10, 1}},
         {{"det_v_sklad_in", "10"}}},
        {"first transfer", 3,
         [](journaltest::money_test& t) { return static_cast<MoneyJournals&>(t).journal<TV_NacdMoveN>(); },
         {},
         {{"det_v_moving_num", "null"}, {"det_v_cont_out", "1"}, {"det_v_sklad_out", "null"}, {"det_v_cont_in", "null"},
          {"det_v_sklad_in", "1"}, {"det_v_curr_id", "null"}, {"det_v_moving_iw", "0"}}},
        {"transfer from another's row", 3,
         [](journaltest::money_test& t) { return static_cast<MoneyJournals&>(t).journal<TV_NacdMoveN>(); },
         {{6, 3, "01.06.2026 10:00", "5", 40, 11, 40, 11, 1}},
         {{"det_v_moving_num", "7"}, {"det_v_cont_out", "1"}, {"det_v_sklad_out", "null"}, {"det_v_cont_in", "40"},
          {"det_v_sklad_in", "11"}, {"det_v_curr_id", "1"}}},
        {"first balance", 20,
         [](journaltest::money_test& t) { return static_cast<MoneyJournals&>(t).journal<TV_NacdRemsN>(); },
         {},
         {{"det_v_moving_num", "1"}, {"det_v_cont_out", "2"}, {"det_v_sklad_out", "1"}, {"det_v_cont_in", "1"},
          {"det_v_sklad_in", "null"}, {"det_v_curr_id", "null"}, {"det_v_moving_iw", "0"}}},
        {"balance after an own one", 20,
         [](journaltest::money_test& t) { return static_cast<MoneyJournals&>(t).journal<TV_NacdRemsN>(); },
         {{3, 20, "01.06.2026 10:00", "5", 2, 1, 1, 10, 1}},
         {{"det_v_moving_num", "4"}, {"det_v_cont_out", "2"}, {"det_v_sklad_out", "1"}, {"det_v_cont_in", "1"},
          {"det_v_sklad_in", "10"}, {"det_v_curr_id", "1"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        db->execute("delete from detailmoving");
        db->execute("delete from moving");
        for (const money_row& r : c.rows) {
            add(r);
            if (r.type == 1) add_line(r.id, 40, "0", "0", "0");
        }
        QPointer<TV_NacdMoneyN> w = c.open(*this);
        ASSERT_TRUE(w);
        page_seen seen;
        answer_page(seen, false);
        vcl::guarded([&] { w->DoAppend(); });
        EXPECT_EQ(seen.page, w->Definition().page);
        EXPECT_EQ(seen.values["det_v_moving_type"], std::to_string(c.type));
        EXPECT_EQ(seen.values["det_v_cont_writer"], "1");
        EXPECT_EQ(seen.values["det_v_moving_sum"], "0.00");
        EXPECT_EQ(seen.values["mode"], "append");
        for (const auto& [key, v] : c.expected) EXPECT_EQ(seen.values[key], v) << key;
        // An income sets no moving_iw.
        if (c.type == 1) {
            EXPECT_EQ(seen.values.count("det_v_moving_iw"), 0u);
        }
        w->close();
        vcl::process_messages();
    }
}

TEST_F(MoneyJournals, PreviewsAndTheDeleteQuestion) {
    app_settings().ShowWriter = "1";
    add({1, 1, "01.06.2026 10:00", "12.5", 2, 1, 1, 10});
    add_line(1, 40, "0", "0", "0");
    add({2, 1, "02.06.2026 10:00", "3", 2, 1, 1, 10, 1, "N", "Долг <вернули>"});
    add({3, 3, "01.06.2026 10:00", "7", 1, 10, 2, 1});
    add({4, 20, "01.06.2026 10:00", "100", 2, 1, 1, 10});
    app_settings().FontCaptionSize = 9;
    app_settings().FontCaptionName = "Sans";
    const std::string writer = "\r\r\r\r<s=6>Создано: Администратор";
    QPointer<TV_NacdMoneyN> income = journal<TV_NacdIntoN>();
    ASSERT_TRUE(income);
    const struct {
        TV_NacdMoneyN* window;
        const char* id;
        std::string preview;
        std::string name;   // in the delete question
    } cases[] = {
        {income, "1", "<b><c=#>Зарплата: 12.5 руб.</c></b>" + writer, "12.5"},
        {income, "2",
         "<c=#4><s=9><n=Sans>" + tag_escape(std::string("Долг <вернули>")) + "</n></s></c>\r\r<b><c=#>3 руб.</c></b>" + writer,
         "3"},
    };
    for (const auto& c : cases) {
        c.window->mg_main->locate({"v_moving_id"}, {c.id});
        c.window->RowChanged();
        EXPECT_EQ(c.window->PreviewText(), c.preview) << c.id;
        screen->answers.push_back(box_answer::no);
        vcl::guarded([&] { c.window->DoDelete(); });
        EXPECT_EQ(screen->boxes.back().text, "Удалить запись?\r\r" + c.name + "  \r") << c.id;
    }
    EXPECT_EQ(income->Current()->gettextbyname("v_tovar_name"), "(Нет)");
    income->close();
    QPointer<TV_NacdMoneyN> move = journal<TV_NacdMoveN>();
    ASSERT_TRUE(move);
    EXPECT_EQ(move->PreviewText(),
              "Со счета <c=#1>Кошелек</c> на счет <c=#1>Наличные</c> перемещено <b>7 руб.</b>" + writer);
    move->close();
    QPointer<TV_NacdMoneyN> rems = journal<TV_NacdRemsN>();
    ASSERT_TRUE(rems);
    const std::string date = rems->Current()->gettextbyname("v_moving_date");
    EXPECT_EQ(rems->PreviewText(), date + " остаток на счете <c=#1>Кошелек</c> <b>100 руб.</b>\r\r" + writer);
    screen->answers.push_back(box_answer::no);
    vcl::guarded([&] { rems->DoDelete(); });
    EXPECT_EQ(screen->boxes.back().text, "Удалить запись?\r\r" + date + " 100 руб.  \r");
    EXPECT_EQ(value("select count(*) from moving"), "4");
}

}  // namespace

namespace {

using namespace tb;

TEST_F(MoneyJournals, CellsShowFilesAuthorsAndTheUsersOwnAccounts) {
    app_settings().SelectSelfSklads = "1";
    // Transfer 1: the user's wallet to the user's card, private, with a file;
    // transfer 2: another's card to the system account.
    db->execute("insert into sklads (sklad_id, sklad_name, cont_id) values (12, 'Карта', 1)");
    add({1, 3, "01.06.2026 10:00", "5", 1, 10, 1, 12, 1, "P"});
    db->execute("update moving set blob_link=7 where moving_id=1");
    db->execute("insert into blobs (blob_id, blob_link, blob_type, blob_file, blob_name) values (7, 7, 0, 'a', 'a')");
    add({2, 3, "02.06.2026 10:00", "5", 40, 11, 2, 1, 1, "N"});
    QPointer<TV_NacdMoneyN> w = journal<TV_NacdMoveN>();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->table->count(), 2);
    auto cell = [&](const char* id, const char* field) -> t_cellinfo& {
        // The cursor on the other row, so that the cell is not selected.
        w->mg_main->locate({"v_moving_id"}, {std::string(id) == "1" ? "2" : "1"});
        const int row = w->mg_main->recordrow(std::string(id) == "1" ? 0 : 1);
        const int col = w->mg_main->itemcol(w->mg_main->Columns().finditem(field));
        w->mg_main->preparecell(col, row, 0, vcl::Rect{0, 0, 100, 18});
        EXPECT_EQ(w->mg_main->cellinfo.record->gettextbyname("v_moving_id"), id);
        return w->mg_main->cellinfo;
    };
    const struct {
        const char* id;
        const char* field;
        unsigned color;
        const QImage* picture;
        const char* display;   // null: not checked
    } cases[] = {
        {"1", "v_sklad_outname", unsigned(mark_green), nullptr, nullptr},
        {"1", "v_sklad_inname", unsigned(mark_green), nullptr, nullptr},
        {"2", "v_sklad_outname", unsigned(vcl::clWindow), nullptr, nullptr},
        {"2", "v_sklad_inname", unsigned(vcl::clWindow), nullptr, nullptr},
        {"1", "v_blob_count", unsigned(vcl::clWindow), GetBitmap("type_meet"), ""},
        {"2", "v_blob_count", unsigned(vcl::clWindow), nullptr, ""},
        {"1", "v_moving_num", unsigned(vcl::clWindow), GetBitmap("addr_userlock"), "1"},
        {"2", "v_moving_num", unsigned(vcl::clWindow), GetBitmap("addr_user"), "2"},
        {"2", "v_moving_fix", unsigned(mark_green), nullptr, "Y"},
    };
    for (const auto& c : cases) {
        const t_cellinfo& info = cell(c.id, c.field);
        EXPECT_EQ(unsigned(info.color), c.color) << c.id << " " << c.field;
        EXPECT_EQ(info.picture, c.picture) << c.id << " " << c.field;
        if (c.display) {
            EXPECT_EQ(info.display, c.display) << c.id << " " << c.field;
        }
    }
    // Without the setting no account stands out.
    app_settings().SelectSelfSklads = "0";
    EXPECT_EQ(unsigned(cell("1", "v_sklad_inname").color), unsigned(vcl::clWindow));
    app_settings().SelectSelfSklads = "1";
    w->close();
    // The initial balance's author picture goes before its date.
    add({3, 20, "01.06.2026 00:00", "5", 2, 1, 1, 10, 1, "N"});
    QPointer<TV_NacdMoneyN> rems = journal<TV_NacdRemsN>();
    ASSERT_TRUE(rems);
    rems->mg_main->preparecell(rems->mg_main->itemcol(0), rems->mg_main->recordrow(0), 0, vcl::Rect{0, 0, 119, 18});
    EXPECT_EQ(rems->mg_main->cellinfo.picture, GetBitmap("addr_user"));
    EXPECT_GE(rems->mg_main->cellinfo.textx, 20);
}

}  // namespace
