#include "ui/controls/sect_x.h"

#include <QPainter>

#include "ui/controls/std_helpers.h"
#include "ui/vcl/canvas.h"
#include "ui/vcl/fonts.h"

namespace tb {

using vcl::Rect;

TSectX::TSectX(QWidget* parent) : QWidget(parent) {
    setFont(vcl::default_control_font());
    resize(200, 100);
}

void TSectX::setCaption(const QString& text) { set_painted(this, caption_, text); }
void TSectX::setPicture(const QImage& picture) { set_painted(this, picture_, picture); }
void TSectX::setMarginLeft(int v) { set_painted(this, left_, v); }
void TSectX::setMarginTop(int v) { set_painted(this, top_, v); }
void TSectX::setMarginRight(int v) { set_painted(this, right_, v); }
void TSectX::setTransparent(bool on) { set_painted(this, transparent_, on); }
void TSectX::setColor(vcl::tcolor c) { set_painted(this, color_, c); }
void TSectX::setShowAccelChar(bool on) { set_painted(this, show_accel_, on); }

QRect TSectX::caption_rect() const {
    QImage probe(1, 1, QImage::Format_RGB32);
    vcl::Canvas c(&probe);
    c.font = vcl::Font::from_qfont(font());
    const QString measured = caption_.isEmpty() || caption_ == QLatin1String("&") ? QStringLiteral(" ") : caption_;
    Rect r{left_, top_, left_, top_};
    c.DrawText(measured, r, vcl::dtCalcRect | vcl::dtSingleLine | (show_accel_ ? 0u : unsigned(vcl::dtNoPrefix)));
    return r.qrect();
}

void TSectX::paintEvent(QPaintEvent*) {
    vcl::Canvas c(this);
    QPainter& p = c.painter();
    if (!transparent_) p.fillRect(rect(), vcl::to_qcolor(color_));
    const QRect cr = caption_rect();
    const Rect tr = Rect::from(cr);
    const unsigned flags = vcl::dtSingleLine | (show_accel_ ? 0u : unsigned(vcl::dtNoPrefix));
    c.font = vcl::Font::from_qfont(font(), vcl::clWindowText);
    c.brush.style = vcl::bsClear;
    draw_caption(c, caption_, tr, flags, isEnabled());
    // The etched line at the caption's middle.
    const int y = cr.top() + cr.height() / 2;
    const int x1 = cr.left() + cr.width() + 5, x2 = width() - right_;
    if (x2 > x1) {
        p.fillRect(QRect(x1, y, x2 - x1, 1), vcl::to_qcolor(vcl::clBtnShadow));
        p.fillRect(QRect(x1, y + 1, x2 - x1, 1), vcl::to_qcolor(vcl::clBtnHighlight));
    }
    if (!picture_.isNull()) c.DrawTransparent(Rect{left_, top_ + 28, left_ + picture_.width(), top_ + 28 + picture_.height()}, picture_);
}

}  // namespace tb
