#include "app/main/login_dialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include <cstdlib>
#include <memory>

#include "core/base/display.h"
#include "core/base/errors.h"
#include "core/base/formats.h"
#include "core/base/messages.h"
#include "core/base/progress.h"
#include "core/db/sql_builder.h"
#include "core/params/app_params.h"
#include "core/params/help_path.h"
#include "core/params/params_getters.h"
#include "core/tables/tparam.h"
#include "pages/form_updt.h"
#include "shell/app_services.h"
#include "shell/app_settings.h"
#include "shell/login_calls.h"
#include "shell/password_hash.h"
#include "shell/rights.h"
#include "shell/server_calls.h"
#include "ui/controls/edit_x.h"
#include "ui/controls/panl_x.h"
#include "ui/controls/simple_controls.h"
#include "ui/markup/splash.h"
#include "ui/vcl/keys.h"

namespace tb {

namespace {

constexpr int kNameLength = 16;

// Nobody is logged in.
void clear_login() {
    set_param("people id", "null");
    FreeRights();
    ForgetLogin();
}

}  // namespace

TV_PassWordN::TV_PassWordN(QWidget* owner) : TV_CustModlX(owner) {
    setCaption(QStringLiteral(" Вход в программу"));
    resize(300, 140);

    LB_User = make<TLablX>(this, "LB_User");
    LB_User->setText(QStringLiteral("Пользователь:"));
    LB_User->setGeometry(16, 20, 100, 17);
    ED_User = make<TEditX>(this, "ED_User");
    ED_User->setGeometry(120, 16, 164, 23);
    ED_User->setMaxLength(kNameLength);
    LB_Pass = make<TLablX>(this, "LB_Pass");
    LB_Pass->setText(QStringLiteral("Пароль:"));
    LB_Pass->setGeometry(16, 52, 100, 17);
    ED_Pass = make<TEditX>(this, "ED_Pass");
    ED_Pass->setGeometry(120, 48, 164, 23);
    ED_Pass->setMaxLength(kNameLength);
    ED_Pass->setEchoMode(QLineEdit::Password);
    Label58 = make<TLablX>(this, "Label58");
    Label58->setText(QStringLiteral("<a href=\"help\">Помощь</a>"));
    Label58->setTextFormat(Qt::RichText);
    Label58->setCursor(Qt::PointingHandCursor);
    Label58->setGeometry(16, 82, 100, 17);
    QObject::connect(Label58, &QLabel::linkActivated, this, [this](const QString&) { Label58Click(); });

    BT_Okey = make<TButtonX>(PN_Modl, "BT_Okey");
    BT_Okey->setText(QStringLiteral("Да"));
    BT_Okey->setDefault(true);
    BT_Okey->setGeometry(120, 8, 80, 25);
    BT_None = make<TButtonX>(PN_Modl, "BT_None");
    BT_None->setText(QStringLiteral("Отмена"));
    BT_None->setGeometry(206, 8, 80, 25);
    set_cancel_button(BT_None);
    QObject::connect(BT_Okey, &QPushButton::clicked, this, [this] { setModalResult(vcl::mrOk); });
    QObject::connect(BT_None, &QPushButton::clicked, this, [this] { setModalResult(vcl::mrCancel); });
    QObject::connect(ED_User, &QLineEdit::textChanged, this, [this](const QString&) { ED_UserChange(); });
    setTabOrder(ED_User, ED_Pass);
    setTabOrder(ED_Pass, BT_Okey);
    setTabOrder(BT_Okey, BT_None);
}

TV_PassWordN::~TV_PassWordN() = default;

void TV_PassWordN::InitForm() {
    TV_CustModlX::InitForm();
    FormCreate();
}

void TV_PassWordN::FormCreate() {
    if (created_) return;
    help_path_ = GetHelpPath("index.html");
    pass_palette_ = ED_Pass->palette();
    if (progress_active()) hide_progress();
    attempts_ = 0;
    ED_User->setText(QString::fromStdString(app_settings().LastUser));
    ED_Pass->clear();
    created_ = true;
    // A user without a password only confirms; this try is no attempt.
    try {
        TryLogin();
        if (last_id_ != "null") {
            ED_Pass->setEnabled(false);
            paint_password(false);
        }
    } catch (const e_abort&) {
    } catch (const std::exception& e) {
        show_error(e.what());
    }
    ED_Pass->setFocus();
}

void TV_PassWordN::paint_password(bool active) {
    if (active) {
        ED_Pass->setPalette(pass_palette_);
        return;
    }
    QPalette grey = ED_Pass->palette();
    grey.setColor(QPalette::Base, palette().color(QPalette::Window));
    ED_Pass->setPalette(grey);
}

void TV_PassWordN::ED_UserChange() {
    if (!created_) return;
    ED_Pass->setEnabled(true);
    paint_password(true);
}

void TV_PassWordN::Label58Click() {
    open_help_path(help_path_);
}

void TV_PassWordN::TryLogin() {
    clear_login();
    last_id_ = "null";
    // The bytes of the typed password are wiped once the hash is made.
    QByteArray typed = ED_Pass->text().toUtf8();
    std::string password(typed.constData(), static_cast<std::size_t>(typed.size()));
    typed.fill('\0');
    std::string id;
    try {
        id = ContactEnter(ED_User->text().toStdString(), password);
    } catch (...) {
        wipe_text(password);
        throw;
    }
    wipe_text(password);
    if (id == "null") return;
    int number = str_to_int(id);
    set_param("people id", std::to_string(std::abs(number)));
    LoadRights();
    // A blocked user (negative id) logs in only with right 1.
    if (number < 0 && GetRightFlag(1) != 2) {
        clear_login();
        return;
    }
    last_id_ = id;
}

void TV_PassWordN::SetLoginInputsEnabled(bool enabled) {
    for (QWidget* w : {static_cast<QWidget*>(ED_User), static_cast<QWidget*>(ED_Pass),
                       static_cast<QWidget*>(BT_Okey), static_cast<QWidget*>(BT_None)})
        w->setEnabled(enabled);
    QPalette user = ED_User->palette();
    if (enabled) {
        ED_User->setPalette(pass_palette_);
        paint_password(true);
    } else {
        user.setColor(QPalette::Base, palette().color(QPalette::Window));
        ED_User->setPalette(user);
        paint_password(false);
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TV_PassWordN::CheckLoginAttempt() {
    TryLogin();
    ++attempts_;
    if (last_id_ != "null") return;
    ED_Pass->selectAll();
    if (attempts_ < 3)
        raise_error("Неправильный пароль. \r\rПовторите ввод пароля. Пароли вводятся с учетом регистра. "
                    "Проверьте, не нажата ли случайно клавиша Caps Lock.");
    AddHistory(2, "Ввод неверного пароля.");
    show_error("Неправильный пароль. \r\rЧисло попыток ввода пароля исчерпано. \rПрограмма будет закрыта.");
    // The close that asked is refused; the dialog then closes with Cancel.
    QPointer<TV_PassWordN> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self) self->setModalResult(vcl::mrCancel);
    });
    throw e_abort();
}

