// The exchange journal opened from the main window's menu: its columns and
// status line, the proposals of a new exchange with and without a current
// row, an exchange entered through the record page with its preview and
// delete question, the rights refused with their texts and the own-account
// marks.
#include <gtest/gtest.h>

#include "core/base/errors.h"
#include "core/base/text_utils.h"
#include "core/tables/memo_record.h"
#include "core/tables/tparam.h"
#include "journals/exchange_window.h"
#include "shell/app_settings.h"
#include "tests/journals/money_window_fixture.h"
#include "ui/controls/simple_controls.h"
#include "ui/grid/grid_images.h"
#include "ui/grid/memo_grid.h"
#include "ui/markup/text_view.h"
#include "ui/vcl/design_scale.h"

namespace {

using namespace tb;

class ExchangeWindow : public journaltest::money_window_test {
protected:
    void SetUp() override {
        money_window_test::SetUp();
        db->execute("insert into sklads (sklad_id, sklad_name, cont_id, sklad_flag, sklad_active) values "
                    "(12, 'Сейф', 1, 'N', 'Y')");
    }
    TV_NacdExchN* open() { return money_window_test::open<TV_NacdExchN>("MM_NacdExchN"); }
    // 100 dollars from the purse for 3000 roubles into the safe at 30.
    void enter(TV_NacdExchN& w) {
        answer_page(w, {{"CB_SkladOut", "Кошелек"},
                        {"CB_ContIn", "Внешние расчеты"},
                        {"CB_SkladIn", "Наличные"},
                        {"CB_SkladEin", "Сейф"},
                        {"CB_CurrId", "$"},
                        {"CB_CurrEid", "руб."},
                        {"ED_MovingSum", "100"},
                        {"ED_DetailPrice", "30"},
                        {"ED_MovingEsum", "3000"},
                        {"ED_MovingComment", "<Поездка>"}});
        w.DoAppend();
    }
};

TEST_F(ExchangeWindow, OpensFromTheMenuWithItsColumnsAndStatus) {
    TV_NacdExchN* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle().toStdString(), "Обмен валюты");
    EXPECT_EQ(w->objectName().toStdString(), "V_NacdExchN");
    EXPECT_EQ(w->mg_main->GUID().toStdString(), "exch");
    const struct {
        const char* field;
        const char* caption;
        int width;
    } columns[] = {{"v_moving_num", "Номер", 47},          {"v_moving_date", "Дата", 113},
                   {"v_blob_count", "Вл.", 20},            {"v_cont_outname", "Источник", 144},
                   {"v_sklad_outname", "Счет-источник", 128}, {"v_cont_einname", "Получатель", 128},
                   {"v_sklad_einname", "Счет-получатель", 128}, {"v_moving_sopl", "Сумма", 58},
                   {"v_curr_display", "Валюта", 45},        {"v_detail_price", "Курс", 60},
                   {"v_moving_esopl", "Сумма-получено", 62}, {"v_curr_edisplay", "Валюта-получено", 52},
                   {"v_moving_comment", "Примечание", 237}, {"v_moving_fix", "Активно", 18}};
    const t_columns& cols = w->mg_main->Columns();
    ASSERT_EQ(cols.count(), 14);
    for (int i = 0; i < cols.count(); ++i) {
        EXPECT_EQ(cols.getitem(i)->FieldName(), columns[i].field);
        EXPECT_EQ(cols.getitem(i)->Caption(), columns[i].caption);
        // The scaled designed width, or more where the title needs it.
        EXPECT_GE(cols.getitem(i)->Width(), vcl::design_scale_for(w->mg_main->font()).sx(columns[i].width))
            << columns[i].field;
    }
    EXPECT_FALSE(cols.getitem(2)->Sizing());
    EXPECT_EQ(cols.getitem(1)->DisplayFormat(), "dd.mm.yyyy hh:nn");
    EXPECT_EQ(w->SB_Main->text(3).toStdString(), " Обмен с 01.01.2005 по " + date_year_last());
    std::string help;
    w->GetHelpPage(help);
    EXPECT_NE(help.find("nacdexch.html"), std::string::npos);
    std::string caption;
    w->GetNewCaption(caption);
    EXPECT_EQ(caption, "Новый обмен\t");
    screen->clear();
    w->BT_PrevClick(w->BT_Prnt);
    EXPECT_EQ(box_texts(), std::vector<std::string>{"Данная печатная форма не разработана.  "});
}

