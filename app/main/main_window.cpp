#include "app/main/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPrinterInfo>
#include <QSystemTrayIcon>
#include <QWindowStateChangeEvent>
#include <QTimer>

#include <memory>

#include "app/main/app_tray.h"
#include "app/main/backup.h"
#include "app/main/mdi_arrange.h"
#include "books/book_cont.h"
#include "books/book_cour.h"
#include "books/book_shem.h"
#include "books/book_skld.h"
#include "books/simple_books.h"
#include "core/base/display.h"
#include "core/base/file_helpers.h"
#include "core/base/messages.h"
#include "core/base/special_folders.h"
#include "core/db/ib_base.h"
#include "core/params/app_params.h"
#include "core/params/error_log.h"
#include "core/params/help_path.h"
#include "core/params/params_getters.h"
#include "core/params/safe_file.h"
#include "core/tables/tparam.h"
#include "journals/credit_window.h"
#include "journals/event_window.h"
#include "journals/exchange_window.h"
#include "journals/expense_window.h"
#include "journals/money_windows.h"
#include "journals/note_window.h"
#include "pages/form_updt.h"
#include "pages/param_page.h"
#include "reports/reports.h"
#include "shell/app_services.h"
#include "shell/app_settings.h"
#include "shell/child_forms.h"
#include "shell/clear_database.h"
#include "shell/except_handler.h"
#include "shell/login_calls.h"
#include "shell/program_app.h"
#include "shell/rights.h"
#include "shell/serv_sqls.h"
#include "ui/markup/balloon_hint.h"
#include "ui/markup/window_adapt.h"
#include "ui/report/platform_printer.h"
#include "ui/vcl/application.h"
#include "ui/vcl/colors.h"
#include "ui/vcl/message_event.h"
#include "ui/vcl/screen.h"
#include "ui/windows/cust_data.h"

