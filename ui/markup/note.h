#pragma once
#include <QRect>
#include <QString>

#include <string>

#include "ui/markup/balloon_hint.h"

class QEvent;
class QWidget;

// The warning note: a balloon that points at a control whose input was
// refused. It appears 10 ms after it is made, beeps, and stays until the
// next key press, click, wheel turn, command or activation of the
// application. At most one note exists.
namespace tb {

class t_note : public t_hint {
public:
    t_note();
    // Does the event close a note? Presses of any button (also outside the
    // client area), key presses, wheel turns, commands and the
    // application's activation do; moves, key releases and the left
    // button's release do not.
    static bool closes(const QEvent* e);
};

// The note at a screen point: its arrow's tip at (x - 2, y + 3).
void show_note_at(int x, int y, const QString& text);
// The note at a fifth of the rectangle's width, on its top.
void show_note_rect(const QRect& rect, const QString& text);
// The control gets the focus and the note points at it.
void show_note(QWidget* control, const std::string& text);
// show_note, then the silent abort of the current operation.
[[noreturn]] void show_note_abort(QWidget* control, const std::string& text);
// The input-error note: the warning picture, the title in bold and, when
// given, the text below it; then the silent abort.
[[noreturn]] void note_error(QWidget* control, const std::string& title, const std::string& text);
// The mark-up note_error shows.
std::string note_error_text(const std::string& title, const std::string& text);
void close_note();
// The note that exists (shown or about to be); null when none.
t_note* current_note();

}  // namespace tb
