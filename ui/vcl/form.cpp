#include "ui/vcl/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

#include "ui/vcl/application.h"
#include "ui/vcl/design_scale.h"
#include "ui/vcl/fonts.h"
#include "ui/vcl/keys.h"
#include "ui/vcl/message_event.h"
#include "ui/vcl/screen.h"

namespace tb::vcl {

// Sends every key pressed inside a form with key preview to the form first.
// One filter on the application sees each delivery; a key that Qt passes on
// from a control to its parents is previewed once only.
class key_preview_filter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        auto* widget = static_cast<QWidget*>(watched);
        if (key == last_ && last_receiver_ && widget != last_receiver_ && widget->isAncestorOf(last_receiver_) &&
            key->timestamp() == last_time_)
            return false;   // passed on to a parent: already previewed
        last_ = key;
        last_receiver_ = widget;
        last_time_ = key->timestamp();
        for (QWidget* w = widget; w; w = w->parentWidget()) {
            if (auto* form = dynamic_cast<Form*>(w)) {
                if (!form->KeyPreview) return false;
                return form->preview_key(key);
            }
        }
        return false;
    }

private:
    const QKeyEvent* last_ = nullptr;
    QPointer<QWidget> last_receiver_;
    quint64 last_time_ = 0;
};

namespace {

void install_key_preview() {
    static QPointer<QObject> filter;
    if (!filter && qApp) {
        filter = new key_preview_filter(qApp);
        qApp->installEventFilter(filter);
    }
}

}  // namespace

Form::Form(QWidget* parent) : QWidget(parent, parent ? Qt::Widget : Qt::Window) {
    setFont(default_control_font());
    Screen::add_form(this);
    install_key_preview();
}

Form::~Form() {
    // The children outlive the list (~QWidget deletes them later): their
    // ends must no longer reach it.
    for (QObject* c : components_) QObject::disconnect(c, &QObject::destroyed, this, nullptr);
    Screen::remove_form(this);
    if (loop_) loop_->quit();
}

void Form::setModalResult(int result) {
    modal_result_ = result;
    if (loop_ && result != mrNone) close();
}

WindowState Form::window_state() const {
    const QWidget* w = sub_ ? static_cast<const QWidget*>(sub_.data()) : this;
    if (!w->isVisible()) return wanted_state_;
    if (w->isMinimized()) return wsMinimized;
    if (w->isMaximized()) return wsMaximized;
    return wsNormal;
}

void Form::set_window_state(WindowState s) {
    wanted_state_ = s;
    QWidget* w = sub_ ? static_cast<QWidget*>(sub_.data()) : this;
    if (!w->isVisible()) return;
    switch (s) {
        case wsMaximized: w->showMaximized(); break;
        case wsMinimized: w->showMinimized(); break;
        case wsNormal: w->showNormal(); break;
    }
}

