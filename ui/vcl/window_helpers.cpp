#include "ui/vcl/window_helpers.h"

#include <QGuiApplication>
#include <QWidget>

namespace tb {

unsigned shiftstate_of(Qt::KeyboardModifiers modifiers) {
    unsigned state = 0;
    if (modifiers & Qt::ShiftModifier) state |= ss_shift;
    if (modifiers & Qt::AltModifier) state |= ss_alt;
    if (modifiers & Qt::ControlModifier) state |= ss_ctrl;
    return state;
}

unsigned get_shiftstate() {
    // The state that goes with the current event, as the key state of the
    // event queue is, not the keyboard's state this instant.
    return shiftstate_of(QGuiApplication::keyboardModifiers());
}

void remove_sysmenu_close(QWidget* window) {
    if (!window) return;
    const bool visible = window->isVisible();
    window->setWindowFlags((window->windowFlags() | Qt::CustomizeWindowHint) &
                           ~Qt::WindowCloseButtonHint);
    // Changing the flags hides a shown window.
    if (visible) window->show();
}

}  // namespace tb
