#include "ui/controls/virtual_checkbox.h"

#include <QPainter>

#include "ui/markup/draw_helpers.h"
#include "ui/vcl/canvas.h"
#include "ui/vcl/fonts.h"
#include "ui/vcl/themes.h"

namespace tb {

using vcl::Rect;

TVirtualCheckbox::TVirtualCheckbox(QWidget* parent) : QCheckBox(parent) { setFont(vcl::default_control_font()); }

void TVirtualCheckbox::setWordWrap(bool on) {
    word_wrap_ = on;
    update();
}

void TVirtualCheckbox::setCtl3D(bool on) {
    ctl3d_ = on;
    update();
}

void TVirtualCheckbox::paintEvent(QPaintEvent* e) {
    if (vcl::themes_active()) {
        QCheckBox::paintEvent(e);
        return;
    }
    vcl::Canvas c(this);
    QPainter& p = c.painter();
    const bool enabled = isEnabled();
    const bool greyed = checkState() == Qt::PartiallyChecked;
    const bool checked = checkState() == Qt::Checked || greyed;
    const bool selected = isDown();
    // The square: 13 high at the left, one pixel down; 12 wide when flat.
    const int w = ctl3d_ ? 13 : 12;
    const Rect box{0, 1, w, 14};
    if (ctl3d_) {
        // A sunken standard box.
        p.fillRect(box.qrect(), vcl::to_qcolor(enabled && !selected && !greyed ? vcl::clWindow : vcl::clBtnFace));
        p.fillRect(QRect(box.left, box.top, box.width(), 1), vcl::to_qcolor(vcl::clBtnShadow));
        p.fillRect(QRect(box.left, box.top, 1, box.height()), vcl::to_qcolor(vcl::clBtnShadow));
        p.fillRect(QRect(box.left, box.bottom - 1, box.width(), 1), vcl::to_qcolor(vcl::clBtnHighlight));
        p.fillRect(QRect(box.right - 1, box.top, 1, box.height()), vcl::to_qcolor(vcl::clBtnHighlight));
        if (checked) {
            c.brush.style = vcl::bsClear;
            draw_check_box(c, box, -1, cb_keep_back | cb_checked | (enabled ? 0u : cb_grey));
        }
    } else {
        unsigned flags = cb_keep_back;
        if (!enabled) flags |= cb_grey;
        if (selected || greyed) flags |= cb_light;
        if (checked) flags |= cb_checked;
        draw_check_box(c, box, 0, flags);
    }
    // The caption from 18 pixels right of the left edge.
    c.font = vcl::Font::from_qfont(font(), vcl::clBtnText);
    c.brush.style = vcl::bsClear;
    Rect tr{18, 0, width(), height()};
    const unsigned flags = word_wrap_ ? vcl::dtWordBreak : (vcl::dtSingleLine | vcl::dtVCenter);
    if (enabled) {
        c.DrawText(text(), tr, flags);
    } else {
        Rect lower = tr.moved(1, 1);
        c.font.color = vcl::clBtnHighlight;
        c.DrawText(text(), lower, flags);
        c.font.color = vcl::clBtnShadow;
        c.DrawText(text(), tr, flags);
    }
    if (hasFocus()) {
        Rect measure{18, 0, width(), height()};
        c.DrawText(text(), measure, flags | vcl::dtCalcRect);
        const int top = word_wrap_ ? 0 : (height() - measure.height()) / 2;
        c.DrawFocusRect(Rect{17, top, measure.right + 1, top + measure.height()});
    }
}

}  // namespace tb
