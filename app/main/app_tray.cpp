#include "app/main/app_tray.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QWidget>

#include "app/main/main_window.h"
#include "core/base/display.h"
#include "core/base/utf8.h"
#include "core/params/app_params.h"
#include "pages/form_updt.h"
#include "shell/app_settings.h"
#include "shell/program_app.h"
#include "ui/controls/pmenu_m.h"
#include "ui/vcl/application.h"
#include "ui/vcl/message_event.h"

namespace tb {

namespace {

QPointer<t_apptray>& current_tray() {
    static QPointer<t_apptray> tray;
    return tray;
}

constexpr int kRestoreDelayMs = 500;
constexpr int kHideDelayMs = 100;

// Windows of the program that a hide takes along: shown top-level windows,
// not menus or tips.
bool program_window(const QWidget* w) {
    if (!w->isWindow() || !w->isVisible()) return false;
    const Qt::WindowType type = w->windowType();
    return type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen;
}

}  // namespace

std::string tray_tip(const std::string& title) { return utf8::cut(title, tray_tip_length); }

t_apptray* t_apptray::Current() { return current_tray().data(); }

void t_apptray::Create(TV_FormMainN* main, Qt::WindowStates old_state) {
    if (Current() || !main) return;
    current_tray() = new t_apptray(main, old_state);
}

t_apptray::t_apptray(TV_FormMainN* main, Qt::WindowStates old_state)
    : QObject(main), main_(main), main_state_(old_state & ~Qt::WindowMinimized) {
    const std::string title = get_param("server place title");
    icon_ = new QSystemTrayIcon(program_icon(), this);
    icon_->setToolTip(QString::fromStdString(tray_tip(title)));
    QObject::connect(icon_, &QSystemTrayIcon::activated, this,
                     [this](QSystemTrayIcon::ActivationReason r) { vcl::guarded([&] { IconActivated(r); }); });

    menu_ = new TPMenuM(nullptr);
    menu_->setObjectName(QStringLiteral("PM_Tray"));
    static const std::pair<const char*, int> kItems[] = {{"Открыть", 0}, {"Расход", 1}, {"Контакты", 2}, {"Заметки", 3}};
    for (const auto& [caption, tag] : kItems) {
        QAction* a = menu_->addAction(QString::fromUtf8(caption));
        const int item_tag = tag;
        QObject::connect(a, &QAction::triggered, this, [this, item_tag] { vcl::guarded([&] { Restore(item_tag); }); });
        if (tag == 0) menu_->setDefaultAction(a);
    }
    menu_->addSeparator();
    QAction* exit = menu_->addAction(QStringLiteral("Выход"));
    QObject::connect(exit, &QAction::triggered, this, [this] { vcl::guarded([&] { Exit(); }); });

    timer_.setSingleShot(true);
    timer_.setInterval(kRestoreDelayMs);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { deleteLater(); });

    icon_->show();
    // The window manager finishes the minimise first: hidden at once, a
    // late answer of it could minimise the restored window again.
    active_ = QApplication::activeWindow();
    hide_timer_.setSingleShot(true);
    hide_timer_.setInterval(kHideDelayMs);
    QObject::connect(&hide_timer_, &QTimer::timeout, this, [this] { hide_program(); });
    hide_timer_.start();
}

t_apptray::~t_apptray() {
    timer_.stop();
    hide_timer_.stop();
    if (icon_) icon_->hide();
    delete menu_;
    if (current_tray() == this) current_tray() = nullptr;
}

void t_apptray::hide_program() {
    if (!active_) active_ = main_.data();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != main_ && program_window(w)) hidden_.emplace_back(w);
    for (const QPointer<QWidget>& w : hidden_)
        if (w) w->hide();
    if (main_) main_->hide();
}

bool t_apptray::raise_record_dialog() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* dialog = dynamic_cast<TV_FormUpdtN*>(w);
        if (!dialog || !dialog->isVisible()) continue;
        dialog->raise();
        dialog->activateWindow();
        current_display().beep();
        return true;
    }
    return false;
}

void t_apptray::IconActivated(QSystemTrayIcon::ActivationReason reason) {
    switch (reason) {
        case QSystemTrayIcon::Trigger: raise_record_dialog(); break;
        case QSystemTrayIcon::Context:
            if (raise_record_dialog()) break;
            vcl::process_messages();
            menu_->Popup(QCursor::pos().x(), QCursor::pos().y());
            break;
        case QSystemTrayIcon::DoubleClick:
        case QSystemTrayIcon::MiddleClick:
            if (!raise_record_dialog()) Restore(0);
            break;
        default: break;
    }
}

void t_apptray::Restore(int tag) {
    if (timer_.isActive()) return;   // restored already
    if (hide_timer_.isActive()) {
        hide_timer_.stop();
        hide_program();
    }
    if (app_settings().AskPasswordOnTray == "1") {
        if (!ShowParamPage(nullptr, "param trps")) return;
        // What the closed page left pending goes first.
        vcl::process_messages();
    }
    if (main_) {
        // A modal page shown meanwhile may have mapped the minimised frame:
        // its state is set on the unmapped window.
        main_->hide();
        main_->setWindowState(main_state_);
        main_->show();
        // A window manager may still answer the minimise (or a page shown
        // meanwhile) with a minimised state: the restore holds.
        QPointer<TV_FormMainN> frame(main_);
        const Qt::WindowStates state = main_state_;
        QTimer::singleShot(kHideDelayMs, frame, [frame, state] {
            if (frame && frame->isVisible() && frame->isMinimized()) frame->setWindowState(state);
        });
    }
    for (const QPointer<QWidget>& w : hidden_)
        if (w) w->show();
    hidden_.clear();
    timer_.start();
    QWidget* target = active_ ? active_.data() : main_.data();
    if (target) {
        target->show();
        target->raise();
        target->activateWindow();
    }
    active_ = nullptr;
    if (tag != 0 && main_) {
        vcl::MessageEvent command(msg_tray_command, tag, 0);
        main_->message(command);
    }
}

void t_apptray::Exit() {
    EndProgram();
    deleteLater();
}

}  // namespace tb
