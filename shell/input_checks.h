#pragma once
#include <string>
#include <string_view>

class QString;
class QWidget;

// Input checks of dialog pages. A failed check shows a note balloon at the
// control and then ends the current operation silently (e_abort), so that
// the dialog stays open with the focus on the control.
namespace tb {

// The balloon notes of the interface kit, as the checks use them.
class input_notes {
public:
    virtual ~input_notes() = default;
    // A note of tag mark-up at the control.
    virtual void show_note(QWidget* control, const std::string& text) = 0;
    // The input-error note: the title in bold behind the warning picture,
    // the text on the next lines when given.
    virtual void note_error(QWidget* control, const std::string& title, const std::string& text) = 0;
};

// Installs the notes (not owned; null puts back the stand-in, which shows a
// warning box with the same words until the interface kit installs its
// balloons). Returns the previous one.
input_notes* install_input_notes(input_notes* notes);

// The note at the control (focused first), then the silent abort.
[[noreturn]] void input_note_abort(QWidget* control, const std::string& text);
// The input-error note at the control (focused first), then the silent abort.
[[noreturn]] void note_error_abort(QWidget* control, const std::string& title, const std::string& text);

// An apostrophe in the text: the note "Недопустимый символ в строке.", then
// the silent abort.
void CheckNoQuote(QWidget* control, const std::string& text);

// A character the database cannot store (find_unstorable_char): the note
// naming it, with the character selected in the field, then the silent abort.
void CheckStorableText(QWidget* control, const QString& text);

// A date field whose typed parts form no date (31.02.2025, 25:70): the note
// "Неверная дата.", then the silent abort.
class TDtpkX;
void CheckDateField(TDtpkX* field);

// A number as people write it: an optional sign, digits and, with decimals,
// one "." among them. No exponent, no blanks.
bool is_plain_number(std::string_view text, bool decimals);

// A whole-number edit (tkIntg) holding what is no such number (pasted text,
// for instance): the note "Недопустимое значение.", then the silent abort.
// An empty edit passes: its empty value stands for it. Amounts are the
// pages' own check (CheckNonNegative).
class TEditX;
void CheckWholeNumberField(TEditX* field);

// A text that is no plain number (is_plain_number) or a number below zero:
// the note "Недопустимое значение." / "Значение должно быть неотрицательным
// числом.", then the silent abort. Zero passes.
void CheckNonNegative(QWidget* control, const std::string& number);

}  // namespace tb
