#include "journals/exchange_window.h"

#include "core/tables/memo_record.h"
#include "core/tables/tparam.h"
#include "journals/exchange_data.h"
#include "ui/grid/memo_grid.h"

namespace tb {

namespace {

const t_moneydef kExchange{
    .caption = "Обмен валюты",
    .help = "nacdexch.html",
    .page = "param exch",
    .status = " Обмен с ",
    .new_caption = "Новый обмен\t",
    .guid = "exch",
    .type = 4,
    .view_right = 1023,
    .view_text = "Вы не можете просматривать обмен валют.  ",
    .edit_right = 1024,
    .edit_text = "Вы не можете редактировать обмен валют.  ",
    .others_right = 1025,
    .others_text = "Вы не можете редактировать обмен валют других пользователей.  ",
    .see_right = 1026,
    .event_dates = true,
    .user_field = "v_moving_num",
    .own_accounts = {{"v_sklad_outname", "v_cont_out"}, {"v_sklad_einname", "v_cont_ein"}},
    .columns = {{"v_moving_num", "Номер", 47},
                {"v_moving_date", "Дата", 113},
                {"v_blob_count", "Вл.", 20},
                {"v_cont_outname", "Источник", 144},
                {"v_sklad_outname", "Счет-источник", 128},
                {"v_cont_einname", "Получатель", 128},
                {"v_sklad_einname", "Счет-получатель", 128},
                {"v_moving_sopl", "Сумма", 58},
                {"v_curr_display", "Валюта", 45},
                {"v_detail_price", "Курс", 60},
                {"v_moving_esopl", "Сумма-получено", 62},
                {"v_curr_edisplay", "Валюта-получено", 52},
                {"v_moving_comment", "Примечание", 237},
                {"v_moving_fix", "Активно", 18}}};

}  // namespace

TV_NacdExchN::TV_NacdExchN(QWidget* owner) : TV_NacdMoneyN(kExchange, owner) {
    for (const char* f : {"v_detail_price", "v_moving_esopl"})
        if (t_columnitem* c = mg_main->Columns().findfield(f)) c->setAlignment(caRight);
}

t_custrept::ptr<t_nacdouts> TV_NacdExchN::CreateData() { return t_custrept::create<t_nacdexch>(table.get()); }

void TV_NacdExchN::GetRecordName(std::string& name) {
    const TMemoRecdX* r = Current();
    name = r ? r->gettextbyname("v_moving_sum") + " " + r->gettextbyname("v_curr_display") + " - " +
                   r->gettextbyname("v_moving_esum") + " " + r->gettextbyname("v_curr_edisplay")
             : std::string();
}

void TV_NacdExchN::NewRecordDefaults(TParam& p, TMemoRecdX* row) {
    CommonDefaults(p);
    const std::pair<const char*, std::string> values[] = {
        {"det_v_moving_eid", "null"}, {"det_v_moving_esum", "0.00"}, {"det_v_cont_out", user_},
        {"det_v_cont_ein", user_},    {"det_v_detail_price", "1"}};
    for (const auto& [key, v] : values) p.setvalue(key, v);
    if (!row) {
        for (const char* key : {"det_v_cont_in", "det_v_sklad_in", "det_v_sklad_out", "det_v_sklad_ein",
                                "det_v_curr_id", "det_v_curr_eid"})
            p.setvalue(key, "null");
        return;
    }
    for (const char* f : {"cont_in", "sklad_in", "curr_id", "curr_eid", "detail_price"})
        p.setvalue(std::string("det_v_") + f, row->gettextbyname(std::string("v_") + f));
    p.setvalue("det_v_sklad_out", IsUser(*row, "v_cont_out") ? row->gettextbyname("v_sklad_out") : "null");
    p.setvalue("det_v_sklad_ein", IsUser(*row, "v_cont_ein") ? row->gettextbyname("v_sklad_ein") : "null");
}

std::string TV_NacdExchN::PreviewBody(TMemoRecdX& r) {
    return "В результате обмена со счета <c=#1>" + shown(r, "v_sklad_outname") + "</c> списано <b>" +
           shown(r, "v_moving_sum") + " " + shown(r, "v_curr_display") + "</b>, на счет <c=#1>" +
           shown(r, "v_sklad_einname") + "</c> занесено <b>" + shown(r, "v_moving_esum") + " " +
           shown(r, "v_curr_edisplay") + "</b>\r\rОбмен валюты произведен <c=#1>" + shown(r, "v_cont_inname") +
           "</c> по курсу <b>" + shown(r, "v_detail_price") + "</b>" + WriterLine(r);
}

}  // namespace tb
