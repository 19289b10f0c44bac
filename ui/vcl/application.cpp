#include "ui/vcl/application.h"

#include <QCoreApplication>
#include <QEvent>

#include <utility>

#include "core/base/errors.h"
#include "core/base/lang.h"
#include "core/base/messages.h"
#include "ui/vcl/fonts.h"
#include "ui/vcl/pictures.h"
#include "ui/vcl/qt_translations.h"

namespace tb::vcl {

namespace {

exception_handler& handler_slot() {
    static exception_handler h;
    return h;
}

modal_hook& hook_slot() {
    static modal_hook h;
    return h;
}

}  // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    install_font_substitutions();
    init_pictures();
    install_qt_translations(lang_russian());
    setWindowIcon(program_icon());
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        handle_exception(std::current_exception());
    }
    return false;
}

exception_handler set_exception_handler(exception_handler handler) {
    return std::exchange(handler_slot(), std::move(handler));
}

void handle_exception(std::exception_ptr error) {
    if (!error) return;
    try {
        std::rethrow_exception(error);
    } catch (const e_abort&) {
        return;
    } catch (...) {
    }
    try {
        if (handler_slot()) {
            handler_slot()(error);
            return;
        }
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            show_error(e.what());
        } catch (...) {
            show_error(lang_russian ? "Неизвестная ошибка." : "Unknown error.");
        }
    } catch (...) {
        // The handler's own failure must not end the event loop.
    }
}

void guarded(const std::function<void()>& f) {
    try {
        f();
    } catch (...) {
        handle_exception(std::current_exception());
    }
}

void process_messages() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

modal_hook set_modal_hook(modal_hook hook) { return std::exchange(hook_slot(), std::move(hook)); }

void run_modal_hook(QWidget* window) {
    // Call a copy: a hook may replace or clear itself while it runs.
    if (auto hook = hook_slot()) hook(window);
}

}  // namespace tb::vcl
