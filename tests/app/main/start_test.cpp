// The program's start on a fresh database: login as the seeded
// administrator, the forced change of the first password, the main window
// and its end; and the start-up failures with their texts.
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "app/main/login_dialog.h"
#include "app/main/main_block.h"
#include "app/main/main_window.h"
#include "core/db/ib_base.h"
#include "core/db/ib_service.h"
#include "core/params/app_params.h"
#include "core/params/params_getters.h"
#include "pages/form_updt.h"
#include "platform/registry/registry.h"
#include "shell/app_settings.h"
#include "shell/password_hash.h"
#include "tests/app/main/main_fixture.h"
#include "tests/support/engine_root.h"
#include "ui/controls/edit_x.h"
#include "ui/controls/simple_controls.h"
#include "ui/report/reports_x.h"
#include "ui/vcl/application.h"
#include "ui/windows/form_manager.h"
#include "ui/windows/grid_dialogs.h"

namespace {

using maintest::modal_driver;
using maintest::start_test;
using maintest::type_text;

class Start : public start_test {};

// The login dialog answered with a name and password.
modal_driver::handler login_as(const std::string& name, const std::string& password) {
    return [name, password](QWidget* w) {
        auto* login = dynamic_cast<tb::TV_PassWordN*>(w);
        if (!login) return false;
        type_text(login->ED_User, name);
        type_text(login->ED_Pass, password);
        login->BT_Okey->click();
        return true;
    };
}

// The page "param pasc" answered with a new password.
modal_driver::handler new_password(const std::string& password) {
    return [password](QWidget* w) {
        auto* dialog = dynamic_cast<tb::TV_FormUpdtN*>(w);
        if (!dialog || dialog->CurrentPage != "param pasc") return false;
        type_text(dialog->findChild<tb::TEditX*>("ED_NewPass"), password);
        type_text(dialog->findChild<tb::TEditX*>("ED_ConfPass"), password);
        dialog->Button1->click();
        return true;
    };
}

// The picture of a window, into the build folder.
void save_picture(QWidget* w, const std::string& name) {
    const std::string png = tbtest::engine_root::binary_dir() + name;
    EXPECT_TRUE(w->grab().toImage().save(QString::fromStdString(png), "PNG")) << png;
}

TEST_F(Start, ReachesTheMainWindowAfterTheFirstPasswordChange) {
    modal_driver driver({[](QWidget* w) {
                             if (dynamic_cast<tb::TV_PassWordN*>(w)) save_picture(w, "login_dialog.png");
                             return false;
                         },
                         login_as("admin", "admin"),
                         [](QWidget* w) {
                             if (dynamic_cast<tb::TV_FormUpdtN*>(w)) save_picture(w, "password_page.png");
                             return false;
                         },
                         new_password("Новый1")});
    bool main_seen = false;
    std::string caption;
    QStringList menus;
    bool backup_enabled = false;
    QImage shot;
    // Once the main window is up: its picture, then the end of the program.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* main = tb::find_form<tb::TV_FormMainN>();
        if (!main || !main->isVisible()) return;
        poll.stop();
        main_seen = true;
        caption = main->windowTitle().toStdString();
        for (QAction* a : main->MM_MainN->actions()) {
            menus << a->text();
            // Every menu fits on the bar (none pushed into its extension).
            const QRect r = main->MM_MainN->actionGeometry(a);
            EXPECT_TRUE(r.isValid() && main->MM_MainN->rect().contains(r)) << a->text().toStdString();
        }
        backup_enabled = main->MenuItem("MM_FileBackN")->isEnabled();
        // The grids' find and sort dialogs and the report runner exist too.
        EXPECT_TRUE(tb::installed_grid_dialogs().sort && tb::installed_grid_dialogs().find);
        EXPECT_NE(tb::ReportsX(), nullptr);
        tb::vcl::process_messages();
        shot = main->grab().toImage();
        main->close();
    });
    poll.start(50);

    EXPECT_EQ(tb::run_main_block(arguments()), 0);

    ASSERT_TRUE(main_seen);
    EXPECT_FALSE(tb::installed_grid_dialogs().sort);
    EXPECT_EQ(tb::ReportsX(), nullptr);
    EXPECT_EQ(tb::find_form<tb::TV_FormMainN>(), nullptr);
    EXPECT_EQ(caption, "Tallybrook 1.5");
    EXPECT_EQ(menus, (QStringList{"Файл", "Просмотр", "Справочники", "Отчеты", "Сервис", "Окно", "Помощь"}));
    EXPECT_TRUE(backup_enabled);
    ASSERT_FALSE(shot.isNull());
    const std::string png = tbtest::engine_root::binary_dir() + "main_window.png";
    EXPECT_TRUE(shot.save(QString::fromStdString(png), "PNG")) << png;

    // The login dialog, then the password page.
    ASSERT_GE(driver.seen.size(), 2u);
    EXPECT_NE(driver.seen[0].find("TV_PassWordN"), std::string::npos);
    EXPECT_NE(driver.seen[1].find("TV_FormUpdtN"), std::string::npos);

    // The password's end was announced; leaving offered a backup (none
    // was made yet), answered No.
    std::vector<std::string> texts;
    for (const auto& b : screen->boxes) texts.push_back(b.text);
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0], "Действие пароля закончилось. Необходимо сменить пароль.  ");
    EXPECT_EQ(texts.back(), "Выполнить резервное копирование базы данных?  \r");

    // The new password is stored as its hash under the user's salt, dated now.
    const auto stored = db->password_hash_of(1);
    EXPECT_EQ(stored[1], tb::password_hash("Новый1", stored[0]));
    EXPECT_LT(std::stod(value("select cast('now' as timestamp)-cont_dpass from contacts where cont_id=1")), 0.01);
    // The history: the password change and the entry, by the administrator.
    const auto history = db->query("select history_code, history_comment, cont_id from history order by history_id");
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[0], (std::vector<std::string>{"1", "Смена пароля для \"admin\"", "1"}));
    EXPECT_EQ(history[1], (std::vector<std::string>{"0", "Вход в программу", "1"}));
    // The last user is kept for the next start.
    EXPECT_EQ(tb::t_registry().LastUser, "admin");
    EXPECT_EQ(tb::get_param("people id"), "1");
}

