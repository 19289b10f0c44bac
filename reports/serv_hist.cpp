#include "reports/serv_hist.h"

#include "core/db/memo_facade.h"
#include "core/tables/memo_record.h"
#include "reports/report_base.h"
#include "shell/server_calls.h"
#include "shell/shared_bitmaps.h"
#include "ui/controls/simple_controls.h"

namespace tb {

void t_servhist::load() {
    memo_open_order(table,
                    "select h.*,c.cont_name from history h left join contacts c on c.cont_id=h.cont_id where "
                    "h.history_date  >='" +
                        report_date(*params, "date_1") + "'" + "  and h.history_date<='" +
                        report_date(*params, "date_2") + "'+1",
                    true, "history_date-");
}

void t_servhist::filter() {
    table->acceptchanges();
    table->showall();
}

const char* history_bitmap(int code) {
    switch (code) {
        case 1: return "note_attr_y";
        case 2: return "note_attr_r";
        default: return "note_attr_w";
    }
}

TV_ServHistN::TV_ServHistN(QWidget* owner) : TV_ReptCustN(owner) {
    right_ = 96;
    refusal_ = "Вы не можете просматривать журнал.  ";
    check_base_ = false;
    help_ = false;
    title_ = QStringLiteral("Журнал");
    resize(859, height());
    column("history_date", "Дата", 130);
    column("history_pc", "Компьютер", 79);
    column("cont_name", "Пользователь", 126);
    column("history_comment", "Действие", 465);
    BT_Detl->hide();
    add_atom("date_1", "Начало периода", akDtpk, ctLoad);
    add_atom("date_2", "Конец периода", akDtpk, ctLoad);
}

void TV_ServHistN::InitReport() {
    report_ui::date_columns(*mg_main, {"history_date"});
    ma_main->findatom("date_1")->setValueDef(report_ui::month_start(1));
    ma_main->findatom("date_2")->setValueDef(GetServerToday());
    table = memo_create(0);
    data = t_custrept::create<t_servhist>(table.get());
}

void TV_ServHistN::DataChanged() { setCaption(period_caption(QStringLiteral("Журнал"))); }

void TV_ServHistN::mg_mainDrawCell(t_grid& grid) {
    t_cellinfo& cell = grid.cellinfo;
    if (!cell.record || report_ui::cell_field(cell) != "history_comment") return;
    const int code = cell.record->isnullbyname("history_code") ? 0 : cell.record->getintbyname("history_code");
    cell.picture = GetBitmap(history_bitmap(code));
    cell.textx += 20;
}

}  // namespace tb
