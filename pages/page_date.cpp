// "param date": asks for one date and time. The caller's "date_title" is
// the question, "select_date" the value in and out.
#include "core/tables/tparam.h"
#include "pages/form_updt.h"
#include "pages/page_factories.h"
#include "pages/param_page.h"
#include "ui/controls/dtpk_x.h"
#include "ui/controls/panl_x.h"
#include "ui/controls/simple_controls.h"

namespace tb {

namespace {

class page_date : public t_parampage {
public:
    using t_parampage::t_parampage;

    QSize DesignSize() const override { return {340, 110}; }
    std::string Caption() override { return " Выбор даты"; }

    void CreateControls(TPanlX* panel) override {
        title_ = dialog().make<TLablX>(panel, "LB_Title");
        title_->setGeometry(12, 10, 316, 40);
        title_->setWordWrap(true);
        auto* label = dialog().make<TLablX>(panel, "LB_Date");
        label->setText(QStringLiteral("Укажите"));
        label->setGeometry(12, 66, 80, 17);
        date_ = dialog().make<TDtpkX>(panel, "DT_Date");
        date_->setValueType(vtDateTime);
        date_->setGeometry(100, 62, 180, 23);
    }

    void Load() override {
        // "\r" breaks the question's lines.
        title_->setText(QString::fromStdString(params().getvalue("date_title")).replace(QLatin1Char('\r'), QLatin1Char('\n')));
        date_->setvalue(params().getvalue("select_date"));
    }

    bool Save() override {
        params().setvalue("select_date", date_->getvalue());
        return true;
    }

private:
    TLablX* title_ = nullptr;
    TDtpkX* date_ = nullptr;
};

}  // namespace

std::unique_ptr<t_parampage> make_page_date(TV_FormUpdtN& dialog) { return std::make_unique<page_date>(dialog); }

}  // namespace tb
