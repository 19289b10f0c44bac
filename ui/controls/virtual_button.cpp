#include "ui/controls/virtual_button.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "ui/vcl/canvas.h"
#include "ui/vcl/fonts.h"
#include "ui/vcl/themes.h"

namespace tb {

using vcl::Rect;

TVirtualButton::TVirtualButton(QWidget* parent) : QPushButton(parent) {
    setFont(vcl::default_control_font());
    resize(75, 25);
}

void TVirtualButton::setAlignment(TAlignment a) {
    alignment_ = a;
    update();
}

void TVirtualButton::setPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

void TVirtualButton::setCtl3D(bool on) {
    ctl3d_ = on;
    update();
}

void TVirtualButton::push() {
    pushing_ = true;
    setDown(true);
    repaint();
    struct release {
        TVirtualButton* b;
        ~release() {
            b->pushing_ = false;
            b->setDown(false);
            b->update();
        }
    } r{this};
    OnPush(this);
}

void TVirtualButton::mousePressEvent(QMouseEvent* e) {
    if (OnPush && e->button() == Qt::LeftButton && isEnabled()) {
        e->accept();
        push();
        return;
    }
    QPushButton::mousePressEvent(e);
}

void TVirtualButton::keyPressEvent(QKeyEvent* e) {
    if (OnPush && e->key() == Qt::Key_Space && !e->isAutoRepeat() && isEnabled()) {
        e->accept();
        push();
        return;
    }
    QPushButton::keyPressEvent(e);
}

void TVirtualButton::paintEvent(QPaintEvent*) {
    vcl::Canvas c(this);
    QPainter& p = c.painter();
    const Rect r = Rect::from(rect());
    const bool enabled = isEnabled();
    const bool pressed = isDown() || pushing_;
    const bool themes = vcl::themes_active() && ctl3d_;
    p.fillRect(rect(), vcl::to_qcolor(vcl::clBtnFace));
    if (themes) {
        vcl::theme_draw_button(p, rect(), !enabled ? vcl::theme_state::disabled
                                          : pressed ? vcl::theme_state::pressed
                                                    : vcl::theme_state::normal,
                               this);
    }
    const int dy = pressed ? 1 : 0;
    const int dx = pressed && !themes ? 1 : 0;
    if (!picture_.isNull()) {
        const int x = (width() - picture_.width()) / 2 + dx, y = (height() - picture_.height()) / 2 + dy;
        c.DrawTransparent(Rect{x, y, x + picture_.width(), y + picture_.height()}, picture_);
    } else {
        c.font = vcl::Font::from_qfont(font(), vcl::clBtnText);
        c.brush.style = vcl::bsClear;
        const int tw = c.TextWidth(text());
        const int th = c.TextExtent(QStringLiteral("I")).height();
        int x;
        switch (alignment_) {
            case taLeftJustify: x = r.left + 4; break;
            case taRightJustify: x = r.left + r.width() - 6 - tw; break;
            default: x = r.left + (r.width() - tw) / 2; break;
        }
        const int y = r.top + (r.height() - th) / 2;
        if (enabled) {
            c.TextOut(x + dx, y + dy, text());
        } else if (themes) {
            c.font.color = vcl::clGrayText;
            c.TextOut(x + dx, y + dy, text());
        } else {
            c.font.color = vcl::clBtnHighlight;
            c.TextOut(x + dx + 1, y + dy + 1, text());
            c.font.color = vcl::clBtnShadow;
            c.TextOut(x + dx, y + dy, text());
        }
    }
    if (!themes) {
        if (pressed) {
            p.fillRect(QRect(0, 0, width(), 1), vcl::to_qcolor(vcl::clBtnShadow));
            p.fillRect(QRect(0, 0, 1, height()), vcl::to_qcolor(vcl::clBtnShadow));
            p.fillRect(QRect(0, height() - 1, width(), 1), vcl::to_qcolor(vcl::clBtnHighlight));
            p.fillRect(QRect(width() - 1, 0, 1, height()), vcl::to_qcolor(vcl::clBtnHighlight));
        } else {
            c.DrawFlatRaised(r);
        }
        if (hasFocus()) c.DrawFocusRect(r.inflated(-4, -4));
    }
}

}  // namespace tb
