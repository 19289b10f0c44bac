#include "ui/chart/chart_paint.h"

#include "ui/chart/chart_geometry.h"

namespace tb::chart::detail {

QPen qt_pen(const vcl::Pen& pen) {
    if (pen.style == vcl::psClear) return QPen(Qt::NoPen);
    // Width 0 and 1 are the cosmetic one-pixel line, also under a scaling.
    QPen p(vcl::to_qcolor(pen.color), pen.width <= 1 ? 0 : pen.width);
    if (pen.style == vcl::psDot) p.setDashPattern({1.0, 1.0});
    p.setJoinStyle(Qt::MiterJoin);
    return p;
}

QBrush qt_brush(const vcl::Brush& brush) {
    if (brush.style == vcl::bsClear) return QBrush(Qt::NoBrush);
    return QBrush(vcl::to_qcolor(brush.color));
}

figure_scope::figure_scope(vcl::Canvas& canvas) : painter_(canvas.painter()) {
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.translate(0.5, 0.5);
}

figure_scope::~figure_scope() { painter_.restore(); }

void draw_path(vcl::Canvas& canvas, const QPainterPath& path) {
    figure_scope scope(canvas);
    QPainter& p = scope.painter();
    p.setPen(qt_pen(canvas.pen));
    p.setBrush(qt_brush(canvas.brush));
    p.drawPath(path);
}

void draw_polygon(vcl::Canvas& canvas, const QPolygon& points) {
    figure_scope scope(canvas);
    QPainter& p = scope.painter();
    p.setPen(qt_pen(canvas.pen));
    p.setBrush(qt_brush(canvas.brush));
    p.drawPolygon(points);
}

QRectF ellipse_rect(const vcl::Rect& r) {
    const int rx = (r.right - r.left) / 2;
    const int ry = (r.bottom - r.top) / 2;
    const QPoint c = RectCenter(r);
    return QRectF(c.x() - rx, c.y() - ry, 2.0 * rx, 2.0 * ry);
}

void draw_ellipse(vcl::Canvas& canvas, const vcl::Rect& r) {
    figure_scope scope(canvas);
    QPainter& p = scope.painter();
    p.setPen(qt_pen(canvas.pen));
    p.setBrush(qt_brush(canvas.brush));
    p.drawEllipse(ellipse_rect(r));
}

int clockwise_sweep(int a1, int a2) {
    int d = (a2 - a1) % 360;
    if (d < 0) d += 360;
    return d;
}

}  // namespace tb::chart::detail
