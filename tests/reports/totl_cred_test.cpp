// Credit debts over the seeded household, with the server's clock fixed at
// 14.03.2024 12:00.
#include <gtest/gtest.h>

#include <QPointer>

#include "core/base/formats.h"
#include "core/tables/memo_record.h"
#include "reports/totl_cred.h"
#include "shell/child_forms.h"
#include "tests/reports/report_fixture.h"
#include "ui/grid/grid_images.h"
#include "ui/vcl/application.h"

namespace {

using namespace tb;

TEST(CreditState, DaysAheadRoundToTheNearestEvenWholeDay) {
    const tdatetime now = encode_date(2024, 3, 14) + 0.5;
    struct state_case {
        double ahead;
        int state;
    } cases[] = {
        {2.4, 2}, {2.6, 0}, {2.5, 2}, {1.5, 2}, {0.5, 3}, {0.0, 3}, {-3.0, 3}, {3.0, 0},
    };
    for (const state_case& c : cases) EXPECT_EQ(credit_state(now + c.ahead, now), c.state) << c.ahead;
}

class Credits : public reptest::report_test {
protected:
    void credit(int id, const char* date, const char* odate, int curr, double sum, const char* state = "N",
                int writer = 1, const char* flag = "N") {
        sql("insert into moving (moving_id, moving_type, moving_num, moving_date, moving_odate, cont_out, sklad_out, "
            "cont_in, sklad_in, curr_id, moving_sum, moving_state, cont_writer, moving_flag) values (" +
            std::to_string(id) + ", 5, " + std::to_string(id) + ", '" + date + "', '" + odate + "', 5, 1, " +
            std::to_string(writer) + ", 10, " + std::to_string(curr) + ", " + std::to_string(sum) + ", '" + state +
            "', " + std::to_string(writer) + ", '" + flag + "')");
    }
    void payment(int id, int of, const char* date, int curr, double sum, const char* fix, const char* state) {
        sql("insert into moving (moving_id, moving_type, moving_num, moving_date, moving_odate, cont_out, sklad_out, "
            "cont_in, sklad_in, curr_id, moving_sum, moving_iw, moving_fix, moving_state, cont_writer) values (" +
            std::to_string(id) + ", 5, 1, '" + date + "', '" + date + "', 1, 10, 5, 1, " + std::to_string(curr) +
            ", " + std::to_string(sum) + ", " + std::to_string(of) + ", '" + fix + "', '" + state + "', 1)");
    }
    void open() {
        ASSERT_TRUE(ShowChildForm(window));
        window->ma_main->findatom("date_1")->setvalue("01.01.2024");
        window->Refresh(3);
    }
    // "number due-date paid state" per listed credit.
    std::vector<std::string> rows() {
        std::vector<std::string> out;
        for (int i = 0; i < window->table->count(); ++i) {
            const TMemoRecdX* r = window->table->get_item(i);
            out.push_back(r->gettextbyname("v_moving_num") + " " + date_to_str(r->getdttmbyname("v_credit_date")) +
                          " " + r->gettextbyname("v_detail_sum") + " " + r->gettextbyname("v_credit_state"));
        }
        return out;
    }
    vcl::tcolor colour(int row, const char* field) {
        t_grid& g = *window->mg_main;
        for (int i = 0; i < g.Columns().count(); ++i)
            if (g.Columns().getitem(i)->FieldName() == field) g.preparecell(g.itemcol(i), g.recordrow(row), pm_nocurrent, {});
        return g.cellinfo.color;
    }
    QPointer<TV_TotlCredN> window;
};

TEST_F(Credits, PaidSumsDueDatesAndStates) {
    // A dollar credit paid in full in roubles at the rate of its day (93.50).
    credit(20, "05.03.2024", "13.03.2024", 2, 10);
    payment(21, 20, "11.03.2024", 1, 935, "Y", "Y");
    // A credit without a schedule: its own repayment date decides.
    credit(22, "06.03.2024", "20.03.2024", 1, 50);
    // A settled credit is not listed, whatever its schedule.
    credit(23, "07.03.2024", "01.04.2024", 1, 70, "Y");
    payment(24, 23, "16.03.2024", 1, 70, "N", "N");
    // A settled row that is not fixed counts in neither the sum nor the date.
    payment(25, 22, "15.03.2024", 1, 10, "N", "Y");
    open();
    EXPECT_EQ(window->Caption().toStdString(), "Долги по кредитам с 01.01.2024 по 14.03.2024");
    EXPECT_EQ(rows(), (std::vector<std::string>{"1 16.03.2024 300 2", "20 13.03.2024 10 3", "22 20.03.2024 0 0"}));
    struct colour_case {
        int row;
        const char* field;
        vcl::tcolor colour;
    } cases[] = {
        {0, "v_credit_date", mark_orange}, {1, "v_credit_date", mark_red}, {2, "v_credit_date", vcl::clWindow},
        {0, "v_detail_sum", vcl::clWindow}, {1, "v_detail_sum", mark_green},
    };
    for (const colour_case& c : cases) EXPECT_EQ(colour(c.row, c.field), c.colour) << c.row << c.field;
}

TEST_F(Credits, ThePeriodSelectsCreditsByTheirOwnDate) {
    sql("update moving set moving_date='01.02.2024' where moving_id=10");
    ASSERT_TRUE(ShowChildForm(window));
    struct period_case {
        const char* d1;
        size_t rows;
    } cases[] = {{"01.02.2024", 0}, {"31.01.2024", 1}};
    for (const period_case& c : cases) {
        window->ma_main->findatom("date_1")->setvalue(c.d1);
        window->Refresh(3);
        EXPECT_EQ(rows().size(), c.rows) << c.d1;
    }
}

TEST_F(Credits, OthersCreditsNeedTheSeeOthersFlagAndPrivateOnesStayHidden) {
    credit(30, "05.03.2024", "01.09.2024", 1, 40, "N", 3, "N");
    credit(31, "06.03.2024", "01.09.2024", 1, 40, "N", 3, "P");
    open();
    EXPECT_EQ(rows(), (std::vector<std::string>{"1 16.03.2024 300 2", "30 01.09.2024 0 0"}));
    window->close();
    vcl::process_messages();
    sql("update detailschema set dsh_flag='0' where sch_id=1 and ctrl_id=1032");
    login_as(1);
    open();
    EXPECT_EQ(rows(), (std::vector<std::string>{"1 16.03.2024 300 2"}));
    window->close();
    vcl::process_messages();
    login_as(3);
    open();
    EXPECT_EQ(rows(), (std::vector<std::string>{"30 01.09.2024 0 0", "31 01.09.2024 0 0"}));
}

// The edges of the period: from after the first moment of its first day to
// the last minute of its last day; the payments count for the credits
// listed.
TEST_F(Credits, ThePeriodsEdgesSelectTheSameCredits) {
    sql("update moving set moving_date='01.01.2024' where moving_id=10");
    struct edge_case {
        int id;
        const char* date;
        bool listed;
    } cases[] = {
        {40, "31.01.2024 23:59", false}, {41, "01.02.2024 00:00", false}, {42, "01.02.2024 00:01", true},
        {43, "01.02.2024 23:59", true},  {44, "29.02.2024 00:00", true},  {45, "29.02.2024 23:59", true},
        {46, "01.03.2024 00:00", false},
    };
    std::vector<std::string> listed;
    for (const edge_case& c : cases) {
        credit(c.id, c.date, "01.09.2024", 1, 100);
        payment(c.id + 20, c.id, "05.03.2024", 1, 10, "Y", "Y");
        if (c.listed) listed.push_back(std::to_string(c.id) + " 01.09.2024 10 0");
    }
    ASSERT_TRUE(ShowChildForm(window));
    window->ma_main->findatom("date_1")->setvalue("01.02.2024");
    window->ma_main->findatom("date_2")->setvalue("29.02.2024");
    window->Refresh(3);
    EXPECT_EQ(rows(), listed);
}

}  // namespace
