#include "reports/totl_outs.h"

#include "core/base/formats.h"
#include "core/base/text_utils.h"
#include "core/db/memo_facade.h"
#include "core/params/params_getters.h"
#include "core/tables/memo_record.h"
#include "reports/report_frame.h"
#include "shell/server_calls.h"
#include "ui/controls/simple_controls.h"
#include "ui/grid/grid_images.h"

namespace tb {

// ---- data ----

void t_totlouts::load() {
    const std::string me = report_me();
    const std::string d1 = report_date(*params, "date_1"), d2 = report_date(*params, "date_2");
    // When Esc ends the reading of the documents the report keeps what it showed.
    if (!read_work(movements_select() + "  and m.moving_date  >'" + d1 + "'" + "  and m.moving_date<'" + d2 + "'+1" +
                   "  and (m.cont_writer=" + me + kind_terms({1, 2, 3, 4, 5}, "m.") + ")"))
        return;
    const std::string kept = table->getorder();
    memo_open(table, frame_select(me, ",0.00           as v_total_out    ", ""), false);
    f_total_out_ = need_field(*table, "v_total_out");
    fill_movement_names(*work_);
    f_moving_type_ = need_field(*work_, "v_moving_type");
    f_moving_sopl_ = need_field(*work_, "v_moving_sopl");
    take_statement(*table, *work_);
    table->setorder(kept);
}

bool t_totlouts::all_kinds() const { return params->getvalue("outs_type") == "0"; }

void t_totlouts::afterload() {
    if (work_->fieldcount() == 0) return;   // the first reading ended by Esc
    const std::string kept = table->getorder();
    const bool all = all_kinds();
    for (int i = 0; i < table->count(); ++i)
        if (TMemoRecdX* r = table->get_item(i)) {
            r->setfloat(f_total_out_, 0.0);
            r->marked = false;
        }
    table->sortby("v_sklad_id,v_curr_id");
    work_->sortby("v_sklad_out,v_curr_id");
    keyed_merge(*table, *work_, [&](TMemoRecdX& row, TMemoRecdX& doc) {
        if (all || doc.getint(f_moving_type_) == 2) {
            row.addfloat(f_total_out_, doc.isnull(f_moving_sopl_) ? 0.0 : doc.getfloat(f_moving_sopl_));
            row.marked = true;
        }
        return merge_step::other;
    });
    sort_kept(*table, kept, "v_cont_name,v_sklad_name,v_curr_display");
}

void t_totlouts::filter() {
    table->acceptchanges();
    for (int i = 0; i < table->count(); ++i)
        if (TMemoRecdX* r = table->get_item(i)) r->visible = r->marked;
}

void t_totlouts::builddetails(TMemoTableX& details, const TMemoRecdX& row) const {
    const bool all = all_kinds();
    add_document_fields(details);
    details.addfield("v_type_name", ftChar, 32);
    details.addfield("v_cont_id", ftChar, 16);
    details.addfield("v_cont_name", ftChar, 80);
    details.addfield("v_sklad_name", ftChar, 64);
    const std::int32_t account = row.getintbyname("v_sklad_id");
    const std::int32_t currency = row.getintbyname("v_curr_id");
    const TMemoTableX& w = *work_;
    if (w.fieldcount() > 0) {
        const int f_curr = need_field(w, "v_curr_id"), f_out = need_field(w, "v_sklad_out");
        for (int i = 0; i < w.count(); ++i) {
            const TMemoRecdX* m = w.get_item(i);
            if (!m || !(all || m->getint(f_moving_type_) == 2)) continue;
            if (m->isnull(f_curr) || m->getint(f_curr) != currency || m->isnull(f_out) || m->getint(f_out) != account)
                continue;
            TMemoRecdX* d = details.append();
            copy_document(*d, *m);
            d->setvaluerec("v_cont_id", *m, "v_cont_in");
            d->setvaluerec("v_cont_name", *m, "v_cont_inname");
            d->setvaluerec("v_sklad_name", *m, "v_sklad_inname");
            d->settextbyname("v_type_name",
                             MovingTypeName(m->getint(f_moving_type_), true, m->getintbyname("v_moving_iw") != 0));
        }
    }
    take_statement(details, w);
    details.acceptchanges();
    details.sortby("v_moving_date");
}

// ---- expenses window ----

TV_TotlOutsN::TV_TotlOutsN(QWidget* owner) : TV_ReptCustN(owner) {
    mg_main->setGUID(QStringLiteral("totlouts"));
    right_ = 2001;
    template_ = "totlouts.frf";
    title_ = QStringLiteral("Расход");
    mg_main->setoptions(xo(xoEdit, xoAddFilter, xoNullShow, xoShowNoFocus, xoCanNote));
    column("v_sklad_name", "Счет", 140);
    column("v_cont_name", "Владелец", 224);
    column("v_curr_display", "Валюта", 46);
    column("v_total_out", "Расход", 80, caRight);
    BT_Detl->setToolTip(QStringLiteral("Карточка счета   <b>F6"));
    add_atom("date_1", "Начало периода", akDtpk, ctLoad);
    add_atom("date_2", "Конец периода", akDtpk, ctLoad);
    t_atom* kind = add_atom("outs_type", "Расход", akComb, ctSolv);
    kind->addchoice("Все виды расхода", "0");
    kind->addchoice("Только покупки", "1");
}

void TV_TotlOutsN::InitReport() {
    ma_main->findatom("date_1")->setValueDef(report_ui::month_start());
    ma_main->findatom("date_2")->setValueDef(GetServerToday());
    ma_main->findatom("outs_type")->setValueDef("0");
    table = memo_create(0);
    data = t_custrept::create<t_totlouts>(table.get());
}

void TV_TotlOutsN::DataChanged() { setCaption(period_caption(QStringLiteral("Расход"))); }

void TV_TotlOutsN::ShowDetail() {
    auto* outs = static_cast<t_totlouts*>(data.get());
    open_detail(detail_, [outs](TMemoTableX& details, TMemoRecdX& row) { outs->builddetails(details, row); });
}

void TV_TotlOutsN::mg_mainDrawCell(t_grid& grid) {
    t_cellinfo& cell = grid.cellinfo;
    if (report_ui::plain_cell(cell) && report_ui::cell_field(cell) == "v_sklad_name" &&
        report_ui::colour_own_accounts() && own_row(*cell.record, "v_cont_id"))
        cell.color = mark_green;
}

// ---- details ----

TV_OutsDetlN::TV_OutsDetlN(QWidget* owner) : TV_ReptDetlN(owner, QSize(915, 681)) {
    template_ = "outsdetl.frf";
    column("v_moving_date", "Дата", 114);
    column("v_type_name", "Вид", 86);
    column("v_cont_name", "Контакт", 173);
    column("v_sklad_name", "Счет", 122);
    column("v_moving_sopl", "Сумма", 69, caRight);
    column("v_moving_comment", "Примечание", 171);
}

QString TV_OutsDetlN::DetailCaption() {
    const TParam& p = *GetParams();
    return QStringLiteral(" Расход со счета ") + detail_names() +
           QString::fromStdString(" с " + p.getvalue("date_1") + " по " + p.getvalue("date_2"));
}

void TV_OutsDetlN::DataChanged() {
    const double sum = report_ui::shown_sum(*mg_main, "v_moving_sopl");
    GetParams()->setfloat("sum_v_moving_sopl", sum);
    report_ui::set_status(*this, " РАСХОД: " + format_money(sum));
}

void TV_OutsDetlN::mg_mainDrawCell(t_grid& grid) {
    t_cellinfo& cell = grid.cellinfo;
    if (report_ui::plain_cell(cell) && report_ui::cell_field(cell) == "v_sklad_name" &&
        report_ui::colour_own_accounts() && cell.record->gettextbyname("v_cont_id") == get_peopleid())
        cell.color = mark_green;
}

}  // namespace tb
