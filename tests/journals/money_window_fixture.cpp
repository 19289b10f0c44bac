#include "tests/journals/money_window_fixture.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>

#include "app/main/main_window.h"
#include "core/db/memo_facade.h"
#include "core/params/app_params.h"
#include "core/tables/memo_field.h"
#include "core/tables/tparam.h"
#include "journals/money_window.h"
#include "pages/form_updt.h"
#include "shell/except_handler.h"
#include "ui/controls/simple_controls.h"
#include "ui/grid/memo_grid.h"
#include "ui/vcl/application.h"
#include "ui/windows/form_manager.h"

namespace journaltest {

using namespace tb;

namespace {

std::unique_ptr<TParam> memo_param_copy(TV_NacdMoneyN* w) {
    std::unique_ptr<TParam> copy = param_create();
    if (w) copy->assign(*w->GetParams());
    return copy;
}

}  // namespace

void add_money_parties(tbtest::schema_database& db) {
    db.execute("insert into sklads (sklad_id, sklad_name, cont_id, sklad_flag, sklad_active) values "
                "(10, 'Кошелек', 1, 'N', 'Y')");
    db.execute("insert into sklads (sklad_id, sklad_name, cont_id, sklad_flag, sklad_active) values "
                "(11, 'Вклад', 40, 'N', 'Y')");
    for (const char* t : {"20, 3, 'Дом'", "21, 3, 'Машина'"})
        db.execute(std::string("insert into tovars (tovar_id, klass_id, tovar_name, tovar_price, price_curr, "
                                "tovar_group, tovar_active, tovar_flag) values (") +
                    t + ", 0, 1, '', 'Y', 'N')");
}

money_window_test::money_window_test() = default;
money_window_test::~money_window_test() = default;

void money_window_test::SetUp() {
    journal_test::SetUp();
    add_money_parties(*db);
    set_param("event_dateformat", "dd.mm.yyyy hh:nn");
    set_param("currency default", "1");
    set_param("server place title", "Tallybrook");
    main = std::unique_ptr<TV_FormMainN>(create_form<TV_FormMainN>());
}

void money_window_test::TearDown() {
    main.reset();
    UninstallExceptLog();
    journal_test::TearDown();
}

void money_window_test::open_item(const char* item) {
    main->ClickItem(item);
    vcl::process_messages();
}

void money_window_test::answer_page(TV_NacdMoneyN& w, const control_texts& texts, bool ok) {
    QPointer<TV_NacdMoneyN> window(&w);
    on_modal([this, window, texts, ok](QWidget* modal) {
        auto* d = dynamic_cast<TV_FormUpdtN*>(modal);
        ASSERT_NE(d, nullptr);
        given = memo_param_copy(window);
        for (const auto& [name, text] : texts) {
            auto* e = d->findChild<QLineEdit*>(QString::fromStdString(name));
            ASSERT_NE(e, nullptr) << name;
            e->setText(QString::fromStdString(text));
        }
        (ok ? d->Button1 : d->Button2)->click();
    });
}

unsigned money_window_test::cell_color(TV_NacdMoneyN& w, const std::string& field, int row) {
    const t_columns& cols = w.mg_main->Columns();
    for (int i = 0; i < cols.count(); ++i)
        if (cols.getitem(i)->FieldName() == field) {
            w.mg_main->preparecell(w.mg_main->itemcol(i), w.mg_main->recordrow(row), pm_nocurrent, vcl::Rect{0, 0, 100, 18});
            return unsigned(w.mg_main->cellinfo.color);
        }
    ADD_FAILURE() << "no column " << field;
    return 0;
}

void money_window_test::go_row(TV_NacdMoneyN& w, int row) {
    w.mg_main->setRow(w.mg_main->recordrow(row));
    vcl::process_messages();
}

}  // namespace journaltest
