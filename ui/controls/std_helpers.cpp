#include "ui/controls/std_helpers.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include "ui/vcl/canvas.h"
#include "ui/vcl/themes.h"

namespace tb {

bool true_color() {
    static const bool value = [] {
        const QScreen* s = QGuiApplication::primaryScreen();
        return !s || s->depth() > 8;
    }();
    return value;
}

void peek_remove_message(QObject* window, int event_type) {
    if (window) QCoreApplication::removePostedEvents(window, event_type);
}

void draw_parent_background(QWidget* control, QPainter& painter) {
    QWidget* parent = control ? control->parentWidget() : nullptr;
    if (!parent) return;
    painter.save();
    parent->render(&painter, QPoint(0, 0), QRegion(control->geometry()), QWidget::DrawWindowBackground);
    painter.restore();
}

void draw_caption(vcl::Canvas& c, const QString& text, const vcl::Rect& r, unsigned flags, bool enabled) {
    vcl::Rect tr = r;
    if (enabled) {
        c.DrawText(text, tr, flags);
    } else if (vcl::themes_active()) {
        c.font.color = vcl::clGrayText;
        c.DrawText(text, tr, flags);
    } else {
        vcl::Rect lower = tr.moved(1, 1);
        c.font.color = vcl::clBtnHighlight;
        c.DrawText(text, lower, flags);
        c.font.color = vcl::clBtnShadow;
        c.DrawText(text, tr, flags);
    }
}

}  // namespace tb
