#include "ui/controls/virtual_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QToolTip>
#include <QVariantAnimation>

#include <algorithm>

#include "core/base/messages.h"
#include "core/base/win_helpers.h"
#include "ui/markup/draw_helpers.h"
#include "ui/vcl/application.h"
#include "ui/vcl/keys.h"
#include "ui/vcl/window_helpers.h"
#include "ui/vcl/themes.h"

namespace tb {

using vcl::Rect;

namespace {

constexpr int system_border = 1;   // the desktop's thin border
constexpr int slide_ms = 100;

Qt::KeyboardModifiers shift_keys(const QInputEvent* e) {
    return e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
}

// Ctrl+V and Shift+Insert, read by the key's place (any keyboard layout).
bool is_paste_key(const QKeyEvent* e) { return vcl::clipboard_key_of(e) == vcl::clipboard_key::paste; }

// The classic scroll-bar down-arrow button: a raised face (flat: a thin
// frame; pushed: a sunken frame, the arrow one pixel lower right), the arrow
// greyed when inactive.
void draw_scroll_down(vcl::Canvas& c, const QRect& r, bool flat, bool pushed, bool inactive) {
    QPainter& p = c.painter();
    p.fillRect(r, vcl::to_qcolor(vcl::clBtnFace));
    if (pushed || flat) {
        p.setPen(vcl::to_qcolor(vcl::clBtnShadow));
        p.drawRect(r.adjusted(0, 0, -1, -1));
    } else {
        c.DrawEdge(Rect::from(r));
    }
    const int off = pushed ? 1 : 0;
    const int cx = r.left() + r.width() / 2 + off, cy = r.top() + r.height() / 2 - 1 + off;
    auto arrow = [&](int dx, int dy, vcl::tcolor color) {
        p.setPen(vcl::to_qcolor(color));
        for (int row = 0; row < 4; ++row) p.drawLine(cx - 3 + row + dx, cy + row + dy, cx + 3 - row + dx, cy + row + dy);
    };
    if (inactive) {
        arrow(1, 1, vcl::clBtnHighlight);
        arrow(0, 0, vcl::clBtnShadow);
    } else {
        arrow(0, 0, vcl::clBtnText);
    }
}

}  // namespace

TVirtualEdit::TVirtualEdit(QWidget* parent) : TVirtualTypeEdit(parent) {
    setMouseTracking(true);
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (OnChange) OnChange(this);
    });
    layout_areas();
}

TVirtualEdit::~TVirtualEdit() { stop_animation(); }

// ---- values ----

std::string TVirtualEdit::getvalue() const { return text().isEmpty() ? empty_value_ : text().toStdString(); }

void TVirtualEdit::setvalue(const std::string& text) { setText(QString::fromStdString(text)); }

// ---- look ----

void TVirtualEdit::setButtonWidth(int w) {
    written_button_width_ = std::max(10, w);
    layout_areas();
    update();
}

void TVirtualEdit::setImageWidth(int w) {
    w = std::clamp(w, 0, 50);
    if (w == image_width_) return;
    image_width_ = w;
    layout_areas();
    update();
}

void TVirtualEdit::setShowCheckbox(bool on) {
    if (on == show_checkbox_) return;
    show_checkbox_ = on;
    layout_areas();
    update();
}

void TVirtualEdit::setChecked(bool on) {
    checked_ = on;
    if (show_checkbox_) {
        update(CheckboxRect());
        if (OnChange) OnChange(this);
    }
}

void TVirtualEdit::setButtonCount(int n) {
    n = std::max(0, n);
    if (n == button_count_) return;
    button_count_ = n;
    if (pressed_ >= n) pressed_ = -1;
    if (hot_ >= n) hot_ = -1;
    layout_areas();
    update();
}

void TVirtualEdit::setCtl3D(bool on) {
    if (on == ctl3d_) return;
    ctl3d_ = on;
    layout_areas();
    update();
}

void TVirtualEdit::setBorderStyle(border_style b) {
    setFrame(b == bsSingle);
    layout_areas();
    update();
}

// ---- areas ----

QRect TVirtualEdit::ClientRect() const {
    if (!hasFrame()) return rect();
    QStyleOptionFrame o;
    initStyleOption(&o);
    const int fw = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, this);
    return rect().adjusted(fw, fw, -fw, -fw);
}

