#pragma once
#include <QString>
#include <QWidget>

#include <utility>

class QObject;
class QPainter;

namespace tb::vcl {
class Canvas;
struct Rect;
}  // namespace tb::vcl

// Shared helpers and start-up values of the own controls.
namespace tb {

// The base width of an edit button (a button is one pixel wider).
inline constexpr int edit_button_width = 16;
// True when the screen shows more than 256 colours (read once).
bool true_color();

// Takes the waiting events of that type (a numbered message) off the
// object's queue.
void peek_remove_message(QObject* window, int event_type);
// Paints the parent's background under the control, into a painter on the
// control (so that the control looks transparent over a painted parent).
void draw_parent_background(QWidget* control, QPainter& painter);

// Sets a property that the control paints, and repaints the control.
template <typename T, typename V>
void set_painted(QWidget* control, T& property, V&& value) {
    property = std::forward<V>(value);
    control->update();
}

// Draws a control's caption in the canvas's font: in its colour when
// enabled; disabled, grey under a theme, else etched (a highlight copy one
// pixel down and right, the shadow copy over it).
void draw_caption(vcl::Canvas& c, const QString& text, const vcl::Rect& r, unsigned flags, bool enabled);

}  // namespace tb
