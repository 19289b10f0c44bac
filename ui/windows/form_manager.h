#pragma once
#include <QPointer>

#include <typeinfo>

#include "ui/windows/cust_form.h"

// Windows on the screen: one window per class, the search by class, and
// closing the MDI children at the end of the run.
namespace tb {

// When the window is on the screen and exactly of the class: brings it to
// the front (a minimised one maximised) and gives true. An error while doing
// so is swallowed and gives false.
bool bring_form_forward(const std::type_info& window_class, vcl::Form* window);

// One window per class: when the variable's window is on the screen and of
// exactly that class it is brought forward and false is returned; otherwise
// a new window of the class is made into the variable (the caller shows it
// with ShowForm) and true is returned.
template <class T>
bool open_form(QPointer<T>& window) {
    if (bring_form_forward(typeid(T), window.data())) return false;
    window = create_form<T>();
    return true;
}

// The last window on the screen of exactly that class; null when none.
vcl::Form* find_form(const std::type_info& window_class);
template <class T>
T* find_form() {
    return static_cast<T*>(find_form(typeid(T)));
}

// Closes the visible MDI children one by one: false as soon as one stays
// open, true when none is left. An error raised while one closes brings it
// to the front and passes on.
bool close_mdi_children();

}  // namespace tb
