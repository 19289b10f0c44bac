#include "journals/money_windows.h"

#include "core/db/memo_facade.h"
#include "core/tables/memo_record.h"
#include "core/tables/tparam.h"
#include "journals/money_docs.h"

namespace tb {

namespace {

const t_moneydef kIncomes{
    .caption = "Приход",
    .help = "nacdinto.html",
    .page = "param into",
    .status = " Приход с ",
    .new_caption = "Новый приход\t",
    .guid = "outs",
    .type = 1,
    .view_right = 1013,
    .view_text = "Вы не можете просматривать приход.  ",
    .edit_right = 1014,
    .edit_text = "Вы не можете редактировать приход.  ",
    .others_right = 1015,
    .others_text = "Вы не можете редактировать приход других пользователей.  ",
    .see_right = 1016,
    .event_dates = true,
    .user_field = "v_moving_num",
    .own_accounts = {{"v_sklad_inname", "v_cont_in"}},
    .columns = {{"v_moving_num", "Номер", 47},
                {"v_moving_date", "Дата", 113},
                {"v_blob_count", "Вл.", 20},
                {"v_cont_inname", "Получатель", 144},
                {"v_sklad_inname", "Счет-получатель", 128},
                {"v_cont_outname", "Источник", 142},
                {"v_tovar_name", "Вид", 134},
                {"v_moving_sopl", "Сумма", 58},
                {"v_curr_display", "Валюта", 45},
                {"v_moving_comment", "Примечание", 237},
                {"v_moving_fix", "Активно", 18}}};

const t_moneydef kTransfers{
    .caption = "Перемещение",
    .help = "nacdmove.html",
    .page = "param move",
    .status = " Перемещение с ",
    .new_caption = "Новое перемещение\t",
    .guid = "outs",
    .type = 3,
    .view_right = 1018,
    .view_text = "Вы не можете просматривать перемещение.  ",
    .edit_right = 1019,
    .edit_text = "Вы не можете редактировать перемещение.  ",
    .others_right = 1020,
    .others_text = "Вы не можете редактировать перемещение других пользователей.  ",
    .see_right = 1021,
    .event_dates = true,
    .user_field = "v_moving_num",
    .own_accounts = {{"v_sklad_inname", "v_cont_in"}, {"v_sklad_outname", "v_cont_out"}},
    .columns = {{"v_moving_num", "Номер", 47},
                {"v_moving_date", "Дата", 113},
                {"v_blob_count", "Вл.", 20},
                {"v_cont_outname", "Источник", 144},
                {"v_sklad_outname", "Счет-источник", 128},
                {"v_cont_inname", "Получатель", 128},
                {"v_sklad_inname", "Счет-получатель", 128},
                {"v_moving_sopl", "Сумма", 58},
                {"v_curr_display", "Валюта", 45},
                {"v_moving_comment", "Примечание", 237},
                {"v_moving_fix", "Активно", 18}}};

const t_moneydef kBalances{
    .caption = "Начальные остатки",
    .help = "nacdrems.html",
    .page = "param ncrm",
    .status = " Начальные остатки с ",
    .new_caption = "Новый остаток\t",
    .guid = "ncrm",
    .type = 20,
    .view_right = 1040,
    .view_text = "Вы не можете просматривать начальные остатки.  ",
    .edit_right = 1041,
    .edit_text = "Вы не можете редактировать начальные остатки.  ",
    .others_right = 1042,
    .others_text = "Вы не можете редактировать начальные остатки других пользователей.  ",
    .see_right = 1043,
    .event_dates = false,
    .user_field = "v_moving_date",
    .own_accounts = {{"v_sklad_inname", "v_cont_in"}},
    .columns = {{"v_moving_date", "Дата", 119},
                {"v_blob_count", "Вл.", 20},
                {"v_cont_inname", "Контакт", 128},
                {"v_sklad_inname", "Счет", 128},
                {"v_moving_sopl", "Сумма", 58},
                {"v_curr_display", "Валюта", 45},
                {"v_moving_comment", "Примечание", 237},
                {"v_moving_fix", "Активно", 18}}};

const char* const kSystemContact = "select first 1 cont_id from contacts where cont_flag='S'";
const char* const kSystemAccount = "select first 1 sklad_id from sklads where sklad_flag='S'";

// The row's value of the field, or "null" without a row.
std::string of_row(TMemoRecdX* row, const char* field) {
    return row ? row->gettextbyname(field) : std::string("null");
}

// The row's account of the party when the party is the user, else "null".
std::string own_account(TMemoRecdX* row, const char* contact, const char* account, const std::string& user) {
    return row && row->gettextbyname(contact) == user ? row->gettextbyname(account) : std::string("null");
}

}  // namespace

// ---- incomes ----

TV_NacdIntoN::TV_NacdIntoN(QWidget* owner) : TV_NacdMoneyN(kIncomes, owner) {}

t_custrept::ptr<t_nacdouts> TV_NacdIntoN::CreateData() { return t_custrept::create<t_nacdinto>(table.get()); }

void TV_NacdIntoN::NewRecordDefaults(TParam& p, TMemoRecdX* row) {
    CommonDefaults(p);
    p.setvalue("det_v_cont_out", of_row(row, "v_cont_out"));
    p.setvalue("det_v_sklad_out", of_row(row, "v_sklad_out"));
    p.setvalue("det_v_cont_in", user_);
    p.setvalue("det_v_sklad_in", own_account(row, "v_cont_in", "v_sklad_in", user_));
    p.setvalue("det_v_curr_id", of_row(row, "v_curr_id"));
    p.setvalue("det_v_tovar_id", of_row(row, "v_tovar_id"));
}

std::string TV_NacdIntoN::PreviewBody(TMemoRecdX& r) {
    const std::string kind = r.isnullbyname("v_tovar_id") ? std::string() : shown(r, "v_tovar_name") + ": ";
    return "<b><c=#>" + kind + shown(r, "v_moving_sum") + " " + shown(r, "v_curr_display") + "</c></b>" +
           WriterLine(r);
}

// ---- transfers ----

TV_NacdMoveN::TV_NacdMoveN(QWidget* owner) : TV_NacdMoneyN(kTransfers, owner) {}

t_custrept::ptr<t_nacdouts> TV_NacdMoveN::CreateData() { return t_custrept::create<t_nacdmove>(table.get()); }

void TV_NacdMoveN::NewRecordDefaults(TParam& p, TMemoRecdX* row) {
    CommonDefaults(p);
    p.setvalue("det_v_moving_iw", "0");
    p.setvalue("det_v_cont_out", user_);
    p.setvalue("det_v_sklad_out", own_account(row, "v_cont_out", "v_sklad_out", user_));
    p.setvalue("det_v_cont_in", of_row(row, "v_cont_in"));
    p.setvalue("det_v_sklad_in", row ? row->gettextbyname("v_sklad_in") : memo_value(kSystemAccount));
    p.setvalue("det_v_curr_id", of_row(row, "v_curr_id"));
}

std::string TV_NacdMoveN::PreviewBody(TMemoRecdX& r) {
    return "Со счета <c=#1>" + shown(r, "v_sklad_outname") + "</c> на счет <c=#1>" + shown(r, "v_sklad_inname") +
           "</c>" + " перемещено <b>" + shown(r, "v_moving_sum") + " " + shown(r, "v_curr_display") + "</b>" +
           WriterLine(r);
}

// ---- initial balances ----

TV_NacdRemsN::TV_NacdRemsN(QWidget* owner) : TV_NacdMoneyN(kBalances, owner) {}

t_custrept::ptr<t_nacdouts> TV_NacdRemsN::CreateData() { return t_custrept::create<t_nacdrems>(table.get()); }

void TV_NacdRemsN::GetRecordName(std::string& name) {
    TMemoRecdX* r = Current();
    name = r ? r->gettextbyname("v_moving_date") + " " + r->gettextbyname("v_moving_sum") + " " +
                   r->gettextbyname("v_curr_display")
             : std::string();
}

void TV_NacdRemsN::NewRecordDefaults(TParam& p, TMemoRecdX* row) {
    CommonDefaults(p);
    if (p.getvalue("det_v_moving_num") == "null") p.setvalue("det_v_moving_num", "1");
    p.setvalue("det_v_moving_iw", "0");
    p.setvalue("det_v_cont_out", memo_value(kSystemContact));
    p.setvalue("det_v_sklad_out", memo_value(kSystemAccount));
    p.setvalue("det_v_cont_in", row ? row->gettextbyname("v_cont_in") : user_);
    p.setvalue("det_v_sklad_in", own_account(row, "v_cont_in", "v_sklad_in", user_));
    p.setvalue("det_v_curr_id", of_row(row, "v_curr_id"));
}

std::string TV_NacdRemsN::PreviewBody(TMemoRecdX& r) {
    return shown(r, "v_moving_date") + " остаток на счете <c=#1>" + shown(r, "v_sklad_inname") + "</c> <b>" +
           shown(r, "v_moving_sum") + " " + shown(r, "v_curr_display") + "</b>\r\r" + WriterLine(r);
}

}  // namespace tb
