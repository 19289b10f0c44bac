// Monthly incomes and expenses in the base currency over the seeded household.
#include <gtest/gtest.h>

#include <QPointer>

#include "core/tables/memo_record.h"
#include "reports/totl_itog.h"
#include "shell/child_forms.h"
#include "tests/reports/report_fixture.h"
#include "ui/controls/simple_controls.h"
#include "ui/grid/grid_images.h"

namespace {

using namespace tb;

class Monthly : public reptest::report_test {
protected:
    void income(int id, const char* date, double sum, int to = 1) {
        sql("insert into moving (moving_id, moving_type, moving_num, moving_date, cont_out, sklad_out, cont_in, "
            "sklad_in, curr_id, moving_sum, cont_writer) values (" +
            std::to_string(id) + ", 1, 9, '" + date + "', 5, 1, " + std::to_string(to) + ", " +
            (to == 1 ? "10" : "12") + ", 1, " + std::to_string(sum) + ", 1)");
    }
    void open() {
        ASSERT_TRUE(ShowChildForm(window));
        window->ma_main->findatom("date_1")->setvalue("01.01.2024");
        window->Refresh(3);
    }
    // "month in out saldo" per row.
    std::vector<std::string> rows() {
        std::vector<std::string> out;
        for (int i = 0; i < window->table->count(); ++i) {
            const TMemoRecdX* r = window->table->get_item(i);
            out.push_back(r->gettextbyname("v_date_name") + " " + r->gettextbyname("v_sum_in") + " " +
                          r->gettextbyname("v_sum_out") + " " + r->gettextbyname("v_saldo"));
        }
        return out;
    }
    QPointer<TV_TotlItogN> window;
};

TEST_F(Monthly, EveryMonthFromTheFirstDocumentToTheLast) {
    // At the first moment of the period: counted.
    income(40, "01.01.2024", 100);
    open();
    EXPECT_EQ(window->Caption().toStdString(), "Приход и расход по месяцам с 01.01.2024 по 14.03.2024");
    // The dollar purchase in roubles at its day's rate: 20 x 93.50.
    EXPECT_EQ(rows(), (std::vector<std::string>{"2024 г. январь 100 null 100", "2024 г. февраль null null null",
                                                "2024 г. март 1500 1950 -450"}));
    EXPECT_EQ(window->SB_Main->text(3).toStdString(), " ПРИХОД: 1 600.00  РАСХОД: 1 950.00  ИТОГО: -350.00");
    EXPECT_DOUBLE_EQ(window->GetParams()->getfloat("sum_v_saldo"), -350);
    // The month column shows the month's name; a negative balance is orange.
    t_grid& g = *window->mg_main;
    g.preparecell(g.itemcol(0), g.recordrow(2), pm_nocurrent, {});
    EXPECT_EQ(g.cellinfo.display, "2024 г. март");
    g.preparecell(g.itemcol(3), g.recordrow(2), pm_nocurrent, {});
    EXPECT_EQ(g.cellinfo.color, mark_orange);
    g.preparecell(g.itemcol(3), g.recordrow(0), pm_nocurrent, {});
    EXPECT_EQ(g.cellinfo.color, vcl::clWindow);
}

TEST_F(Monthly, IncomesOfOneReceiverAndExpensesOfOnePayer) {
    income(41, "20.02.2024", 70, 3);
    open();
    struct side_case {
        const char *cont_in, *cont_out;
        std::vector<std::string> rows;
    } cases[] = {
        {"3", "null", {"2024 г. февраль 70 null 70", "2024 г. март null 1950 -1950"}},
        {"null", "4", {"2024 г. февраль 70 null 70", "2024 г. март 1500 null 1500"}},
        {"1", "1", {"2024 г. март 1500 1950 -450"}},
    };
    for (const side_case& c : cases) {
        SCOPED_TRACE(std::string(c.cont_in) + "/" + c.cont_out);
        window->ma_main->findatom("cont_in")->setvalue(c.cont_in);
        window->ma_main->findatom("cont_out")->setvalue(c.cont_out);
        window->Refresh(3);
        EXPECT_EQ(rows(), c.rows);
    }
}

TEST_F(Monthly, NoDocumentsNoRows) {
    ASSERT_TRUE(ShowChildForm(window));
    window->ma_main->findatom("date_1")->setvalue("01.01.2020");
    window->ma_main->findatom("date_2")->setvalue("31.12.2020");
    window->Refresh(3);
    EXPECT_EQ(window->table->count(), 0);
    EXPECT_EQ(window->SB_Main->text(3).toStdString(), " ПРИХОД: 0.00  РАСХОД: 0.00  ИТОГО: 0.00");
}

// The edges of the period: from the first moment of its first day to the
// last minute of its last day.
TEST_F(Monthly, ThePeriodsEdgesSelectTheSameDocuments) {
    struct edge_case {
        const char* date;
        double sum;
    } cases[] = {
        {"31.01.2024 23:59", 1}, {"01.02.2024 00:00", 2},  {"01.02.2024 23:59", 4},
        {"29.02.2024 00:00", 8}, {"29.02.2024 23:59", 16}, {"01.03.2024 00:00", 32},
    };
    int id = 50;
    for (const edge_case& c : cases) income(id++, c.date, c.sum);
    ASSERT_TRUE(ShowChildForm(window));
    window->ma_main->findatom("date_1")->setvalue("01.02.2024");
    window->ma_main->findatom("date_2")->setvalue("29.02.2024");
    window->Refresh(3);
    EXPECT_EQ(rows(), (std::vector<std::string>{"2024 г. февраль 30 null 30"}));
}

}  // namespace
