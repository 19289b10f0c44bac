// "param ccal": the currency calculator. An amount in one currency, the
// amount received in another and the rate between them, worked out with the
// calculator menu; the rate follows the stored rates of the day or is
// fetched from the exchange-rate service. Nothing is saved.
#include <QRegularExpressionValidator>

#include "core/base/formats.h"
#include "core/db/memo_facade.h"
#include "pages/calc_menu.h"
#include "pages/form_updt.h"
#include "pages/page_factories.h"
#include "pages/page_rows.h"
#include "pages/param_page.h"
#include "pages/rate_fetch.h"
#include "ui/controls/comb_m.h"
#include "ui/controls/dtpk_x.h"
#include "ui/controls/edit_x.h"
#include "ui/controls/panl_x.h"
#include "ui/controls/simple_controls.h"

namespace tb {

namespace {

constexpr const char* kCurrencies = "select * from currency where curr_flag<>'S' order by curr_id";

class page_ccal : public t_parampage {
public:
    using t_parampage::t_parampage;

    QSize DesignSize() const override { return {420, 170}; }
    std::string Caption() override { return " Калькулятор валют"; }
    std::string HelpPage() override { return "servcour.html"; }
    bool HasSave() const override { return false; }

    void CreateControls(TPanlX* panel) override {
        label(panel, "LB_Date", "Дата", 16);
        date_ = dialog().make<TDtpkX>(panel, "DT_Date");
        date_->setValueType(vtDateTime);
        date_->setGeometry(130, 12, 180, 23);
        date_->OnChange = [this](QObject*) { changed(); };

        amount_ = amount_row(panel, "ED_Amount", "BT_Amount", " Сумма", 48, calc_button::amount);
        amount_curr_ = currency(panel, "CB_AmountCurr", 48);
        received_ = amount_row(panel, "ED_Received", "BT_Received", " Получено", 84, calc_button::received);
        received_curr_ = currency(panel, "CB_ReceivedCurr", 84);

        auto* rate_button = calc(panel, "BT_Rate", " Курс обмена", 120, calc_button::rate);
        (void)rate_button;
        rate_ = dialog().make<TCombM>(panel, "CB_Rate");
        rate_->setStyle(csDropDown);
        rate_->setEditButtons({ebtEllipsis});
        rate_->setEnableEdit(true);
        rate_->setGeometry(130, 120, 150, 23);
        rate_->OnEllipsisClick = [this](QObject*) { fetch(); };

        dialog().AmountEdit = amount_;
        dialog().ReceivedEdit = received_;
        dialog().RateEdit = rate_;
    }

    void Load() override {
        date_->set_value(now());
        amount_->setText(QStringLiteral("0.00"));
        received_->setText(QStringLiteral("0.00"));
        for (int i : {0, 1}) memo_open(&dialog().Table(i), kCurrencies, false);
        amount_curr_->settable(&dialog().Table(0), "curr_display");
        received_curr_->settable(&dialog().Table(1), "curr_display");
        amount_curr_->locate("curr_id", "null");
        received_curr_->locate("curr_id", "null");
        loaded_ = true;
        changed();
    }

private:
    void label(TPanlX* panel, const char* name, const char* text, int top) {
        auto* l = dialog().make<TLablX>(panel, name);
        l->setText(QString::fromUtf8(text));
        l->setGeometry(12, top, 110, 17);
    }

    TButtonX* calc(TPanlX* panel, const char* name, const char* caption, int top, calc_button kind) {
        auto* b = dialog().make<TButtonX>(panel, name);
        b->setText(QString::fromUtf8(caption));
        b->setGeometry(12, top, 110, 23);
        QObject::connect(b, &QPushButton::clicked, b, [this, b, kind] { popup_calc_menu(dialog(), kind, b); });
        return b;
    }

    TEditX* amount_row(TPanlX* panel, const char* edit, const char* button, const char* caption, int top,
                       calc_button kind) {
        calc(panel, button, caption, top, kind);
        auto* e = dialog().make<TEditX>(panel, edit);
        e->setMaxLength(12);
        e->setEmptyValue("1");
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*\\.?[0-9]*")), e));
        e->setGeometry(130, top, 150, 23);
        return e;
    }

    TCombM* currency(TPanlX* panel, const char* name, int top) {
        auto* c = dialog().make<TCombM>(panel, name);
        c->setStyle(csDropDownList);
        c->setGeometry(290, top, 118, 23);
        c->OnChange = [this](QObject*) { changed(); };
        return c;
    }

    // The stored rate of the day for the two currencies.
    void changed() {
        if (!loaded_) return;
        std::string from, to;
        if (!combo_chosen(*amount_curr_, "curr_id", from) || !combo_chosen(*received_curr_, "curr_id", to)) return;
        rate_->setvalue(stored_pair_rate(date_->getvalue(), from, to));
    }

    void fetch() {
        rate_->setvalue(fetch_pair_rate(amount_curr_->getfield("curr_sign"), received_curr_->getfield("curr_sign"),
                                        date_->getvalue()));
    }

    TDtpkX* date_ = nullptr;
    TEditX* amount_ = nullptr;
    TEditX* received_ = nullptr;
    TCombM* amount_curr_ = nullptr;
    TCombM* received_curr_ = nullptr;
    TCombM* rate_ = nullptr;
    bool loaded_ = false;
};

}  // namespace

std::unique_ptr<t_parampage> make_page_ccal(TV_FormUpdtN& dialog) { return std::make_unique<page_ccal>(dialog); }

}  // namespace tb