QRect TVirtualEdit::CheckboxRect() const {
    const QRect c = ClientRect();
    QRect r(c.left(), c.top(), show_checkbox_ ? button_size : 0, c.height());
    if (!ctl3d_ && hasFrame()) r.adjust(system_border, system_border, system_border, -system_border);
    return r;
}

QRect TVirtualEdit::ImageRect() const {
    const QRect c = ClientRect();
    return QRect(c.left() + (show_checkbox_ ? button_size : 0), c.top(), image_width_, c.height());
}

QRect TVirtualEdit::ButtonsRect() const {
    const QRect c = ClientRect();
    const int w = button_count_ * button_size;
    QRect r(c.right() + 1 - w, c.top(), w, c.height());
    if (!ctl3d_ && hasFrame()) r.adjust(system_border, system_border, system_border, -system_border);
    return r;
}

QRect TVirtualEdit::ButtonRect(int index) const {
    if (index < 0 || index >= button_count_) return QRect();
    const QRect a = ButtonsRect();
    return QRect(a.left() + index * button_size, a.top(), button_size, a.height());
}

QRect TVirtualEdit::TextRect() const {
    const QRect c = ClientRect();
    const int left = ImageRect().right() + 1;
    const int right = c.right() + 1 - button_count_ * button_size;
    return QRect(left, c.top(), std::max(0, right - left), c.height());
}

int TVirtualEdit::ButtonAt(QPoint p) const {
    for (int i = 0; i < button_count_; ++i)
        if (ButtonRect(i).contains(p)) return i;
    return -1;
}

void TVirtualEdit::layout_areas() {
    const QRect c = ClientRect();
    const int left = ImageRect().right() + 1 - c.left() + 1;
    const int right = button_count_ * button_size + 1;
    setTextMargins(left, hasFrame() ? 0 : 2, right, 0);
}

void TVirtualEdit::resizeEvent(QResizeEvent* e) {
    TVirtualTypeEdit::resizeEvent(e);
    layout_areas();
}

// ---- painting ----

void TVirtualEdit::paintEvent(QPaintEvent* e) {
    TVirtualTypeEdit::paintEvent(e);
    QPainter p(this);
    const QColor face = palette().color(QPalette::Base);
    const bool flat = !ctl3d_;
    auto draw_area = [&](const QRect& area, auto&& each) {
        if (area.isEmpty()) return;
        QImage surface(area.size(), QImage::Format_ARGB32_Premultiplied);
        surface.fill(face);
        {
            vcl::Canvas c(&surface);
            c.font = vcl::Font::from_qfont(font(), vcl::clWindowText);
            c.brush.color = vcl::from_qcolor(face);
            each(c, area.topLeft());
        }
        p.drawImage(area.topLeft(), surface);
    };
    draw_area(ButtonsRect(), [&](vcl::Canvas& c, QPoint origin) {
        for (int i = 0; i < button_count_; ++i) {
            const bool enabled = isEnabled() && CanButtonDown(i);
            DrawButton(c, i, i == hot_, enabled, i == pressed_ && pressed_look_, flat,
                       ButtonRect(i).translated(-origin));
        }
    });
    if (image_width_ > 0)
        draw_area(ImageRect(), [&](vcl::Canvas& c, QPoint origin) {
            DrawButton(c, -1, false, isEnabled() && CanButtonDown(-1), false, flat, ImageRect().translated(-origin));
        });
    if (show_checkbox_)
        draw_area(CheckboxRect(), [&](vcl::Canvas& c, QPoint origin) {
            DrawButton(c, -2, hot_ == -2, isEnabled() && CanButtonDown(-2), checked_, flat,
                       CheckboxRect().translated(-origin));
        });
}

