#include "ui/controls/memo_x.h"

#include "ui/vcl/fonts.h"

namespace tb {

TMemoX::TMemoX(QWidget* parent) : QPlainTextEdit(parent) {
    setFont(vcl::default_control_font());
    setScrollbars(ssVertical);
    apply_margins();
}

void TMemoX::apply_margins() {
    setViewportMargins(left_, top_, right_, bottom_);
    viewport()->update();
}

void TMemoX::setMarginLeft(int v) {
    if (v == left_) return;
    left_ = v;
    apply_margins();
}

void TMemoX::setMarginTop(int v) {
    if (v == top_) return;
    top_ = v;
    apply_margins();
}

void TMemoX::setMarginRight(int v) {
    if (v == right_) return;
    right_ = v;
    apply_margins();
}

void TMemoX::setMarginBottom(int v) {
    if (v == bottom_) return;
    bottom_ = v;
    apply_margins();
}

void TMemoX::setScrollbars(TScrollStyle s) {
    scroll_ = s;
    setVerticalScrollBarPolicy(s == ssVertical || s == ssBoth ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(s == ssHorizontal || s == ssBoth ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setLineWrapMode(s == ssHorizontal || s == ssBoth ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
}

QRect TMemoX::formatting_rect() const { return viewport()->geometry(); }

}  // namespace tb
