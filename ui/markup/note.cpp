#include "ui/markup/note.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "core/base/display.h"
#include "core/base/errors.h"

namespace tb {

namespace {

constexpr int note_delay_ms = 10;

// The application-wide watcher that stands for the thread's message hook:
// it sees every event first and closes the note on the first that closes
// it.
class note_watch : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* e) override;
};

struct note_state {
    QPointer<t_note> note;
    QTimer* timer = nullptr;
    note_watch* watch = nullptr;
    bool watching = false;
    QRect rect;
    QString text;
};

note_state& state() {
    static note_state s;
    return s;
}

void stop_watching() {
    note_state& s = state();
    if (s.watching && qApp) qApp->removeEventFilter(s.watch);
    s.watching = false;
}

void note_timer_fired() {
    note_state& s = state();
    s.timer->stop();
    if (!s.note) return;
    s.note->activate(s.rect, s.text);
    if (!s.watching) {
        if (!s.watch) s.watch = new note_watch();
        qApp->installEventFilter(s.watch);
        s.watching = true;
    }
    current_display().beep();
}

bool note_watch::eventFilter(QObject* watched, QEvent* e) {
    if (t_note::closes(e)) {
        // The event goes on to where it was going.
        close_note();
    }
    return QObject::eventFilter(watched, e);
}

}  // namespace

t_note::t_note() {
    leftmargin = 25;
    topmargin = 20;
    bottommargin = 26;
}

bool t_note::closes(const QEvent* e) {
    switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::Shortcut:
        case QEvent::ApplicationStateChange: return true;
        case QEvent::MouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonRelease:
            return static_cast<const QMouseEvent*>(e)->button() != Qt::LeftButton;
        default: return false;
    }
}

void close_note() {
    note_state& s = state();
    stop_watching();
    if (s.timer) s.timer->stop();
    if (s.note) {
        t_note* n = s.note;
        s.note = nullptr;
        if (n->isVisible()) n->hide();
        n->deleteLater();
    }
}

t_note* current_note() { return state().note; }

void show_note_at(int x, int y, const QString& text) {
    close_note();
    note_state& s = state();
    auto* n = new t_note();
    n->color = vcl::clInfoBk;
    s.note = n;
    const QRect size = n->CalcHintRect(1 << 16, text);
    s.rect = QRect(QPoint(x, y + 20), size.size());
    s.text = text;
    if (!s.timer) {
        s.timer = new QTimer();
        s.timer->setSingleShot(true);
        QObject::connect(s.timer, &QTimer::timeout, [] { note_timer_fired(); });
    }
    s.timer->start(note_delay_ms);
}

void show_note_rect(const QRect& rect, const QString& text) {
    const int left = rect.left(), right = rect.left() + rect.width();
    show_note_at((4 * left + right) / 5, rect.top(), text);
}

void show_note(QWidget* control, const std::string& text) {
    const QString shown = QString::fromStdString(text);
    if (!control) return;
    if (control->window() && control->focusPolicy() != Qt::NoFocus) {
        control->window()->activateWindow();
        control->setFocus(Qt::OtherFocusReason);
    }
    show_note_rect(QRect(control->mapToGlobal(QPoint(0, 0)), control->size()), shown);
}

void show_note_abort(QWidget* control, const std::string& text) {
    show_note(control, text);
    throw e_abort();
}

std::string note_error_text(const std::string& title, const std::string& text) {
    std::string s = "<img=res_warn><x=25><b>" + title + "</b>";
    if (!text.empty()) s += "<m=4>\r</m>\r" + text;
    return s;
}

void note_error(QWidget* control, const std::string& title, const std::string& text) {
    show_note_abort(control, note_error_text(title, text));
}

}  // namespace tb
