// Credits and exchanges in the running program: the main window's menu
// opens the journals, the record pages are filled as a user would, the
// credit's schedule is kept from F6, and the balances report then moves by
// the exchange's two sums, each in its own currency, and by the credit and
// its one paid and counted payment.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>

#include <map>

#include "core/db/memo_facade.h"
#include "core/tables/memo_record.h"
#include "core/tables/memo_table.h"
#include "core/tables/tparam.h"
#include "journals/credit_window.h"
#include "journals/exchange_window.h"
#include "pages/form_updt.h"
#include "reports/totl_rems.h"
#include "shell/app_settings.h"
#include "tests/journals/money_window_fixture.h"
#include "ui/controls/simple_controls.h"
#include "ui/grid/memo_grid.h"
#include "ui/vcl/application.h"

namespace {

using namespace tb;

using balances = std::map<std::pair<std::string, std::string>, long long>;

class CreditProgram : public journaltest::money_window_test {
protected:
    void SetUp() override {
        money_window_test::SetUp();
        db->execute("insert into sklads (sklad_id, sklad_name, cont_id, sklad_flag, sklad_active) values "
                    "(12, 'Сейф', 1, 'N', 'Y')");
        saved_auto = app_settings().AutoAppendCred;
        app_settings().AutoAppendCred = "0";
    }
    void TearDown() override {
        app_settings().AutoAppendCred = saved_auto;
        money_window_test::TearDown();
    }
    // The balances report's rows: account and currency, the balance in cents.
    balances report() {
        auto table = memo_create(0);
        auto params = param_create();
        params->setvalue("date_2", "31.12.2099");
        auto data = t_custrept::create<t_totlrems>(table.get());
        data->params = params.get();
        data->load();
        balances out;
        for (int i = 0; i < table->count(); ++i) {
            const TMemoRecdX* r = table->get_item(i);
            out[{r->gettextbyname("v_sklad_id"), r->gettextbyname("v_curr_display")}] =
                std::llround(r->getfloatbyname("v_total_remain") * 100);
        }
        return out;
    }
    // The next page gets the texts, the paid mark when asked, and OK.
    void fill(const journaltest::control_texts& texts, bool paid = false) {
        on_modal([texts, paid](QWidget* w) {
            auto* d = dynamic_cast<TV_FormUpdtN*>(w);
            ASSERT_NE(d, nullptr);
            for (const auto& [name, text] : texts) {
                auto* e = d->findChild<QLineEdit*>(QString::fromStdString(name));
                ASSERT_NE(e, nullptr) << name;
                e->setText(QString::fromStdString(text));
            }
            if (paid) d->findChild<QCheckBox*>("CH_MovingState")->setChecked(true);
            d->Button1->click();
            if (d->isVisible()) {
                ADD_FAILURE() << "the page refused";
                d->Button2->click();
            }
        });
    }
    std::string saved_auto;
};

TEST_F(CreditProgram, AnExchangeAndACreditWithItsPaymentsMoveTheBalances) {
    const balances before = report();

    // 100 dollars from the purse for 3000 roubles into the safe.
    auto* exch = open<TV_NacdExchN>("MM_NacdExchN");
    ASSERT_NE(exch, nullptr);
    fill({{"CB_SkladOut", "Кошелек"}, {"CB_ContIn", "Внешние расчеты"}, {"CB_SkladIn", "Наличные"},
          {"CB_SkladEin", "Сейф"}, {"CB_CurrId", "$"}, {"CB_CurrEid", "руб."}, {"ED_MovingSum", "100"},
          {"ED_DetailPrice", "30"}, {"ED_MovingEsum", "3000"}});
    vcl::guarded([&] { exch->DoAppend(); });
    ASSERT_EQ(exch->mg_main->rowcount(), 1);

    // A credit of 1000 roubles from the other contact into the purse, for the house.
    auto* cred = open<TV_NacdCredN>("MM_NacdCredN");
    ASSERT_NE(cred, nullptr);
    fill({{"CB_ContOut", "Другой"}, {"CB_SkladOut", "Вклад"}, {"CB_ContIn", "Администратор"},
          {"CB_SkladIn", "Кошелек"}, {"CB_CurrId", "руб."}, {"ED_MovingSum", "1000"}, {"CB_TovarId", "Дом"}});
    vcl::guarded([&] { cred->DoAppend(); });
    ASSERT_EQ(cred->mg_main->rowcount(), 1);
    EXPECT_EQ(cred->Current()->gettextbyname("v_tovar_name"), "Дом");

    // Its schedule: 400 paid back and counted, 600 still due.
    on_modal([this](QWidget* w) {
        auto* s = dynamic_cast<TV_NacdCrdtN*>(w);
        ASSERT_NE(s, nullptr);
        fill({{"ED_MovingSum", "400"}}, true);
        vcl::guarded([&] { s->DoAppend(); });
        fill({{"ED_MovingSum", "600"}});
        vcl::guarded([&] { s->DoAppend(); });
        EXPECT_EQ(s->mg_main->rowcount(), 2);
        s->setModalResult(vcl::mrCancel);
    });
    vcl::guarded([&] { cred->BT_DetlClick(); });
    ASSERT_NE(cred->Schedule(), nullptr);
    EXPECT_EQ(cred->Schedule()->count(), 2);
    EXPECT_TRUE(box_texts().empty()) << box_texts().front();
    EXPECT_EQ(value("select count(*) from moving where moving_type=5 and moving_iw<>0 and moving_state='Y' and "
                    "moving_fix='Y' and cast(moving_sum as integer)=400"),
              "1");

    // Read back after reopening: still there.
    delete exch;
    delete cred;
    exch = open<TV_NacdExchN>("MM_NacdExchN");
    cred = open<TV_NacdCredN>("MM_NacdCredN");
    ASSERT_NE(exch, nullptr);
    ASSERT_NE(cred, nullptr);
    EXPECT_EQ(exch->mg_main->rowcount(), 1);
    EXPECT_EQ(cred->mg_main->rowcount(), 1);

    balances after = report();
    auto moved = [&](const char* account, const char* currency) {
        const std::pair<std::string, std::string> key{account, currency};
        return (after.count(key) ? after[key] : 0) - (before.count(key) ? before.at(key) : 0);
    };
    EXPECT_EQ(moved("10", "$"), -10000);
    EXPECT_EQ(moved("12", "руб."), 300000);
    EXPECT_EQ(moved("10", "руб."), 100000 - 40000);
    EXPECT_EQ(moved("11", "руб."), -100000 + 40000);
    EXPECT_EQ(moved("12", "$"), 0);
}

}  // namespace
