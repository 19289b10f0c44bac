// Balances at a date and the account card over the seeded household.
#include <gtest/gtest.h>

#include <QPointer>

#include "core/base/errors.h"
#include "core/tables/memo_record.h"
#include "reports/totl_rems.h"
#include "shell/app_settings.h"
#include "shell/child_forms.h"
#include "tests/reports/report_fixture.h"
#include "ui/controls/simple_controls.h"
#include "ui/grid/grid_images.h"
#include "ui/vcl/application.h"
#include "ui/vcl/screen.h"

namespace {

using namespace tb;
using reptest::column_texts;

class Balances : public reptest::report_test {
protected:
    TV_TotlRemsN* open() {
        EXPECT_TRUE(ShowChildForm(window));
        return window;
    }
    // The rows as "owner/account/currency in out remain".
    static std::vector<std::string> rows(const TMemoTableX& t) {
        std::vector<std::string> out;
        for (int i = 0; i < t.count(); ++i) {
            const TMemoRecdX* r = t.get_item(i);
            out.push_back(r->gettextbyname("v_cont_name") + "/" + r->gettextbyname("v_sklad_name") + "/" +
                          r->gettextbyname("v_curr_display") + " " + r->gettextbyname("v_total_in") + " " +
                          r->gettextbyname("v_total_out") + " " + r->gettextbyname("v_total_remain"));
        }
        return out;
    }
    // The card of the grid row shown in the modal window, as
    // "type kind contact/account amount".
    std::vector<std::string> card_of(int grid_index, std::string* caption = nullptr, std::string* status = nullptr,
                                     std::vector<vcl::tcolor>* type_colours = nullptr) {
        window->mg_main->setrow(window->mg_main->recordrow(grid_index));
        std::vector<std::string> out;
        on_modal([&](QWidget* w) {
            auto* card = dynamic_cast<TV_RemsDetlN*>(w);
            EXPECT_NE(card, nullptr);
            if (card) {
                const TMemoTableX& t = *card->mg_main->table();
                for (int i = 0; i < t.count(); ++i) {
                    const TMemoRecdX* r = t.get_item(i);
                    out.push_back(r->gettextbyname("v_type") + " " + r->gettextbyname("v_type_name") + " " +
                                  r->gettextbyname("v_cont_name") + "/" + r->gettextbyname("v_sklad_name") + " " +
                                  r->gettextbyname("v_moving_sopl") + " " + r->gettextbyname("v_moving_comment"));
                }
                if (caption) *caption = card->Caption().toStdString();
                card_size = card->size();
                if (status) *status = card->SB_Main->text(3).toStdString();
                t_grid& g = *card->mg_main;
                for (int i = 0; type_colours && i < g.rowcount(); ++i) {
                    g.preparecell(g.itemcol(1), g.recordrow(i), pm_nocurrent, vcl::Rect());
                    type_colours->push_back(g.cellinfo.color);
                }
            }
            w->close();
        });
        window->BT_DetlClick();
        return out;
    }
    QPointer<TV_TotlRemsN> window;
    QSize card_size;   // of the last card shown
};

TEST_F(Balances, NewestInitialBalancePlusMovementsPerAccountAndCurrency) {
    open();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->Caption().toStdString(), "Остатки на 14.03.2024");
    EXPECT_EQ(rows(*window->table), (std::vector<std::string>{
                                        "Администратор/Карта/$ 100 30 70",
                                        "Администратор/Карта/руб. 200 0 200",
                                        "Администратор/Кошелек/руб. 3500 580 2920",
                                        "Магазин/Касса магазина/$ 20 0 20",
                                        "Магазин/Касса магазина/руб. 80 0 80",
                                    }));
    // The table shows the movements' statement.
    EXPECT_NE(window->table->sqltext().text().find("from moving m"), std::string::npos);
    // The card's row without an initial balance keeps a null date.
    EXPECT_TRUE(window->table->get_item(1)->isnullbyname("v_remain_date"));

    // A day before the newer balance: the older one and what followed it.
    window->ma_main->findatom("date_2")->setvalue("31.12.2023");
    window->Refresh(3);
    EXPECT_EQ(rows(*window->table), (std::vector<std::string>{"Администратор/Кошелек/руб. 500 0 500"}));
    EXPECT_EQ(window->Caption().toStdString(), "Остатки на 31.12.2023");
}

TEST_F(Balances, ABalanceOnTheDayAfterItsFirstMomentIsNotUsed) {
    sql("update moving set moving_date='14.03.2024 08:00' where moving_id=3");
    open();
    // The card's dollars: no balance up to the first moment of the day, the
    // movements of the whole day count.
    EXPECT_EQ(rows(*window->table)[0], "Администратор/Карта/$ 0 30 -30");
}

