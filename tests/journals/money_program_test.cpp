// The money journals in the running program: the main window over a fresh
// database, its menu opening the journals, the record pages and the goods
// list filled as a user would. An expense with two goods lines, an income
// with its kind, a transfer and an initial balance give the accounts their
// balances; once the last balance is moved to the expense's day, nothing of
// the expense can change.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "app/main/main_window.h"
#include "core/base/formats.h"
#include "core/params/app_params.h"
#include "core/tables/memo_record.h"
#include "core/tables/memo_table.h"
#include "core/tables/tparam.h"
#include "journals/goods_list.h"
#include "pages/form_updt.h"
#include "shell/app_settings.h"
#include "tests/journals/money_fixture.h"
#include "ui/controls/simple_controls.h"
#include "ui/grid/memo_grid.h"
#include "ui/vcl/application.h"
#include "ui/windows/form_manager.h"

namespace {

using namespace tb;

const char* const kLockText =
    "Дата документа меньше даты последнего баланса.\r\r"
    "Вы не можете добавить, изменить или удалить документ, дата которого меньше даты последнего баланса.  \r"
    "Измените дату последнего баланса и повторите операцию.";

using edits = std::vector<std::pair<const char*, std::string>>;

class MoneyProgram : public journaltest::money_test {
protected:
    void SetUp() override {
        money_test::SetUp();
        db->execute("insert into sklads (sklad_id, sklad_name, cont_id) values (12, 'Карта', 1)");
        set_param("server place title", "Tallybrook");
        set_param("metadata version", "");
        set_param("event_dateformat", "dd.mm.yyyy hh:nn");
        app_settings().CalcOuts = "always";
        app_settings().OpenTovarOnAppend = "1";
        main = create_form<TV_FormMainN>();
        main->show();
    }
    template <class T>
    T* open(const char* item) {
        main->ClickItem(item);
        vcl::process_messages();
        T* w = find_form<T>();
        EXPECT_NE(w, nullptr) << item << (box_texts().empty() ? "" : " " + box_texts().back());
        return w;
    }
    // The next record page gets the edits and OK; then the action (which may
    // answer the next modal window).
    void fill_page(const edits& values, std::function<void()> then = nullptr) {
        on_modal([values, then](QWidget* window) {
            auto* d = dynamic_cast<TV_FormUpdtN*>(window);
            ASSERT_NE(d, nullptr);
            for (const auto& [name, text] : values) {
                auto* e = d->findChild<QLineEdit*>(name);
                ASSERT_NE(e, nullptr) << name;
                e->setText(QString::fromStdString(text));
            }
            if (then) then();
            click_control(d->Button1);
            if (d->isVisible()) {
                ADD_FAILURE() << "the page refused: " << d->CurrentPage;
                click_control(d->Button2);
            }
        });
    }
    // The account's balance: its latest counted initial balance in the
    // currency, plus the counted money in and less the money out since.
    std::string balance(int account) {
        const std::string a = std::to_string(account);
        return value(
            "select cast(100 * (r.moving_sum"
            " + coalesce((select sum(m.moving_sum) from moving m where m.sklad_in=" + a +
            " and m.curr_id=r.curr_id and m.moving_type<>20 and m.moving_fix='Y' and m.moving_date>=r.moving_date), 0)"
            " - coalesce((select sum(m.moving_sum) from moving m where m.sklad_out=" + a +
            " and m.curr_id=r.curr_id and m.moving_fix='Y' and m.moving_date>=r.moving_date), 0)) as integer)"
            " from moving r where r.moving_type=20 and r.moving_fix='Y' and r.sklad_in=" + a +
            " and r.moving_date=(select max(b.moving_date) from moving b where b.moving_type=20 and b.moving_fix='Y'"
            " and b.sklad_in=" + a + " and b.curr_id=r.curr_id)");
    }
    static std::string column_total(TV_NacdMoneyN& w) {
        return std::to_string(static_cast<long long>(w.mg_main->sumfield("v_moving_sopl") * 100 + 0.5));
    }
    std::string db_total(int type) {
        return value("select cast(100 * sum(moving_sum) as integer) from moving where moving_type=" +
                     std::to_string(type));
    }

