// The tray: a minimise with the tray switch on hides the program into an
// icon of a real tray host (trayer on an Xvfb display of the test's own);
// the icon's menu restores it, optionally behind the password, runs the
// tray commands, ends the program; without a tray host a minimise stays an
// ordinary one. The tray cases run in a child process on the Xvfb display,
// since this process draws offscreen.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QSystemTrayIcon>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "app/main/app_tray.h"
#include "app/main/main_window.h"
#include "core/params/app_params.h"
#include "pages/form_updt.h"
#include "shell/app_settings.h"
#include "shell/password_hash.h"
#include "shell/program_app.h"
#include "shell/rights.h"
#include "tests/app/main/main_fixture.h"
#include "ui/controls/edit_x.h"
#include "ui/controls/panl_x.h"
#include "ui/controls/pmenu_m.h"
#include "ui/vcl/application.h"
#include "ui/vcl/message_event.h"

extern char** environ;

namespace {

using maintest::modal_driver;
using maintest::type_text;

// The main window, recording the tray's commands.
class recording_main : public tb::TV_FormMainN {
public:
    using tb::TV_FormMainN::TV_FormMainN;
    void message(tb::vcl::MessageEvent& m) override {
        if (m.msg == tb::msg_tray_command) commands.push_back(static_cast<int>(m.wparam));
        tb::TV_FormMainN::message(m);
    }
    std::vector<int> commands;
};

// Events processed until the condition holds or the time is up.
bool wait_for(const std::function<bool()>& condition, int ms = 10000) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > ms) return false;
        tb::vcl::process_messages();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// A started program, stopped by its pid.
