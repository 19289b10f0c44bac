// "param pref": the logged-in user's preferences, the single-copy switch,
// the logo of printed forms and, with right 2007, the date of the last
// balance. Opened from the main menu without a parameter list. Cancel
// leaves settings, registry, logo and constants untouched.
#include <QFile>
#include <QFileInfo>
#include <QEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QPixmap>
#include <QRegularExpressionValidator>
#include <QTabWidget>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>

#include "core/base/formats.h"
#include "core/base/messages.h"
#include "core/base/storable_text.h"
#include "core/db/memo_facade.h"
#include "core/params/params_getters.h"
#include "net/inet_connection.h"
#include "pages/form_updt.h"
#include "pages/page_factories.h"
#include "pages/param_page.h"
#include "pages/party_lists.h"
#include "shell/app_services.h"
#include "shell/app_settings.h"
#include "shell/fixed_lists.h"
#include "shell/input_checks.h"
#include "shell/rights.h"
#include "ui/controls/chkb_x.h"
#include "ui/controls/comb_m.h"
#include "ui/controls/edit_x.h"
#include "ui/controls/panl_x.h"
#include "ui/controls/simple_controls.h"
#include "ui/markup/window_adapt.h"
#include "ui/report/dialogs_ex.h"
#include "ui/report/logo_file.h"
#include "ui/report/picture_files.h"
#include "ui/report/reports_x.h"
#include "ui/vcl/application.h"
#include "ui/vcl/fonts.h"

namespace tb {

namespace {

constexpr const char* kLogoRight = "У Вас нет прав на изменение логотипа.  ";
constexpr const char* kFontMessage =
    "Чтобы изменения для некоторых шрифтов вступили в силу, следует закрыть и затем заново запустить программу.  ";

// A double click on the logo picture changes it, as its button does.
class double_click_filter : public QObject {
public:
    double_click_filter(QObject* parent, std::function<void()> on_double_click)
        : QObject(parent), on_double_click_(std::move(on_double_click)) {}
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonDblClick) {
            vcl::guarded(on_double_click_);
            return true;
        }
        return QObject::eventFilter(watched, e);
    }

private:
    std::function<void()> on_double_click_;
};

std::string digits_of(const QString& text) {
    std::string d;
    for (QChar c : text)
        if (c >= u'0' && c <= u'9') d += static_cast<char>(c.unicode());
    return d;
}

class page_pref : public t_parampage {
public:
    using t_parampage::t_parampage;
    // Settings, paths and passwords: nothing typed here is stored as text.
    bool StoresTexts() const override { return false; }

    QSize DesignSize() const override { return {600, 330}; }

    std::string Caption() override { return " Настройка"; }

    std::string HelpPage() override {
        return tabs_ && tabs_->currentIndex() == 2 ? "filepref.html" : std::string();
    }

