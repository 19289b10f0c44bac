#include "ui/controls/combo_popups.h"

#include <QMouseEvent>

#include "ui/controls/comb_m.h"

namespace tb {

Qt::WindowFlags popup_window_flags() {
    return Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus |
           Qt::BypassWindowManagerHint;
}

namespace {

void make_popup(QWidget* w) {
    w->setWindowFlags(popup_window_flags());
    w->setAttribute(Qt::WA_ShowWithoutActivating);
    w->setFocusPolicy(Qt::NoFocus);
    w->hide();
}

}  // namespace

TPopupListbox::TPopupListbox(TCombM* combo) : TLboxM(combo), combo_(combo) {
    make_popup(this);
    setCtl3D(false);
    setIntegralHeight(false);
    setResizing(true);
    setFocusFrame(false);
    setToolTip(QString());
    viewport()->setMouseTracking(true);
}

void TPopupListbox::mouseMoveEvent(QMouseEvent* e) {
    if (e->buttons() == Qt::NoButton) {
        const int i = ItemAtPos(e->position().toPoint(), true);
        if (i >= 0 && i != ItemIndex()) setItemIndex(i);
        e->accept();
        return;
    }
    TLboxM::mouseMoveEvent(e);
}

TPopupDate::TPopupDate(TCombM* combo) : TDatePicker(combo), combo_(combo) {
    make_popup(this);
    // No part of the calendar takes the focus from the edit; releases over
    // its parts are watched for the ones that end outside.
    for (QWidget* child : findChildren<QWidget*>()) {
        child->setFocusPolicy(Qt::NoFocus);
        child->installEventFilter(this);
    }
    AutoSize();
}

bool TPopupDate::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(e);
        const QPoint p = mapFromGlobal(me->globalPosition().toPoint());
        if (!rect().contains(p) && OnReleaseOutside) {
            OnReleaseOutside();
            return true;
        }
    }
    return TDatePicker::eventFilter(watched, e);
}

void TPopupDate::mouseReleaseEvent(QMouseEvent* e) {
    if (!rect().contains(e->position().toPoint()) && OnReleaseOutside) {
        OnReleaseOutside();
        e->accept();
        return;
    }
    TDatePicker::mouseReleaseEvent(e);
}

}  // namespace tb
