// The expense, income, transfer and initial-balance pages.
#include "core/db/memo_facade.h"
#include "core/tables/tparam.h"
#include "pages/form_updt.h"
#include "pages/page_factories.h"
#include "pages/page_money.h"
#include "pages/page_rows.h"
#include "shell/input_checks.h"
#include "ui/controls/comb_m.h"
#include "ui/controls/dtpk_x.h"
#include "ui/controls/edit_x.h"

namespace tb {

namespace {

const money_page_def kOuts{
    " Расход", 300, false, true, "Сумма", "0",
    {{"Источник", "Счет", "out", true, false, false, 1012}, {"Получатель", "Счет", "in", false, true, true, 0}},
    {"det_v_moving_date", "det_v_moving_odate", "det_v_moving_num", "det_v_moving_comment", "det_v_moving_sum",
     "det_v_curr_id", "det_v_cont_out", "det_v_cont_in", "det_v_sklad_out", "det_v_sklad_in", "det_v_moving_flag",
     "det_v_moving_fix"}};

const money_page_def kInto{
    " Приход", 330, false, true, "Сумма", "0",
    {{"Получатель", "Счет", "in", true, false, false, 1017}, {"Источник", "Счет", "out", false, true, true, 0}},
    {"det_v_moving_date", "det_v_moving_odate", "det_v_moving_num", "det_v_moving_comment", "det_v_moving_sum",
     "det_v_moving_flag", "det_v_curr_id", "det_v_cont_in", "det_v_cont_out", "det_v_tovar_id", "det_v_sklad_in",
     "det_v_sklad_out", "det_v_moving_fix"}};

const money_page_def kMove{" Перемещение", 300, false, true, "Сумма", "0",
                           {{"Источник", "Счет-источник", "out", true, false, false, 1022},
                            {"Получатель", "Счет-получатель", "in", true, false, false, 0}},
                           {"det_v_moving_date", "det_v_moving_odate", "det_v_moving_num", "det_v_moving_comment",
                            "det_v_moving_sum", "det_v_moving_flag", "det_v_curr_id", "det_v_cont_out", "det_v_cont_in",
                            "det_v_sklad_out", "det_v_sklad_in", "det_v_moving_fix"}};

const money_page_def kNcrm{" Начальный остаток", 210, true, false, "Сумма", "0",
                           {{"Получатель", "Счет-получатель", "in", true, false, false, 1044}},
                           {"det_v_moving_date", "det_v_moving_comment", "det_v_moving_sum", "det_v_moving_flag",
                            "det_v_moving_fix", "det_v_curr_id", "det_v_cont_in", "det_v_sklad_in"}};

// Income, expense and transfer are due on their own date.
class dated_page : public money_page {
public:
    using money_page::money_page;

protected:
    std::string ExtraValue(const std::string& key) override {
        if (key == "det_v_moving_odate") return date_->getvalue();
        return money_page::ExtraValue(key);
    }
};

class page_outs : public dated_page {
public:
    explicit page_outs(TV_FormUpdtN& dialog) : dated_page(dialog, kOuts) {}

protected:
    void Check() override {
        require_account("out", "Укажите счет-источник.");
        if (chosen_contact("out") == chosen_contact("in"))
            refuse(party_of("in").contact, "Покупатель и продавец совпадают.",
                   "В расходе покупатель и продавец не могут совпадать.\rУкажите другого продавца.");
        CheckNonNegative(sum_, sum_->getvalue());
    }
};

class page_into : public dated_page {
public:
    explicit page_into(TV_FormUpdtN& dialog) : dated_page(dialog, kInto) {}

protected:
    void CreateExtras(page_rows& rows) override { make_kinds(rows, "Вид прихода"); }
    void LoadExtras() override { load_kinds(); }
    void Check() override {
        require_account("in", "Укажите счет-получатель.");
        if (chosen_contact("in") == chosen_contact("out"))
            refuse(party_of("out").contact, "Получатель и источник совпадают.",
                   "В приходе получатель и источник не могут совпадать.\rУкажите другой источник.");
        std::string kind;
        if (!combo_chosen(*kinds_, "tovar_id", kind))
            refuse(kinds_, "Не определен вид прихода.",
                   "Если в списке нет нужного вида прихода\rдобавьте его в справочнике прихода.");
        CheckNonNegative(sum_, sum_->getvalue());
    }
};

class page_move : public dated_page {
public:
    explicit page_move(TV_FormUpdtN& dialog) : dated_page(dialog, kMove) {}

protected:
    void Check() override {
        require_account("out", "Укажите счет-источник.");
        require_account("in", "Укажите счет-получатель.");
        if (chosen_account("out") == chosen_account("in"))
            refuse(party_of("in").account, "Счет-источник и счет-получатель совпадают.",
                   "При перемещении счет-источник и счет-получатель не могут совпадать.\r"
                   "Если в списке счетов нет нужного счета добавьте его в справочнике счетов.");
        CheckNonNegative(sum_, sum_->getvalue());
    }
};

class page_ncrm : public money_page {
public:
    explicit page_ncrm(TV_FormUpdtN& dialog) : money_page(dialog, kNcrm) {}

protected:
    void Check() override {
        require_account("in", "Укажите счет.");
        CheckNonNegative(sum_, sum_->getvalue());
        if (another_balance())
            refuse(date_, "Найден другой начальный остаток на эту дату.",
                   "Укажите другую дату, счет или валюту.\r"
                   "При необходимости измените уже существующий начальный остаток.");
    }

private:
    // Only initial balances count: an income received into the account that
    // day is no other balance.
    bool another_balance() {
        std::string sql =
            "select first 1 0 from moving where curr_id    =?  and moving_date=?  and sklad_in   =? "
            "and moving_type=20";
        sql_params values{sql_param::of_text(currency_->getfield("curr_id")), sql_param::of_text(date_->getvalue()),
                          sql_param::of_text(chosen_account("in"))};
        const std::string id = stored("det_v_moving_id");
        if (id != "null") {
            sql += " and moving_id <>?";
            values.push_back(sql_param::of_text(id));
        }
        return memo_value(sql, values) != "null";
    }
};

}  // namespace

std::unique_ptr<t_parampage> make_page_outs(TV_FormUpdtN& dialog) { return std::make_unique<page_outs>(dialog); }
std::unique_ptr<t_parampage> make_page_into(TV_FormUpdtN& dialog) { return std::make_unique<page_into>(dialog); }
std::unique_ptr<t_parampage> make_page_move(TV_FormUpdtN& dialog) { return std::make_unique<page_move>(dialog); }
std::unique_ptr<t_parampage> make_page_ncrm(TV_FormUpdtN& dialog) { return std::make_unique<page_ncrm>(dialog); }

}  // namespace tb
