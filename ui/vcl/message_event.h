#pragma once
#include <QEvent>

#include <cstdint>

class QObject;

// Numbered window messages as Qt events whose type is the message number
// (0xB12C, 0xB12D, ...), sent synchronously; the receiver writes a result.
namespace tb::vcl {

// The switches every new window sends to all its controls: the grids' hint
// and link behaviour (lparam 1 on, 0 off).
inline constexpr int msg_grid_hint = 0xB12C;
inline constexpr int msg_grid_link = 0xB12D;

class MessageEvent : public QEvent {
public:
    // msg must lie in the range of user event types (1000..65535).
    MessageEvent(int msg, std::intptr_t wparam, std::intptr_t lparam);
    int msg;
    std::intptr_t wparam;
    std::intptr_t lparam;
    std::intptr_t result = 0;
};

// True when the event is a numbered message of this kind.
MessageEvent* as_message(QEvent* e);

// Sends the message to the object at once and returns its result (0 when
// nothing handled it).
std::intptr_t send_message(QObject* target, int msg, std::intptr_t wparam = 0, std::intptr_t lparam = 0);
// Queues the message for the object; it is handled later in the event loop
// (dropped when the object is gone by then).
void post_message(QObject* target, int msg, std::intptr_t wparam = 0, std::intptr_t lparam = 0);

}  // namespace tb::vcl
