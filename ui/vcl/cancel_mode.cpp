#include "ui/vcl/cancel_mode.h"

#include <QApplication>
#include <QComboBox>
#include <QWidget>

namespace tb::vcl {

void cancel_mode(QWidget* control) {
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
    if (!control) control = QApplication::focusWidget();
    for (QWidget* w = control; w; w = w->parentWidget()) {
        if (auto* combo = qobject_cast<QComboBox*>(w)) combo->hidePopup();
        if (auto* target = dynamic_cast<CancelModeTarget*>(w)) target->cancelMode();
        if (w->isWindow()) break;
    }
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
}

}  // namespace tb::vcl