void Form::apply_border() {
    if (sub_ || parentWidget()) return;
    Qt::WindowFlags f;
    if (border_style_ == bsNone) {
        f = Qt::Window | Qt::FramelessWindowHint;
    } else {
        f = (border_style_ == bsDialog || border_style_ == bsToolWindow) ? Qt::Dialog : Qt::Window;
        f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (border_icons_ & biSystemMenu) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (border_style_ != bsDialog) {
            if (border_icons_ & biMinimize) f |= Qt::WindowMinimizeButtonHint;
            if (border_icons_ & biMaximize) f |= Qt::WindowMaximizeButtonHint;
        }
    }
    const bool visible = isVisible();
    const Qt::WindowModality modality = windowModality();
    setWindowFlags(f);
    setWindowModality(modality);
    if (border_style_ == bsDialog) {
        setFixedSize(size());
    } else {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    if (visible) show();
}

void Form::KeyDown(int& key, unsigned shift) {
    if (OnKeyDown) OnKeyDown(key, shift);
}

bool Form::CloseQuery() {
    bool can_close = true;
    if (OnCloseQuery) OnCloseQuery(can_close);
    return can_close;
}

void Form::DoClose(CloseAction& action) {
    if (OnClose) OnClose(action);
}

void Form::message(MessageEvent&) {}

void Form::add_component(QObject* c) {
    if (!c || std::find(components_.begin(), components_.end(), c) != components_.end()) return;
    components_.push_back(c);
    QObject::connect(c, &QObject::destroyed, this, [this](QObject* gone) { std::erase(components_, gone); });
}

void Form::scale_to_font() {
    if (scaled_) return;
    scaled_ = true;
    scale_window_to_font(this);
}

void Form::show_mdi(QMdiArea* area) {
    scale_to_font();
    if (!area) area = Screen::mdi_area();
    if (!area) {
        show_form();
        return;
    }
    form_style_ = fsMDIChild;
    if (!sub_) sub_ = area->addSubWindow(this);
    sub_->showMaximized();
    show();
}

void Form::show_form() {
    scale_to_font();
    if (sub_) {
        set_window_state(wanted_state_);
        sub_->show();
        return;
    }
    apply_border();
    if (position_ == poScreenCenter) {
        const QRect wa = Screen::work_area();
        move(wa.x() + (wa.width() - width()) / 2, wa.y() + (wa.height() - height()) / 2);
    }
    switch (wanted_state_) {
        case wsMaximized: showMaximized(); break;
        case wsMinimized: showMinimized(); break;
        case wsNormal: show(); break;
    }
}

int Form::show_modal() {
    if (loop_) return modal_result_;
    QPointer<Form> self(this);
    modal_result_ = mrNone;
    setWindowModality(Qt::ApplicationModal);
    show_form();
    raise();
    activateWindow();
    QEventLoop loop;
    loop_ = &loop;
    run_modal_hook(this);
    if (self && isVisible()) loop.exec(QEventLoop::DialogExec);
    if (!self) return mrCancel;
    loop_ = nullptr;
    if (isVisible()) hide();
    setWindowModality(Qt::NonModal);
    return modal_result_ == mrNone ? mrCancel : modal_result_;
}

bool Form::event(QEvent* e) {
    if (MessageEvent* m = as_message(e)) {
        message(*m);
        return true;
    }
    return QWidget::event(e);
}

void Form::closeEvent(QCloseEvent* e) {
    if (loop_ && modal_result_ == mrNone) modal_result_ = mrCancel;
    if (!CloseQuery()) {
        if (loop_) modal_result_ = mrNone;
        e->ignore();
        return;
    }
    CloseAction action = caHide;
    if (form_style_ == fsMDIChild && !loop_) action = (border_icons_ & biMinimize) ? caMinimize : caNone;
    DoClose(action);
    switch (action) {
        case caNone:
            if (loop_) modal_result_ = mrNone;
            e->ignore();
            return;
        case caMinimize:
            if (sub_)
                sub_->showMinimized();
            else
                showMinimized();
            e->ignore();
            return;
        case caHide:
            e->accept();
            if (sub_) sub_->hide();
            break;
        case caFree:
            e->accept();
            if (sub_)
                sub_->deleteLater();   // takes the form with it
            else
                deleteLater();
            break;
    }
    if (loop_) loop_->quit();
}

void Form::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange && keep_maximized_ && isVisible() &&
        !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized))) {
        QTimer::singleShot(0, this, [this] {
            if (keep_maximized_ && isVisible() && !(windowState() & Qt::WindowMinimized)) showMaximized();
        });
    }
}

void Form::keyPressEvent(QKeyEvent* e) {
    if (!KeyPreview) {
        int key = vk_from_event(e);
        if (key) {
            KeyDown(key, shift_of(e));
            if (key == 0) return;
        }
    }
    // Enter or Esc that neither the focused control nor the form took.
    const bool plain = (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && press_default_button()) return;
    if (plain && e->key() == Qt::Key_Escape && cancel_button_ && cancel_button_->isVisibleTo(this) &&
        cancel_button_->isEnabled()) {
        cancel_button_->click();
        return;
    }
    QWidget::keyPressEvent(e);
}

QPushButton* Form::default_button() const {
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->isDefault() && b->window() == this && b->isVisibleTo(this) && b->isEnabled()) return b;
    return nullptr;
}

bool Form::press_default_button() {
    // A focused button is pressed itself; otherwise the default button.
    auto* focused = qobject_cast<QPushButton*>(focusWidget());
    QPushButton* button = focused && focused->window() == this && focused->isEnabled() ? focused : default_button();
    if (!button) return false;
    button->click();
    return true;
}

bool Form::preview_key(QKeyEvent* e) {
    int key = vk_from_event(e);
    if (!key) return false;
    KeyDown(key, shift_of(e));
    return key == 0;
}

}  // namespace tb::vcl
