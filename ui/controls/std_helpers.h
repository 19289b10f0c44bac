#pragma once

class QObject;
class QPainter;
class QWidget;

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

}  // namespace tb
