#include "ui/controls/std_helpers.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>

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

}  // namespace tb