    void CreateControls(TPanlX* panel) override {
        tabs_ = dialog().make<QTabWidget>(panel, "NB_Pref");
        tabs_->setGeometry(6, 6, 588, 318);
        QWidget* docs = tab(" Документы ");
        QWidget* app = tab(" Приложение ");
        QWidget* extra = tab(" Дополнительно ");
        QWidget* link = tab(" Подключение ");
        QWidget* look = tab(" Оформление ");

        CombM11 = combo(docs, "CombM11", "Пересчитывать сумму расхода при изменении товара", 12);
        ChkbX30 = check(docs, "ChkbX30", "При создании нового расхода открывать список товара автоматически", 68);
        ChkbX52 = check(docs, "ChkbX52", "При создании нового кредита создавать запись в графике погашения", 92);
        ChkbX53 = check(docs, "ChkbX53", "Всегда показывать полный список товара в расходе", 116);
        CombM62 = combo(docs, "CombM62", "Дата последнего баланса", 148);
        CombM62->setTyped(etdDate);
        CombM62->setStyle(csDropDown);

        CombM6 = combo(app, "CombM6", "При запуске сразу открывать папку", 12);
        ChkbX50 = check(app, "ChkbX50", "Минимизировать программу в область трея", 68);
        ChkbX51 = check(app, "ChkbX51", "Спрашивать пароль при восстановлении программы из трея ", 92);
        ChkbX6 = check(app, "ChkbX6", "Очищать директорию для временных файлов", 116);
        ChkbX31 = check(app, "ChkbX31", "Предложить сделать резервную копию базы данных", 140);
        ChkbX56 = check(app, "ChkbX56", "только если давность предыдущей копии более", 164);
        ChkbX56->setGeometry(32, 164, 330, 20);
        CombM69 = dialog().make<TCombM>(app, "CombM69");
        CombM69->setGeometry(366, 162, 120, 23);
        ChkbX54 = check(app, "ChkbX54", "Запрещать вторую копию программы", 196);
        QObject::connect(ChkbX50, &QCheckBox::clicked, ChkbX50, [this] { ChkbX50Click(); });
        QObject::connect(ChkbX31, &QCheckBox::clicked, ChkbX31, [this] { ChkbX31Click(); });
        QObject::connect(ChkbX56, &QCheckBox::clicked, ChkbX56, [this] { ChkbX56Click(); });

        auto* logo_caption = dialog().make<TLablX>(extra, "LB_Logo");
        logo_caption->setText(QStringLiteral("Логотип"));
        logo_caption->setGeometry(12, 10, 200, 17);
        Button13 = dialog().make<TButtonX>(extra, "Button13");
        Button13->setText(QStringLiteral("(Нет)"));
        Button13->setGeometry(12, 32, 200, 120);
        Image8 = dialog().make<QLabel>(extra, "Image8");
        Image8->setScaledContents(true);
        Image8->hide();
        Image8->installEventFilter(new double_click_filter(Image8, [this] { Button13Click(); }));
        QObject::connect(Button13, &QPushButton::clicked, Button13, [this] { vcl::guarded([this] { Button13Click(); }); });
        auto* change = link_label(extra, "LB_LogoChange", "Изменить рисунок", 230, 40);
        auto* remove = link_label(extra, "LB_LogoRemove", "Удалить рисунок", 230, 64);
        QObject::connect(change, &QLabel::linkActivated, change, [this] { vcl::guarded([this] { Button13Click(); }); });
        QObject::connect(remove, &QLabel::linkActivated, remove, [this] { vcl::guarded([this] { N2Click(); }); });
        CombM22 = combo(extra, "CombM22", "Источник", 170);
        LablX43 = dialog().make<TLablX>(extra, "LablX43");
        LablX43->setGeometry(12, 222, 460, 60);
        LablX43->setWordWrap(true);
        CombM22->OnChange = [this](QObject*) { CombM22Change(); };

        CombM61 = combo(link, "CombM61", "Подключение", 12);
        CombM61->OnChange = [this](QObject*) { CombM61Change(); };
        ChkbX46 = check(link, "ChkbX46", "Подключаться автоматически без запроса параметров соединения", 68);
        ChkbX47 = check(link, "ChkbX47", "Разрывать соединение после завершения операции", 92);
        QObject::connect(ChkbX46, &QCheckBox::clicked, ChkbX46, [this] { CombM61Change(); });
        EditX70 = edit(link, "EditX70", "Прокси-сервер", 128);
        EditX71 = edit(link, "EditX71", "Порт", 156);
        EditX71->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), EditX71));
        EditX72 = edit(link, "EditX72", "Пользователь", 184);
        EditX73 = edit(link, "EditX73", "Пароль", 212);
        EditX73->setEchoMode(QLineEdit::Password);

        font_row(look, 63, "Таблицы", 12, font_grid);
        font_row(look, 65, "Информация", 44, font_text);
        font_row(look, 67, "Заголовки", 76, font_caption);
        auto* defaults = dialog().make<TButtonX>(look, "ButtonX7");
        defaults->setText(QStringLiteral("Шрифты по-умолчанию"));
        defaults->setGeometry(12, 112, 180, 25);
        QObject::connect(defaults, &QPushButton::clicked, defaults, [this] { ButtonX7Click(); });
        ChkbX32 = check(look, "ChkbX32", "Подсвечивать свои счета", 152);
        ChkbX49 = check(look, "ChkbX49", "Показывать в таблицах колонку статуса записи", 176);
        ChkbX55 = check(look, "ChkbX55", "Показывать в области документа информацию о владельце", 200);
    }

    void Load() override {
        const t_registry& s = app_settings();
        for (int i = 0; i < tabs_->count(); ++i) hook_control(tabs_->widget(i));
        tabs_->setCurrentIndex(0);

        TMemoTableX& sizes = dialog().Table(0);
        sizes.addfield("value", ftIntg, 0);
        for (int v : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72}) sizes.appendvalues({std::to_string(v)});
        TMemoTableX& names = dialog().Table(1);
        names.addfield("name", ftChar, 255);
        std::set<QString> families;
        for (const QString& f : QFontDatabase::families(QFontDatabase::Cyrillic)) families.insert(f);
        families.insert(vcl::message_font().family());
        for (const QString& f : families) names.appendvalues({f.toStdString()});
        for (int k = 0; k < 3; ++k) {
            sizes_[k]->settable(&sizes, "value");
            names_[k]->settable(&names, "name");
        }
        show_fonts(s.FontGridSize, s.FontGridName, s.FontTextSize, s.FontTextName, s.FontCaptionSize,
                   s.FontCaptionName);

        CombM22->settable(&rate_sources(), "course_name");
        CombM22->locate("server_sign", s.CourseServer);

        TMemoTableX& ages = dialog().Table(2);
        ages.addfield("name", ftChar, 32);
        ages.addfield("days", ftIntg, 0);
        const std::pair<const char*, int> kAges[] = {{"1 дня", 1},    {"2 дней", 2},    {"3 дней", 3},
                                                     {"5 дней", 5},   {"1 недели", 7},  {"2 недель", 14},
                                                     {"1 месяца", 30}, {"2 месяцев", 60}};
        for (const auto& [name, days] : kAges) ages.appendvalues({name, std::to_string(days)});
        CombM69->settable(&ages, "name");
        // An age the list lacks (or no number) shows the row of 3 days.
        std::string days = "3";
        const std::string& stored = s.BackupOldDays;
        if (!stored.empty() && digits_of(QString::fromStdString(stored)) == stored && stored.size() < 6)
            for (const auto& a : kAges)
                if (a.second == std::stoi(stored)) days = stored;
        CombM69->locate("days", days);

        EditX70->setText(QString::fromStdString(s.ProxyServer));
        EditX71->setText(QString::fromStdString(s.ProxyPort));
        EditX72->setText(QString::fromStdString(s.ProxyUser));
        EditX73->setText(QString::fromStdString(s.ProxyPassword));
        for (const auto& [box, field] : checks()) box->setvalue(s.*field);
        CombM6->settable(&start_lists(), "open_name");
        CombM6->locate("open_sign", s.OpenListOnStart);
        ChkbX31->setEnabled(s.DBServer.empty());
        CombM11->settable(&calc_choices(), "calc_name");
        CombM11->locate("calc_sign", s.CalcOuts);

        load_logo();

        CombM61->settable(&inet_connect_kinds(), "inet_name");
        bool known = false;
        for (const inet_kind& k : inet_kinds) known = known || s.InternetConnect == k.id;
        CombM61->locate("inet_id", known ? s.InternetConnect : "null");

        shown_balance_ = date_to_str(s.LastBalance);
        CombM62->setText(QString::fromStdString(shown_balance_));
        CombM62->setEnabled(GetRightFlag(2007) == 2);

        CombM22Change();
        ChkbX50Click();
        CombM61Change();
        ChkbX31Click();
    }

    bool Save() override {
        t_registry& s = app_settings();
        // A typed balance date that is no date stops the save before anything
        // is written.
        const std::string typed = CombM62->text().trimmed().toStdString();
        const bool balance_changed = CombM62->isEnabled() && typed != shown_balance_;
        tdatetime balance = 0;
        if (balance_changed && !try_str_to_date(typed, balance)) {
            tabs_->setCurrentWidget(CombM62->parentWidget());   // the note points at a shown box
            input_note_abort(CombM62, "Неверная дата.");
        }
        save_logo();

        s.ProxyServer = EditX70->text().toStdString();
        s.ProxyPort = EditX71->text().isEmpty() ? std::string("80") : EditX71->text().toStdString();
        s.ProxyUser = EditX72->text().toStdString();
        s.ProxyPassword = EditX73->text().toStdString();
        for (const auto& [box, field] : checks()) s.*field = box->getvalue();
        s.OpenListOnStart = CombM6->getfield("open_sign");
        s.CalcOuts = CombM11->getfield("calc_sign");
        s.CourseServer = CombM22->getfield("server_sign");
        s.BackupOldDays = CombM69->getfield("days");
        s.InternetConnect = CombM61->getfield("inet_id");

        int sizes[3];
        std::string names[3];
        for (int k = 0; k < 3; ++k) {
            CombM64Exit(k);
            sizes[k] = std::stoi(sizes_[k]->text().toStdString());
            names[k] = names_[k]->text().toStdString();
        }
        // Rows: grid, information, caption.
        const bool fonts_changed = sizes[0] != s.FontGridSize || sizes[1] != s.FontTextSize ||
                                   sizes[2] != s.FontCaptionSize || names[0] != s.FontGridName ||
                                   names[1] != s.FontTextName || names[2] != s.FontCaptionName;
        s.FontGridSize = sizes[0];
        s.FontTextSize = sizes[1];
        s.FontCaptionSize = sizes[2];
        s.FontGridName = names[0];
        s.FontTextName = names[1];
        s.FontCaptionName = names[2];

        s.WriteUserSettings(get_peoplename());
        s.WriteOnceLaunch();
        reset_report_logo();

        if (balance_changed) {
            // The date as the program reads it, never the typed text.
            memo_update("constants", {"cons_value", date_to_str(balance)}, {"cons_sign", "LAST_BALANCE"});
            s.LastBalance = balance;
        }
        if (fonts_changed) show_info(kFontMessage);
        return true;
    }

