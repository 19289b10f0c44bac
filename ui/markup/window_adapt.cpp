#include "ui/markup/window_adapt.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include "core/base/win_helpers.h"
#include "ui/vcl/fonts.h"
#include "ui/vcl/themes.h"

namespace tb {

namespace {

// Lives as a child of the control it serves: while themes are active, the
// control no longer fills its own background, so the parent's shows.
class t_controlhook : public QObject {
public:
    explicit t_controlhook(QWidget* control) : QObject(control) {
        setObjectName(QStringLiteral("t_controlhook"));
        if (vcl::themes_active() && control->parentWidget()) control->setAutoFillBackground(false);
    }
};

}  // namespace

void vista_createparams(QWidget* main_window) {
    if (!main_window || win_version < 6) return;
    const Qt::WindowFlags f = main_window->windowFlags();
    if ((f & Qt::WindowType_Mask) == Qt::Tool) main_window->setWindowFlags((f & ~Qt::WindowType_Mask) | Qt::Window);
}

bool vista_activate(QEvent* activation, QWidget* main_window) {
    if (win_version < 6 || !activation || !main_window || activation->type() != QEvent::WindowActivate) return false;
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == main_window || main_window->isMinimized()) return false;
    modal->raise();
    modal->activateWindow();
    return true;
}

bool vista_syscommand(int command, QWidget* window) {
    if (win_version < 6 || !window) return false;
    switch (command & 0xFFF0) {
        case sc_minimize: window->showMinimized(); return true;
        case sc_restore: window->showNormal(); return true;
        default: return false;
    }
}

void set_form_msgfont(QWidget* form) {
    if (!form) return;
    const QFont message = vcl::message_font();
    const QFont old = form->font();
    QFont f = old;
    f.setFamily(message.family());
    f.setPointSize(message.pointSize());
    form->setFont(f);
    for (QWidget* child : form->findChildren<QWidget*>()) {
        if (!child->testAttribute(Qt::WA_SetFont)) continue;   // takes its parent's font
        QFont cf = child->font();
        bool changed = false;
        if (cf.family() == old.family()) {
            cf.setFamily(message.family());
            changed = true;
        }
        if (cf.pointSize() == old.pointSize()) {
            cf.setPointSize(message.pointSize());
            changed = true;
        }
        if (changed) child->setFont(cf);
    }
}

void set_font_msgfont(QFont& font, bool face, bool size) {
    if (win_version < 6) return;
    const QFont message = vcl::message_font();
    if (face) font.setFamily(message.family());
    if (size) font.setPointSize(message.pointSize());
}

void hook_control(QWidget* control) {
    // By name: the hook class has no meta-object of its own, so a typed
    // search would take any child for it.
    if (!control || control->findChild<QObject*>(QStringLiteral("t_controlhook"), Qt::FindDirectChildrenOnly)) return;
    new t_controlhook(control);
}

}  // namespace tb
