// The currency-exchange, credit and credit-repayment pages.
#include <QLineEdit>

#include "core/tables/tparam.h"
#include "pages/calc_menu.h"
#include "pages/form_updt.h"
#include "pages/page_factories.h"
#include "pages/page_money.h"
#include "pages/page_rows.h"
#include "pages/rate_fetch.h"
#include "shell/input_checks.h"
#include "shell/rate_line.h"
#include "ui/controls/chkb_x.h"
#include "ui/controls/comb_m.h"
#include "ui/controls/dtpk_x.h"
#include "ui/controls/edit_x.h"
#include "ui/controls/panl_x.h"
#include "ui/controls/simple_controls.h"
#include "ui/vcl/application.h"

namespace tb {

namespace {

const money_page_def kExch{
    " Обмен валюты", 420, false, true, "Сумма", "1",
    {{"Источник", "Счет-источник", "out", true, false, false, 1027},
     {"Обмен", "Счет обмена", "in", false, true, true, 0},
     {"Получатель", "Счет-получатель", "ein", true, false, true, 1028}},
    {"det_v_moving_date", "det_v_moving_num", "det_v_moving_comment", "det_v_moving_sum", "det_v_moving_esum",
     "det_v_moving_flag", "det_v_detail_price", "det_v_curr_id", "det_v_curr_eid", "det_v_cont_out", "det_v_cont_ein",
     "det_v_cont_in", "det_v_sklad_out", "det_v_sklad_ein", "det_v_sklad_in", "det_v_moving_fix"}};

const money_page_def kCred{" Кредит", 390, false, true, "Сумма кредита", "0",
                           {{"Кредитор", "Счет-кредитор", "out", false, false, true, 1033},
                            {"Получатель", "Счет-получатель", "in", false, false, true, 1034}},
                           {"det_v_moving_date", "det_v_moving_odate", "det_v_moving_num", "det_v_moving_comment",
                            "det_v_moving_sum", "det_v_moving_flag", "det_v_moving_state", "det_v_curr_id",
                            "det_v_cont_out", "det_v_cont_in", "det_v_sklad_out", "det_v_sklad_in", "det_v_tovar_id",
                            "det_v_moving_fix"}};

const money_page_def kCrdt{" Погашение кредита №", 360, false, false, "Сумма", "0",
                           {{"Получатель", "Счет", "in", false, false, true, 1034},
                            {"Плательщик", "Счет", "out", false, false, true, 1033}},
                           {"det_v_moving_date", "det_v_moving_odate", "det_v_moving_comment", "det_v_moving_sum",
                            "det_v_moving_flag", "det_v_moving_state", "det_v_curr_id", "det_v_cont_out",
                            "det_v_cont_in", "det_v_sklad_in", "det_v_sklad_out", "det_v_moving_fix"}};

// Button handlers cannot pass errors on: they go to the application's handler.
template <class F>
void guarded(F&& f) {
    try {
        f();
    } catch (...) {
        vcl::handle_exception(std::current_exception());
    }
}

class page_exch : public money_page {
public:
    explicit page_exch(TV_FormUpdtN& dialog) : money_page(dialog, kExch) {}

protected:
    void CreateExtras(page_rows& rows) override {
        TPanlX* panel = dialog().PagePanel();
        rate_ = rows.edit("ED_DetailPrice", "Курс обмена", 12, 120);
        rate_->setKindText(tkPres);
        fetch_ = dialog().make<TButtonX>(panel, "BT_RateFetch");
        fetch_->setText(QStringLiteral("..."));
        fetch_->setGeometry(rows.left() + 124, rate_->y(), 24, 23);
        QObject::connect(fetch_, &QPushButton::clicked, fetch_, [this] { guarded([this] { fetch_rate(); }); });
        received_ = rows.edit("ED_MovingEsum", "Получено", 12, 120);
        received_->setKindText(tkPres);
        received_->setEmptyValue("1");
        rows.beside(rows.left() + 130);
        received_currency_ = rows.combo("CB_CurrEid", nullptr, 100);
        calc_button(panel, "BT_CalcSum", " Сумма", sum_, calc_button::amount);
        calc_button(panel, "BT_CalcRate", " Курс обмена", rate_, calc_button::rate);
        calc_button(panel, "BT_CalcEsum", " Получено", received_, calc_button::received);
        dialog().AmountEdit = sum_;
        dialog().RateEdit = rate_;
        dialog().ReceivedEdit = received_;
    }

    void LoadExtras() override {
        rate_->setvalue(stored("det_v_detail_price"));
        received_->setvalue(stored("det_v_moving_esum"));
        received_currency_->settable(&table(0), "curr_display");   // the currencies
        received_currency_->locate("curr_id", stored("det_v_curr_eid"));
        if (stored("mode") == "append") preset_rate();
        for (TCombM* c : {currency_, received_currency_})
            QObject::connect(c, &QLineEdit::textChanged, c, [this] {
                if (!loading_) guarded([this] { preset_rate(); });
            });
    }

    void Check() override {
        require_account("out", "Укажите счет-источник.");
        if (currency_->getfield("curr_id") == received_currency_->getfield("curr_id"))
            refuse(received_currency_, "Валюты совпадают.",
                   "При обмене валют нельзя выбирать одинаковые валюты. \rУкажите другую валюту.");
        CheckNonNegative(sum_, sum_->getvalue());
        CheckNonNegative(rate_, rate_->getvalue());
        CheckNonNegative(received_, received_->getvalue());
    }