void TV_PassWordN::accept_login() {
    const std::string name = ED_User->text().toStdString();
    set_param("people_name", name);
    t_registry& settings = app_settings();
    settings.ReadUserSettings(name);
    settings.WriteLastUser(name);
    accepted_ = true;
}

bool TV_PassWordN::CanAccept() {
    const bool user_enabled = ED_Pass->isEnabled();
    SetLoginInputsEnabled(false);
    try {
        CheckLoginAttempt();
        accept_login();
        return true;
    } catch (const e_abort&) {
        return false;
    } catch (const std::exception& e) {
        SetLoginInputsEnabled(true);
        if (!user_enabled && last_id_ != "null") ED_Pass->setEnabled(false);
        ED_Pass->setFocus();
        show_error(e.what());
        return false;
    }
}

bool ShowLoginDialog() {
    splash_status("Проверка пароля...");
    QPointer<TV_PassWordN> dialog(create_form<TV_PassWordN>());
    bool ok = false;
    try {
        ok = dialog->ShowModalForm() && dialog && dialog->Accepted();
    } catch (...) {
        delete dialog.data();
        clear_login();
        throw;
    }
    delete dialog.data();
    if (!ok) clear_login();
    return ok;
}

bool password_age_too_old(const std::string& age) {
    if (age == "null") return true;
    return str_to_float(age) > 30.0;
}

bool PasswordTooOld() {
    // The user's id reaches the text only as the number the program holds.
    return password_age_too_old(
        memo_recd_value("select cast('now' as timestamp)-cont_dpass from contacts where cont_id=" + people_id_sql()));
}

bool CheckPasswordAge() {
    // Nobody works on with an expired password: a cancelled or failed change
    // ends the start as a refused login does.
    try {
        if (!PasswordTooOld() || GetRightFlag(1) == 2) return true;
        show_info("Действие пароля закончилось. Необходимо сменить пароль.  ");
        auto list = std::make_unique<TParam>();
        if (ShowParamPage(list.get(), "param pasc")) {
            std::string password = list->getvalue("det_cont_pass");
            list->setvalue("det_cont_pass", "");
            try {
                ContactUpdate(get_peoplename(), password, false);
            } catch (...) {
                wipe_text(password);
                throw;
            }
            wipe_text(password);
            return true;
        }
    } catch (const e_abort&) {
    } catch (const std::exception& e) {
        show_error(e.what());
    }
    clear_login();
    return false;
}

}  // namespace tb
