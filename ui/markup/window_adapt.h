#pragma once
#include <QFont>

class QEvent;
class QWidget;

// Adaptations for the newer desktops the program was shaped for: the main
// window's taskbar button and activation, direct minimise and restore, and
// the system message font for every window.
namespace tb {

// The main window keeps its own taskbar button: it stays a plain top-level
// window (never a tool window). Called while the main window is made.
void vista_createparams(QWidget* main_window);
// An activation of the main window while a modal window is open activates
// the modal window instead; true when that happened (the event counts as
// handled).
bool vista_activate(QEvent* activation, QWidget* main_window);
// System commands: minimise (0xF020) and restore (0xF120), the command
// masked with 0xFFF0, are carried out directly on the window; true then.
inline constexpr int sc_minimize = 0xF020;
inline constexpr int sc_maximize = 0xF030;
inline constexpr int sc_restore = 0xF120;
bool vista_syscommand(int command, QWidget* window);

// The window takes the face and size of the system message font; every
// control with a font of its own whose face equals the window's old face
// gets the new face, and one whose size equals the old size the new size.
void set_form_msgfont(QWidget* form);
// Sets the font's face and/or size to those of the system message font.
void set_font_msgfont(QFont& font, bool face, bool size);

// Makes a control show its parent's background (it no longer fills its
// own) as long as the control lives; the hook is a child of the control.
void hook_control(QWidget* control);

}  // namespace tb
