// The exchange, credit and repayment pages: their checks in order, the keys
// written, the rights of their parties, the exchange rate preset from the
// stored rates and fetched from a feed on 127.0.0.1, the calculator, the
// repayment's paid rule, and the period lock only for a paid or new credit.
#include <QPushButton>

#include <memory>

#include "core/base/formats.h"
#include "core/params/app_params.h"
#include "pages/calc_menu.h"
#include "shell/app_settings.h"
#include "shell/course_service.h"
#include "shell/rights.h"
#include "tests/net/rate_feed.h"
#include "tests/net/scripted_server.h"
#include "tests/pages/money_fixture.h"
#include "tests/support/temp_dir.h"
#include "ui/controls/chkb_x.h"
#include "ui/controls/comb_m.h"
#include "ui/controls/dtpk_x.h"
#include "ui/controls/edit_x.h"

namespace {

using pagetest::key_values;

const std::string kNegative = "Недопустимое значение.|Значение должно быть неотрицательным числом.";

class CreditPages : public pagetest::MoneyPages {
protected:
    void SetUp() override {
        MoneyPages::SetUp();
        tb::set_param("currency default", "1");
        tb::set_param("temp dir", temp.path());
        old_server = tb::app_settings().CourseServer;
        old_site = tb::course_site();
        tb::app_settings().CourseServer = "cbr";
        tb::app_settings().ProxyServer.clear();
    }
    void TearDown() override {
        tb::app_settings().CourseServer = old_server;
        tb::set_course_site(old_site);
        tb::app_settings().LastBalance = 0;
        MoneyPages::TearDown();
    }
    static std::string text(tb::TV_FormUpdtN& d, const char* name) {
        return d.findChild<QLineEdit*>(name)->text().toStdString();
    }
    tbtest::temp_dir temp{"tbcredit"};
    std::unique_ptr<nettest::resource_server> feed;
    std::string old_server, old_site;
};

TEST_F(CreditPages, ChecksInOrderAtTheirControls) {
    struct {
        const char* page;
        key_values edits;
        std::string note;
    } cases[] = {
        {"param exch", {}, ""},
        {"param exch", {{"CB_SkladOut", "Нет такого"}, {"CB_CurrEid", "руб."}},
         "CB_SkladOut|Укажите счет-источник.|Если в списке счетов нет нужного счета\rдобавьте его в справочнике счетов."},
        {"param exch", {{"CB_CurrEid", "руб."}, {"ED_MovingSum", "-1"}},
         "CB_CurrEid|Валюты совпадают.|При обмене валют нельзя выбирать одинаковые валюты. \rУкажите другую валюту."},
        {"param exch", {{"ED_MovingSum", "-1"}, {"ED_DetailPrice", "-1"}}, "ED_MovingSum|" + kNegative},
        {"param exch", {{"ED_DetailPrice", "x"}, {"ED_MovingEsum", "-1"}}, "ED_DetailPrice|" + kNegative},
        {"param exch", {{"ED_MovingEsum", "-1"}}, "ED_MovingEsum|" + kNegative},
        {"param exch", {{"ED_MovingComment", "'"}}, "ED_MovingComment|Недопустимый символ в строке.|"},
        {"param cred", {}, ""},
        {"param cred", {{"CB_ContIn", "Борис"}, {"ED_MovingSum", "-1"}},
         "CB_ContIn|Кредитор и получатель совпадают.|При выдаче кредита кредитор и получатель не могут "
         "совпадать.\rУкажите другого получателя кредита."},
        {"param cred", {{"ED_MovingSum", "-1"}}, "ED_MovingSum|" + kNegative},
        {"param cred", {{"ED_MovingComment", "'"}}, "ED_MovingComment|Недопустимый символ в строке.|"},
        {"param crdt", {}, ""},
        {"param crdt", {{"CB_ContOut", "Борис"}, {"ED_MovingSum", "-1"}},
         "CB_ContOut|Плательщик и получатель совпадают.|При погашени кредита плательщик и получатель не могут "
         "совпадать.\rУкажите другого плательщика."},
        {"param crdt", {{"ED_MovingSum", "-1"}}, "ED_MovingSum|" + kNegative},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " " + (c.edits.empty() ? "" : c.edits[0].first + "=" + c.edits[0].second));
        EXPECT_EQ(save_with(c.page, base_list(c.page), c.edits), c.note);
    }
}

