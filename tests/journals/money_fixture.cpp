#include "tests/journals/money_fixture.h"

#include "core/tables/memo_record.h"
#include "core/tables/memo_table.h"
#include "core/tables/tparam.h"
#include "pages/form_updt.h"
#include "shell/app_settings.h"
#include "shell/child_forms.h"
#include "shell/rights.h"
#include "ui/controls/simple_controls.h"
#include "ui/grid/grid_columns.h"
#include "ui/grid/memo_grid.h"
#include "ui/vcl/application.h"

namespace journaltest {

using namespace tb;

void money_test::SetUp() {
    journal_test::SetUp();
    db->execute("insert into sklads (sklad_id, sklad_name, cont_id) values (10, 'Кошелек', 1)");
    db->execute("insert into sklads (sklad_id, sklad_name, cont_id) values (11, 'Карта другого', 40)");
    db->execute("insert into klasses (klass_id, klass_type, klass_name, klass_parent, klass_flag) values "
                "(20, 2, 'Продукты', 0, 'N')");
    db->execute("insert into tovars (tovar_id, klass_id, tovar_name, price_curr) values (30, 20, 'Хлеб', 1)");
    db->execute("insert into tovars (tovar_id, klass_id, tovar_name, price_curr) values (31, 20, 'Сыр', 1)");
    db->execute("insert into tovars (tovar_id, klass_id, tovar_name, price_curr) values (40, 1, 'Зарплата', 1)");
}

void money_test::TearDown() {
    t_registry& s = app_settings();
    s.LastBalance = 0;
    s.CalcOuts = "ask";
    s.OpenTovarOnAppend = "1";
    s.ShowWriter = "0";
    journal_test::TearDown();
}

void money_test::grant(const std::vector<int>& actions) {
    if (value("select count(*) from schemes where sch_id=900") == "0") {
        grant_only(actions);
        return;
    }
    db->execute("delete from detailschema where sch_id=900");
    for (int a : actions)
        db->execute("insert into detailschema (sch_id, ctrl_id, dsh_flag) values (900, " + std::to_string(a) + ", '2')");
    LoadRights();
}

void money_test::add(const money_row& r) {
    auto n = [](int v) { return v ? std::to_string(v) : std::string("null"); };
    db->execute("insert into moving (moving_id, moving_type, moving_num, moving_date, cont_out, sklad_out, cont_in, "
                "sklad_in, curr_id, moving_sum, cont_writer, moving_flag, moving_comment) values (" +
                    std::to_string(r.id) + ", " + std::to_string(r.type) + ", " + std::to_string(r.num ? r.num : r.id) +
                    ", '" + r.date + "', " + n(r.cont_out) + ", " + n(r.sklad_out) + ", " + n(r.cont_in) + ", " +
                    n(r.sklad_in) + ", 1, " + r.sum + ", " + std::to_string(r.writer) + ", '" + r.flag + "', " +
                    (r.comment.empty() ? std::string("null") : "?") + ")",
                r.comment.empty() ? std::vector<tbtest::sql_param>{} : std::vector<tbtest::sql_param>{r.comment});
}

void money_test::add_line(int moving, int tovar, const std::string& total, const std::string& price,
                          const std::string& sum) {
    db->execute("insert into detailmoving (moving_id, tovar_id, detail_total, detail_price, detail_sum) values (" +
                std::to_string(moving) + ", " + std::to_string(tovar) + ", " + total + ", " + price + ", " + sum + ")");
}

void money_test::answer_page(page_seen& seen, bool ok, std::function<void(QWidget*)> fill) {
    on_modal([&seen, ok, fill](QWidget* window) {
        auto* d = dynamic_cast<TV_FormUpdtN*>(window);
        if (!d) return;
        seen.page = d->CurrentPage;
        const TMemoTableX& t = d->GetParams()->table();
        for (int i = 0; i < t.count(); ++i)
            seen.values[t.get_item(i)->gettext(TParam::fi_id)] = t.get_item(i)->gettext(TParam::fi_value);
        if (fill) fill(d);
        click_control(ok ? static_cast<QWidget*>(d->Button1) : static_cast<QWidget*>(d->Button2));
    });
}

std::vector<std::string> captions(t_grid& grid) {
    std::vector<std::string> out;
    for (int i = 0; i < grid.Columns().count(); ++i) out.push_back(grid.Columns().getitem(i)->own_caption());
    return out;
}

}  // namespace journaltest
