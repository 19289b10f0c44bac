// "param info": the About page. A close-only page with four tabs: the
// program with its release date and the addresses of the help site and of
// the help mail, the database and its backup, the components the program
// is made with, and the rights of the logged-in user.
#include <QLabel>
#include <QTabWidget>

#include "core/base/display.h"
#include "core/base/messages.h"
#include "core/db/ib_info.h"
#include "core/params/app_params.h"
#include "core/params/help_path.h"
#include "core/params/params_getters.h"
#include "pages/form_updt.h"
#include "pages/page_factories.h"
#include "pages/param_page.h"
#include "shell/app_settings.h"
#include "shell/program_app.h"
#include "shell/user_name.h"
#include "ui/controls/edit_x.h"
#include "ui/controls/panl_x.h"
#include "ui/controls/simple_controls.h"
#include "ui/markup/tag_label.h"
#include "ui/markup/text_view.h"
#include "ui/markup/window_adapt.h"
#include "ui/vcl/application.h"

namespace tb {

namespace {

// What the program is made with.
constexpr const char* kComponents =
    "<b>Компоненты</b>\r"
    "Qt 6 — окна и элементы управления\r"
    "Firebird 3 — сервер базы данных\r"
    "libjpeg-turbo, giflib — рисунки JPEG и GIF\r"
    "pxlib — таблицы Paradox\r"
    "libxlsxwriter — таблицы Excel\r"
    "libsodium — хранение паролей\r"
    "ICU — русский текст\r\r"
    "<b>Печатные формы</b>\r"
    "Собственный генератор отчетов программы";

class page_info : public t_parampage {
public:
    using t_parampage::t_parampage;

    QSize DesignSize() const override { return {460, 300}; }

    std::string Caption() override { return " Информация"; }

    bool HasSave() const override { return false; }

    std::string HelpPage() override { return tabs_ && tabs_->currentIndex() == 1 ? "filebase.html" : std::string(); }

    void CreateControls(TPanlX* panel) override {
        tabs_ = dialog().make<QTabWidget>(panel, "NB_Info");
        tabs_->setGeometry(6, 6, 448, 288);
        QWidget* program = tab(" Программа ");
        QWidget* base = tab(" База данных ");
        QWidget* parts = tab(" Компоненты ");
        QWidget* rights = tab(" Права ");

        auto* icon = dialog().make<QLabel>(program, "IM_Icon");
        icon->setPixmap(program_icon().pixmap(32, 32));
        icon->setGeometry(16, 16, 32, 32);
        title_ = dialog().make<TTagLabel>(program, "LB_Title");
        title_->setGeometry(64, 16, 360, 60);
        site_ = link(program, "LB_Site", help_site(), 110);
        mail_ = link(program, "LB_Mail", contact_mail(), 134);
        QObject::connect(site_, &QLabel::linkActivated, site_, [] { current_display().open_document(help_site()); });
        QObject::connect(mail_, &QLabel::linkActivated, mail_,
                         [] { current_display().open_document("mailto:" + contact_mail()); });

        version_ = dialog().make<TTagLabel>(base, "LB_Version");
        version_->setGeometry(12, 10, 420, 20);
        file_ = value_row(base, "ED_File", "Файл базы данных:", 40);
        metadata_ = value_row(base, "ED_Metadata", "Версия метаданных:", 68);
        backup_ = value_row(base, "ED_Backup", "Резервная копия:", 96);
        backup_date_ = value_row(base, "ED_BackupDate", "Дата копии:", 124);
        dialect_ = value_row(base, "ED_Dialect", "Диалект:", 152);
        pagesize_ = value_row(base, "ED_PageSize", "Размер страницы:", 180);
        auto* licence = dialog().make<TButtonX>(base, "BT_Licence");
        licence->setText(QStringLiteral("IB Лицензия"));
        licence->setGeometry(12, 214, 120, 25);
        QObject::connect(licence, &QPushButton::clicked, licence, [] {
            if (!current_display().open_document(get_programdir() + "iblicense.txt")) show_lasterror();
        });

        auto* credits = dialog().make<TTagLabel>(parts, "LB_Components");
        credits->setGeometry(12, 10, 420, 240);
        credits->setCaption(QString::fromUtf8(kComponents));

        rights_ = dialog().make<TTextEdit>(rights, "TX_Rights");
        rights_->setGeometry(4, 4, 432, 250);
    }

    void Load() override {
        for (int i = 0; i < tabs_->count(); ++i) hook_control(tabs_->widget(i));
        tabs_->setCurrentIndex(0);
        title_->setCaption(QString::fromStdString("<s=14>" + get_param("server place title") + "</s><m=10>\r" +
                                                  "Дата выпуска:  " + get_param("compiler date")));
        version_->setCaption(QString::fromStdString("<b>" + get_param("server version")));
        const t_registry& s = app_settings();
        file_->setText(QString::fromStdString(get_servername()));
        metadata_->setText(QString::fromStdString(get_param("metadata version")));
        backup_->setText(QString::fromStdString(s.BackupFile));
        backup_date_->setText(QString::fromStdString(s.BackupDate));
        tibinfo info;
        dialect_->setText(QString::number(info.dialect()));
        pagesize_->setText(QString::number(info.pagesize()));
        rights_->clear();
        const std::string text = UserRightsText();
        if (!text.empty()) rights_->addtagtext(text);
    }

private:
    QWidget* tab(const char* caption) {
        auto* page = new QWidget(tabs_);
        tabs_->addTab(page, QString::fromUtf8(caption));
        return page;
    }
    QLabel* link(QWidget* parent, const char* name, const std::string& text, int top) {
        auto* label = dialog().make<TLablX>(parent, name);
        label->setTextFormat(Qt::RichText);
        const QString t = QString::fromStdString(text).toHtmlEscaped();
        label->setText(QStringLiteral("<a href=\"#\">") + t + QStringLiteral("</a>"));
        label->setGeometry(64, top, 360, 17);
        return label;
    }
    TEditX* value_row(QWidget* parent, const char* name, const char* caption, int top) {
        auto* label = dialog().make<TLablX>(parent, (std::string("LB_") + (name + 3)).c_str());
        label->setText(QString::fromUtf8(caption));
        label->setGeometry(12, top + 4, 130, 17);
        auto* edit = dialog().make<TEditX>(parent, name);
        edit->setReadOnly(true);
        edit->setGeometry(146, top, 286, 23);
        return edit;
    }

    QTabWidget* tabs_ = nullptr;
    TTagLabel* title_ = nullptr;
    TTagLabel* version_ = nullptr;
    QLabel* site_ = nullptr;
    QLabel* mail_ = nullptr;
    TEditX *file_ = nullptr, *metadata_ = nullptr, *backup_ = nullptr, *backup_date_ = nullptr, *dialect_ = nullptr,
           *pagesize_ = nullptr;
    TTextEdit* rights_ = nullptr;
};

}  // namespace

std::unique_ptr<t_parampage> make_page_info(TV_FormUpdtN& dialog) { return std::make_unique<page_info>(dialog); }

}  // namespace tb
