#include "ui/controls/virtual_speed_button.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

#include "ui/controls/std_helpers.h"
#include "ui/markup/draw_helpers.h"
#include "ui/vcl/canvas.h"
#include "ui/vcl/fonts.h"
#include "ui/vcl/themes.h"

namespace tb {

using vcl::Rect;

TVirtualSpeedButton::TVirtualSpeedButton(QWidget* parent) : QWidget(parent) {
    setFont(vcl::default_control_font());
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    resize(23, 22);
}

void TVirtualSpeedButton::setCaption(const QString& text) { set_painted(this, caption_, text); }
void TVirtualSpeedButton::setGlyph(const QImage& glyph) { set_painted(this, glyph_, glyph); }
void TVirtualSpeedButton::setFlat(bool on) { set_painted(this, flat_, on); }
void TVirtualSpeedButton::setFlatStyle(TFlatStyleButton s) { set_painted(this, flat_style_, s); }
void TVirtualSpeedButton::setColorOver(vcl::tcolor c) { set_painted(this, color_over_, c); }

void TVirtualSpeedButton::setDown(bool on) {
    if (down_ == on) return;
    down_ = on;
    if (on && group_index_ > 0 && parentWidget()) {
        // The class has no meta-object of its own, so findChildren would take
        // every widget for one: each child is checked by its real type.
        for (auto* child : parentWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            auto* other = dynamic_cast<TVirtualSpeedButton*>(child);
            if (other && other != this && other->group_index_ == group_index_) other->setDown(false);
        }
    }
    update();
}

void TVirtualSpeedButton::Click() {
    if (group_index_ > 0) setDown(allow_all_up_ ? !down_ : true);
    if (OnClick) OnClick(this);
}

bool TVirtualSpeedButton::own_drawing() const { return (flat_ && flat_style_ == fsbOutlook) || vcl::themes_active(); }

void TVirtualSpeedButton::enterEvent(QEnterEvent* e) {
    QWidget::enterEvent(e);
    if ((flat_ && !hot_ && isEnabled() && !QWidget::mouseGrabber()) || vcl::themes_active()) {
        hot_ = true;
        update();
    }
}

void TVirtualSpeedButton::leaveEvent(QEvent* e) {
    QWidget::leaveEvent(e);
    if ((hot_ && flat_ && isEnabled() && !pressed_) || vcl::themes_active()) {
        hot_ = false;
        update();
    }
}

void TVirtualSpeedButton::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && isEnabled()) {
        pressed_ = true;
        update();
    }
    QWidget::mousePressEvent(e);
}

void TVirtualSpeedButton::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && pressed_) {
        pressed_ = false;
        const bool inside = rect().contains(e->position().toPoint());
        if (group_index_ == 0) hot_ = false;
        reevaluate_hot(inside);
        update();
        if (inside) Click();
        return;
    }
    QWidget::mouseReleaseEvent(e);
}

void TVirtualSpeedButton::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::EnabledChange) {
        reevaluate_hot(underMouse());
        update();
    }
}

void TVirtualSpeedButton::reevaluate_hot(bool under_cursor) {
    if (flat_ && isEnabled()) hot_ = under_cursor;
}

void TVirtualSpeedButton::paintEvent(QPaintEvent*) {
    vcl::Canvas c(this);
    QPainter& p = c.painter();
    const Rect r = Rect::from(rect());
    const bool enabled = isEnabled();
    const bool sunk = enabled && (pressed_ || down_);
    if (!own_drawing()) {
        // The plain raised (or sunken) button face.
        p.fillRect(rect(), vcl::to_qcolor(vcl::clBtnFace));
        if (sunk) {
            c.painter().fillRect(QRect(0, 0, width(), 1), vcl::to_qcolor(vcl::clBtnShadow));
            c.painter().fillRect(QRect(0, 0, 1, height()), vcl::to_qcolor(vcl::clBtnShadow));
        } else {
            c.DrawFlatRaised(r);
        }
    } else if (vcl::themes_active()) {
        const vcl::theme_state st = !enabled ? vcl::theme_state::disabled
                                    : sunk   ? vcl::theme_state::pressed
                                    : hot_   ? vcl::theme_state::hot
                                             : vcl::theme_state::normal;
        if (flat_)
            vcl::theme_draw_toolbutton(p, rect(), st, this);
        else
            vcl::theme_draw_button(p, rect(), st, this);
    } else {
        if (sunk) {
            c.brush.color = blend_colors(color_over_, vcl::clBlack, 90);
            c.FillRect(r);
        } else if (hot_ && enabled) {
            c.brush.color = color_over_;
            c.FillRect(r);
        }
        if (sunk || (hot_ && enabled)) c.DrawFlatRaised(r);
    }
    // Content.
    const int shift = sunk ? 1 : 0;
    if (!glyph_.isNull() || caption_.isEmpty()) {
        if (glyph_.isNull()) return;
        QImage g = glyph_;
        if (!enabled) {
            if (true_color())
                tint_bitmap(g, vcl::clSilver, 20);
            else
                disabled_bitmap(g, vcl::clBtnFace);
        }
        const int x = (width() - g.width()) / 2 + shift, y = (height() - g.height()) / 2 + shift;
        // Transparent by the bottom-left pixel's colour.
        c.DrawTransparent(Rect{x, y, x + g.width(), y + g.height()}, g, vcl::from_qcolor(g.pixelColor(0, g.height() - 1)));
        return;
    }
    c.font = vcl::Font::from_qfont(font(), vcl::clBtnText);
    c.brush.style = vcl::bsClear;
    const Rect tr = r.moved(shift, shift);
    const unsigned flags = vcl::dtCenter | vcl::dtVCenter | vcl::dtSingleLine;
    draw_caption(c, caption_, tr, flags, enabled);
}

}  // namespace tb