    TV_FormMainN* main = nullptr;
};

TEST_F(MoneyProgram, DocumentsFromTheMenuGiveTheBalances) {
    // The initial balance of the wallet, dated today.
    auto* rems = open<TV_NacdRemsN>("MM_NacdRemsN");
    ASSERT_NE(rems, nullptr);
    fill_page({{"CB_SkladIn", "Кошелек"}, {"ED_MovingSum", "500"}, {"CB_CurrId", "руб."}});
    vcl::guarded([&] { rems->DoAppend(); });
    ASSERT_EQ(rems->table->count(), 1);

    // An income of the salary into the wallet.
    auto* into = open<TV_NacdIntoN>("MM_NacdIntoN");
    ASSERT_NE(into, nullptr);
    fill_page({{"CB_ContOut", "Внешние расчеты"}, {"CB_SkladOut", "Наличные"}, {"CB_SkladIn", "Кошелек"},
               {"CB_TovarId", "Зарплата"}, {"ED_MovingSum", "1000"}, {"CB_CurrId", "руб."}});
    vcl::guarded([&] { into->DoAppend(); });
    ASSERT_EQ(into->table->count(), 1);
    EXPECT_EQ(into->table->get_item(0)->gettextbyname("v_tovar_name"), "Зарплата");

    // A transfer from the wallet to the card.
    auto* move = open<TV_NacdMoveN>("MM_NacdMoveN");
    ASSERT_NE(move, nullptr);
    fill_page({{"CB_SkladOut", "Кошелек"}, {"CB_ContIn", "Администратор"}, {"CB_SkladIn", "Карта"},
               {"ED_MovingSum", "300"}, {"CB_CurrId", "руб."}});
    vcl::guarded([&] { move->DoAppend(); });
    ASSERT_EQ(move->table->count(), 1);

    // An expense from the wallet; its goods list opens at once and the amount
    // follows the two lines typed there.
    auto* outs = open<TV_NacdOutsN>("MM_NacdOutsN");
    ASSERT_NE(outs, nullptr);
    fill_page({{"CB_SkladOut", "Кошелек"}, {"CB_ContIn", "Внешние расчеты"}, {"CB_SkladIn", "Наличные"},
               {"ED_MovingSum", "1"}, {"CB_CurrId", "руб."}},
              [this] {
                  on_modal([](QWidget* window) {
                      auto* list = dynamic_cast<TV_NacdTovrN*>(window);
                      ASSERT_NE(list, nullptr);
                      for (const auto& [name, sum] : {std::pair<const char*, const char*>{"Хлеб", "40"}, {"Сыр", "210"}}) {
                          list->mg_main->locate({"tovar_name"}, {name});
                          TMemoRecdX* r = list->mg_main->currecord();
                          list->mg_main->savecurrent();
                          r->settextbyname("detail_total", "1");
                          r->settextbyname("detail_sum", sum);
                          r->modified = true;
                          vcl::guarded([&] { list->mg_main->postcurrent(); });
                      }
                      list->setModalResult(vcl::mrOk);
                  });
              });
    vcl::guarded([&] { outs->DoAppend(); });
    ASSERT_EQ(outs->table->count(), 1);
    EXPECT_EQ(outs->table->get_item(0)->gettextbyname("v_moving_sum"), "250");
    EXPECT_EQ(value("select count(*) from detailmoving d join moving m on m.moving_id=d.moving_id where "
                    "m.moving_type=2"),
              "2");
    EXPECT_TRUE(box_texts().empty()) << box_texts().front();

    // Wallet: 500 + 1000 - 300 - 250; the card got 300 but has no initial balance.
    EXPECT_EQ(balance(10), "95000");
    EXPECT_EQ(balance(12), "<none>");
    const struct {
        TV_NacdMoneyN* window;
        int type;
    } journals[] = {{outs, 2}, {into, 1}, {move, 3}, {rems, 20}};
    for (const auto& j : journals) EXPECT_EQ(column_total(*j.window), db_total(j.type)) << j.type;

    // The last balance moves to the expense's day: nothing of it changes.
    app_settings().LastBalance = str_to_date(outs->table->get_item(0)->gettextbyname("v_moving_date").substr(0, 10));
    outs->mg_main->gofirst();
    const std::size_t boxes = screen->boxes.size();
    on_modal([](QWidget* window) {
        auto* d = dynamic_cast<TV_FormUpdtN*>(window);
        ASSERT_NE(d, nullptr);
        click_control(d->Button1);
        click_control(d->Button2);
    });
    vcl::guarded([&] { outs->DoEdit(); });
    vcl::guarded([&] { outs->DoDelete(); });
    screen->answers.push_back(box_answer::yes);
    vcl::guarded([&] { outs->RecalcDocumentSum(); });
    on_modal([](QWidget* window) {
        auto* list = dynamic_cast<TV_NacdTovrN*>(window);
        ASSERT_NE(list, nullptr);
        list->mg_main->locate({"tovar_name"}, {"Хлеб"});
        vcl::guarded([&] { list->ClearLine(); });
        list->setModalResult(vcl::mrOk);
    });
    vcl::guarded([&] { outs->BT_DetlClick(); });
    ASSERT_EQ(screen->boxes.size(), boxes + 4);
    for (std::size_t i = boxes; i < screen->boxes.size(); ++i) EXPECT_EQ(screen->boxes[i].text, kLockText) << i;
    EXPECT_EQ(value("select cast(moving_sum as integer) from moving where moving_type=2"), "250");
    EXPECT_EQ(value("select count(*) from detailmoving d join moving m on m.moving_id=d.moving_id where "
                    "m.moving_type=2"),
              "2");
}

}  // namespace