namespace tb {

namespace {

using command = std::function<void(TV_FormMainN&)>;

// A page of the record dialog, shown without a list or with a new one.
command page_command(const char* page, bool with_list) {
    return [page, with_list](TV_FormMainN&) {
        std::unique_ptr<TParam> list;
        if (with_list) list = std::make_unique<TParam>();
        ShowParamPage(list.get(), page);
    };
}

bool page_exists(const char* page) {
    const param_page_entry* entry = find_param_page(page);
    return entry && entry->make;
}

// The one window of the class, opened or brought forward.
template <class T>
command child_command() {
    return [](TV_FormMainN&) {
        static QPointer<T> window;
        ShowChildForm(window);
    };
}

command help_command(const char* page) {
    return [page](TV_FormMainN&) { OpenHelpPage(page); };
}

constexpr int kPrinterWatchMs = 5000;

// The hint of a control that a list window owns goes through that window.
void route_hint(QWidget* control, std::string& text) {
    for (QWidget* w = control; w; w = w->parentWidget())
        if (auto* form = dynamic_cast<TV_CustFormX*>(w)) {
            t_hintinfo hint;
            hint.HintControl = control;
            hint.HintStr = text;
            form->PrepareHint(hint);
            text = hint.HintStr;
            return;
        }
}

struct menu_item {
    const char* name;
    const char* caption;   // "-" a separator
    command run;           // null: the command's window is not part of the program yet
};

struct menu_def {
    const char* name;
    const char* caption;
    std::vector<menu_item> items;
};

// Tiles the child windows side by side (vertical) or one above the other.
void tile(QMdiArea* area, bool side_by_side) {
    std::vector<QMdiSubWindow*> windows;
    for (QMdiSubWindow* w : area->subWindowList())
        if (w->isVisible() && !w->isMinimized()) windows.push_back(w);
    if (windows.empty()) return;
    const QRect r = area->viewport()->rect();
    const int n = static_cast<int>(windows.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* w = windows[static_cast<std::size_t>(i)];
        w->showNormal();
        if (side_by_side) {
            const int x = r.width() * i / n, x2 = r.width() * (i + 1) / n;
            w->setGeometry(x, 0, x2 - x, r.height());
        } else {
            const int y = r.height() * i / n, y2 = r.height() * (i + 1) / n;
            w->setGeometry(0, y, r.width(), y2 - y);
        }
    }
}

std::vector<menu_def> menu_table() {
    return {
        {"MM_File", "Файл",
         {
             {"MM_FilePrefN", "Настройка", page_command("param pref", false)},
             {"MM_FileEmptN", "Очистить базу", [](TV_FormMainN& w) { w.MM_FileEmptNClick(); }},
             {"MM_FileBackN", "Резервное копирование", [](TV_FormMainN& w) { w.MM_FileBackNClick(); }},
             {"MM_File__F1", "-", nullptr},
             {"MM_FileExit", "Выход", [](TV_FormMainN& w) { w.close(); }},
         }},
        {"MM_Nacd", "Просмотр",
         {
             {"MM_NacdIntoN", "Приход", child_command<TV_NacdIntoN>()},
             {"MM_NacdOutsN", "Расход", child_command<TV_NacdOutsN>()},
             {"MM_NacdMoveN", "Перемещение", child_command<TV_NacdMoveN>()},
             {"N5", "-", nullptr},
             {"MM_NacdCredN", "Кредиты", child_command<TV_NacdCredN>()},
             {"MM_NacdExchN", "Обмен валюты", child_command<TV_NacdExchN>()},
             {"MM_NacdRemsN", "Начальные остатки", child_command<TV_NacdRemsN>()},
             {"MM_Nacd1", "-", nullptr},
             {"MM_NacdEvenN", "События", child_command<TV_NacdEvenN>()},
             {"MM_NacdNoteN", "Заметки", child_command<TV_NacdNoteN>()},
             {"MM_NacdFileN", "Коллекции", child_command<TV_NacdFileN>()},
         }},
        {"MM_Book", "Справочники",
         {
             {"MM_BookContN", "Контакты", child_command<TV_BookContN>()},
             {"MM_BookSkldN", "Счета", child_command<TV_BookSkldN>()},
             {"N4", "-", nullptr},
             {"MM_BookCntrN", "Страны", child_command<TV_BookCntrN>()},
             {"MM_BookCurrN", "Валюта", child_command<TV_BookCurrN>()},
             {"MM_BookCourN", "Курсы валют", child_command<TV_BookCourN>()},
             {"MM_BookAdtpN", "Типы адресов", child_command<TV_BookAdtpN>()},
             {"MM_BookEvtpN", "Типы событий", child_command<TV_BookEvtpN>()},
             {"N1", "-", nullptr},
             {"MM_BookTovrN", "Товары", child_command<TV_BookTovrN>()},
             {"MM_BookKlasN", "Классы товаров", child_command<TV_BookKlasN>()},
             {"MM_BookGropN", "Группы товаров", child_command<TV_BookGropN>()},
             {"MM_BookIntoN", "Виды прихода", child_command<TV_BookIntoN>()},
             {"MM_BookCredN", "Цели кредитов", child_command<TV_BookCredN>()},
             {"N3", "-", nullptr},
             {"N2", "Схемы прав", child_command<TV_BookShemN>()},
         }},
        {"MM_Rept", "Отчеты",
         {
             {"MM_ReptRemsN", "Остатки на дату", [](TV_FormMainN&) { show_report<TV_TotlRemsN>(); }},
             {"MM_ReptOutsN", "Расход за период", [](TV_FormMainN&) { show_report<TV_TotlOutsN>(); }},
             {"MM_ReptTovrN", "Покупки за период по товарам", [](TV_FormMainN&) { show_report<TV_TotlTovrN>(); }},
             {"MM_ReptKlasN", "Покупки за период по классам", [](TV_FormMainN&) { show_report<TV_TotlKlasN>(); }},
             {"MM_ReptItogN", "Приход и расход по месяцам", [](TV_FormMainN&) { show_report<TV_TotlItogN>(); }},
             {"N6", "-", nullptr},
             {"MM_ReptCredN", "Долги по кредитам", [](TV_FormMainN&) { show_report<TV_TotlCredN>(); }},
             {"MM_ReptCurrN", "Динамика курса валюты", [](TV_FormMainN&) { show_report<TV_TotlCurrN>(); }},
         }},
        {"MM_Serv", "Сервис",
         {
             // The SQL console runs any statement: it asks right 1
             // (administrator) before it opens, like every guarded command.
             {"MM_ServSqlsN", "Запросы SQL", [](TV_FormMainN&) { open_sql_console(); }},
             {"MM_ServHistN", "Журнал", [](TV_FormMainN&) { show_report<TV_ServHistN>(); }},
             {"N7", "-", nullptr},
             {"MM_ServCourN", "Калькулятор валют",
              page_exists("param ccal") ? page_command("param ccal", true) : nullptr},
         }},
        {"MM_Wind", "Окно",
         {
             {"MM_WindKask", "Каскад", [](TV_FormMainN& w) { cascade_child_windows(w.MdiArea); }},
             {"MM_WindVert", "Вертикально", [](TV_FormMainN& w) { tile(w.MdiArea, true); }},
             {"MM_WindHorz", "Горизонтально", [](TV_FormMainN& w) { tile(w.MdiArea, false); }},
             {"MM_WindClse", "Закрыть все", [](TV_FormMainN&) { CloseChildForms(); }},
         }},
        {"MM_Help", "Помощь",
         {
             {"MM_HelpMain", "Справка", help_command("index.html")},
             {"MM_HelpProg", "О программе", page_command("param info", false)},
             {"MM_Help01", "-", nullptr},
             {"MM_HelpBegn", "С чего начать..?", help_command("begin.html")},
             {"MM_HelpNews", "Новое в программе", help_command("changes.html")},
         }},
    };
}

}  // namespace

void OpenHelpPage(const std::string& page) {
    open_help_path(GetHelpPath(page));
}

TV_FormMainN::TV_FormMainN(QWidget* owner) : TV_CustFormX(owner) {
    options_ &= static_cast<std::uint8_t>(~(fo_freeonclose | fo_gridlayouts));
    MM_MainN = new QMenuBar(this);
    MM_MainN->setObjectName(QStringLiteral("MM_MainN"));
    MdiArea = new QMdiArea(this);
    MdiArea->setObjectName(QStringLiteral("MdiArea"));
    MdiArea->setBackground(vcl::to_qcolor(vcl::clAppWorkSpace));
    build_menus();
    fit_menu_bar();
    vcl::set_align(MM_MainN, vcl::alTop);
    vcl::set_align(MdiArea, vcl::alClient);
    vcl::Screen::set_mdi_area(MdiArea);
    keep_children_maximized(MdiArea);
    vista_createparams(this);
    set_window_state(vcl::wsMaximized);
    resize(1024, 700);

    setCaption(QString::fromStdString(get_param("server place title")));
    AddHistory(0, "Вход в программу");
    shown_once_ = false;
    InstallExceptLog(get_errordir());
    update_printer_name();
    printers_ = QPrinterInfo::availablePrinterNames();
    // The desktop sends no settings message: the printers are looked at
    // every few seconds.
    auto* printer_watch = new QTimer(this);
    printer_watch->setInterval(kPrinterWatchMs);
    QObject::connect(printer_watch, &QTimer::timeout, this, [this] { vcl::guarded([this] { SettingsChanged(); }); });
    printer_watch->start();
    // Hints of controls of a list window go through that window.
    set_hint_prepare(route_hint);

    const t_registry& settings = app_settings();
    const bool local = settings.DBServer.empty();
    // The console is offered only with the developer marker beside the
    // program.
    const bool marker = is_regular_file(get_programdir() + extract_name(program_file()) + developer_marker_ext);
    if (QAction* sql = MenuItem("MM_ServSqlsN")) sql->setEnabled(sql->isEnabled() && marker);
    if (QAction* back = MenuItem("MM_FileBackN")) back->setEnabled(local);
    if (QAction* empty = MenuItem("MM_FileEmptN")) empty->setEnabled(empty->isEnabled() && local);
    // The tray ends the run without the close query (no backup offer).
    set_program_end([this] {
        if (OnClosed) OnClosed();
    });
    // When a lost server answers again, the new connection is logged in as
    // the old one was (the server's checks of rights depend on it), and the
    // open lists are read anew once the action that attached has ended.
    memo_on_reattach([this] {
        try {
            ResumeLogin();
        } catch (const std::exception& e) {
            // The server then refuses what needs a login; the user hears of
            // it from the action itself.
            write_error_log(error_log_folder(), e.what());
        }
        QTimer::singleShot(0, this, [this] {
            for (QMdiSubWindow* sub : MdiArea->subWindowList())
                if (auto* list = dynamic_cast<TV_CustDataM*>(sub->widget()))
                    vcl::guarded([list] { list->Refresh(1); });
        });
    });
}

TV_FormMainN::~TV_FormMainN() {
    memo_on_reattach(nullptr);
    set_hint_prepare(nullptr);
    set_program_end(nullptr);
    delete t_apptray::Current();
    if (vcl::Screen::mdi_area() == MdiArea) vcl::Screen::set_mdi_area(nullptr);
}

void TV_FormMainN::build_menus() {
    for (const menu_def& def : menu_table()) {
        QMenu* menu = MM_MainN->addMenu(QString::fromUtf8(def.caption));
        menu->setObjectName(QString::fromLatin1(def.name));
        for (const menu_item& item : def.items) {
            QAction* action = nullptr;
            if (std::string(item.caption) == "-") {
                action = menu->addSeparator();
            } else {
                action = menu->addAction(QString::fromUtf8(item.caption));
                if (item.run) {
                    command run = item.run;
                    QObject::connect(action, &QAction::triggered, this,
                                     [this, run] { vcl::guarded([this, &run] { run(*this); }); });
                } else {
                    action->setEnabled(false);
                }
            }
            action->setObjectName(QString::fromLatin1(item.name));
            items_[item.name] = action;
        }
        if (std::string(def.name) == "MM_Wind") {
            MM_Wind = menu;
            QObject::connect(menu, &QMenu::aboutToShow, this, [this] { fill_window_menu(); });
        }
    }
}

// The open child windows, appended to the window menu.
void TV_FormMainN::fill_window_menu() {
    for (QAction* a : MM_Wind->actions())
        if (a->property("window_list").toBool()) {
            MM_Wind->removeAction(a);
            a->deleteLater();
        }
    const QList<QMdiSubWindow*> windows = MdiArea->subWindowList();
    bool first = true;
    for (QMdiSubWindow* w : windows) {
        if (!w->isVisible() && !w->isMinimized()) continue;
        if (first) {
            QAction* sep = MM_Wind->addSeparator();
            sep->setProperty("window_list", true);
            first = false;
        }
        QAction* a = MM_Wind->addAction(w->windowTitle());
        a->setProperty("window_list", true);
        a->setCheckable(true);
        a->setChecked(w == MdiArea->activeSubWindow());
        QPointer<QMdiSubWindow> target(w);
        QObject::connect(a, &QAction::triggered, this, [this, target] {
            if (target) MdiArea->setActiveSubWindow(target);
        });
    }
}

QAction* TV_FormMainN::MenuItem(const std::string& name) const {
    auto it = items_.find(name);
    return it == items_.end() ? nullptr : it->second;
}

void TV_FormMainN::ClickItem(const std::string& name) {
    if (QAction* a = MenuItem(name); a && a->isEnabled()) a->trigger();
}

void TV_FormMainN::update_printer_name() {
    const QString printer = QPrinterInfo::defaultPrinterName();
    set_param("printer name",
              printer.isEmpty() ? std::string("В системе не установлен принтер по-умолчанию.  ") : printer.toStdString());
}

void TV_FormMainN::SettingsChanged() {
    update_printer_name();
    QStringList fresh = QPrinterInfo::availablePrinterNames();
    if (fresh.size() == printers_.size()) return;
    printers_ = std::move(fresh);
    // The report engine reads the printers afresh; a chosen printer that
    // went away gives way to the default one.
    report::ReportPrinter& printer = platform_printer();
    if (printer.index() >= static_cast<int>(report::ReportPrinter::printers().size()) ||
        report::ReportPrinter::indexOf(printer.entry().name) < 0)
        printer.select(-1);
}

void TV_FormMainN::fit_menu_bar() {
    // The bar's height follows its font (the form's message font comes after
    // construction).
    const int height = MM_MainN->heightForWidth(width()) > 0 ? MM_MainN->heightForWidth(width())
                                                            : MM_MainN->sizeHint().height();
    if (MM_MainN->height() != height) MM_MainN->resize(MM_MainN->width(), height);
}

void TV_FormMainN::showEvent(QShowEvent* e) {
    fit_menu_bar();
    TV_CustFormX::showEvent(e);
    if (shown_once_) return;
    shown_once_ = true;
    QPointer<TV_FormMainN> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self) vcl::guarded([&] { self->FormShow(); });
    });
}