TEST_F(Start, CancelledLoginEndsTheStartWithNobodyLoggedIn) {
    modal_driver driver({});   // every window cancelled
    EXPECT_EQ(tb::run_main_block(arguments()), 1);
    EXPECT_EQ(tb::find_form<tb::TV_FormMainN>(), nullptr);
    EXPECT_EQ(tb::get_param("people id"), "null");
    EXPECT_EQ(value("select count(*) from history"), "0");
    EXPECT_EQ(tb::t_registry().LastUser, "user");
}

TEST_F(Start, CancellingTheForcedPasswordChangeEndsTheStart) {
    const auto before = db->password_hash_of(1);
    modal_driver driver({login_as("admin", "admin")});   // the password page is cancelled
    bool main_seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* main = tb::find_form<tb::TV_FormMainN>()) {
            main_seen = true;
            main->close();
        }
    });
    poll.start(20);
    EXPECT_EQ(tb::run_main_block(arguments()), 1);
    EXPECT_FALSE(main_seen);
    EXPECT_EQ(tb::find_form<tb::TV_FormMainN>(), nullptr);
    ASSERT_EQ(driver.seen.size(), 2u);
    EXPECT_NE(driver.seen[1].find("TV_FormUpdtN"), std::string::npos);
    EXPECT_EQ(tb::get_param("people id"), "null");
    EXPECT_EQ(db->password_hash_of(1), before);
}

