#include "tests/app/main/main_fixture.h"

#include <sys/stat.h>

#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <typeinfo>

#include "core/base/lang.h"
#include "core/db/ib_base.h"
#include "core/params/app_params.h"
#include "core/params/date_formats.h"
#include "core/params/user_profile.h"
#include "shell/app_settings.h"
#include "shell/except_handler.h"
#include "shell/rights.h"
#include "tests/support/engine_root.h"
#include "ui/vcl/application.h"
#include "ui/vcl/form.h"
#include "ui/vcl/screen.h"

namespace maintest {

namespace {

// Made before main: the settings object and the lock files then never touch
// the machine's own folders.
struct process_environment {
    tbtest::temp_dir folder{"tbmain"};
    process_environment() {
        ::setenv("TALLYBROOK_REGISTRY_DIR", (folder.path() + "registry/").c_str(), 1);
        ::mkdir((folder.path() + "runtime").c_str(), 0700);
        ::setenv("XDG_RUNTIME_DIR", (folder.path() + "runtime").c_str(), 1);
        ::unsetenv("TALLYBROOK_DB");
        tb::set_lang_russian(true);
    }
};

process_environment& environment() {
    static process_environment env;
    return env;
}

const bool made_early = (environment(), true);

void reset_settings(const std::string& database) {
    tb::t_registry& s = tb::app_settings();
    s.DBServer.clear();
    s.DBFile = database;
    s.DBPath.clear();
    s.DBPassword.clear();
    s.DBUser = "SYSDBA";
    s.BackupFile = "(Нет)";
    s.BackupDate = "(Нет)";
    s.OnceLaunch = "0";
    s.WriteLastUser("user");
    s.ClearTempOnExit = "1";
    s.OpenListOnStart = "outs";
    s.BackupOnExit = "1";
    s.BackupIfOld = "1";
    s.BackupOldDays = "3";
    s.MinimizeToTray = "1";
    s.LastBalance = 0;
}

}  // namespace

const std::string& process_folder() { return environment().folder.path(); }

void start_test::SetUp() {
    (void)made_early;
    program = std::make_unique<tbtest::temp_dir>("tbprog");
    screen = std::make_unique<tbtest::recording_display>();
    db = std::make_unique<tbtest::schema_database>("main");
    reset_settings(db->path());
    const std::string dir = program->path();
    tb::set_param("program_dir", dir);
    tb::set_param("help_dir", dir + "help/");
    tb::set_param("error dir", dir + "errors/");
    tb::set_param("temp dir", dir + "temp/");
    tb::set_param("res dir", dir + "res/");
    tb::set_param("profile user", dir + "tbapp.ini");
    tb::set_param("people id", "null");
    tb::set_param("people_name", "null");
    tb::set_param("metadata version", "");
    tb::set_param("server place title", "Tallybrook 1.5");
    // The date formats the start stores before any window opens.
    tb::SetDateFormats();
}

void start_test::TearDown() {
    tb::vcl::set_modal_hook(nullptr);
    for (tb::vcl::Form* f : std::vector<tb::vcl::Form*>(tb::vcl::Screen::forms())) f->deleteLater();
    tb::vcl::process_messages();
    tb::UninstallExceptLog();
    tb::FreeRights();
    try {
        while (tb::ib_counter() > 0) tb::memo_rollback();
        tb::memo_disconnect();
    } catch (...) {
    }
    tb::profile_close();
    tb::set_param("people id", "null");
    db.reset();
    screen.reset();
    program.reset();
}

QStringList start_test::arguments(const std::vector<std::string>& extra) {
    QStringList args{QStringLiteral("tbapp")};
    for (const std::string& a : extra) args << QString::fromStdString(a);
    args << QStringLiteral("/ns");
    return args;
}

std::string start_test::detached_copy(const std::string& name) {
    const std::string copy = tbtest::engine_root::get().data_dir() + name + "_" + std::to_string(::getpid()) + ".fdb";
    std::filesystem::remove(copy);
    std::filesystem::copy_file(tbtest::schema_database::template_path(), copy);
    return copy;
}

void start_test::gfix(const std::string& file, const std::vector<std::string>& args) {
    int rc = -1;
    if (args.size() == 2)
        rc = tbtest::run_program("gfix", {args[0], args[1], file, "-user", "SYSDBA"});
    else if (args.size() == 4)
        rc = tbtest::run_program("gfix", {args[0], args[1], args[2], args[3], file, "-user", "SYSDBA"});
    ASSERT_EQ(rc, 0) << "gfix failed";
}

void start_test::connect_and_login() {
    tb::memo_connect(db->path(), "");
    tb::set_param("people id", "1");
    tb::set_param("people_name", "admin");
    tb::LoadRights();
}

void start_test::write_script(const std::string& text) { tbtest::write_file(program->file("tbapp.mdu"), text); }

std::string start_test::value(const std::string& sql) {
    const auto rows = db->query(sql);
    return rows.empty() || rows[0].empty() ? std::string("<none>") : rows[0][0];
}

modal_driver::modal_driver(std::vector<handler> handlers) : handlers_(std::move(handlers)) {
    tb::vcl::set_modal_hook([this](QWidget* w) {
        QPointer<QWidget> window(w);
        seen.push_back(typeid(*w).name());
        QTimer::singleShot(0, w, [this, window] {
            if (!window) return;
            for (const handler& h : handlers_)
                if (h(window)) return;
            if (auto* f = dynamic_cast<tb::vcl::Form*>(window.data())) f->setModalResult(tb::vcl::mrCancel);
        });
        // A window that stays open fails the test instead of hanging it.
        QTimer::singleShot(20000, w, [window] {
            auto* f = dynamic_cast<tb::vcl::Form*>(window.data());
            if (!f || !f->is_modal()) return;
            ADD_FAILURE() << "a modal window stayed open: " << f->windowTitle().toStdString();
            f->setModalResult(tb::vcl::mrCancel);
        });
    });
}

modal_driver::~modal_driver() { tb::vcl::set_modal_hook(nullptr); }

void type_text(QWidget* edit, const std::string& text) {
    auto* line = qobject_cast<QLineEdit*>(edit);
    ASSERT_NE(line, nullptr);
    line->selectAll();
    line->insert(QString::fromStdString(text));
}

}  // namespace maintest
