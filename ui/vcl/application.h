#pragma once
#include <QApplication>

#include <exception>
#include <functional>

class QWidget;

// The application object of the program. Handlers of key, mouse, selection
// and close events raise errors as exceptions; Qt cannot carry them through
// its event delivery, so notify() catches every one and hands it to the
// application's exception handler (the silent abort is dropped).
namespace tb::vcl {

class Application : public QApplication {
public:
    // Registers the font substitutions and the bundled pictures, gives every
    // window the program's icon, and loads Qt's own texts in the program's
    // language.
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

using exception_handler = std::function<void(std::exception_ptr)>;

// Installs the application's exception handler; returns the previous one.
// Without one, errors are shown in an error box.
exception_handler set_exception_handler(exception_handler handler);
// Hands a caught exception to the handler; e_abort is dropped silently.
// An exception raised by the handler itself is swallowed.
void handle_exception(std::exception_ptr error);
// Calls f and hands whatever it raises to the handler: for code that runs
// inside event delivery of a plain QApplication (tests).
void guarded(const std::function<void()>& f);

// Dispatches the pending events, deferred deletions included.
void process_messages();

// A callback run on entry to every modal loop with the modal window (tests
// fill fields and press buttons from it); returns the previous one.
using modal_hook = std::function<void(QWidget*)>;
modal_hook set_modal_hook(modal_hook hook);
void run_modal_hook(QWidget* window);

}  // namespace tb::vcl