void TVirtualEdit::DrawButton(vcl::Canvas& c, int index, bool hot, bool enabled, bool pressed, bool flat,
                              const QRect& r) {
    if (index == -1 || r.isEmpty()) return;
    QPainter& p = c.painter();
    if (index == -2) {
        if (vcl::themes_active()) {
            const int side = std::min({r.width(), r.height(),
                                       style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this)});
            const QRect box(r.left() + (r.width() - side) / 2, r.top() + (r.height() - side) / 2, side, side);
            vcl::theme_draw_checkbox(p, box, pressed, enabled, false, this);
            (void)hot;
        } else {
            draw_check_box(c, Rect::from(r), -2, (pressed ? cb_checked : 0u) | (enabled ? 0u : cb_grey));
        }
        return;
    }
    if (vcl::themes_active()) {
        const vcl::theme_state state = !enabled ? vcl::theme_state::disabled
                                       : pressed ? vcl::theme_state::pressed
                                       : hot     ? vcl::theme_state::hot
                                                 : vcl::theme_state::normal;
        if (state == vcl::theme_state::pressed || state == vcl::theme_state::hot)
            vcl::theme_draw_button(p, r, state, this);
        const int side = std::min(r.width(), r.height()) / 2 + 1;
        vcl::theme_draw_combo_arrow(p, QRect(r.center().x() - side / 2, r.center().y() - side / 2, side, side), state,
                                    this);
        return;
    }
    QRect b = r;
    if (flat) b.adjust(0, -1, 1, 1);
    draw_scroll_down(c, b, flat, pressed, !enabled);
}

// ---- the popup ----

void TVirtualEdit::stop_animation() {
    if (!slide_) return;
    slide_->stop();
    slide_->deleteLater();
    slide_ = nullptr;
}

void TVirtualEdit::DropDown() {
    if (dropped_) return;
    QWidget* popup = GetDropDownControl();
    if (!popup) return;
    popup->ensurePolished();
    const QPoint top_left = mapToGlobal(QPoint(0, 0));
    int left = top_left.x();
    int top = top_left.y() + height();
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const int screen_bottom = s ? s->geometry().y() + s->geometry().height() : top + popup->height();
    drop_up_ = false;
    if (top + popup->height() > screen_bottom) {
        top = top_left.y() - popup->height();
        drop_up_ = true;
    }
    if (!ctl3d_) top += drop_up_ ? 1 : -1;
    if (popup->width() < width()) left += width() - popup->width();
    DoDropDown();
    popup->move(left, top);
    popup->raise();
    stop_animation();
    if (entry_points().AnimateWindow) {
        const int w = popup->width(), h = popup->height();
        const bool up = drop_up_;
        popup->setMask(QRegion(0, up ? h - 1 : 0, w, 1));
        auto* slide = new QVariantAnimation(this);
        slide->setDuration(slide_ms);
        slide->setStartValue(0.0);
        slide->setEndValue(1.0);
        QPointer<QWidget> target = popup;
        connect(slide, &QVariantAnimation::valueChanged, slide, [target, w, h, up](const QVariant& v) {
            if (!target) return;
            const int shown = std::max(1, static_cast<int>(h * v.toDouble()));
            target->setMask(QRegion(0, up ? h - shown : 0, w, shown));
        });
        connect(slide, &QVariantAnimation::finished, slide, [target, slide] {
            if (target) target->clearMask();
            slide->deleteLater();
        });
        slide_ = slide;
        popup->show();
        slide->start();
    } else {
        popup->clearMask();
        popup->show();
    }
    popup_ = popup;
    dropped_ = true;
    set_hot(-1);
    update();
    if (!hasFocus()) setFocus(Qt::OtherFocusReason);
}

void TVirtualEdit::CloseUp(bool accept) {
    if (!dropped_) return;
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
    forward_to_ = nullptr;
    stop_animation();
    if (popup_) {
        popup_->clearMask();
        popup_->hide();
    }
    popup_ = nullptr;
    dropped_ = false;
    update();
    DoCloseUp(accept);
}

void TVirtualEdit::cancelMode() {
    tracking_ = false;
    pressed_look_ = false;
    CloseUp(false);
    update();
}

// ---- default operations ----

void TVirtualEdit::filterkey(QChar& key) {
    if (key.unicode() == 10 || key.unicode() == 13) {
        key = QChar();
        return;
    }
    TVirtualTypeEdit::filterkey(key);
}

void TVirtualEdit::DblClickHook() {}

void TVirtualEdit::ButtonDown() {
    if (OnButtonDown) OnButtonDown(this);
    if (focusPolicy() != Qt::NoFocus && !hasFocus()) setFocus(Qt::MouseFocusReason);
}

void TVirtualEdit::ButtonClick() {
    if (OnButtonClick) OnButtonClick(this);
}

bool TVirtualEdit::CanButtonDown(int) { return true; }

void TVirtualEdit::GetButtonHint(int, QString& text) { text.clear(); }

void TVirtualEdit::DoDropDown() {}

void TVirtualEdit::DoCloseUp(bool) {}