class child_program {
public:
    child_program(const std::vector<std::string>& argv, int out_fd = -1) {
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (out_fd >= 0) posix_spawn_file_actions_adddup2(&actions, out_fd, 3);
        if (posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~child_program() { stop(); }
    child_program(const child_program&) = delete;
    child_program& operator=(const child_program&) = delete;
    bool running() const { return pid_ > 0; }
    void stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    // Waits for the program's end; its exit status (-1 when killed).
    int wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
};

bool on_path(const char* program) {
    const std::string cmd = std::string("command -v ") + program + " >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

std::unique_ptr<child_program> start_trayer() {
    return std::make_unique<child_program>(std::vector<std::string>{
        "trayer", "--edge", "top", "--align", "right", "--widthtype", "pixel", "--width", "120", "--height", "32",
        "--SetDockType", "true"});
}

// ---- in this process (offscreen): no tray ----

class TrayOffscreen : public maintest::start_test {};

TEST_F(TrayOffscreen, WithoutATrayHostAMinimiseStaysOrdinary) {
    connect_and_login();
    ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable());
    tb::app_settings().MinimizeToTray = "1";
    auto* main = tb::create_form<tb::TV_FormMainN>();
    main->show_form();
    main->showMinimized();
    tb::vcl::process_messages();
    EXPECT_EQ(tb::t_apptray::Current(), nullptr);
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(main->isMinimized());
    delete main;
}

TEST_F(TrayOffscreen, TrayPasswordPageExitEndsTheProgram) {
    connect_and_login();
    int ended = 0;
    tb::set_program_end([&ended] { ++ended; });
    modal_driver driver({[](QWidget* w) {
        auto* dialog = dynamic_cast<tb::TV_FormUpdtN*>(w);
        if (!dialog) return false;
        EXPECT_TRUE(dialog->PN_Modl->isHidden());   // the page has buttons of its own
        EXPECT_EQ(dialog->windowTitle().toStdString(), " Ввод пароля");
        dialog->findChild<QPushButton*>("BT_Exit")->click();
        return true;
    }});
    EXPECT_FALSE(tb::ShowParamPage(nullptr, "param trps"));
    EXPECT_EQ(ended, 1);
    tb::set_program_end(nullptr);
}

TEST_F(TrayOffscreen, TrayPasswordOfABlockedUserNeedsRight1) {
    connect_and_login();
    db->execute("insert into contacts (cont_id, cont_name, cont_nick, cont_flag, cont_active, cont_writer, cont_code) "
                "values (10, 'Петр', 'Петр', 'N', 'Y', 1, 'petr')");
    const std::string salt = tb::new_password_salt();
    db->set_password_hash(10, salt, tb::password_hash("секрет", salt));
    db->execute("insert into schemes (sch_id, sch_name) values (3, 'Главный')");
    db->execute("insert into detailschema (sch_id, ctrl_id, dsh_flag) values (3, 1, '2')");
    tb::set_param("people id", "10");
    tb::set_param("people_name", "petr");
    struct {
        const char* active;
        bool right1;
        const char* password;
        bool unlocked;
    } cases[] = {
        {"Y", false, "секрет", true}, {"Y", false, "Секрет", false}, {"N", false, "секрет", false},
        {"N", true, "секрет", true},  {"Y", true, "", false},
    };
    for (const auto& c : cases) {
        db->execute(std::string("update contacts set cont_active='") + c.active + "' where cont_id=10");
        db->execute("delete from rights where cont_id=10");
        if (c.right1) db->execute("insert into rights (sch_id, cont_id, righ_until) values (3, 10, '01.01.3000')");
        tb::LoadRights();
        modal_driver driver({[&](QWidget* w) {
            auto* dialog = dynamic_cast<tb::TV_FormUpdtN*>(w);
            if (!dialog) return false;
            auto* pass = dialog->findChild<tb::TEditX*>("ED_Pass");
            EXPECT_TRUE(pass->isEnabled());
            type_text(pass, c.password);
            dialog->findChild<QPushButton*>("BT_Ok")->click();
            tb::vcl::process_messages();
            if (dialog->isVisible()) dialog->findChild<QPushButton*>("BT_Cancel")->click();
            return true;
        }});
        EXPECT_EQ(tb::ShowParamPage(nullptr, "param trps"), c.unlocked)
            << c.active << " " << c.right1 << " " << c.password;
    }
}

TEST(TrayTip, IsCutByCharacters) {
    const std::string title = "Семейная бухгалтерия Tallybrook 1.5 — база данных на этом компьютере";
    const std::string tip = tb::tray_tip(title);
    EXPECT_EQ(QString::fromStdString(tip).size(), 63);
    EXPECT_EQ(title.rfind(tip, 0), 0u);
    EXPECT_EQ(tb::tray_tip("Tallybrook 1.5"), "Tallybrook 1.5");
}

// ---- the Xvfb display with the tray host ----

TEST(TrayIcon, UnderARealTrayHost) {
    if (!on_path("Xvfb") || !on_path("trayer")) GTEST_SKIP() << "Xvfb or trayer is not installed";
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    child_program xvfb({"Xvfb", "-displayfd", "3", "-screen", "0", "1024x768x24", "-nolisten", "tcp"}, fds[1]);
    ::close(fds[1]);
    ASSERT_TRUE(xvfb.running());
    std::string display;
    char c = 0;
    while (::read(fds[0], &c, 1) == 1 && c != '\n') display += c;
    ::close(fds[0]);
    ASSERT_FALSE(display.empty()) << "Xvfb gave no display";
    ::setenv("DISPLAY", (":" + display).c_str(), 1);
    // A window manager, as on a desktop: minimise and restore go through it.
    std::unique_ptr<child_program> wm;
    if (on_path("openbox")) wm = std::make_unique<child_program>(std::vector<std::string>{"openbox", "--sm-disable"});
    // The cases below, in a child drawing on that display.
    child_program run({"/proc/self/exe", "-platform", "xcb", "--gtest_also_run_disabled_tests",
                       "--gtest_filter=TrayHost.DISABLED_*"});
    ASSERT_TRUE(run.running());
    EXPECT_EQ(run.wait(), 0) << "the tray cases failed on display :" << display;
    wm.reset();
    ::unsetenv("DISPLAY");
    xvfb.stop();
}

// Run by TrayIcon.UnderARealTrayHost only.
class TrayHost : public maintest::start_test {
protected:
    void SetUp() override {
        start_test::SetUp();
        connect_and_login();
        tb::app_settings().MinimizeToTray = "1";
        tb::app_settings().AskPasswordOnTray = "0";
        tb::set_param("server place title", "Tallybrook 1.5");
    }
    void TearDown() override {
        delete main;
        trayer.reset();
        start_test::TearDown();
    }
    void host() {
        trayer = start_trayer();
        // A host that has just started may hand its tray over once more:
        // it counts when it has stayed for half a second.
        QElapsedTimer steady;
        ASSERT_TRUE(wait_for([&steady] {
            if (!QSystemTrayIcon::isSystemTrayAvailable()) {
                steady.invalidate();
                return false;
            }
            if (!steady.isValid()) steady.start();
            return steady.elapsed() >= 500;
        })) << "no tray host";
    }
    void make_main() {
        main = tb::create_form<recording_main>();
        main->show_form();
        tb::vcl::process_messages();
    }
    // Minimised: true once the program is in the tray.
    bool minimise() {
        main->showMinimized();
        return wait_for([this] { return tb::t_apptray::Current() != nullptr && !main->isVisible(); }, 2000);
    }
    static QAction* item(const char* caption) {
        for (QAction* a : tb::t_apptray::Current()->Menu()->actions())
            if (a->text() == QString::fromUtf8(caption)) return a;
        ADD_FAILURE() << caption;
        return nullptr;
    }
    static bool icon_placed() {
        tb::t_apptray* tray = tb::t_apptray::Current();
        return tray && tray->Icon()->isVisible() && tray->Icon()->geometry().isValid() &&
               !tray->Icon()->geometry().isEmpty();
    }

    std::unique_ptr<child_program> trayer;
    recording_main* main = nullptr;
};

TEST_F(TrayHost, DISABLED_NoHostMinimisesNormally) {
    ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable());
    make_main();
    EXPECT_FALSE(minimise());
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(main->isMinimized());
}

TEST_F(TrayHost, DISABLED_HidesRestoresAndRunsTheCommands) {
    host();
    const std::string long_title = "Семейная бухгалтерия Tallybrook 1.5 — база данных на этом компьютере";
    tb::set_param("server place title", long_title);
    make_main();
    ASSERT_TRUE(main->isMaximized());
    ASSERT_TRUE(minimise());
    EXPECT_FALSE(main->isVisible());
    ASSERT_TRUE(wait_for(icon_placed)) << "the icon got no place in the tray";
    tb::t_apptray* tray = tb::t_apptray::Current();
    EXPECT_EQ(tray->Icon()->toolTip(), QString::fromStdString(long_title).left(63));
    std::vector<std::string> captions;
    for (QAction* a : tray->Menu()->actions()) captions.push_back(a->isSeparator() ? "-" : a->text().toStdString());
    EXPECT_EQ(captions, (std::vector<std::string>{"Открыть", "Расход", "Контакты", "Заметки", "-", "Выход"}));
    EXPECT_EQ(tray->Menu()->defaultAction(), item("Открыть"));

    // "Открыть": back as it was, the object gone half a second later; a
    // minimise in that time stays an ordinary one.
    item("Открыть")->trigger();
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(main->isMaximized());
    EXPECT_TRUE(main->commands.empty());
    main->showMinimized();
    tb::vcl::process_messages();
    EXPECT_EQ(tb::t_apptray::Current(), tray);
    EXPECT_TRUE(main->isVisible());
    ASSERT_TRUE(wait_for([] { return tb::t_apptray::Current() == nullptr; }, 2000));
    EXPECT_FALSE(wait_for([] { return tb::t_apptray::Current() != nullptr; }, 300));
    EXPECT_TRUE(main->isVisible());
    main->showMaximized();
    tb::vcl::process_messages();

    // Each command item restores, then sends its command.
    const std::pair<const char*, int> commands[] = {{"Расход", 1}, {"Контакты", 2}, {"Заметки", 3}};
    for (const auto& [caption, tag] : commands) {
        main->commands.clear();
        ASSERT_TRUE(minimise()) << caption;
        item(caption)->trigger();
        EXPECT_TRUE(main->isVisible()) << caption;
        EXPECT_EQ(main->commands, std::vector<int>{tag}) << caption;
        ASSERT_TRUE(wait_for([] { return tb::t_apptray::Current() == nullptr; }, 2000));
    }
}

TEST_F(TrayHost, DISABLED_IconComesBackWhenTheHostRestarts) {
    host();
    make_main();
    ASSERT_TRUE(minimise());
    ASSERT_TRUE(wait_for(icon_placed));
    trayer.reset();
    ASSERT_TRUE(wait_for([] { return !QSystemTrayIcon::isSystemTrayAvailable(); }));
    host();
    tb::vcl::process_messages();
    EXPECT_TRUE(wait_for(icon_placed)) << "the icon did not come back";
}

TEST_F(TrayHost, DISABLED_ExitEndsTheRunWithoutTheBackupOffer) {
    host();
    tb::app_settings().BackupOnExit = "1";
    tb::app_settings().BackupIfOld = "0";
    make_main();
    int ended = 0;
    main->OnClosed = [&ended] { ++ended; };
    ASSERT_TRUE(minimise());
    screen->clear();
    modal_driver driver({});
    item("Выход")->trigger();
    tb::vcl::process_messages();
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(driver.seen.empty());
    EXPECT_TRUE(screen->boxes.empty());
    EXPECT_EQ(tb::t_apptray::Current(), nullptr);
}

TEST_F(TrayHost, DISABLED_PasswordOnRestore) {
    host();
    tb::app_settings().AskPasswordOnTray = "1";
    make_main();
    ASSERT_TRUE(minimise());
    // A click on the icon while the password page is open only brings the
    // page forward.
    int beeps_during = -1;
    modal_driver driver({[&](QWidget* w) {
        auto* dialog = dynamic_cast<tb::TV_FormUpdtN*>(w);
        if (!dialog) return false;
        EXPECT_EQ(dialog->CurrentPage, "param trps");
        auto* label = dialog->findChild<QLabel*>("LB_TrayPass");
        EXPECT_TRUE(label && label->text().endsWith(QStringLiteral("пароль для \"Администратор\""))) << label->text().toStdString();
        const int before = screen->beeps;
        tb::t_apptray::Current()->IconActivated(QSystemTrayIcon::DoubleClick);
        beeps_during = screen->beeps - before;
        auto* pass = dialog->findChild<tb::TEditX*>("ED_Pass");
        type_text(pass, "wrong");
        dialog->findChild<QPushButton*>("BT_Ok")->click();
        tb::vcl::process_messages();
        EXPECT_TRUE(dialog->isVisible());
        type_text(pass, "admin");
        dialog->findChild<QPushButton*>("BT_Ok")->click();
        return true;
    }});
    item("Открыть")->trigger();
    EXPECT_EQ(beeps_during, 1);
    EXPECT_TRUE(main->isVisible());
    EXPECT_FALSE(main->isMinimized());
    // Once the window manager has answered, the restore holds.
    wait_for([] { return false; }, 400);
    EXPECT_FALSE(main->isMinimized()) << "the restore did not hold";
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(main->isMaximized());
    std::string shown;
    for (const auto& box : screen->boxes) shown += box.text + "\n";
    ASSERT_EQ(screen->boxes.size(), 1u) << shown;
    EXPECT_EQ(screen->boxes[0].text,
              "Неправильный пароль. \r\rПовторите ввод пароля. Пароли вводятся с учетом регистра. Проверьте, не "
              "нажата ли случайно клавиша Caps Lock.");
    ASSERT_TRUE(wait_for([] { return tb::t_apptray::Current() == nullptr; }, 2000));
    // Cancelled: the program stays in the tray.
    ASSERT_TRUE(minimise()) << main->windowState().toInt() << " " << main->isVisible();
    modal_driver cancel({});
    item("Расход")->trigger();
    EXPECT_FALSE(main->isVisible());
    EXPECT_TRUE(main->commands.empty());
}

}  // namespace