    std::string ExtraValue(const std::string& key) override {
        if (key == "det_v_detail_price") return rate_->getvalue();
        if (key == "det_v_moving_esum") return received_->getvalue();
        if (key == "det_v_curr_eid") return received_currency_->getfield("curr_id");
        return money_page::ExtraValue(key);
    }

private:
    void calc_button(TPanlX* panel, const char* name, const char* caption, TEditX* beside, tb::calc_button kind) {
        auto* b = dialog().make<TButtonX>(panel, name);
        b->setText(QString::fromUtf8(caption));
        b->setGeometry(beside->x() + 240, beside->y(), 100, 23);
        QObject::connect(b, &QPushButton::clicked, b, [this, b, kind] { popup_calc_menu(dialog(), kind, b); });
    }

    // The rate of the stored rates of the pair up to the date; none leaves 1.
    void preset_rate() {
        std::string from, to;
        if (!combo_chosen(*currency_, "curr_id", from) || !combo_chosen(*received_currency_, "curr_id", to)) return;
        const std::string rate = stored_pair_rate(date_->getvalue(), from, to);
        rate_->setText(QString::fromStdString(rate == format_rate(0) ? format_rate(1) : rate));
    }

    void fetch_rate() {
        const std::string rate = fetch_pair_rate(currency_->getfield("curr_sign"),
                                                 received_currency_->getfield("curr_sign"), date_->getvalue());
        rate_->setText(QString::fromStdString(rate));
    }

    TEditX* rate_ = nullptr;
    TButtonX* fetch_ = nullptr;
    TEditX* received_ = nullptr;
    TCombM* received_currency_ = nullptr;
};

// An unpaid credit or repayment may change whatever its date.
class credit_page : public money_page {
public:
    using money_page::money_page;

protected:
    bool Locked() const override { return stored("det_v_moving_state") == "Y" || stored("mode") == "append"; }

    void make_due_date(page_rows& rows, const char* caption) {
        due_ = rows.put(dialog().make<TDtpkX>(dialog().PagePanel(), "DT_MovingOdate"), caption, 160);
        due_->setValueType(vtDateTime);
    }
    void make_state(page_rows& rows, const char* caption) { state_ = rows.check("CH_MovingState", caption, "Y", "N"); }
    void relabel_date(const char* caption) {
        if (auto* l = dialog().findChild<TLablX*>("LB_MovingDate")) l->setText(QString::fromUtf8(caption));
    }
    void load_due_and_state() {
        due_->setvalue(stored("det_v_moving_odate"));
        state_->setvalue(stored("det_v_moving_state"));
    }
    std::string ExtraValue(const std::string& key) override {
        if (key == "det_v_moving_odate") return due_->getvalue();
        if (key == "det_v_moving_state") return state_->getvalue();
        return money_page::ExtraValue(key);
    }
    void refuse_same_parties(const char* at, const char* title, const char* text) {
        if (chosen_contact("out") == chosen_contact("in")) refuse(party_of(at).contact, title, text);
    }

    TDtpkX* due_ = nullptr;
    TChkbX* state_ = nullptr;
};

class page_cred : public credit_page {
public:
    explicit page_cred(TV_FormUpdtN& dialog) : credit_page(dialog, kCred) {}

protected:
    void CreateExtras(page_rows& rows) override {
        relabel_date("Дата выдачи кредита");
        make_due_date(rows, "Дата погашения");
        make_kinds(rows, "Цель кредита");
        make_state(rows, "Кредит погашен");
    }
    void LoadExtras() override {
        load_due_and_state();
        load_kinds();
    }
    void Check() override {
        refuse_same_parties("in", "Кредитор и получатель совпадают.",
                            "При выдаче кредита кредитор и получатель не могут совпадать.\r"
                            "Укажите другого получателя кредита.");
        CheckNonNegative(sum_, sum_->getvalue());
    }
};

class page_crdt : public credit_page {
public:
    explicit page_crdt(TV_FormUpdtN& dialog) : credit_page(dialog, kCrdt) {}

    std::string Caption() override { return std::string(def_.caption) + stored("det_v_moving_num"); }

protected:
    void CreateExtras(page_rows& rows) override {
        relabel_date("Дата оплаты");
        make_due_date(rows, "Дата оплаты по графику");
        make_state(rows, "Оплачено");
        due_->OnChange = [this](QObject*) {
            if (!loading_) date_->set_value(due_->value());
        };
        QObject::connect(state_, &QCheckBox::toggled, state_, [this] { paid_rule(); });
    }
    void LoadExtras() override {
        load_due_and_state();
        paid_rule();
    }
    void Check() override {
        refuse_same_parties("out", "Плательщик и получатель совпадают.",
                            "При погашени кредита плательщик и получатель не могут совпадать.\r"
                            "Укажите другого плательщика.");
        CheckNonNegative(sum_, sum_->getvalue());
    }

private:
    // An unpaid instalment never counts in reports; marking it paid makes it count.
    void paid_rule() {
        const bool paid = state_->isChecked();
        const bool was_enabled = reports_->isEnabled();
        date_->setEnabled(paid);
        reports_->setEnabled(paid);
        if (!paid)
            reports_->setChecked(false);
        else if (!was_enabled)
            reports_->setChecked(true);
    }
};

}  // namespace

std::unique_ptr<t_parampage> make_page_exch(TV_FormUpdtN& dialog) { return std::make_unique<page_exch>(dialog); }
std::unique_ptr<t_parampage> make_page_cred(TV_FormUpdtN& dialog) { return std::make_unique<page_cred>(dialog); }
std::unique_ptr<t_parampage> make_page_crdt(TV_FormUpdtN& dialog) { return std::make_unique<page_crdt>(dialog); }

}  // namespace tb
