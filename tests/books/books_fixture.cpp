#include "tests/books/books_fixture.h"

#include <sys/stat.h>

#include <QMdiArea>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdlib>
#include <fstream>

#include "core/base/lang.h"
#include "core/db/ib_base.h"
#include "core/db/ib_load.h"
#include "core/params/app_params.h"
#include "core/params/user_profile.h"
#include "shell/except_handler.h"
#include "shell/rights.h"
#include "ui/vcl/application.h"
#include "ui/vcl/form.h"
#include "ui/vcl/screen.h"

namespace bookstest {

namespace {

struct process_environment {
    tbtest::temp_dir folder{"tbbooks"};
    process_environment() {
        ::setenv("TALLYBROOK_REGISTRY_DIR", (folder.path() + "registry/").c_str(), 1);
        ::mkdir((folder.path() + "runtime").c_str(), 0700);
        ::setenv("XDG_RUNTIME_DIR", (folder.path() + "runtime").c_str(), 1);
        tb::set_lang_russian(true);
    }
};
const process_environment& environment() {
    static process_environment env;
    return env;
}
const bool made_early = (environment(), true);

}  // namespace

std::string write_test_file(const std::string& folder, const std::string& name, const std::string& bytes) {
    const std::string path = folder + name;
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return path;
}

void books_test::SetUp() {
    (void)made_early;
    folder = std::make_unique<tbtest::temp_dir>("tbbook");
    ::mkdir((folder->path() + "temp").c_str(), 0700);
    ::mkdir((folder->path() + "errors").c_str(), 0700);
    tb::set_param("temp dir", folder->path() + "temp/");
    tb::set_param("error dir", folder->path() + "errors/");
    tb::set_param("profile user", folder->file("tallybrook.ini"));
    tb::profile_open();
    screen = std::make_unique<tbtest::recording_display>();
    db = std::make_unique<tbtest::schema_database>("books");
    tb::memo_setdir(folder->path());
    tb::memo_connect(db->path(), "");
    tb::set_param("people id", "1");
    tb::set_param("people_name", "admin");
    tb::LoadRights();
    main_window = std::make_unique<QWidget>();
    main_window->resize(1000, 700);
    auto* layout = new QVBoxLayout(main_window.get());
    mdi = new QMdiArea(main_window.get());
    layout->addWidget(mdi);
    main_window->show();
    tb::vcl::Screen::set_mdi_area(mdi);
}

void books_test::TearDown() {
    tb::vcl::set_modal_hook(nullptr);
    tb::vcl::Screen::set_mdi_area(nullptr);
    main_window.reset();
    for (tb::vcl::Form* f : std::vector<tb::vcl::Form*>(tb::vcl::Screen::forms())) f->deleteLater();
    tb::vcl::process_messages();
    tb::FreeRights();
    // A main window installs the program's error log in the test's folder.
    tb::UninstallExceptLog();
    try {
        tb::memo_disconnect();
    } catch (...) {
    }
    tb::memo_setdir("");
    db.reset();
    tb::profile_close();
    tb::set_param("profile user", "");
    screen.reset();
    folder.reset();
}

std::string books_test::value(const std::string& sql) {
    const auto r = db->query(sql);
    return r.empty() || r[0].empty() ? std::string("<none>") : r[0][0];
}

void books_test::grant_only(const std::vector<int>& actions) {
    db->execute("delete from rights where cont_id=1");
    db->execute("insert into schemes (sch_id, sch_name) values (900, 'Тест')");
    for (int a : actions)
        db->execute("insert into detailschema (sch_id, ctrl_id, dsh_flag) values (900, " + std::to_string(a) + ", '2')");
    db->execute("insert into rights (sch_id, cont_id, righ_until) values (900, 1, '31.12.2999')");
    tb::LoadRights();
}

std::vector<std::string> books_test::box_texts() const {
    std::vector<std::string> texts;
    for (const tb::box_request& b : screen->boxes) texts.push_back(b.text);
    return texts;
}

void books_test::on_modal(std::function<void(QWidget* window)> action) {
    tb::vcl::set_modal_hook([action](QWidget* w) {
        QPointer<QWidget> window(w);
        QTimer::singleShot(0, w, [window, action] {
            // An error inside the action fails the test instead of leaving
            // through the event loop.
            try {
                if (window) action(window);
            } catch (const std::exception& e) {
                ADD_FAILURE() << "error inside the modal window: " << e.what();
            }
        });
        QTimer::singleShot(5000, w, [window] {
            auto* f = dynamic_cast<tb::vcl::Form*>(window.data());
            if (!f || !f->is_modal()) return;
            ADD_FAILURE() << "a modal window stayed open";
            f->setModalResult(tb::vcl::mrCancel);
        });
        tb::vcl::set_modal_hook(nullptr);
    });
}

}  // namespace bookstest
