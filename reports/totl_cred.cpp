#include "reports/totl_cred.h"

#include <cmath>

#include "core/base/formats.h"
#include "core/db/memo_facade.h"
#include "core/tables/memo_record.h"
#include "shell/server_calls.h"
#include "ui/grid/grid_images.h"

namespace tb {

int credit_state(tdatetime due, tdatetime now) {
    const double days = std::nearbyint(due - now);
    if (days <= 0) return 3;
    if (days <= 2) return 2;
    return 0;
}

void t_totlcred::load() {
    const std::string me = report_me();
    const std::string d1 = report_date(*params, "date_1"), d2 = report_date(*params, "date_2");
    const std::string kept = table->getorder();
    memo_open(table,
              "select v.v_moving_id      ,v.v_moving_type    ,v.v_moving_num     ,v.v_moving_date    ,v.v_moving_odate   "
              ",v.v_cont_out       ,v.v_cont_outname   ,v.v_sklad_out      ,v.v_sklad_outname  ,v.v_cont_in        "
              ",v.v_cont_inname    ,v.v_sklad_in       ,v.v_sklad_inname   ,v.v_curr_id        ,v.v_curr_display   "
              ",v.v_moving_sopl    ,v.v_moving_comment ,v.v_moving_iw      ,cast(null as date) as v_credit_date ,0.00 as "
              "v_detail_sum,0 as v_credit_state from v_moving v     where v.v_moving_fix='Y'   and v.v_moving_type=5  "
              "and v.v_moving_iw  =0  and v.v_moving_state<>'Y'  and v.v_moving_date  >'" +
                  d1 + "'" + "  and v.v_moving_date<'" + d2 + "'+1" + "  and (v.v_cont_writer=" + me +
                  single_kind_term(5, "v.v_") + ")",
              false);
    memo_open(work_.get(),
              "select d.moving_id,d.moving_iw,d.moving_date,d.moving_odate,d.moving_sopl,d.moving_state,d.moving_fix,"
              "d.cont_out,d.cont_in,(select v_course_sum from get_course(d.moving_date,d.curr_id,m.curr_id)) as "
              "course_sum from moving d, moving m where d.moving_type=5  and (d.moving_state<>'Y' or "
              "d.moving_fix='Y')  and (d.cont_writer=" +
                  me + single_kind_term(5, "d.") + ")" + "  and d.moving_iw =m.moving_id " + "  and m.moving_fix='Y' " +
                  "  and m.moving_type=5" + "  and m.moving_iw  =0" + "  and m.moving_state<>'Y'" +
                  "  and m.moving_date  >'" + d1 + "'" + "  and m.moving_date<'" + d2 + "'+1" +
                  "  and (m.cont_writer=" + me + single_kind_term(5, "m.") + ")",
              true);
    calcdebts();
    sort_kept(*table, kept, "v_moving_date");
}

void t_totlcred::calcdebts() {
    table->sortby("v_moving_id");
    const int f_credit_date = need_field(*table, "v_credit_date"), f_detail_sum = need_field(*table, "v_detail_sum"),
              f_odate_credit = need_field(*table, "v_moving_odate"), f_state = need_field(*table, "v_credit_state");
    if (work_->fieldcount() > 0) {
        work_->sortby("moving_iw");
        const int f_fix = need_field(*work_, "moving_fix"), f_done = need_field(*work_, "moving_state"),
                  f_sopl = need_field(*work_, "moving_sopl"), f_rate = need_field(*work_, "course_sum"),
                  f_odate = need_field(*work_, "moving_odate");
        keyed_merge(*table, *work_, [&](TMemoRecdX& credit, TMemoRecdX& row) {
            if (row.gettext(f_fix) == "Y")
                credit.addfloat(f_detail_sum, (row.isnull(f_sopl) ? 0.0 : row.getfloat(f_sopl)) *
                                                  (row.isnull(f_rate) ? 0.0 : row.getfloat(f_rate)));
            if (row.gettext(f_done) != "Y" && !row.isnull(f_odate) &&
                (credit.isnull(f_credit_date) || credit.getdttm(f_credit_date) > row.getdttm(f_odate)))
                credit.copyvalue(f_credit_date, row, f_odate);
            return merge_step::other;
        });
    }
    const tdatetime now = str_to_datetime(GetServerNow());
    for (int i = 0; i < table->count(); ++i) {
        TMemoRecdX* r = table->get_item(i);
        if (!r) continue;
        if (r->isnull(f_credit_date)) r->copyvalue(f_credit_date, *r, f_odate_credit);
        // A credit without any due date is never due.
        r->setint(f_state, r->isnull(f_credit_date) ? 0 : credit_state(r->getdttm(f_credit_date), now));
    }
}

TV_TotlCredN::TV_TotlCredN(QWidget* owner) : TV_ReptCustN(owner) {
    mg_main->setGUID(QStringLiteral("totlcred"));
    right_ = 2004;
    template_ = "totlcred.frf";
    title_ = QStringLiteral("Долги по кредитам");
    mg_main->setoptions(xo(xoEdit, xoAddFilter, xoNullShow, xoShowNoFocus, xoCanNote));
    column("v_moving_num", "Номер", 48, caRight);
    column("v_moving_date", "Дата кредита", 100);
    column("v_moving_odate", "Дата погашения", 100);
    column("v_credit_date", "Дата выплаты", 100);
    column("v_cont_outname", "Кредитор", 220);
    column("v_cont_inname", "Должник", 220);
    column("v_curr_display", "Валюта", 46);
    column("v_moving_sopl", "Сумма кредита", 90, caRight);
    column("v_detail_sum", "Выплачено", 90, caRight);
    add_atom("date_1", "Начало периода", akDtpk, ctLoad);
    add_atom("date_2", "Конец периода", akDtpk, ctLoad);
}

void TV_TotlCredN::InitReport() {
    report_ui::date_columns(*mg_main, {"v_moving_date", "v_moving_odate", "v_credit_date"});
    ma_main->findatom("date_1")->setValueDef(report_ui::year_start(1));
    ma_main->findatom("date_2")->setValueDef(GetServerToday());
    table = memo_create(0);
    data = t_custrept::create<t_totlcred>(table.get());
}

void TV_TotlCredN::DataChanged() { setCaption(period_caption(QStringLiteral("Долги по кредитам"))); }

void TV_TotlCredN::mg_mainDrawCell(t_grid& grid) {
    t_cellinfo& cell = grid.cellinfo;
    if (!report_ui::plain_cell(cell)) return;
    const std::string field = report_ui::cell_field(cell);
    const TMemoRecdX& r = *cell.record;
    if (field == "v_detail_sum") {
        if (!(r.getfloatbyname("v_moving_sopl") > r.getfloatbyname("v_detail_sum"))) cell.color = mark_green;
    } else if (field == "v_credit_date") {
        const std::int32_t state = r.getintbyname("v_credit_state");
        if (state == 2) cell.color = mark_orange;
        else if (state == 3) cell.color = mark_red;
    }
}

}  // namespace tb
