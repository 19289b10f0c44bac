#include "ui/markup/tag_label.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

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
    own_color_ = true;
    update();
}

void TTagLabel::draw(vcl::Canvas& canvas, vcl::Rect& r, bool measure_only) const {
    canvas.brush.style = vcl::bsClear;
    t_htmlstruct style = default_htmlstruct();
    const vcl::Font f = vcl::Font::from_qfont(font(), FontColor);
    style.fontname = f.name;
    style.fontsize = f.size;
    style.fontcolor = FontColor;
    style.spacing = 1;
    style.indent = 0;
    draw_tagtext(canvas, r, text(), measure_only, &style);
}

QSize TTagLabel::sizeHint() const {
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&scratch);
    vcl::Canvas canvas(p);
    vcl::Rect r{0, 0, 0, 0};
    draw(canvas, r, true);
    const QMargins m = contentsMargins();
    return {std::max(0, r.right) + m.left() + m.right(), std::max(0, r.bottom) + m.top() + m.bottom()};
}

void TTagLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    vcl::Canvas canvas(p);
    if (!transparent_ && own_color_) {
        canvas.brush.color = color_;
        canvas.brush.style = vcl::bsSolid;
        canvas.FillRect(vcl::Rect::from(rect()));
    }
    vcl::Rect r = vcl::Rect::from(rect());
    draw(canvas, r, false);
}

}  // namespace tb
