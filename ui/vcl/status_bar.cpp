#include "ui/vcl/status_bar.h"

#include <QFontMetrics>
#include <QPainter>

#include "ui/vcl/canvas.h"

namespace tb::vcl {

StatusBar::StatusBar(QWidget* parent) : QWidget(parent) {
    resize(200, 19);
    setAutoFillBackground(false);
}

void StatusBar::add_panel(int width, const QString& text) {
    panels_.push_back({width, text});
    update();
}

void StatusBar::set_panel_width(int index, int width) {
    if (index < 0 || index >= panel_count()) return;
    panels_[static_cast<std::size_t>(index)].width = width;
    update();
}

int StatusBar::panel_width(int index) const {
    return index >= 0 && index < panel_count() ? panels_[static_cast<std::size_t>(index)].width : 0;
}

void StatusBar::set_text(int index, const QString& text) {
    if (index < 0 || index >= panel_count()) return;
    auto& p = panels_[static_cast<std::size_t>(index)];
    if (p.text == text) return;
    p.text = text;
    update(panel_rect(index));
}

QString StatusBar::text(int index) const {
    return index >= 0 && index < panel_count() ? panels_[static_cast<std::size_t>(index)].text : QString();
}

QRect StatusBar::panel_rect(int index) const {
    if (index < 0 || index >= panel_count()) return QRect();
    int x = 0;
    for (int i = 0; i < index; ++i) x += panels_[static_cast<std::size_t>(i)].width;
    const int w = index == panel_count() - 1 ? std::max(width() - x, 0)
                                             : panels_[static_cast<std::size_t>(index)].width;
    return QRect(x, 0, w, height());
}

QSize StatusBar::sizeHint() const { return QSize(200, 19); }

void StatusBar::scale_design() {
    const design_scale s = design_scale_for(font());
    for (Panel& p : panels_) p.width = s.sx(p.width);
    update();
}

void StatusBar::paintEvent(QPaintEvent*) {
    Canvas c(this);
    c.brush.color = clBtnFace;
    c.FillRect(Rect::from(rect()));
    c.font = Font::from_qfont(font(), clBtnText);
    c.brush.style = bsClear;
    const int th = QFontMetrics(font()).height();
    for (int i = 0; i < panel_count(); ++i) {
        const Rect r = Rect::from(panel_rect(i)).inflated(-1, -1);
        // A sunken panel: shadow top and left, highlight bottom and right.
        QPainter& p = c.painter();
        p.fillRect(QRect(r.left, r.top, r.width(), 1), to_qcolor(clBtnShadow));
        p.fillRect(QRect(r.left, r.top, 1, r.height()), to_qcolor(clBtnShadow));
        p.fillRect(QRect(r.left, r.bottom - 1, r.width(), 1), to_qcolor(clBtnHighlight));
        p.fillRect(QRect(r.right - 1, r.top, 1, r.height()), to_qcolor(clBtnHighlight));
        const Rect inner = r.inflated(-1, -1);
        c.TextRect(inner, inner.left + 1, inner.top + (inner.height() - th) / 2,
                   c.ElidedText(text(i), inner.width() - 2));
    }
}

}  // namespace tb::vcl
