// "param pasc": the user's own new password, asked at login when the old
// one is too old. Writes "det_cont_pass"; the caller sets the password.
#include <QLineEdit>

#include "core/base/utf8.h"
#include "pages/form_updt.h"
#include "pages/page_factories.h"
#include "pages/param_page.h"
#include "shell/input_checks.h"
#include "ui/controls/edit_x.h"
#include "ui/controls/panl_x.h"
#include "ui/controls/simple_controls.h"

namespace tb {

namespace {

constexpr int kPasswordLength = 16;

class page_pasc : public t_parampage {
public:
    using t_parampage::t_parampage;

    QSize DesignSize() const override { return {320, 96}; }

    void CreateControls(TPanlX* panel) override {
        auto* l1 = dialog().make<TLablX>(panel, "LB_NewPass");
        l1->setText(QStringLiteral("Новый пароль"));
        l1->setGeometry(16, 20, 120, 17);
        pass_ = dialog().make<TEditX>(panel, "ED_NewPass");
        pass_->setGeometry(140, 16, 160, 23);
        auto* l2 = dialog().make<TLablX>(panel, "LB_ConfPass");
        l2->setText(QStringLiteral("Подтверждение"));
        l2->setGeometry(16, 56, 120, 17);
        conf_ = dialog().make<TEditX>(panel, "ED_ConfPass");
        conf_->setGeometry(140, 52, 160, 23);
        for (TEditX* e : {pass_, conf_}) {
            e->setEchoMode(QLineEdit::Password);
            e->setMaxLength(kPasswordLength);
        }
    }

    std::string Caption() override { return " Смена пароля"; }

    void Load() override {
        pass_->clear();
        conf_->clear();
    }

    bool Save() override {
        const std::string pass = pass_->text().toStdString();
        if (pass.empty()) input_note_abort(pass_, "Введите новый пароль");
        if (utf8::length(pass) < 3) input_note_abort(pass_, "Пароль должен содержать не менее 3 символов");
        if (conf_->text().toStdString() != pass) input_note_abort(conf_, "Не совпадает");
        params().setvalue("det_cont_pass", pass);
        return true;
    }

private:
    TEditX* pass_ = nullptr;
    TEditX* conf_ = nullptr;
};

}  // namespace

std::unique_ptr<t_parampage> make_page_pasc(TV_FormUpdtN& dialog) { return std::make_unique<page_pasc>(dialog); }

}  // namespace tb
