// Exchange-rate dynamics over the seeded rates (USD, 05.02 to 15.03.2024),
// with the server's today 14.03.2024.
#include <gtest/gtest.h>

#include <QPointer>

#include "core/params/user_profile.h"
#include "core/tables/memo_record.h"
#include "reports/totl_curr.h"
#include "shell/child_forms.h"
#include "tests/reports/report_fixture.h"
#include "ui/controls/simple_controls.h"
#include "ui/vcl/application.h"

namespace {

using namespace tb;

class Rates : public reptest::report_test {
protected:
    void reopen() {
        if (window) {
            window->close();
            vcl::process_messages();
        }
        ASSERT_TRUE(ShowChildForm(window));
    }
    QPointer<TV_TotlCurrN> window;
};

TEST_F(Rates, ThirtyDaysOfTheFirstCurrencyByDefault) {
    reopen();
    EXPECT_EQ(window->Caption().toStdString(), "Динамика курса валюты с 13.02.2024 по 14.03.2024");
    EXPECT_EQ(window->SB_Main->text(3).toStdString(), " Доллар США");
    const std::vector<std::string> prices = reptest::column_texts(*window->table, "course_price");
    // The rate of the first moment of 13.02 is left out, the one of 14.03 is in.
    ASSERT_EQ(prices.size(), 30u);
    EXPECT_EQ(prices.front(), "90.9");
    EXPECT_EQ(prices.back(), "93.8");
    // The base currency cannot be chosen.
    const t_atom* currency = window->ma_main->findatom("curr_id");
    EXPECT_EQ(currency->Keys().index_of("1"), -1);
    EXPECT_EQ(currency->Keys().index_of("3"), 1);
}

TEST_F(Rates, TheChosenCurrencyIsRemembered) {
    reopen();
    window->ma_main->findatom("curr_id")->setvalue("3");
    window->Refresh(3);
    EXPECT_TRUE(window->table->count() == 0);
    EXPECT_EQ(window->SB_Main->text(3).toStdString(), " Евро");
    reopen();
    EXPECT_EQ(profile_read("V_TotlCurrN/curr_id"), "3");
    EXPECT_EQ(window->GetParams()->getvalue("curr_id"), "3");
    EXPECT_EQ(window->table->count(), 0);
}

TEST_F(Rates, WithoutACurrencyToChooseNothingIsAsked) {
    sql("update currency set curr_flag='S' where curr_id>1");
    reopen();
    EXPECT_EQ(window->table->count(), 0);
    EXPECT_TRUE(window->table->sqltext().text().empty());
    EXPECT_EQ(window->Caption().toStdString(), "Динамика курса валюты с 13.02.2024 по 14.03.2024");
}

}  // namespace
