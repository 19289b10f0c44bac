// Plain runs in the text view: a run in the view font, with the colour and
// style set just before, on a new line or continuing the last one. Two
// columns line up by giving the second one's x.
#include "ui/markup/tag_text.h"
#include "ui/markup/text_view.h"

namespace tb {

void t_textcontrol::settextstyle(vcl::tcolor color, unsigned style) {
    if (color != vcl::clNone) ViewFont.color = color;
    ViewFont.style = style;
}

void t_textcontrol::plainrun(int left, int top, const QString& text) {
    withcanvas([&](vcl::Canvas& c) {
        // The view font at the layout scale.
        c.font = ViewFont;
        c.font.size = ViewFont.size * std::max(1, c.device_to_layout(QPoint(0, 1)).y());
        const QSize ext = c.TextExtent(text);
        blocks_.addrun(c, text, vcl::Rect{left, top, left + ext.width(), top + ext.height()}, current_tag_id());
    });
    updatebars();
    viewport()->update();
}

void t_textcontrol::addline(int x, int gap, const QString& text) {
    const int left = tolayout(LeftMargin + x, false);
    const t_textblock* last = blocks_.last();
    const int top = last ? last->rect.bottom + tolayout(gap, true) : tolayout(TopMargin, true);
    plainrun(left, top, text);
}

void t_textcontrol::addtext(int x, const QString& text) {
    const t_textblock* last = blocks_.last();
    if (!last) {
        addline(x, 0, text);
        return;
    }
    const int left = x != 0 ? tolayout(LeftMargin + x, false) : last->rect.right;
    plainrun(left, last->rect.top, text);
}

}  // namespace tb
