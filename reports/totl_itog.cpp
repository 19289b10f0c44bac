#include "reports/totl_itog.h"

#include "core/base/formats.h"
#include "core/base/text_utils.h"
#include "core/db/memo_facade.h"
#include "core/tables/memo_record.h"
#include "shell/app_services.h"
#include "shell/fixed_lists.h"
#include "shell/server_calls.h"
#include "ui/grid/grid_images.h"
#include "ui/markup/date_words.h"

namespace tb {

namespace {

// The condition on one side's contact, or nothing for "null"; the id is
// written from its parsed number.
std::string contact_term(const TParam& params, const char* id, const char* term) {
    const std::string value = params.getvalue(id);
    if (value == "null") return {};
    return term + std::to_string(str_to_int(value)) + ")";
}

tdatetime next_month(tdatetime month) {
    int y, m, d;
    decode_date(month, y, m, d);
    return m == 12 ? encode_date(y + 1, 1, 1) : encode_date(y, m + 1, 1);
}

}  // namespace

void t_totlitog::load() {
    std::unique_ptr<TMemoTableX> docs = memo_create(0);
    if (table->fieldcount() == 0) {
        table->addfield("v_date", ftDttm, 0);
        table->addfield("v_date_name", ftChar, 20);
        table->addfield("v_sum_in", ftPres, 0);
        table->addfield("v_sum_out", ftPres, 0);
        table->addfield("v_saldo", ftPres, 0);
    }
    table->clear();
    std::string base;
    GetBaseCurrency(false, base);
    memo_open(docs.get(),
              "select v.v_moving_date, v.v_moving_type, v.v_moving_sopl*(select v_course_sum from "
              "get_course(v.v_moving_date,v.v_curr_id," +
                  base + ")) as v_moving_sopl " + "from v_moving v " + "where v.v_moving_fix = 'Y'" +
                  "  and v.v_moving_type in (1,2)" +
                  contact_term(*params, "cont_in", " and (v.v_moving_type<>1 or v.v_cont_in =") +
                  contact_term(*params, "cont_out", " and (v.v_moving_type<>2 or v.v_cont_out=") +
                  "  and v.v_moving_date  >='" + report_date(*params, "date_1") + "'" + "  and v.v_moving_date<'" +
                  report_date(*params, "date_2") + "'+1" + "  and (v.v_cont_writer=" + report_me() +
                  kind_terms({1, 2}) + ") order by 1",
              true);
    take_statement(*table, *docs);
    if (docs->count() == 0) return;
    const int f_date = 0, f_type = 1, f_sum = 2;
    int y, m, d;
    decode_date(docs->get_item(0)->getdttm(f_date), y, m, d);
    tdatetime month = encode_date(y, m, 1);
    TMemoRecdX* row = nullptr;
    for (int i = 0; i < docs->count(); ++i) {
        const TMemoRecdX* doc = docs->get_item(i);
        while (doc->getdttm(f_date) >= month) {
            row = table->append();
            row->setdttm(0, month);
            row->settext(1, month_year_text(month));
            month = next_month(month);
        }
        const double sum = doc->isnull(f_sum) ? 0.0 : doc->getfloat(f_sum);
        row->addfloat(doc->getint(f_type) == 1 ? 2 : 3, sum);
    }
    for (int i = 0; i < table->count(); ++i) {
        TMemoRecdX* r = table->get_item(i);
        if (r->isnull(2) && r->isnull(3)) continue;
        r->setfloat(4, (r->isnull(2) ? 0.0 : r->getfloat(2)) - (r->isnull(3) ? 0.0 : r->getfloat(3)));
    }
}

TV_TotlItogN::TV_TotlItogN(QWidget* owner) : TV_ReptCustN(owner) {
    mg_main->setGUID(QStringLiteral("itog"));
    right_ = 2006;
    template_ = "totlitog.frf";
    title_ = QStringLiteral("Приход и расход по месяцам");
    mg_main->setviewstyle(vsStandart);
    column("v_date", "Месяц", 112);
    column("v_sum_in", "Приход", 90, caRight);
    column("v_sum_out", "Расход", 90, caRight);
    column("v_saldo", "Сальдо", 90, caRight);
    add_atom("date_1", "Начало периода", akDtpk, ctLoad);
    add_atom("date_2", "Конец периода", akDtpk, ctLoad);
    add_atom("cont_in", "Учитывать приход", akComb, ctLoad);
    add_atom("cont_out", "Учитывать расход", akComb, ctLoad);
}

void TV_TotlItogN::InitReport() {
    ma_main->findatom("date_1")->setValueDef(report_ui::year_start(0));
    ma_main->findatom("date_2")->setValueDef(GetServerToday());
    for (const char* side : {"cont_in", "cont_out"}) {
        report_ui::atom_filler owners(ma_main->findatom(side));
        FillAccountOwnerAtoms(owners);
    }
    table = memo_create(0);
    data = t_custrept::create<t_totlitog>(table.get());
}

void TV_TotlItogN::DataChanged() {
    setCaption(period_caption(QStringLiteral("Приход и расход по месяцам")));
    const double in = report_ui::shown_sum(*mg_main, "v_sum_in");
    const double out = report_ui::shown_sum(*mg_main, "v_sum_out");
    const double saldo = report_ui::shown_sum(*mg_main, "v_saldo");
    GetParams()->setfloat("sum_v_sum_in", in);
    GetParams()->setfloat("sum_v_sum_out", out);
    GetParams()->setfloat("sum_v_saldo", saldo);
    report_ui::set_status(*this, " ПРИХОД: " + format_money(in) + "  РАСХОД: " + format_money(out) +
                                     "  ИТОГО: " + format_money(saldo));
}

void TV_TotlItogN::mg_mainDrawCell(t_grid& grid) {
    t_cellinfo& cell = grid.cellinfo;
    if (!cell.record) return;
    const std::string field = report_ui::cell_field(cell);
    if (field == "v_date") cell.display = cell.record->gettextbyname("v_date_name");
    if (field == "v_saldo" && report_ui::plain_cell(cell) && !cell.record->isnullbyname("v_saldo") &&
        cell.record->getfloatbyname("v_saldo") < 0.0)
        cell.color = mark_orange;
}

}  // namespace tb
