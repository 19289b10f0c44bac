#include "ui/vcl/message_event.h"

#include <QCoreApplication>
#include <QObject>

#include <string>

#include "core/base/errors.h"

namespace tb::vcl {

MessageEvent::MessageEvent(int msg_, std::intptr_t wparam_, std::intptr_t lparam_)
    : QEvent(static_cast<QEvent::Type>(msg_)), msg(msg_), wparam(wparam_), lparam(lparam_) {
    if (msg_ < QEvent::User || msg_ > QEvent::MaxUser)
        throw e_error("Window message number out of range: " + std::to_string(msg_));
    setAccepted(false);
}

MessageEvent* as_message(QEvent* e) {
    if (!e || e->type() < QEvent::User || e->type() > QEvent::MaxUser) return nullptr;
    return dynamic_cast<MessageEvent*>(e);
}

std::intptr_t send_message(QObject* target, int msg, std::intptr_t wparam, std::intptr_t lparam) {
    if (!target) return 0;
    MessageEvent e(msg, wparam, lparam);
    QCoreApplication::sendEvent(target, &e);
    return e.result;
}

void post_message(QObject* target, int msg, std::intptr_t wparam, std::intptr_t lparam) {
    if (!target) return;
    QCoreApplication::postEvent(target, new MessageEvent(msg, wparam, lparam));
}

}  // namespace tb::vcl