void TV_FormMainN::FormShow() {
    static const std::pair<const char*, const char*> kStartLists[] = {
        {"into", "MM_NacdIntoN"}, {"outs", "MM_NacdOutsN"}, {"cred", "MM_NacdCredN"}, {"exch", "MM_NacdExchN"},
        {"cont", "MM_BookContN"}, {"even", "MM_NacdEvenN"}, {"note", "MM_NacdNoteN"}, {"file", "MM_NacdFileN"},
    };
    const std::string& code = app_settings().OpenListOnStart;
    for (const auto& [sign, item] : kStartLists)
        if (code == sign) ClickItem(item);
}

void TV_FormMainN::changeEvent(QEvent* e) {
    TV_CustFormX::changeEvent(e);
    if (e->type() == QEvent::FontChange) fit_menu_bar();
    // Minimised with the tray switch on: the program hides in the tray. With
    // no tray host the window minimises as usual, so it never vanishes.
    if (e->type() == QEvent::WindowStateChange && isMinimized() && app_settings().MinimizeToTray == "1" &&
        QSystemTrayIcon::isSystemTrayAvailable()) {
        const Qt::WindowStates old_state = static_cast<QWindowStateChangeEvent*>(e)->oldState();
        QPointer<TV_FormMainN> self(this);
        QTimer::singleShot(0, this, [self, old_state] {
            if (self && self->isMinimized()) t_apptray::Create(self, old_state);
        });
    }
}