bool TVirtualEdit::KeyStep(bool) { return false; }

int TVirtualEdit::DropButtonIndex() { return -1; }

int TVirtualEdit::DefaultButtonIndex() { return -1; }

QWidget* TVirtualEdit::GetDropDownControl() { return nullptr; }

// ---- paste ----

void TVirtualEdit::Paste() {
    if (isReadOnly()) return;
    const QString text = QGuiApplication::clipboard()->text();
    for (QChar c : text) {
        QChar key = c;
        filterkey(key);
        if (key.isNull())
            raise_error("Строка содержит недопустимый символ. \r\r'" + text.toStdString() + "'");
    }
    paste();
}

// ---- keys ----

void TVirtualEdit::keyPressEvent(QKeyEvent* e) {
    const Qt::KeyboardModifiers mods = shift_keys(e);
    const int key = e->key();
    if (dropped_ && mods == Qt::NoModifier && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)) {
        CloseUp(key != Qt::Key_Escape);
        e->accept();
        return;
    }
    if (mods == Qt::AltModifier && (key == Qt::Key_Up || key == Qt::Key_Down)) {
        if (dropped_) {
            CloseUp(true);
        } else {
            pressed_ = DropButtonIndex();
            if (pressed_ >= 0 && CanButtonDown(pressed_)) {
                ButtonDown();
                if (GetDropDownControl()) DropDown();
            } else {
                pressed_ = DefaultButtonIndex();
                if (pressed_ >= 0 && CanButtonDown(pressed_)) ButtonClick();
            }
        }
        e->accept();
        return;
    }
    if (!dropped_ && mods == Qt::NoModifier && (key == Qt::Key_Up || key == Qt::Key_Down)) {
        if (KeyStep(key == Qt::Key_Down)) {
            e->accept();
            return;
        }
    }
    const QString t = e->text();
    if (t.size() == 1 && (t[0].unicode() >= 32 || t[0].unicode() == 8) && !(mods & Qt::ControlModifier)) {
        QChar trial = t[0];
        filterkey(trial);
        if (trial.isNull()) {
            e->accept();
            return;
        }
    }
    if (dropped_ && popup_) {
        QWidget* target = popup_->focusProxy() ? popup_->focusProxy() : popup_.data();
        QKeyEvent copy(e->type(), e->key(), e->modifiers(), e->nativeScanCode(), e->nativeVirtualKey(),
                       e->nativeModifiers(), e->text(), e->isAutoRepeat(), e->count());
        QApplication::sendEvent(target, &copy);
        e->accept();
        return;
    }
    if (is_paste_key(e)) {
        vcl::guarded([this] { Paste(); });
        e->accept();
        return;
    }
    TVirtualTypeEdit::keyPressEvent(e);
}

// ---- mouse ----

void TVirtualEdit::set_hot(int index) {
    if (index == hot_) return;
    hot_ = index;
    update(ButtonsRect());
}

void TVirtualEdit::left_press(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    const bool in_check = show_checkbox_ && CheckboxRect().contains(p);
    const int i = ButtonAt(p);
    // A press on the check box takes the focus, never the caret.
    if (in_check && focusPolicy() != Qt::NoFocus) setFocus(Qt::MouseFocusReason);
    if (!CanButtonDown(i)) {
        e->accept();
        return;
    }
    const bool was_dropped = dropped_;
    if (i >= 0 && dropped_) CloseUp(false);
    if (i >= 0 && (i != pressed_ || !was_dropped)) {
        pressed_ = i;
        tracking_ = true;
        pressed_look_ = true;
        QToolTip::hideText();
        set_hot(-1);
        update(ButtonsRect());
        ButtonDown();
        if (GetDropDownControl()) DropDown();
        e->accept();
        return;
    }
    if (in_check) {
        setChecked(!checked_);
        e->accept();
        return;
    }
    if (i >= 0) {
        e->accept();
        return;
    }
    TVirtualTypeEdit::mousePressEvent(e);
}

void TVirtualEdit::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) {
        TVirtualTypeEdit::mousePressEvent(e);
        return;
    }
    left_press(e);
}

void TVirtualEdit::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && !TextRect().contains(e->position().toPoint())) {
        left_press(e);
        return;
    }
    if (e->button() == Qt::LeftButton) DblClickHook();
    TVirtualTypeEdit::mouseDoubleClickEvent(e);
}

