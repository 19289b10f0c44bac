#include "tests/ui/windows/windows_fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QTimer>
#include <QVBoxLayout>

#include <fstream>
#include <sstream>

#include "core/params/app_params.h"
#include "core/params/user_profile.h"
#include "ui/vcl/application.h"
#include "ui/vcl/form.h"
#include "ui/vcl/screen.h"

namespace wintest {

bool force_close = false;

void windows_test::SetUp() {
    force_close = false;
    screen = std::make_unique<tbtest::recording_display>();
    tb::set_param("profile user", dir.file("tallybrook.ini"));
    tb::profile_open();
    main_window = std::make_unique<QWidget>();
    main_window->resize(1000, 700);
    auto* layout = new QVBoxLayout(main_window.get());
    mdi = new QMdiArea(main_window.get());
    layout->addWidget(mdi);
    main_window->show();
    tb::vcl::Screen::set_mdi_area(mdi);
}

void windows_test::TearDown() {
    tb::vcl::set_modal_hook(nullptr);
    force_close = true;
    tb::vcl::Screen::set_mdi_area(nullptr);
    // Windows the test left open go with the main window.
    main_window.reset();
    for (tb::vcl::Form* f : std::vector<tb::vcl::Form*>(tb::vcl::Screen::forms())) f->deleteLater();
    tb::vcl::process_messages();
    tb::vcl::Screen::set_cursor(tb::vcl::crDefault);
    tb::profile_close();
    tb::set_param("profile user", "");
    screen.reset();
}

void windows_test::on_modal(std::function<void(QWidget* window)> action) {
    tb::vcl::set_modal_hook([action](QWidget* w) {
        QPointer<QWidget> window(w);
        QTimer::singleShot(0, w, [window, action] {
            if (window) action(window);
        });
        QTimer::singleShot(5000, w, [window] {
            auto* f = dynamic_cast<tb::vcl::Form*>(window.data());
            if (!f || !f->is_modal()) return;
            ADD_FAILURE() << "a modal window stayed open";
            force_close = true;
            f->setModalResult(tb::vcl::mrCancel);
        });
        // The hook serves one loop only. Freeing it here frees this lambda:
        // nothing of it may be touched afterwards.
        tb::vcl::set_modal_hook(nullptr);
    });
}

void windows_test::press(QWidget* target, int qt_key, Qt::KeyboardModifiers mods, unsigned scancode,
                         const QString& text) {
    QKeyEvent down(QEvent::KeyPress, qt_key, mods, scancode, 0, 0, text);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, qt_key, mods, scancode, 0, 0, text);
    QApplication::sendEvent(target, &up);
}

std::string windows_test::profile_text() const {
    std::ifstream in(dir.file("tallybrook.ini"));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace wintest
