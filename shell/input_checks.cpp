#include "shell/input_checks.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextEdit>
#include <QWidget>

#include "core/base/errors.h"
#include "core/base/formats.h"
#include "core/base/messages.h"
#include "core/base/storable_text.h"
#include "ui/controls/dtpk_x.h"
#include "ui/controls/edit_x.h"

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

namespace {

// Selects the character at the code-unit position in a text field.
void select_char(QWidget* control, int at, int length) {
    if (auto* line = qobject_cast<QLineEdit*>(control)) {
        line->setSelection(at, length);
        return;
    }
    QTextCursor cursor;
    if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) cursor = plain->textCursor();
    else if (auto* rich = qobject_cast<QTextEdit*>(control)) cursor = rich->textCursor();
    else return;
    cursor.setPosition(at);
    cursor.setPosition(at + length, QTextCursor::KeepAnchor);
    if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) plain->setTextCursor(cursor);
    else if (auto* rich = qobject_cast<QTextEdit*>(control)) rich->setTextCursor(cursor);
}

}  // namespace

void CheckStorableText(QWidget* control, const QString& text) {
    const std::string utf8 = text.toStdString();
    const char32_t bad = find_unstorable_char(utf8);
    if (!bad) return;
    if (control) {
        control->setFocus();
        const QString shown = QString::fromUcs4(&bad, 1);
        const int at = text.indexOf(shown);
        if (at >= 0) select_char(control, at, static_cast<int>(shown.size()));
    }
    g_notes->note_error(control, unstorable_char_text(bad), "Удалите его или замените другим.");
    throw e_abort();
}

void CheckDateField(TDtpkX* field) {
    if (!field || field->IsValid()) return;
    field->setFocus();
    g_notes->note_error(field, "Неверная дата.", "Такой даты нет в календаре: " + field->text().trimmed().toStdString() + ".");
    throw e_abort();
}

bool is_plain_number(std::string_view text, bool decimals) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    bool digits = false, point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') digits = true;
        else if (c == '.' && decimals && !point) point = true;
        else return false;
    }
    return digits;
}

void CheckWholeNumberField(TEditX* field) {
    if (!field || field->KindText() != tkIntg) return;
    const std::string text = field->text().toStdString();
    if (text.empty() || is_plain_number(text, false)) return;
    field->setFocus();
    g_notes->note_error(field, "Недопустимое значение.", "Введите целое число.");
    throw e_abort();
}

void CheckNonNegative(QWidget* control, const std::string& number) {
    double x;
    // Only a number as people write it: "1e15" is no amount.
    std::string_view trimmed = number;
    while (!trimmed.empty() && trimmed.front() == ' ') trimmed.remove_prefix(1);
    while (!trimmed.empty() && trimmed.back() == ' ') trimmed.remove_suffix(1);
    if (is_plain_number(trimmed, true) && try_str_to_float(number, x) && x >= 0) return;
    g_notes->note_error(control, "Недопустимое значение.", "Значение должно быть неотрицательным числом.");
    throw e_abort();
}

}  // namespace tb