void TVirtualEdit::forward_mouse(QMouseEvent* e, QEvent::Type type) {
    if (!forward_to_) return;
    const QPointF global = e->globalPosition();
    const QPointF local = forward_to_->mapFromGlobal(global);
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::MouseButtons() : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent copy(type, local, global, button, buttons, e->modifiers());
    QApplication::sendEvent(forward_to_, &copy);
}

void TVirtualEdit::mouseMoveEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    setCursor(TextRect().contains(p) ? Qt::IBeamCursor : Qt::ArrowCursor);
    if (forward_to_) {
        forward_mouse(e, QEvent::MouseMove);
        e->accept();
        return;
    }
    if (tracking_) {
        const bool over = ButtonRect(pressed_).contains(p);
        if (over != pressed_look_) {
            pressed_look_ = over;
            update(ButtonsRect());
        }
        if (dropped_ && popup_) {
            const QPoint g = e->globalPosition().toPoint();
            const QPoint local = popup_->mapFromGlobal(g);
            if (popup_->rect().contains(local)) {
                tracking_ = false;
                pressed_look_ = false;
                update(ButtonsRect());
                QWidget* target = popup_->childAt(local);
                forward_to_ = target ? target : popup_.data();
                forward_mouse(e, QEvent::MouseButtonPress);
            }
        }
        e->accept();
        return;
    }
    const int b = ButtonAt(p);
    if (b != hint_button_) {
        QToolTip::hideText();
        hint_button_ = b;
    }
    set_hot(dropped_ ? -1 : b);
    TVirtualTypeEdit::mouseMoveEvent(e);
}

void TVirtualEdit::mouseReleaseEvent(QMouseEvent* e) {
    if (forward_to_) {
        forward_mouse(e, QEvent::MouseButtonRelease);
        forward_to_ = nullptr;
        e->accept();
        return;
    }
    if (tracking_) {
        tracking_ = false;
        const bool look = pressed_look_;
        pressed_look_ = false;
        update(ButtonsRect());
        if (look) ButtonClick();
        e->accept();
        return;
    }
    TVirtualTypeEdit::mouseReleaseEvent(e);
}

void TVirtualEdit::leaveEvent(QEvent* e) {
    set_hot(-1);
    hint_button_ = -1;
    TVirtualTypeEdit::leaveEvent(e);
}

void TVirtualEdit::contextMenuEvent(QContextMenuEvent* e) {
    if (e->reason() == QContextMenuEvent::Mouse) {
        if (dropped_ || !TextRect().contains(e->pos())) {
            e->accept();
            return;
        }
    } else if (shift_keys(e) != Qt::NoModifier) {
        e->accept();
        return;
    }
    QMenu* menu = createStandardContextMenu();
    // The menu's paste goes through the same check as the keyboard's.
    for (QAction* a : menu->actions()) {
        if (a->objectName() == QLatin1String("edit-paste")) {
            a->disconnect();
            connect(a, &QAction::triggered, this, [this] { vcl::guarded([this] { Paste(); }); });
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
    e->accept();
}

// ---- focus and hints ----

void TVirtualEdit::focusOutEvent(QFocusEvent* e) {
    if (dropped_) {
        // A menu or a field of the popup itself keeps it open.
        QWidget* now = QApplication::focusWidget();
        QWidget* menu = QApplication::activePopupWidget();
        const bool inside = popup_ && ((now && popup_->isAncestorOf(now)) ||
                                       (e->reason() == Qt::PopupFocusReason && menu && popup_->isAncestorOf(menu)));
        if (!inside) CloseUp(false);
    }
    TVirtualTypeEdit::focusOutEvent(e);
}

bool TVirtualEdit::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip) {
        auto* he = static_cast<QHelpEvent*>(e);
        QString text;
        bool show = !dropped_ && !tracking_ && he->pos().x() >= CheckboxRect().right() + 1;
        const int b = ButtonAt(he->pos());
        if (show) {
            if (b >= 0)
                GetButtonHint(b, text);
            else
                text = toolTip();
        }
        if (!show || text.isEmpty()) {
            QToolTip::hideText();
            e->ignore();
        } else {
            QToolTip::showText(he->globalPos(), text, this, b >= 0 ? ButtonRect(b) : TextRect());
        }
        return true;
    }
    return TVirtualTypeEdit::event(e);
}

}  // namespace tb
