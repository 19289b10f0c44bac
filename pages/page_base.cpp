// "param base": the database connection values of the settings object
// (DBServer, DBFile, DBUser, DBPassword), written to the registry on OK. Works
// without a parameter list.
#include <QLineEdit>

#include "pages/form_updt.h"
#include "pages/page_factories.h"
#include "pages/param_page.h"
#include "shell/app_settings.h"
#include "ui/controls/edit_x.h"
#include "ui/controls/panl_x.h"
#include "ui/controls/simple_controls.h"

namespace tb {

namespace {

class page_base : public t_parampage {
public:
    using t_parampage::t_parampage;
    // Settings, paths and passwords: nothing typed here is stored as text.
    bool StoresTexts() const override { return false; }

    QSize DesignSize() const override { return {420, 158}; }

    void CreateControls(TPanlX* panel) override {
        server_ = field(panel, "ED_Server", "Сервер базы данных", 14);
        file_ = field(panel, "ED_File", "Файл базы данных", 48);
        user_ = field(panel, "ED_User", "Пользователь базы данных", 82);
        password_ = field(panel, "ED_Password", "Пароль ", 116);
        password_->setEchoMode(QLineEdit::Password);
    }

    std::string Caption() override { return " Подключение к базе данных InterBase"; }

    void Load() override {
        const t_registry& settings = app_settings();
        server_->setText(QString::fromStdString(settings.DBServer));
        file_->setText(QString::fromStdString(settings.DBFile));
        user_->setText(QString::fromStdString(settings.DBUser));
        password_->setText(QString::fromStdString(settings.DBPassword));
    }

    bool Save() override {
        t_registry& settings = app_settings();
        settings.DBServer = server_->text().toStdString();
        settings.DBFile = file_->text().toStdString();
        settings.DBUser = user_->text().trimmed().isEmpty() ? std::string("SYSDBA") : user_->text().trimmed().toStdString();
        settings.DBPassword = password_->text().toStdString();
        settings.WriteDatabaseSettings();
        return true;
    }

private:
    TEditX* field(TPanlX* panel, const char* name, const char* caption, int top) {
        auto* label = dialog().make<TLablX>(panel, (std::string("LB_") + (name + 3)).c_str());
        label->setText(QString::fromUtf8(caption));
        label->setGeometry(14, top + 4, 140, 17);
        auto* edit = dialog().make<TEditX>(panel, name);
        edit->setGeometry(160, top, 246, 23);
        return edit;
    }

    TEditX* server_ = nullptr;
    TEditX* file_ = nullptr;
    TEditX* user_ = nullptr;
    TEditX* password_ = nullptr;
};

}  // namespace

std::unique_ptr<t_parampage> make_page_base(TV_FormUpdtN& dialog) { return std::make_unique<page_base>(dialog); }

}  // namespace tb
