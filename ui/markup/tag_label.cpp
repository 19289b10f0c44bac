#include "ui/markup/tag_label.h"

#include <QPainter>

#include "ui/markup/tag_text.h"
#include "ui/vcl/canvas.h"

namespace tb {

TTagLabel::TTagLabel(QWidget* parent) : QLabel(parent) {
    // The caption is never Qt's rich text: the tags are ours.
    setTextFormat(Qt::PlainText);
}

void TTagLabel::setCaption(const QString& caption) {
    setText(caption);
    if (autosize_) adjustSize();
    update();
}

void TTagLabel::setAutoSize(bool on) {
    autosize_ = on;
    if (on) adjustSize();
}

void TTagLabel::setTransparent(bool on) {
    transparent_ = on;
    setAttribute(Qt::WA_TranslucentBackground, on);
    update();
}

void TTagLabel::setColor(vcl::tcolor c) {
    color_ = c;
    update();
}

void TTagLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    vcl::Canvas canvas(p);
    if (!transparent_) {
        canvas.brush.color = color_;
        canvas.brush.style = vcl::bsSolid;
        canvas.FillRect(vcl::Rect::from(rect()));
    }
    canvas.brush.style = vcl::bsClear;
    t_htmlstruct style = default_htmlstruct();
    const vcl::Font f = vcl::Font::from_qfont(font(), FontColor);
    style.fontname = f.name;
    style.fontsize = f.size;
    style.fontcolor = FontColor;
    style.spacing = 1;
    style.indent = 0;
    vcl::Rect r = vcl::Rect::from(rect());
    draw_tagtext(canvas, r, text(), false, &style);
}

}  // namespace tb