TEST_F(Balances, OtherUsersSeeTheirOwnRowsAndNoPrivateAccounts) {
    login_as(3);
    open();
    EXPECT_EQ(rows(*window->table), (std::vector<std::string>{"Мария/Копилка/руб. 300 0 300"}));
    window->close();
    vcl::process_messages();
    // The administrator never sees her private account.
    login_as(1);
    open();
    for (const std::string& r : rows(*window->table)) EXPECT_EQ(r.find("Копилка"), std::string::npos) << r;
}

TEST_F(Balances, TheAccountCardListsTheDocumentsBehindARow) {
    open();
    std::string caption, status;
    std::vector<vcl::tcolor> colours;
    EXPECT_EQ(card_of(2, &caption, &status, &colours), (std::vector<std::string>{
                                                 "null null null/null 1000 Начальный остаток",
                                                 "П Кредит Банк/Наличные 1000 null",
                                                 "Р Выплата по кредиту Банк/Наличные 300 null",
                                                 "П Приход Банк/Наличные 1500 Зарплата",
                                                 "Р Покупка Магазин/Касса магазина 80 Продукты",
                                                 "Р Перемещение Администратор/Карта 200 null",
                                             }));
    EXPECT_EQ(caption, " Карточка счета Администратор\\Кошелек\\RUB на 14.03.2024");
    // Designed larger than the test screen, the card is cut to its work area.
    const QRect area = vcl::Screen::work_area();
    ASSERT_FALSE(area.isEmpty());
    EXPECT_EQ(card_size.width(), area.width());
    EXPECT_GE(card_size.height(), std::min(683, area.height()));
    EXPECT_LE(card_size.height(), area.height());
    EXPECT_EQ(status, " ПРИХОД: 2 500.00    РАСХОД: 580.00");
    // Money in on green, money out on khaki, the opening balance plain.
    EXPECT_EQ(colours, (std::vector<vcl::tcolor>{vcl::clWindow, mark_green, mark_khaki, mark_green, mark_khaki,
                                                 mark_khaki}));
    // The shop's till: the purchase is a sale there.
    EXPECT_EQ(card_of(4), (std::vector<std::string>{"П Продажа Администратор/Кошелек 80 Продукты"}));
    // The balances window let go of the card and still shows its rows.
    ASSERT_TRUE(window);
    EXPECT_EQ(window->table->count(), 5);
}

TEST_F(Balances, DetailWithoutRowsIsRefused) {
    open();
    window->ma_main->findatom("date_2")->setvalue("01.01.2000");
    window->Refresh(3);
    ASSERT_EQ(window->mg_main->rowcount(), 0);
    try {
        window->ShowDetail();
        ADD_FAILURE() << "no error";
    } catch (const e_error& e) {
        EXPECT_EQ(std::string(e.what()), "Нет данных.  ");
    }
}

TEST_F(Balances, NegativeRemainsAndOwnAccountsAreColoured) {
    sql("insert into moving (moving_id, moving_type, moving_num, moving_date, cont_out, sklad_out, cont_in, "
        "sklad_in, curr_id, moving_sum, cont_writer) values (50, 2, 9, '13.03.2024', 1, 11, 4, 13, 1, 500, 1)");
    app_settings().SelectSelfSklads = "1";
    open();
    t_grid& g = *window->mg_main;
    struct cell_case {
        int row;
        const char* field;
        vcl::tcolor colour;
    } cases[] = {
        {1, "v_total_remain", mark_orange},   // the card's roubles: 200 - 500
        {2, "v_total_remain", vcl::clWindow},
        {1, "v_sklad_name", mark_green},      // the user's own account
        {3, "v_sklad_name", vcl::clWindow},   // the shop's
    };
    for (const cell_case& c : cases) {
        SCOPED_TRACE(c.field + std::to_string(c.row));
        int col = -1;
        for (int i = 0; i < g.Columns().count(); ++i)
            if (g.Columns().getitem(i)->FieldName() == c.field) col = g.itemcol(i);
        g.preparecell(col, g.recordrow(c.row), pm_nocurrent, vcl::Rect());
        EXPECT_EQ(g.cellinfo.color, c.colour);
    }
    app_settings().SelectSelfSklads = "0";
    g.preparecell(1 + 1, g.recordrow(1), pm_nocurrent, vcl::Rect());
    EXPECT_EQ(g.cellinfo.color, vcl::clWindow);
    app_settings().SelectSelfSklads = "1";
}

TEST_F(Balances, AUserWithoutTheRightGetsNoWindow) {
    sql("delete from detailschema where sch_id=2 and ctrl_id=2000");
    login_as(3);
    EXPECT_THROW(ShowChildForm(window), e_abort);
    EXPECT_FALSE(window);
    ASSERT_FALSE(screen->boxes.empty());
    EXPECT_EQ(screen->boxes.back().text, "Вы не можете просматривать этот отчет.  ");
}

}  // namespace