TEST_F(ExchangeWindow, AnExchangeEnteredThroughThePageAndTheProposalsAfterIt) {
    app_settings().ShowWriter = "1";
    TV_NacdExchN* w = open();
    ASSERT_NE(w, nullptr);
    // Without a row: rate 1, zero sums, no exchanger, accounts or currencies.
    answer_page(*w, {}, false);
    w->DoAppend();
    const std::pair<const char*, const char*> empty[] = {
        {"det_v_moving_num", "null"},  {"det_v_detail_price", "1"}, {"det_v_moving_sum", "0.00"},
        {"det_v_moving_esum", "0.00"}, {"det_v_cont_out", "1"},     {"det_v_cont_ein", "1"},
        {"det_v_cont_in", "null"},     {"det_v_sklad_in", "null"},  {"det_v_sklad_out", "null"},
        {"det_v_sklad_ein", "null"},   {"det_v_curr_id", "null"},   {"det_v_curr_eid", "null"},
        {"det_v_moving_state", "Y"},   {"det_v_moving_odate", "null"}, {"mode", "append"}};
    for (const auto& [key, v] : empty) EXPECT_EQ(given->getvalue(key), v) << key;
    EXPECT_EQ(w->mg_main->rowcount(), 0);
    EXPECT_EQ(w->PreviewText(), "нет содержания");

    enter(*w);
    ASSERT_EQ(w->mg_main->rowcount(), 1);
    const TMemoRecdX* r = w->Current();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(w->PreviewText(),
              "<c=#4><s=" + std::to_string(app_settings().FontCaptionSize) + "><n=" + app_settings().FontCaptionName +
                  "><lt>Поездка></n></s></c>\r\rВ результате обмена со счета <c=#1>Кошелек</c> списано <b>100 $</b>, "
                  "на счет <c=#1>Сейф</c> занесено <b>3000 руб.</b>\r\rОбмен валюты произведен <c=#1>Внешние "
                  "расчеты</c> по курсу <b>30</b>\r\r\r\r<s=6>Создано: Администратор");
    EXPECT_GT(w->TextEdit1->blocks().count(), 0);
    std::string name;
    w->GetRecordName(name);
    EXPECT_EQ(name, "100 $ - 3000 руб.");

    // With the row: the exchanger, its account, both currencies and the rate
    // are copied; the user's own accounts too.
    answer_page(*w, {}, false);
    w->DoAppend();
    const std::pair<const char*, const char*> copied[] = {
        {"det_v_moving_num", "2"}, {"det_v_cont_in", "2"},   {"det_v_sklad_in", "1"},   {"det_v_curr_id", "2"},
        {"det_v_curr_eid", "1"},   {"det_v_detail_price", "30"}, {"det_v_sklad_out", "10"}, {"det_v_sklad_ein", "12"}};
    for (const auto& [key, v] : copied) EXPECT_EQ(given->getvalue(key), v) << key;

    // Another user's source and recipient: each account is dropped.
    db->execute("update moving set cont_out=40, sklad_out=11 where moving_iw=0");
    db->execute("update moving set cont_in=40, sklad_in=11 where moving_iw<>0");
    w->Refresh(3);
    answer_page(*w, {}, false);
    w->DoAppend();
    EXPECT_EQ(given->getvalue("det_v_sklad_out"), "null");
    EXPECT_EQ(given->getvalue("det_v_sklad_ein"), "null");
    EXPECT_EQ(given->getvalue("det_v_cont_in"), "2");

    // The delete question names both sums.
    screen->answers.push_back(box_answer::yes);
    screen->clear();
    w->DoDelete();
    ASSERT_FALSE(box_texts().empty());
    EXPECT_EQ(box_texts()[0], "Удалить запись?\r\r100 $ - 3000 руб.  \r");
    EXPECT_EQ(value("select count(*) from moving"), "0");
    app_settings().ShowWriter = "0";
}

TEST_F(ExchangeWindow, RightsAreRefusedWithTheirTexts) {
    TV_NacdExchN* w = open();
    ASSERT_NE(w, nullptr);
    enter(*w);
    db->execute("update moving set cont_writer=40");
    delete w;
    const struct {
        std::vector<int> rights;
        const char* command;   // "open", "append", "edit", "delete"
        const char* text;
    } cases[] = {
        {{1024, 1025, 1026}, "open", "Вы не можете просматривать обмен валют.  "},
        {{1023, 1026}, "append", "Вы не можете редактировать обмен валют.  "},
        {{1023, 1026}, "edit", "Вы не можете редактировать обмен валют.  "},
        {{1023, 1024, 1026}, "edit", "Вы не можете редактировать обмен валют других пользователей.  "},
        {{1023, 1024, 1026}, "delete", "Вы не можете редактировать обмен валют других пользователей.  "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.text);
        grant_only(c.rights);
        screen->clear();
        TV_NacdExchN* j = open();
        const std::string command = c.command;
        if (command == "open") {
            EXPECT_EQ(j, nullptr);
        } else {
            ASSERT_NE(j, nullptr);
            ASSERT_EQ(j->mg_main->rowcount(), 1);
            try {
                if (command == "append") j->DoAppend();
                if (command == "edit") j->DoEdit();
                if (command == "delete") j->DoDelete();
            } catch (const e_abort&) {
            }
            delete j;
        }
        EXPECT_EQ(box_texts(), std::vector<std::string>{c.text});
        db->execute("delete from detailschema");
        db->execute("delete from rights");
        db->execute("delete from schemes where sch_id=900");
    }
    // Without right 1026 another user's exchange is not listed.
    grant_only({1023});
    TV_NacdExchN* j = open();
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->mg_main->rowcount(), 0);
}

TEST_F(ExchangeWindow, OwnAccountsAndActiveMarks) {
    app_settings().SelectSelfSklads = "1";
    TV_NacdExchN* w = open();
    ASSERT_NE(w, nullptr);
    enter(*w);
    enter(*w);
    // The first exchange, a day earlier, brought its sum to another user.
    db->execute("update moving set moving_date='01.06.2026' where moving_id in (1, 2)");
    db->execute("update moving set cont_in=40, sklad_in=11 where moving_id=2");
    w->Refresh(3);
    ASSERT_EQ(w->mg_main->rowcount(), 2);
    EXPECT_EQ(cell_color(*w, "v_sklad_outname", 0), unsigned(mark_green));
    EXPECT_EQ(cell_color(*w, "v_sklad_einname", 0), unsigned(vcl::clWindow)) << "another user's recipient account";
    EXPECT_EQ(cell_color(*w, "v_sklad_einname", 1), unsigned(mark_green));
    EXPECT_EQ(cell_color(*w, "v_moving_fix", 1), unsigned(mark_green));
    EXPECT_EQ(cell_color(*w, "v_cont_einname", 1), unsigned(vcl::clWindow));
    app_settings().SelectSelfSklads = "0";
    EXPECT_EQ(cell_color(*w, "v_sklad_outname", 1), unsigned(vcl::clWindow));
    app_settings().SelectSelfSklads = "1";
}

}  // namespace
