// "param trps": the password that unlocks the program restored from the
// tray. The frame hides its buttons; the page has its own "Да", "Отмена"
// and "Выход". Every user types the password, an administrator as well: a
// locked edit would shut him out, an unchecked one would unlock without a
// password. The password is checked by the login procedure and never kept.
#include <QLineEdit>

#include "core/base/messages.h"
#include "core/params/app_params.h"
#include "pages/form_updt.h"
#include "pages/page_factories.h"
#include "pages/param_page.h"
#include "shell/login_calls.h"
#include "shell/program_app.h"
#include "shell/rights.h"
#include "shell/user_name.h"
#include "ui/controls/edit_x.h"
#include "ui/controls/panl_x.h"
#include "ui/controls/simple_controls.h"

namespace tb {

namespace {

constexpr int kPasswordLength = 16;

class page_trps : public t_parampage {
public:
    using t_parampage::t_parampage;

    QSize DesignSize() const override { return {360, 150}; }

    void CreateControls(TPanlX* panel) override {
        label_ = dialog().make<TLablX>(panel, "LB_TrayPass");
        label_->setGeometry(16, 12, 330, 36);
        auto* caption = dialog().make<TLablX>(panel, "LB_Pass");
        caption->setText(QStringLiteral("Пароль"));
        caption->setGeometry(16, 64, 80, 17);
        pass_ = dialog().make<TEditX>(panel, "ED_Pass");
        pass_->setGeometry(100, 60, 160, 23);
        pass_->setEchoMode(QLineEdit::Password);
        pass_->setMaxLength(kPasswordLength);
        button(panel, "BT_Ok", "Да", 16, [this] { dialog().setModalResult(vcl::mrOk); })->setDefault(true);
        button(panel, "BT_Cancel", "Отмена", 136, [this] { dialog().setModalResult(vcl::mrCancel); });
        button(panel, "BT_Exit", "Выход", 256, [this] {
            dialog().setModalResult(vcl::mrCancel);
            EndProgram();
        });
    }

    std::string Caption() override { return " Ввод пароля"; }

    void Load() override {
        label_->setText(QString::fromStdString("Для восстановления программы необходимо указать\nпароль для \"" +
                                               UserContactName(true) + "\""));
        pass_->clear();
    }

    bool Save() override {
        std::string id = ContactEnter(get_param("people_name"), pass_->text().toStdString());
        // A blocked user (a negative id) cannot unlock, unless an
        // administrator.
        if (id != "null" && !id.empty() && id[0] == '-' && GetRightFlag(1) != 2) id = "null";
        if (id == "null") {
            pass_->setFocus();
            pass_->selectAll();
            raise_error(
                "Неправильный пароль. \r\rПовторите ввод пароля. Пароли вводятся с учетом регистра. Проверьте, не "
                "нажата ли случайно клавиша Caps Lock.");
        }
        return true;
    }

private:
    template <class F>
    TButtonX* button(TPanlX* panel, const char* name, const char* caption, int left, F&& on_click) {
        auto* b = dialog().make<TButtonX>(panel, name);
        b->setText(QString::fromUtf8(caption));
        b->setGeometry(left, 108, 88, 25);
        QObject::connect(b, &QPushButton::clicked, b, std::forward<F>(on_click));
        return b;
    }

    TLablX* label_ = nullptr;
    TEditX* pass_ = nullptr;
};

}  // namespace

std::unique_ptr<t_parampage> make_page_trps(TV_FormUpdtN& dialog) { return std::make_unique<page_trps>(dialog); }

}  // namespace tb