private:
    using field_ptr = std::string t_registry::*;

    std::vector<std::pair<TChkbX*, field_ptr>> checks() const {
        return {{ChkbX30, &t_registry::OpenTovarOnAppend}, {ChkbX52, &t_registry::AutoAppendCred},
                {ChkbX53, &t_registry::ShowOutAll},        {ChkbX50, &t_registry::MinimizeToTray},
                {ChkbX51, &t_registry::AskPasswordOnTray}, {ChkbX6, &t_registry::ClearTempOnExit},
                {ChkbX31, &t_registry::BackupOnExit},      {ChkbX56, &t_registry::BackupIfOld},
                {ChkbX54, &t_registry::OnceLaunch},        {ChkbX46, &t_registry::AutoConnect},
                {ChkbX47, &t_registry::RasHandUp},         {ChkbX32, &t_registry::SelectSelfSklads},
                {ChkbX49, &t_registry::RecordStatus},      {ChkbX55, &t_registry::ShowWriter}};
    }

    QWidget* tab(const char* caption) {
        auto* page = new QWidget(tabs_);
        tabs_->addTab(page, QString::fromUtf8(caption));
        return page;
    }
    TCombM* combo(QWidget* parent, const char* name, const char* caption, int top) {
        auto* label = dialog().make<TLablX>(parent, (std::string("LB_") + name).c_str());
        label->setText(QString::fromUtf8(caption));
        label->setGeometry(12, top, 460, 17);
        auto* c = dialog().make<TCombM>(parent, name);
        c->setGeometry(12, top + 20, 300, 23);
        return c;
    }
    TChkbX* check(QWidget* parent, const char* name, const char* caption, int top) {
        auto* c = dialog().make<TChkbX>(parent, name);
        c->setText(QString::fromUtf8(caption));
        c->setGeometry(12, top, 460, 20);
        return c;
    }
    TEditX* edit(QWidget* parent, const char* name, const char* caption, int top) {
        auto* label = dialog().make<TLablX>(parent, (std::string("LB_") + name).c_str());
        label->setText(QString::fromUtf8(caption));
        label->setGeometry(12, top + 4, 120, 17);
        auto* e = dialog().make<TEditX>(parent, name);
        e->setGeometry(140, top, 240, 23);
        return e;
    }
    QLabel* link_label(QWidget* parent, const char* name, const char* caption, int left, int top) {
        auto* label = dialog().make<TLablX>(parent, name);
        label->setTextFormat(Qt::RichText);
        label->setText(QStringLiteral("<a href=\"#\">") + QString::fromUtf8(caption) + QStringLiteral("</a>"));
        label->setGeometry(left, top, 200, 17);
        return label;
    }
    // One font row: the name chooser CombM<n>, the size chooser CombM<n+1>.
    void font_row(QWidget* parent, int number, const char* caption, int top, int kind) {
        auto* label = dialog().make<TLablX>(parent, ("LB_Font" + std::to_string(number)).c_str());
        label->setText(QString::fromUtf8(caption));
        label->setGeometry(12, top + 4, 90, 17);
        const int row = kind == font_grid ? 0 : kind == font_text ? 1 : 2;
        names_[row] = dialog().make<TCombM>(parent, ("CombM" + std::to_string(number)).c_str());
        names_[row]->setGeometry(110, top, 220, 23);
        auto* size_label = dialog().make<TLablX>(parent, ("LB_Size" + std::to_string(number)).c_str());
        size_label->setText(QStringLiteral("Размер"));
        size_label->setGeometry(340, top + 4, 50, 17);
        TCombM* size = dialog().make<TCombM>(parent, ("CombM" + std::to_string(number + 1)).c_str());
        size->setGeometry(396, top, 70, 23);
        size->setStyle(csDropDown);
        size->setProperty("font_kind", kind);
        size->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), size));
        QObject::connect(size, &QLineEdit::editingFinished, size, [this, row] { CombM64Exit(row); });
        sizes_[row] = size;
    }

    void show_fonts(int grid_size, const std::string& grid, int text_size, const std::string& text, int caption_size,
                    const std::string& caption) {
        const int s[3] = {grid_size, text_size, caption_size};
        const std::string* n[3] = {&grid, &text, &caption};
        for (int k = 0; k < 3; ++k) {
            sizes_[k]->setText(QString::number(s[k]));
            names_[k]->setText(QString::fromStdString(*n[k]));
        }
    }

    // The size chooser keeps its digits; none: the default of its kind.
    void CombM64Exit(int row) {
        TCombM* size = sizes_[row];
        std::string d = digits_of(size->text());
        // More digits than any font size has count as none: the number
        // would not even fit an integer.
        if (d.size() > 3) d.clear();
        const int kind = size->property("font_kind").toInt();
        size->setText(d.empty() ? QString::number(t_registry::DefaultFontSize(kind)) : QString::fromStdString(d));
    }

    void ButtonX7Click() {
        show_fonts(t_registry::DefaultFontSize(font_grid), t_registry::DefaultFontName(font_grid),
                   t_registry::DefaultFontSize(font_text), t_registry::DefaultFontName(font_text),
                   t_registry::DefaultFontSize(font_caption), t_registry::DefaultFontName(font_caption));
    }

    void CombM22Change() {
        std::string info;
        try {
            info = CombM22->getfield("server_info");
        } catch (...) {
        }
        LablX43->setText(QString::fromStdString(info).replace(u'\r', u'\n'));
    }
    void ChkbX50Click() { ChkbX51->setEnabled(ChkbX50->isChecked()); }
    void CombM61Change() {
        std::string id;
        try {
            id = CombM61->getfield("inet_id");
        } catch (...) {
        }
        ChkbX46->setEnabled(!id.empty());
        ChkbX47->setEnabled(!id.empty());
    }
    void ChkbX31Click() {
        ChkbX56->setEnabled(ChkbX31->isEnabled() && ChkbX31->isChecked());
        ChkbX56Click();
    }
    void ChkbX56Click() { CombM69->setEnabled(ChkbX56->isEnabled() && ChkbX56->isChecked()); }

    // ---- the logo ----

    void load_logo() {
        TMemoTableX& rows = dialog().Table(3);
        memo_open(&rows, "select blob_id,blob_file,blob_data from blobs where blob_type=2", false);
        logo_changed_ = false;
        logo_id_.clear();
        logo_file_.reset();
        logo_bytes_.clear();
        if (rows.count() > 0) {
            const TMemoRecdX* r = rows.get_item(0);
            logo_id_ = r->gettextbyname("blob_id");
            try {
                const std::string file =
                    write_logo_file(get_tempdir(), r->gettextbyname("blob_file"), r->getblockbyname("blob_data"));
                QPixmap picture(QString::fromStdString(file));
                if (picture.isNull()) throw e_error("no picture");
                logo_file_ = r->gettextbyname("blob_file");
                logo_bytes_.assign(r->getblockbyname("blob_data").view());
                set_picture(picture);
            } catch (...) {
                set_picture(QPixmap());
            }
        } else {
            set_picture(QPixmap());
        }
    }

    void Button13Click() {
        RequireRight(97, kLogoRight);
        TOpenViewDialog open;
        open.Filter = picture_filter();
        if (!open.Execute()) return;
        const QString path = open.FileName();
        require_storable_file_name(QFileInfo(path).fileName().toStdString());
        QFile f(path);
        QPixmap picture(path);
        if (picture.isNull() || !f.open(QIODevice::ReadOnly)) raise_error("Неверный формат файла рисунка.  ");
        const QByteArray bytes = f.readAll();
        logo_bytes_.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        logo_file_ = QFileInfo(path).fileName().toStdString();
        logo_changed_ = true;
        set_picture(picture);
    }

    void N2Click() {
        RequireRight(97, kLogoRight);
        logo_file_.reset();
        logo_bytes_.clear();
        logo_changed_ = true;
        set_picture(QPixmap());
    }

    void set_picture(const QPixmap& picture) {
        Image8->setPixmap(picture);
        if (picture.isNull()) {
            Image8->hide();
        Image8->installEventFilter(new double_click_filter(Image8, [this] { Button13Click(); }));
            Button13->show();
            return;
        }
        Button13->hide();
        const QRect frame = Button13->geometry();
        QRect r(QPoint(0, 0), picture.size());
        r.moveCenter(frame.center());
        FitPictureRect(r, frame);
        Image8->setGeometry(r);
        Image8->show();
    }

    void save_logo() {
        if (!logo_changed_) return;
        const bool has_file = logo_file_.has_value() && !logo_file_->empty();
        if (logo_id_.empty() && !has_file) return;
        memo_start();
        try {
            const t_block data(logo_bytes_);
            if (logo_id_.empty()) {
                memo_insert_blob("blobs",
                                 {"blob_id", memo_gen_id("gen_blid", "1"), "blob_link", "0", "blob_type", "2",
                                  "blob_file", *logo_file_, "blob_name", "Логотип для печати", "blob_data", sql_block()},
                                 data);
            } else if (has_file) {
                memo_update_blob("blobs", {"blob_file", *logo_file_, "blob_data", sql_block()},
                                 {"blob_id", logo_id_, "blob_type", "2"}, data);
            } else {
                memo_delete("blobs", {"blob_id", logo_id_, "blob_type", "2"});
            }
            AddHistory(0, "Смена логотипа для печатных форм");
            memo_commit();
        } catch (...) {
            memo_rollback();
            throw;
        }
    }

    QTabWidget* tabs_ = nullptr;
    TCombM *CombM11 = nullptr, *CombM62 = nullptr, *CombM6 = nullptr, *CombM69 = nullptr, *CombM22 = nullptr,
           *CombM61 = nullptr;
    TChkbX *ChkbX30 = nullptr, *ChkbX52 = nullptr, *ChkbX53 = nullptr, *ChkbX50 = nullptr, *ChkbX51 = nullptr,
           *ChkbX6 = nullptr, *ChkbX31 = nullptr, *ChkbX56 = nullptr, *ChkbX54 = nullptr, *ChkbX46 = nullptr,
           *ChkbX47 = nullptr, *ChkbX32 = nullptr, *ChkbX49 = nullptr, *ChkbX55 = nullptr;
    TEditX *EditX70 = nullptr, *EditX71 = nullptr, *EditX72 = nullptr, *EditX73 = nullptr;
    TLablX* LablX43 = nullptr;
    TButtonX* Button13 = nullptr;
    QLabel* Image8 = nullptr;
    // Rows grid, information, caption.
    TCombM* names_[3] = {};
    TCombM* sizes_[3] = {};

    std::string shown_balance_;
    bool logo_changed_ = false;
    std::string logo_id_;
    std::optional<std::string> logo_file_;
    std::string logo_bytes_;
};

}  // namespace

std::unique_ptr<t_parampage> make_page_pref(TV_FormUpdtN& dialog) { return std::make_unique<page_pref>(dialog); }

}  // namespace tb
