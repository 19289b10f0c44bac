#pragma once
#include <QPointer>

#include "ui/windows/form_manager.h"

// Child windows of the main window: one window per class. Books, journals
// and reports open their windows through these, without the main window.
namespace tb {

// An open window of the class is brought to the front (a minimised one
// maximised); otherwise a new one is made into the variable and shown as a
// maximised MDI child. True when a window was made. Without show the new
// window is only made, so that the caller may show it in another mode
// (ShowForm(1) for a modal one).
template <class T>
bool ShowChildForm(QPointer<T>& window, bool show = true) {
    if (!open_form(window)) return false;
    if (show) window->ShowForm(0);
    return true;
}

// Closes the visible MDI child windows one by one (the result is ignored).
void CloseChildForms();

}  // namespace tb