TEST_F(CreditPages, KeysWritten) {
    struct {
        const char* page;
        key_values edits;
        key_values written;
    } cases[] = {
        {"param exch", {{"ED_MovingSum", "8000"}, {"ED_DetailPrice", "80"}, {"ED_MovingEsum", "100"}},
         {{"det_v_moving_sum", "8000"}, {"det_v_moving_esum", "100"}, {"det_v_detail_price", "80"},
          {"det_v_curr_id", "1"}, {"det_v_curr_eid", "2"}, {"det_v_cont_out", "1"}, {"det_v_sklad_out", "41"},
          {"det_v_cont_in", "2"}, {"det_v_sklad_in", "1"}, {"det_v_cont_ein", "1"}, {"det_v_sklad_ein", "42"},
          {"det_v_moving_num", "7"}}},
        {"param exch", {{"ED_MovingSum", ""}, {"ED_MovingEsum", ""}},
         {{"det_v_moving_sum", "1"}, {"det_v_moving_esum", "1"}}},
        {"param cred", {{"CB_TovarId", "Дом"}},
         {{"det_v_moving_odate", "10.04.2026 12:30:00"}, {"det_v_moving_date", "10.03.2026 12:30:00"},
          {"det_v_tovar_id", "62"}, {"det_v_moving_state", "N"}, {"det_v_cont_out", "30"}, {"det_v_sklad_in", "41"}}},
        {"param crdt", {},
         {{"det_v_moving_odate", "10.04.2026 12:30:00"}, {"det_v_moving_state", "N"}, {"det_v_moving_fix", "N"},
          {"det_v_cont_in", "30"}, {"det_v_cont_out", "1"}, {"det_v_sklad_out", "41"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        tb::TParam list;
        fill(list, base_list(c.page));
        auto d = open(c.page, list);
        for (const auto& [name, value] : c.edits) set_text(*d, name, value);
        ASSERT_EQ(save(*d), "");
        for (const auto& [key, value] : c.written) EXPECT_EQ(list.getvalue(key), value) << key;
    }
    // The credit purposes only: no income kind is offered.
    tb::TParam list;
    fill(list, base_list("param cred"));
    auto d = open("param cred", list);
    EXPECT_EQ(kind_names(*d), (std::vector<std::string>{"(Нет)", "Дом"}));
    EXPECT_EQ(d->windowTitle().toStdString(), " Кредит (новая запись)");
    tb::TParam repay;
    fill(repay, base_list("param crdt"));
    repay.setvalue("mode", "update");
    EXPECT_EQ(open("param crdt", repay)->windowTitle().toStdString(), " Погашение кредита №3");
}

TEST_F(CreditPages, RightsFixTheirParties) {
    struct {
        const char* page;
        const char* user;
        std::vector<const char*> fixed;   // contact combos disabled
        std::vector<const char*> free;
    } cases[] = {
        {"param exch", "1", {}, {"CB_ContOut", "CB_ContIn", "CB_ContEin"}},
        {"param exch", "30", {"CB_ContOut", "CB_ContEin"}, {"CB_ContIn"}},   // 1027, 1028
        {"param cred", "30", {"CB_ContOut", "CB_ContIn"}, {}},               // 1033, 1034
        {"param crdt", "30", {"CB_ContOut", "CB_ContIn"}, {}},
        {"param crdt", "1", {}, {"CB_ContOut", "CB_ContIn"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " user " + c.user);
        tb::set_param("people id", c.user);
        tb::LoadRights();
        tb::TParam list;
        fill(list, base_list(c.page));
        auto d = open(c.page, list);
        for (const char* name : c.fixed) EXPECT_FALSE(d->findChild<tb::TCombM*>(name)->isEnabled()) << name;
        for (const char* name : c.free) EXPECT_TRUE(d->findChild<tb::TCombM*>(name)->isEnabled()) << name;
        if (std::string(c.user) == "30" && std::string(c.page) == "param cred") {
            // The creditor is the user himself: his account can still change; the recipient's cannot.
            EXPECT_TRUE(d->findChild<tb::TCombM*>("CB_SkladOut")->isEnabled());
            EXPECT_FALSE(d->findChild<tb::TCombM*>("CB_SkladIn")->isEnabled());
        }
    }
}

TEST_F(CreditPages, ExchangeRatePresetCalculatorAndFetch) {
    // 1 USD = 2 RUB stored: a rouble buys 0.5 dollars, shown as 2.
    db->execute("insert into course (curr_in, curr_out, course_date, course_numb, course_price) values "
                "(2, 1, '01.03.2026', 1, 2)");
    tb::TParam list;
    fill(list, base_list("param exch"));
    auto d = open("param exch", list);
    EXPECT_EQ(text(*d, "ED_DetailPrice"), "2.00");
    // Another currency without stored rates: 1.
    set_text(*d, "CB_CurrEid", "€");
    EXPECT_EQ(text(*d, "ED_DetailPrice"), "1.00");
    set_text(*d, "CB_CurrEid", "$");
    EXPECT_EQ(text(*d, "ED_DetailPrice"), "2.00");
    // A changed exchange keeps its rate until a currency changes.
    tb::TParam stored;
    fill(stored, base_list("param exch"));
    fill(stored, {{"mode", "update"}, {"det_v_detail_price", "3.5"}});
    EXPECT_EQ(text(*open("param exch", stored), "ED_DetailPrice"), "3.5");

    // The calculator works on this page's amount, rate and received boxes.
    EXPECT_EQ(d->AmountEdit, d->findChild<QLineEdit*>("ED_MovingSum"));
    EXPECT_EQ(d->RateEdit, d->findChild<QLineEdit*>("ED_DetailPrice"));
    EXPECT_EQ(d->ReceivedEdit, d->findChild<QLineEdit*>("ED_MovingEsum"));
    set_text(*d, "ED_MovingSum", "100");
    tb::apply_calc_item(*d, "Сумма / Курс");
    EXPECT_EQ(text(*d, "ED_MovingEsum"), "50.00");
    for (const char* b : {"BT_CalcSum", "BT_CalcRate", "BT_CalcEsum"}) EXPECT_NE(d->findChild<QPushButton*>(b), nullptr) << b;

    // The fetch: the line's value over its nominal, never below 1.
    feed = std::make_unique<nettest::resource_server>(
        nettest::rate_feed({{"USD", "1", "Доллар США", "75,5"}, {"JPY", "100", "Японских иен", "70,5"}}),
        nettest::feed_modified);
    tb::set_course_site(feed->origin());
    d->findChild<tb::TDtpkX*>("DT_MovingDate")->setvalue("02.03.2024");
    struct {
        const char* currency;
        const char* rate;
    } cases[] = {{"$", "75.50"}, {"JPY", "1.4184"}};
    for (const auto& c : cases) {
        set_text(*d, "CB_CurrEid", c.currency);
        d->findChild<QPushButton*>("BT_RateFetch")->click();
        EXPECT_EQ(text(*d, "ED_DetailPrice"), c.rate) << c.currency;
    }
    EXPECT_NE(feed->requests().back().find("date_req=02/03/2024"), std::string::npos);
    // A feed without the currency: the service's text; no line at all
    // (a rate server that downloads nothing): the page's own text. The rate is kept.
    struct {
        const char* server;
        std::string error;
    } failures[] = {{"cbr", "Нет информации о курсе"}, {"oth", "Не удалось получить курс валюты.  "}};
    feed = std::make_unique<nettest::resource_server>(nettest::rate_feed({}), nettest::feed_modified);
    tb::set_course_site(feed->origin());
    for (const auto& f : failures) {
        SCOPED_TRACE(f.server);
        tb::app_settings().CourseServer = f.server;
        screen.clear();
        d->findChild<QPushButton*>("BT_RateFetch")->click();
        EXPECT_EQ(text(*d, "ED_DetailPrice"), "1.4184");
        ASSERT_EQ(screen.boxes.size(), 1u);
        EXPECT_EQ(screen.boxes[0].text.rfind(f.error, 0), 0u) << screen.boxes[0].text;
    }
}

TEST_F(CreditPages, RepaymentPaidRule) {
    tb::TParam list;
    fill(list, base_list("param crdt"));
    auto d = open("param crdt", list);
    auto* paid = d->findChild<tb::TChkbX*>("CH_MovingState");
    auto* reports = d->findChild<tb::TChkbX*>("CH_MovingFix");
    auto* date = d->findChild<tb::TDtpkX*>("DT_MovingDate");
    auto* due = d->findChild<tb::TDtpkX*>("DT_MovingOdate");
    // Unpaid at load: the payment date and the reports box off.
    EXPECT_FALSE(date->isEnabled());
    EXPECT_FALSE(reports->isEnabled());
    paid->setChecked(true);
    EXPECT_TRUE(date->isEnabled());
    EXPECT_TRUE(reports->isEnabled());
    EXPECT_TRUE(reports->isChecked());   // just enabled: it counts
    paid->setChecked(false);
    EXPECT_FALSE(reports->isChecked());
    EXPECT_FALSE(reports->isEnabled());
    // The scheduled date carries the payment date with it.
    due->setvalue("15.04.2026 09:00");
    EXPECT_EQ(date->getvalue(), "15.04.2026 09:00:00");
    // A paid instalment keeps its stored reports flag.
    tb::TParam stored;
    fill(stored, base_list("param crdt"));
    fill(stored, {{"det_v_moving_state", "Y"}, {"det_v_moving_fix", "N"}});
    auto s = open("param crdt", stored);
    EXPECT_TRUE(s->findChild<tb::TChkbX*>("CH_MovingFix")->isEnabled());
    EXPECT_FALSE(s->findChild<tb::TChkbX*>("CH_MovingFix")->isChecked());
}

TEST_F(CreditPages, LockOnlyForAPaidOrNewCredit) {
    tb::app_settings().LastBalance = tb::str_to_date("05.03.2026");
    struct {
        const char* page;
        const char* mode;
        const char* state;
        bool locked;
    } cases[] = {
        {"param cred", "update", "N", false}, {"param cred", "update", "Y", true}, {"param cred", "append", "N", true},
        {"param crdt", "update", "N", false}, {"param crdt", "update", "Y", true}, {"param crdt", "append", "N", true},
        {"param exch", "update", "N", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " " + c.mode + " " + c.state);
        tb::TParam list;
        fill(list, base_list(c.page));
        fill(list, {{"mode", c.mode}, {"det_v_moving_state", c.state}, {"det_v_moving_date", "01.03.2026 10:00"}});
        auto d = open(c.page, list);
        set_text(*d, "ED_MovingSum", "-1");
        screen.clear();
        EXPECT_EQ(save(*d), c.locked ? "<silent>" : "ED_MovingSum|" + kNegative);
        EXPECT_EQ(screen.boxes.size(), c.locked ? 1u : 0u);
    }
}

}  // namespace
