#include "ui/chart/chart_figures.h"

#include <QPolygon>

#include "ui/chart/canvas_store.h"
#include "ui/chart/chart_geometry.h"
#include "ui/chart/chart_paint.h"
#include "ui/chart/chart_pie.h"

namespace tb::chart {

void Box3D(vcl::Canvas& canvas, QPoint o, int h, int w, int z, int a, int b) {
    const vcl::tcolor base = canvas.brush.color;
    const QPoint depth(DepthRight(a, z), -DepthUp(b, z));
    const QPoint p1(o.x() + w, o.y());
    const QPoint p3(o.x() + w, o.y() - h);
    const QPoint p4(o.x(), o.y() - h);
    const QPoint p2 = p1 + depth;
    const QPoint p5 = p3 + depth;
    const QPoint p6 = p4 + depth;

    detail::draw_polygon(canvas, QPolygon({o, p1, p3, p4}));
    canvas.brush.style = vcl::bsSolid;
    canvas.brush.color = ScaleColor(base, 0.75);
    detail::draw_polygon(canvas, QPolygon({p3, p1, p2, p5}));
    canvas.brush.color = LightColor(base);
    detail::draw_polygon(canvas, QPolygon({p4, p3, p5, p6}));
}

void Cylinder(vcl::Canvas& canvas, QPoint p, int h, int w, int e) {
    const vcl::Rect bottom{p.x(), p.y() - e, p.x() + w, p.y()};
    const vcl::Rect top = bottom.moved(0, -h);
    ShadedBand(canvas, bottom, top, 90, 270);
    if (e == 0) return;
    StoreCanvas(canvas);
    canvas.brush.color = LightColor(canvas.brush.color);
    canvas.brush.style = vcl::bsSolid;
    detail::draw_ellipse(canvas, top);
    RestoreCanvas(canvas);
}

void Ribbon3D(vcl::Canvas& canvas, QPoint o, int y1, int dx, int z, int a, int b, int y2) {
    StoreCanvas(canvas);
    const QPoint depth(DepthRight(a, z), -DepthUp(b, z));
    const QPoint p1(o.x(), o.y() - y1);
    const QPoint p2 = p1 + depth;
    const QPoint p3(o.x() + dx, o.y() - y2);
    const QPoint p4 = p3 + depth;
    if (y1 < y2) canvas.brush.color = ScaleColor(canvas.brush.color, 0.75);
    detail::draw_polygon(canvas, QPolygon({p1, p2, p4, p3}));
    RestoreCanvas(canvas);
}

}  // namespace tb::chart
