#include "journals/exchange_window.h"

#include "app/shell/app_settings.h"
#include "app/shell/rights.h"
#include "app/shell/server_calls.h"
#include "core/db/sql_builder.h"
#include "core/params/help_path.h"
#include "core/tables/memo_field.h"
#include "core/tables/memo_record.h"
#include "core/tables/tparam.h"
#include "journals/exchange_data.h"
#include "ui/grid/grid_images.h"
#include "ui/grid/memo_grid.h"
#include "ui/markup/text_view.h"

namespace tb {

namespace {

const money_rights kRights{1023,
                           1024,
                           1025,
                           1026,
                           "Вы не можете просматривать обмен валют.  ",
                           "Вы не можете редактировать обмен валют.  ",
                           "Вы не можете редактировать обмен валют других пользователей.  "};

}  // namespace

TV_NacdExchN::TV_NacdExchN(QWidget* owner) : TV_NacdMoneyN(owner, kRights) {
    setObjectName(QStringLiteral("V_NacdExchN"));
    add_columns("exch", {{"v_moving_num", "Номер", 47, caRight},
                         {"v_moving_date", "Дата", 113},
                         {"v_blob_count", "Вл.", 20, caLeft, false},
                         {"v_cont_outname", "Источник", 144},
                         {"v_sklad_outname", "Счет-источник", 128},
                         {"v_cont_einname", "Получатель", 128},
                         {"v_sklad_einname", "Счет-получатель", 128},
                         {"v_moving_sopl", "Сумма", 58, caRight},
                         {"v_curr_display", "Валюта", 45},
                         {"v_detail_price", "Курс", 60, caRight},
                         {"v_moving_esopl", "Сумма-получено", 62, caRight},
                         {"v_curr_edisplay", "Валюта-получено", 52},
                         {"v_moving_comment", "Примечание", 237},
                         {"v_moving_fix", "Активно", 18, caCenter}});
    add_period_atoms();
    TextEdit1->OnDblClick = [this](t_textcontrol&) { DoEdit(); };
}

void TV_NacdExchN::GetHelpPage(std::string& page) { page = GetHelpPath("nacdexch.html"); }

void TV_NacdExchN::InitForm() {
    TV_NacdMoneyN::InitForm();
    open_journal({"v_moving_date"}, "Обмен валюты");
    data = t_custrept::create<t_nacdexch>(table.get());
    AddDropTarget(TextEdit1);
}

void TV_NacdExchN::DataChanged() {
    TV_NacdMoneyN::DataChanged();
    period_status(" Обмен с ");
}

std::string TV_NacdExchN::PreviewText(const TMemoRecdX* r) {
    if (!r) return "нет содержания";
    const TMemoRecdX& v = *r;
    return comment_head(v) + "В результате обмена со счета <c=#1>" + preview_value(v, "v_sklad_outname") +
           "</c> списано <b>" + preview_value(v, "v_moving_sum") + " " + preview_value(v, "v_curr_display") +
           "</b>, на счет <c=#1>" + preview_value(v, "v_sklad_einname") + "</c> занесено <b>" +
           preview_value(v, "v_moving_esum") + " " + preview_value(v, "v_curr_edisplay") +
           "</b>\r\rОбмен валюты произведен <c=#1>" + preview_value(v, "v_cont_inname") + "</c> по курсу <b>" +
           preview_value(v, "v_detail_price") + "</b>" + writer_line(v, "\r\r\r\r");
}

void TV_NacdExchN::RowChanged() {
    TV_NacdMoneyN::RowChanged();
    TextEdit1->clear();
    LoadAttachments();
    TextEdit1->addtagtext(PreviewText(Current()));
}

void TV_NacdExchN::GetNewCaption(std::string& caption) { caption = "Новый обмен\t"; }

void TV_NacdExchN::GetRecordName(std::string& name) {
    const TMemoRecdX* r = Current();
    name = r ? r->gettextbyname("v_moving_sum") + " " + r->gettextbyname("v_curr_display") + " - " +
                   r->gettextbyname("v_moving_esum") + " " + r->gettextbyname("v_curr_edisplay")
             : std::string();
}

void TV_NacdExchN::AppendRecord() {
    RequireRight(rights_.edit, rights_.edit_text);
    const std::string me = user();
    const std::string number = memo_value("select max(moving_num)+1 from moving where moving_type=4");
    put({{"det_v_moving_id", "null"}, {"det_v_moving_eid", "null"}, {"det_v_moving_type", "4"},
         {"det_v_moving_num", number}, {"det_v_moving_date", GetServerNow()}, {"det_v_moving_dopl", "0"},
         {"det_v_moving_odate", "null"}, {"det_v_moving_sum", "0.00"}, {"det_v_moving_esum", "0.00"},
         {"det_v_moving_comment", ""}, {"det_v_moving_docum", ""}, {"det_v_moving_fix", "Y"},
         {"det_v_moving_flag", "N"}, {"det_v_moving_state", "Y"}, {"det_v_cont_writer", me},
         {"det_v_cont_out", me}, {"det_v_cont_ein", me}, {"det_v_detail_price", "1"}});
    if (const TMemoRecdX* r = Current())
        put({{"det_v_cont_in", r->gettextbyname("v_cont_in")}, {"det_v_sklad_in", r->gettextbyname("v_sklad_in")},
             {"det_v_curr_id", r->gettextbyname("v_curr_id")}, {"det_v_curr_eid", r->gettextbyname("v_curr_eid")},
             {"det_v_detail_price", r->gettextbyname("v_detail_price")},
             {"det_v_sklad_out", own(*r, "v_cont_out", "v_sklad_out")},
             {"det_v_sklad_ein", own(*r, "v_cont_ein", "v_sklad_ein")}});
    else
        put({{"det_v_cont_in", "null"}, {"det_v_sklad_in", "null"}, {"det_v_sklad_out", "null"},
             {"det_v_sklad_ein", "null"}, {"det_v_curr_id", "null"}, {"det_v_curr_eid", "null"}});
    append_with("param exch");
}

void TV_NacdExchN::EditRecord() { edit_with("param exch"); }

void TV_NacdExchN::DeleteRecord() {
    if (!Current()) return;
    require_edit();
    TV_NacdMoneyN::DeleteRecord();
}

void TV_NacdExchN::mg_mainDrawCell(t_grid& grid) {
    draw_money_cell(grid, true);
    t_cellinfo& c = grid.cellinfo;
    if (!c.record || !c.field || (c.state & cs_selected) || app_settings().SelectSelfSklads != "1") return;
    if ((c.field->name == "v_sklad_outname" && c.record->gettextbyname("v_cont_out") == user()) ||
        (c.field->name == "v_sklad_einname" && c.record->gettextbyname("v_cont_ein") == user()))
        c.color = mark_green;
}

}  // namespace tb
