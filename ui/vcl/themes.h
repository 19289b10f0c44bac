#pragma once
#include <QRect>

class QPainter;
class QWidget;

// The desktop's visual-theme services: a process-wide switch (on by default)
// and the themed elements the program draws itself, over the widget style.
namespace tb::vcl {

bool themes_active();
// For tests and for a desktop without themes.
void set_themes_active(bool on);

enum class theme_state { normal, hot, pressed, disabled };

// Header item (a grid's title cell, a panel drawn as a header).
void theme_draw_header(QPainter& p, const QRect& r, theme_state state, const QWidget* widget = nullptr);
// Check box indicator, checked or not, enabled or not.
void theme_draw_checkbox(QPainter& p, const QRect& r, bool checked, bool enabled, bool pressed = false,
                         const QWidget* widget = nullptr);
// The drop-down arrow of a combo box.
void theme_draw_combo_arrow(QPainter& p, const QRect& r, theme_state state, const QWidget* widget = nullptr);
// A push-button face.
void theme_draw_button(QPainter& p, const QRect& r, theme_state state, const QWidget* widget = nullptr);
// A tool-bar button face (flat until hot or pressed).
void theme_draw_toolbutton(QPainter& p, const QRect& r, theme_state state, const QWidget* widget = nullptr);
// A control's border.
void theme_draw_frame(QPainter& p, const QRect& r, const QWidget* widget = nullptr);
// A group box frame.
void theme_draw_groupbox(QPainter& p, const QRect& r, bool enabled, const QWidget* widget = nullptr);

}  // namespace tb::vcl
