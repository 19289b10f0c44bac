// Expenses of a period and their details over the seeded household.
#include <gtest/gtest.h>

#include <QPointer>

#include "core/tables/memo_record.h"
#include "reports/totl_outs.h"
#include "shell/child_forms.h"
#include "tests/reports/report_fixture.h"
#include "ui/controls/simple_controls.h"
#include "ui/grid/grid_images.h"

namespace {

using namespace tb;

class Expenses : public reptest::report_test {
protected:
    void open() {
        ASSERT_TRUE(ShowChildForm(window));
        window->ma_main->findatom("date_1")->setvalue("01.03.2024");
        window->Refresh(3);
    }
    static std::vector<std::string> rows(const TMemoTableX& t) {
        std::vector<std::string> out;
        for (int i = 0; i < t.count(); ++i)
            if (const TMemoRecdX* r = t.get_item(i); r->visible)
                out.push_back(r->gettextbyname("v_sklad_name") + "/" + r->gettextbyname("v_curr_display") + " " +
                              r->gettextbyname("v_total_out"));
        return out;
    }
    void kind(const char* k, int level) {
        window->ma_main->findatom("outs_type")->setvalue(k);
        window->Refresh(level);
    }
    QPointer<TV_TotlOutsN> window;
};

TEST_F(Expenses, AllOutgoingsOrPurchasesOnlyWithoutANewQuery) {
    open();
    EXPECT_EQ(window->Caption().toStdString(), "Расход с 01.03.2024 по 14.03.2024");
    EXPECT_EQ(rows(*window->table), (std::vector<std::string>{"Карта/$ 30", "Кошелек/руб. 580"}));
    // A document written now shows only after a reload.
    sql("insert into moving (moving_id, moving_type, moving_num, moving_date, cont_out, sklad_out, cont_in, "
        "sklad_in, curr_id, moving_sum, cont_writer) values (50, 2, 9, '13.03.2024', 1, 11, 4, 13, 1, 7, 1)");
    kind("1", 2);
    EXPECT_EQ(rows(*window->table), (std::vector<std::string>{"Карта/$ 20", "Кошелек/руб. 80"}));
    kind("0", 2);
    EXPECT_EQ(rows(*window->table), (std::vector<std::string>{"Карта/$ 30", "Кошелек/руб. 580"}));
    window->Refresh(3);
    EXPECT_EQ(rows(*window->table), (std::vector<std::string>{"Карта/$ 30", "Карта/руб. 7", "Кошелек/руб. 580"}));
}

TEST_F(Expenses, ThePeriodLeavesOutTheFirstMomentOfItsFirstDay) {
    sql("update moving set moving_date='01.03.2024' where moving_id=11");
    sql("update moving set moving_date='14.03.2024 23:59' where moving_id=9");
    open();
    EXPECT_EQ(rows(*window->table), (std::vector<std::string>{"Карта/$ 30", "Кошелек/руб. 280"}));
}

TEST_F(Expenses, TheRefreshKeepsTheUsersSortOrder) {
    open();
    window->table->sortby("v_total_out-");
    kind("1", 2);
    EXPECT_EQ(rows(*window->table), (std::vector<std::string>{"Кошелек/руб. 80", "Карта/$ 20"}));
    window->Refresh(3);
    EXPECT_EQ(window->table->getorder(), "v_total_out-");
    EXPECT_EQ(rows(*window->table), (std::vector<std::string>{"Кошелек/руб. 80", "Карта/$ 20"}));
}

TEST_F(Expenses, DetailsListTheDocumentsSummedIntoTheRow) {
    open();
    struct detail_case {
        const char* kind;
        std::vector<std::string> lines;
        const char* status;
    } cases[] = {
        {"0",
         {"Выплата по кредиту Банк/Наличные 300", "Покупка Магазин/Касса магазина 80",
          "Перемещение Администратор/Карта 200"},
         " РАСХОД: 580.00"},
        {"1", {"Покупка Магазин/Касса магазина 80"}, " РАСХОД: 80.00"},
    };
    for (const detail_case& c : cases) {
        SCOPED_TRACE(c.kind);
        kind(c.kind, 2);
        window->mg_main->setrow(window->mg_main->recordrow(1));
        std::vector<std::string> lines;
        std::string caption, status;
        double sum = 0;
        on_modal([&](QWidget* w) {
            if (auto* d = dynamic_cast<TV_OutsDetlN*>(w)) {
                const TMemoTableX& t = *d->mg_main->table();
                for (int i = 0; i < t.count(); ++i) {
                    const TMemoRecdX* r = t.get_item(i);
                    lines.push_back(r->gettextbyname("v_type_name") + " " + r->gettextbyname("v_cont_name") + "/" +
                                    r->gettextbyname("v_sklad_name") + " " + r->gettextbyname("v_moving_sopl"));
                }
                caption = d->Caption().toStdString();
                status = d->SB_Main->text(3).toStdString();
                sum = d->GetParams()->getfloat("sum_v_moving_sopl");
            }
            w->close();
        });
        window->BT_DetlClick();
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(caption, " Расход со счета Администратор\\Кошелек\\RUB с 01.03.2024 по 14.03.2024");
        EXPECT_EQ(status, c.status);
        EXPECT_DOUBLE_EQ(sum, c.kind[0] == '0' ? 580 : 80);
    }
}

TEST_F(Expenses, AnotherUserSeesOnlyTheDocumentsHeWrote) {
    sql("insert into moving (moving_id, moving_type, moving_num, moving_date, cont_out, sklad_out, cont_in, "
        "sklad_in, curr_id, moving_sum, cont_writer, moving_flag) values (51, 2, 9, '13.03.2024', 3, 12, 4, 13, 1, "
        "45, 3, 'P')");
    login_as(3);
    open();
    EXPECT_EQ(rows(*window->table), (std::vector<std::string>{"Копилка/руб. 45"}));
}

TEST_F(Expenses, OnlyTheUsersOwnAccountsAreGreen) {
    sql("insert into moving (moving_id, moving_type, moving_num, moving_date, cont_out, sklad_out, cont_in, "
        "sklad_in, curr_id, moving_sum, cont_writer) values (52, 3, 9, '13.03.2024', 4, 13, 1, 10, 1, 15, 1)");
    open();
    ASSERT_EQ(rows(*window->table), (std::vector<std::string>{"Карта/$ 30", "Кошелек/руб. 580", "Касса магазина/руб. 15"}));
    t_grid& g = *window->mg_main;
    const vcl::tcolor expected[] = {mark_green, mark_green, vcl::clWindow};
    for (int row = 0; row < 3; ++row) {
        g.preparecell(g.itemcol(0), g.recordrow(row), pm_nocurrent, {});
        EXPECT_EQ(g.cellinfo.color, expected[row]) << row;
    }
    // The details of the shop's till: the receiving account is the user's.
    g.setrow(g.recordrow(2));
    vcl::tcolor detail = 0;
    on_modal([&](QWidget* w) {
        if (auto* d = dynamic_cast<TV_OutsDetlN*>(w)) {
            d->mg_main->preparecell(d->mg_main->itemcol(3), d->mg_main->recordrow(0), pm_nocurrent, {});
            detail = d->mg_main->cellinfo.color;
        }
        w->close();
    });
    window->BT_DetlClick();
    EXPECT_EQ(detail, mark_green);
}

}  // namespace
