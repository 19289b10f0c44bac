#include "ui/markup/percent_bar.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tb {

namespace {
// Nearest integer, halves to the even one.
int round_even(double v) { return static_cast<int>(std::nearbyint(v)); }
}  // namespace

void draw_bar(vcl::Canvas& c, int L, int T, int R, int B, vcl::tcolor background, vcl::tcolor bar, int percent,
              unsigned flags) {
    const int b = (flags & 1) ? 0 : 1;
    const int x = round_even((R - L - 2 * b - 1) * percent * 0.01 + L + 1 + b);
    c.brush.style = vcl::bsSolid;
    if (x > b + 1) {
        c.brush.color = bar;
        c.FillRect(vcl::Rect{L + 1 + b, T + 1 + b, x, B - b});
    }
    if (x < R - b) {
        c.brush.color = background;
        c.FillRect(vcl::Rect{x, T + 1 + b, R - b, B - b});
    }
    c.pen.style = vcl::psSolid;
    c.pen.color = vcl::clBtnShadow;
    c.Polyline({{L + 1, T}, {R - 1, T}, {R, T + 1}, {R, B - 1}, {R - 1, B}, {L + 1, B}, {L, B - 1}, {L, T + 1}, {L + 1, T}});
    if (b == 1) {
        c.pen.color = background;
        c.Polyline({{L + 1, T + 1}, {R - 1, T + 1}, {R - 1, B - 1}, {L + 1, B - 1}, {L + 1, T + 1}});
    }
}

t_bar::t_bar(QWidget* parent) : QWidget(parent) {
    resize(60, 21);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

int t_bar::Percent() const {
    if (max_ == min_) return 0;
    return round_even(double(value_ - min_) / double(max_ - min_) * 100.0);
}

void t_bar::setValue(int v) {
    v = std::clamp(v, min_, std::max(min_, max_));
    if (v == value_) return;
    value_ = v;
    if (parentWidget() || isVisible()) repaint();
}

void t_bar::setPercent(int p) {
    const int v = round_even(p * 0.01 * (max_ - min_) + min_);
    if (v != value_) setValue(v);
}

void t_bar::setMaxValue(int v) {
    v = std::max(v, min_);
    if (v == max_) return;
    const int p = Percent();
    max_ = v;
    setPercent(p);
    update();
}

void t_bar::setMinValue(int v) {
    v = std::min(v, max_);
    if (v == min_) return;
    const int p = Percent();
    min_ = v;
    setPercent(p);
    update();
}

void t_bar::setColor(vcl::tcolor c) {
    color_ = c;
    parent_color_ = false;
    update();
}

void t_bar::setParentColor(bool on) {
    parent_color_ = on;
    update();
}

void t_bar::setBarColor(vcl::tcolor c) {
    bar_color_ = c;
    if (parentWidget()) update();
}

void t_bar::paintEvent(QPaintEvent*) {
    vcl::Canvas c(this);
    vcl::tcolor back = color_;
    if (parent_color_ && parentWidget()) back = vcl::from_qcolor(parentWidget()->palette().color(QPalette::Window));
    draw_bar(c, 0, 0, width() - 1, height() - 1, back, isEnabled() ? bar_color_ : vcl::clGrayText, Percent(), 0);
}

void t_bar::set_from_mouse(int x) {
    const int w = width();
    if (w <= 4) return;
    x = std::clamp(x, 2, w - 2);
    setPercent(round_even(double(x - 2) / double(w - 4) * 100.0));
    if (OnChange) OnChange(this);
}

void t_bar::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) set_from_mouse(static_cast<int>(e->position().x()));
}

void t_bar::mouseMoveEvent(QMouseEvent* e) {
    if (e->buttons() & Qt::LeftButton) set_from_mouse(static_cast<int>(e->position().x()));
}

}  // namespace tb
