#include "app/shell/input_checks.h"

#include <QWidget>

#include "core/base/errors.h"
#include "core/base/formats.h"
#include "core/base/messages.h"

namespace tb {

namespace {

// Until the interface kit installs its balloons the notes come as boxes.
class box_notes : public input_notes {
public:
    void show_note(QWidget*, const std::string& text) override { show_warning(text); }
    void note_error(QWidget*, const std::string& title, const std::string& text) override {
        show_warning(text.empty() ? title : title + "\r" + text);
    }
};

box_notes g_box_notes;
input_notes* g_notes = &g_box_notes;

}  // namespace

input_notes* install_input_notes(input_notes* notes) {
    input_notes* previous = g_notes;
    g_notes = notes ? notes : &g_box_notes;
    return previous;
}

void input_note_abort(QWidget* control, const std::string& text) {
    if (control) control->setFocus();
    g_notes->show_note(control, text);
    throw e_abort();
}

void note_error_abort(QWidget* control, const std::string& title, const std::string& text) {
    if (control) control->setFocus();
    g_notes->note_error(control, title, text);
    throw e_abort();
}

void CheckNoQuote(QWidget* control, const std::string& text) {
    if (text.find('\'') == std::string::npos) return;
    g_notes->show_note(control, "Недопустимый символ в строке.");
    throw e_abort();
}

void CheckNonNegative(QWidget* control, const std::string& number) {
    double x;
    if (try_str_to_float(number, x) && x >= 0) return;
    g_notes->note_error(control, "Недопустимое значение.", "Значение должно быть неотрицательным числом.");
    throw e_abort();
}

}  // namespace tb
