#include "ui/windows/form_manager.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "ui/vcl/application.h"
#include "ui/vcl/screen.h"

namespace tb {

namespace {

void bring_to_front(vcl::Form* f) {
    if (QMdiSubWindow* sub = f->mdi_window()) {
        if (QMdiArea* area = sub->mdiArea()) area->setActiveSubWindow(sub);
        sub->raise();
    } else {
        f->raise();
        f->activateWindow();
    }
    if (f->window_state() == vcl::wsMinimized) f->set_window_state(vcl::wsMaximized);
}

bool shown(const vcl::Form* f) {
    const QMdiSubWindow* sub = f->mdi_window();
    return sub ? sub->isVisible() : f->isVisible();
}

vcl::Form* first_mdi_child() {
    for (vcl::Form* f : vcl::Screen::forms())
        if (f->form_style() == vcl::fsMDIChild && shown(f)) return f;
    return nullptr;
}

}  // namespace

bool bring_form_forward(const std::type_info& window_class, vcl::Form* window) {
    if (!window) return false;
    for (vcl::Form* f : vcl::Screen::forms()) {
        if (f != window || typeid(*f) != window_class) continue;
        try {
            bring_to_front(f);
            return true;
        } catch (...) {
            return false;
        }
    }
    return false;
}

vcl::Form* find_form(const std::type_info& window_class) {
    vcl::Form* found = nullptr;
    for (vcl::Form* f : vcl::Screen::forms())
        if (typeid(*f) == window_class) found = f;
    return found;
}

bool close_mdi_children() {
    QPointer<vcl::Form> child = first_mdi_child();
    if (!child) return true;
    for (;;) {
        auto* form = dynamic_cast<TV_CustFormX*>(child.data());
        if (form) form->keep_close_error(true);
        child->close();
        std::exception_ptr error = form && child ? form->take_close_error() : nullptr;
        if (form && child) form->keep_close_error(false);
        if (error) {
            if (child) bring_to_front(child);
            std::rethrow_exception(error);
        }
        vcl::process_messages();
        vcl::process_messages();
        vcl::Form* next = first_mdi_child();
        if (!next) return true;
        if (next == child.data()) return false;
        child = next;
    }
}

}  // namespace tb
