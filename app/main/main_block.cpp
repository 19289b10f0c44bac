#include "app/main/main_block.h"
#include "app/main/screen_services.h"

#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <memory>

#include "app/main/backup.h"
#include "app/main/login_dialog.h"
#include "app/main/main_window.h"
#include "app/main/metadata.h"
#include "app/main/start_steps.h"
#include "core/base/messages.h"
#include "core/db/ib_base.h"
#include "core/params/app_params.h"
#include "core/params/params_getters.h"
#include "core/params/profile_hooks.h"
#include "core/tables/tparam.h"
#include "pages/form_updt.h"
#include "shell/app_settings.h"
#include "shell/except_handler.h"
#include "shell/login_calls.h"
#include "shell/rights.h"
#include "ui/grid/grid_types.h"
#include "ui/markup/splash.h"
#include "ui/report/reports_x.h"
#include "ui/vcl/application.h"
#include "ui/windows/find_dialog.h"
#include "ui/windows/form_manager.h"
#include "ui/windows/grid_dialogs.h"
#include "ui/windows/memo_dialogs.h"
#include "ui/windows/sort_dialog.h"

namespace tb {

namespace {

bool is_switch(const QStringList& arguments, int index, const char* name) {
    return arguments.size() > index && arguments[index].compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// The windows the application owns beside the main window's children.
struct app_windows {
    QPointer<TV_FormMainN> main;
    QPointer<TV_FormMemoFindX> find;
    QPointer<TV_FormMemoSortX> sort;
    QPointer<TV_ReportsX> reports;
};

// Destroys the application's windows: the main window's children first,
// then the main window, the find and sort dialogs and the report runner.
void destroy_windows(app_windows& w) {
    if (w.main) {
        w.main->hide();
        if (w.main->MdiArea)
            for (QMdiSubWindow* sub : w.main->MdiArea->subWindowList()) delete sub;
        delete w.main.data();
    }
    set_grid_dialogs({});
    delete w.find.data();
    delete w.sort.data();
    delete w.reports.data();
    vcl::process_messages();
}

void shut_down(const QStringList& arguments) {
    splash_create(arguments);
    FreeRights();
    ForgetLogin();
    try {
        ShutdownApp();
    } catch (...) {
        vcl::handle_exception(std::current_exception());
    }
    splash_status("Завершение работы программы...");
    splash_pause(500);
}

}  // namespace

start_switches parse_start_switches(const QStringList& arguments) {
    start_switches s;
    s.base_page = is_switch(arguments, 1, "/b");
    s.restore = is_switch(arguments, 1, "/r");
    s.no_splash = is_switch(arguments, 1, "/ns") || is_switch(arguments, 2, "/ns");
    return s;
}

bool run_start_chain() {
    return CheckServer() && ConnectAndReadVersion() && CheckMetadata() && ReadDatabaseParams() && profile_load() &&
           ShowLoginDialog() && CheckPasswordAge();
}

int run_main_block(const QStringList& arguments) {
    const start_switches switches = parse_start_switches(arguments);
    app_windows windows;
    bool ran = false;
    try {
        if (splash_window()) splash_pause(1000);
        grid_fontswitch = false;
        t_registry& settings = app_settings();
        set_param("prog exeversion", settings.ProgramVersion);
        const std::string title = settings.ProductTitle + " " + settings.ProgramVersion;
        // The application's title lives in the parameter store only: as the
        // toolkit's display name it would be appended to every window title.
        set_param("server place title", title);
        // Before the start-up pages, so that their notes are balloons.
        install_screen_services();

        if (switches.base_page) {
            splash_status("Настройка соединения с базой данных...");
            ShowParamPage(nullptr, "param base");
        }
        InitFolders();
        if (switches.restore && settings.DBServer.empty()) {
            splash_status("Восстановление из резервной копии...");
            auto list = std::make_unique<TParam>();
            list->setvalue("backup_file", settings.BackupFile);
            if (ShowParamPage(list.get(), "param rest"))
                RestoreDatabase(settings.DBServer, settings.DBPassword, list->getvalue("backup_file"),
                                settings.DBPath);
        }

        if (run_start_chain()) {
            splash_status("Создание среды приложения...");
            splash_pause(1000);
            windows.main = create_form<TV_FormMainN>();
            windows.find = new TV_FormMemoFindX();
            windows.sort = new TV_FormMemoSortX();
            windows.reports = new TV_ReportsX();
            set_grid_dialogs(memo_grid_dialogs(windows.sort, windows.find));
            splash_close();
            QEventLoop loop;
            windows.main->OnClosed = [&loop] { loop.quit(); };
            windows.main->show_form();
            loop.exec();
            ran = true;
        }
    } catch (...) {
        // An error that escapes a step ends the start: logged and shown as
        // the program's handler does (a database error with its lead
        // sentence), then the windows and the connection go.
        if (except_log())
            vcl::handle_exception(std::current_exception());
        else
            report_error(std::current_exception(), get_errordir());
        destroy_windows(windows);
        FreeRights();
        ForgetLogin();
        try {
            memo_disconnect();
        } catch (...) {
        }
        return 1;
    }
    destroy_windows(windows);
    shut_down(arguments);
    return ran ? 0 : 1;
}

}  // namespace tb
