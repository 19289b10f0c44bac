// "param cour": one exchange rate of a currency against the base currency
// ("det_curr_out"): date, currency, nominal and rate, with a button that
// fetches the day's rate from the exchange-rate service.
#include "core/db/memo_facade.h"
#include "core/tables/tparam.h"
#include "pages/form_updt.h"
#include "pages/page_factories.h"
#include "pages/page_rows.h"
#include "pages/param_page.h"
#include "pages/rate_fetch.h"
#include "shell/fixed_lists.h"
#include "shell/input_checks.h"
#include "shell/sql_ids.h"
#include "ui/controls/comb_m.h"
#include "ui/controls/dtpk_x.h"
#include "ui/controls/panl_x.h"
#include "ui/controls/simple_controls.h"

namespace tb {

namespace {

class page_cour : public t_parampage {
public:
    using t_parampage::t_parampage;

    QSize DesignSize() const override { return {380, 160}; }
    std::string Caption() override { return " Курс валюты"; }
    std::string HelpPage() override { return "bookcour.html"; }

    void CreateControls(TPanlX* panel) override {
        page_rows rows(dialog(), panel, 100, 250);
        auto* label = dialog().make<TLablX>(panel, "LB_Date");
        label->setText(QStringLiteral("Дата"));
        label->setGeometry(12, rows.top() + 4, 94, 17);
        date_ = dialog().make<TDtpkX>(panel, "DT_Date");
        date_->setValueType(vtDateTime);
        date_->setGeometry(rows.left(), rows.top(), 250, 23);
        rows.skip(page_rows::row_height);
        curr_ = rows.combo("CB_Curr", "Валюта");
        numb_ = rows.combo("CB_Numb", "Единиц");
        numb_->settable(&nominals(), "number");
        rate_ = rows.ellipsis("CB_Rate", "Курс");
        rate_->setEnableEdit(true);
        rate_->setStyle(csDropDown);
        rate_->OnEllipsisClick = [this](QObject*) { fetch(); };
        curr_->OnChange = [this](QObject*) {
            if (loaded_) preset_nominal();
        };
    }

    void Load() override {
        TMemoTableX& currencies = dialog().Table(0);
        memo_open(&currencies,
                  "select * from currency where curr_flag<>'S' and curr_id<>" + sql_id(params().getvalue("det_curr_out")) +
                      " order by curr_id",
                  false);
        curr_->settable(&currencies, "curr_name");
        date_->setvalue(params().getvalue("det_course_date"));
        curr_->locate("curr_id", params().getvalue("det_curr_in"));
        numb_->locate("number", params().getvalue("det_course_numb"));
        rate_->setvalue(params().getvalue("det_course_price"));
        const bool append = params().getvalue("mode") == "append";
        date_->setEnabled(append);
        curr_->setEnabled(append);
        loaded_ = true;
        if (append) preset_nominal();
    }

    bool Save() override {
        CheckNonNegative(rate_, rate_->text().toStdString());
        params().setvalue("det_course_date", date_->getvalue());
        params().setvalue("det_curr_in", curr_->getfield("curr_id"));
        params().setvalue("det_course_numb", numb_->getfield("number"));
        params().setvalue("det_course_price", rate_->text().toStdString());
        return true;
    }

private:
    // The nominal of the newest rate of the currency up to the date; the
    // first nominal when it has none.
    void preset_nominal() {
        std::string id;
        if (!combo_chosen(*curr_, "curr_id", id)) return;
        const std::string numb =
            memo_value("select course_numb from course where curr_in =" + sql_id(id) + "  and curr_out=" +
                           sql_id(params().getvalue("det_curr_out")) + " and course_date<=? order by course_date desc",
                       {sql_param::of_text(date_->getvalue())});
        numb_->locate("number", numb);
    }

    void fetch() {
        const rate_fetch_result r = fetch_rate_line(curr_->getfield("curr_sign"), date_->getvalue());
        numb_->locate("number", r.nominal);
        rate_->setvalue(r.value);
    }

    TDtpkX* date_ = nullptr;
    TCombM* curr_ = nullptr;
    TCombM* numb_ = nullptr;
    TCombM* rate_ = nullptr;
    bool loaded_ = false;
};

}  // namespace

std::unique_ptr<t_parampage> make_page_cour(TV_FormUpdtN& dialog) { return std::make_unique<page_cour>(dialog); }

}  // namespace tb