// Each failed step: its box, and the start ends without a main window.
TEST_F(Start, FailedStepsShowTheirTextAndEndTheStart) {
    const std::string shut = detached_copy("shut");
    gfix(shut, {"-shut", "full", "-force", "0"});
    const std::string async = detached_copy("async");
    gfix(async, {"-write", "async"});
    const std::string missing = program->file("nothing.fdb");

    struct {
        const char* what;
        std::string server;
        std::string file;
        std::string meta;   // the database's metadata version, when set
        std::string text;
    } cases[] = {
        {"unknown host", "no-such-host.invalid", db->path(), "", "Сервер недоступен \"no-such-host.invalid\""},
        {"shut down", "", shut, "", "База данных в shutdown.  "},
        {"forced writes off", "", async, "", "На базе данных не включен параметр прямой записи на диск.  "},
        {"no database", "", missing, "", "Не найден файл базы данных:  \r\r" + missing},
        {"newer metadata", "", db->path(), "1.99",
         "Версия метаданных базы \"1.99\"  \r\rДанная версия программы не может работать с данной версией "
         "метаданных базы.  \rНеобходимо обновить версию программы.\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.meta.empty()) db->execute("update constants set cons_value=? where cons_sign='meta_version'", {c.meta});
        tb::t_registry& settings = tb::app_settings();
        settings.DBServer = c.server;
        settings.DBFile = c.file;
        screen->clear();
        modal_driver driver({});
        EXPECT_EQ(tb::run_main_block(arguments()), 1);
        ASSERT_EQ(screen->boxes.size(), 1u);
        EXPECT_EQ(screen->boxes[0].text, c.text);
        EXPECT_TRUE(driver.seen.empty());   // no login dialog
        EXPECT_EQ(tb::find_form<tb::TV_FormMainN>(), nullptr);
    }
}

// A database file the engine cannot read (cut short here; a file the user
// may not write fails the same way): the program's database-error text with
// the engine's report below it, written to the error log too.
TEST_F(Start, AnUnreadableDatabaseFileIsReportedAsADatabaseErrorAndLogged) {
    const std::string cut = detached_copy("cut");
    std::filesystem::resize_file(cut, 8192 * 2);
    tb::app_settings().DBFile = cut;
    screen->clear();
    modal_driver driver({});
    EXPECT_EQ(tb::run_main_block(arguments()), 1);
    ASSERT_EQ(screen->boxes.size(), 1u);
    const std::string& text = screen->boxes[0].text;
    EXPECT_EQ(text.rfind("Ошибка выполнения операции с базой данных.   \r\rНеизвестный номер ошибки: -902\r", 0), 0u)
        << text;
    EXPECT_NE(text.find("VENDOR: isc_attach_database"), std::string::npos);
    EXPECT_EQ(screen->boxes[0].caption, " Ошибка БД");
    EXPECT_TRUE(driver.seen.empty());
    const std::string log = tbtest::read_file(tb::get_errordir() + "except.err");
    EXPECT_NE(log.find("Ошибка выполнения операции с базой данных."), std::string::npos);
    EXPECT_NE(log.find("isc_attach_database"), std::string::npos);
}

// A display that says on stderr whether the box it shows has the text the
// test expects: what a test can see of a process that halts.
class halt_display : public tbtest::recording_display {
public:
    explicit halt_display(std::string expected) : expected_(std::move(expected)) {}
    tb::box_answer show_box(const tb::box_request& box) override {
        std::fprintf(stderr, box.text == expected_ ? "HALT-BOX-MATCHED\n" : "HALT-BOX-WRONG: %s\n", box.text.c_str());
        return recording_display::show_box(box);
    }

private:
    std::string expected_;
};

using StartDeathTest = Start;

TEST_F(StartDeathTest, MissingMetadataVersionEndsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    db->execute("delete from constants where cons_sign='meta_version'");
    EXPECT_EXIT(
        {
            halt_display halt("Не найдена информация о версии метаданных в базе.  \rВозможно база данных "
                              "разрушена.\r\rПрограмма будет закрыта.");
            tb::run_main_block(arguments());
        },
        ::testing::ExitedWithCode(EXIT_FAILURE), "HALT-BOX-MATCHED");
}

TEST_F(StartDeathTest, MissingLastBalanceEndsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    db->execute("delete from constants where cons_sign='LAST_BALANCE'");
    EXPECT_EXIT(
        {
            halt_display halt("Не определена дата последнего баланса.  \rВозможно база данных разрушена.\r\r"
                              "Программа будет закрыта.");
            tb::run_main_block(arguments());
        },
        ::testing::ExitedWithCode(EXIT_FAILURE), "HALT-BOX-MATCHED");
}

TEST(StartSwitches, ReadTheirPlaces) {
    struct {
        QStringList args;
        bool base, restore, no_splash;
    } cases[] = {
        {{"tbapp"}, false, false, false},
        {{"tbapp", "/b"}, true, false, false},
        {{"tbapp", "/R"}, false, true, false},
        {{"tbapp", "/ns", "/r"}, false, false, true},
        {{"tbapp", "/b", "/NS"}, true, false, true},
        {{"tbapp", "/x", "/ns", "/ns"}, false, false, true},
        {{"tbapp", "/x", "/y", "/ns"}, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const tb::start_switches s = tb::parse_start_switches(c.args);
        EXPECT_EQ(s.base_page, c.base);
        EXPECT_EQ(s.restore, c.restore);
        EXPECT_EQ(s.no_splash, c.no_splash);
    }
}

}  // namespace

namespace {

// A page of the record dialog answered by a filler, then OK.
modal_driver::handler page(const std::string& name, std::function<void(tb::TV_FormUpdtN*)> fill) {
    return [name, fill](QWidget* w) {
        auto* dialog = dynamic_cast<tb::TV_FormUpdtN*>(w);
        if (!dialog || dialog->CurrentPage != name) return false;
        fill(dialog);
        dialog->Button1->click();
        return true;
    };
}

TEST_F(Start, ConnectionPageFirstWithB) {
    tb::app_settings().DBFile = program->file("wrong.fdb");
    modal_driver driver({page("param base", [this](tb::TV_FormUpdtN* d) {
        type_text(d->findChild<tb::TEditX*>("ED_File"), db->path());
    })});
    EXPECT_EQ(tb::run_main_block(arguments({"/B"})), 1);   // the login is cancelled
    EXPECT_EQ(tb::app_settings().DBFile, db->path());
    EXPECT_EQ(tb::t_registry().DBFile, db->path());
    ASSERT_EQ(driver.seen.size(), 2u);   // the page, then the login dialog
    EXPECT_NE(driver.seen[1].find("TV_PassWordN"), std::string::npos);
    EXPECT_TRUE(screen->boxes.empty());
}

TEST_F(Start, RestoreOfferedWithRForALocalDatabase) {
    // A backup, then a row the restore takes away again.
    tb::memo_connect(db->path(), "");
    const std::string backup = program->file("tbdata.gbk");
    tb::memo_backup(db->path(), "", backup);
    tb::memo_disconnect();
    db->execute("insert into country (country_id, country_name) values (901, 'После копии')");
    db->detach();
    tb::app_settings().BackupFile = backup;

    std::string offered;
    modal_driver driver({page("param rest", [&](tb::TV_FormUpdtN* d) {
        offered = d->findChild<tb::TEditX*>("ED_BackupFile")->text().toStdString();
    })});
    screen->answers = {tb::box_answer::yes};   // the restore's question
    EXPECT_EQ(tb::run_main_block(arguments({"/r"})), 1);   // then the login is cancelled
    EXPECT_EQ(offered, backup);
    ASSERT_GE(screen->boxes.size(), 2u);
    EXPECT_EQ(screen->boxes[1].text.rfind("Восстановление базы данных завершено.  ", 0), 0u);
    db->attach();
    EXPECT_EQ(value("select count(*) from country where country_id=901"), "0");
    EXPECT_TRUE(std::filesystem::exists(db->path() + ".bak"));
    std::filesystem::remove(db->path() + ".bak");

    // With a database server set, "/r" offers nothing.
    db->detach();
    tb::app_settings().DBServer = "no-such-host.invalid";
    screen->clear();
    modal_driver none({});
    EXPECT_EQ(tb::run_main_block(arguments({"/r"})), 1);
    EXPECT_TRUE(none.seen.empty());
    ASSERT_EQ(screen->boxes.size(), 1u);
    EXPECT_EQ(screen->boxes[0].text, "Сервер недоступен \"no-such-host.invalid\"");
}

TEST_F(Start, MainWindowOffersEveryCommand) {
    connect_and_login();
    auto* main = tb::create_form<tb::TV_FormMainN>();
    // Every command opens its window or page; only the SQL console waits for
    // the developer marker file beside the program.
    std::vector<std::string> disabled;
    for (QAction* menu : main->MM_MainN->actions())
        for (QAction* item : menu->menu()->actions())
            if (!item->isSeparator() && !item->isEnabled()) disabled.push_back(item->objectName().toStdString());
    EXPECT_EQ(disabled, (std::vector<std::string>{"MM_ServSqlsN"}));
    // A help page opens from the help site when the help folder lacks it.
    main->ClickItem("MM_HelpMain");
    ASSERT_EQ(screen->opened.size(), 1u);
    EXPECT_NE(screen->opened[0].find("/tb/help/index.html"), std::string::npos);
    delete main;
    // On a database server there is no backup.
    tb::app_settings().DBServer = "srv";
    main = tb::create_form<tb::TV_FormMainN>();
    EXPECT_FALSE(main->MenuItem("MM_FileBackN")->isEnabled());
    delete main;
}

}  // namespace
