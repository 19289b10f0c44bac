#pragma once
#include <Qt>

class QWidget;

// Desktop helpers that work on widgets: the shift-key state and the window's
// close command. (The rest of the desktop helpers are in core/base/win_helpers.h.)
namespace tb {

// Bits of the shift-key state.
enum : unsigned { ss_shift = 1, ss_alt = 2, ss_ctrl = 4 };

// The shift keys held as of the event being handled: ss_shift, ss_alt, ss_ctrl.
unsigned get_shiftstate();
// The same bits for a set of Qt modifiers.
unsigned shiftstate_of(Qt::KeyboardModifiers modifiers);

// Takes the close command away from a top-level window (its close button);
// a visible window is shown again after the change.
void remove_sysmenu_close(QWidget* window);

}  // namespace tb