bool TV_FormMainN::event(QEvent* e) {
    // Activated while a modal window is open: the modal window comes first.
    if (e->type() == QEvent::WindowActivate && vista_activate(e, this)) return true;
    return TV_CustFormX::event(e);
}

void TV_FormMainN::message(vcl::MessageEvent& m) {
    if (m.msg != msg_tray_command) {
        TV_CustFormX::message(m);
        return;
    }
    switch (m.wparam) {
        case 1: ClickItem("MM_NacdOutsN"); break;
        case 2: ClickItem("MM_BookContN"); break;
        case 3: ClickItem("MM_NacdNoteN"); break;
        default: break;
    }
}

void TV_FormMainN::MM_FileBackNClick() { BackupDatabase(); }

void TV_FormMainN::MM_FileEmptNClick() {
    RequireRight(99, "Вы не можете выполнять очистку базы.  ");
    confirm_question("Вы действительно хотите очистить базу?  ");
    confirm_warning("Рекомендуется сохранить резервную копию базы данных, \rиз которой при необходимости будет возможно "
                    "восстановить текущие данные.  \r\rПродолжить?");
    CloseChildForms();
    TParam list;
    if (!ShowParamPage(&list, "param clrs")) return;
    try {
        ClearDatabase(list.getvalue("date_1"), list.getvalue("date_2"), list.getvalue("data"));
    } catch (...) {
        show_error("При очистке базы произошли ошибки.  \r\rВсе изменения отменены.");
        throw;
    }
    show_info("Операция завершена.  ");
}

bool TV_FormMainN::CanAccept() {
    // The offer never keeps the program open: whatever happens, it closes.
    vcl::guarded([this] {
        const t_registry& settings = app_settings();
        if (!settings.DBServer.empty() || settings.BackupOnExit != "1") return;
        CloseChildForms();
        if (backup_offer_days(settings, now()) > 0) MM_FileBackNClick();
    });
    return true;
}

void TV_FormMainN::closeEvent(QCloseEvent* e) {
    TV_CustFormX::closeEvent(e);
    if (e->isAccepted() && OnClosed) OnClosed();
}

}  // namespace tb
