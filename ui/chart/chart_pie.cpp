#include "ui/chart/chart_pie.h"

#include <QPainterPath>
#include <QPolygon>

#include <algorithm>
#include <cmath>

#include "ui/chart/canvas_store.h"
#include "ui/chart/chart_callouts.h"
#include "ui/chart/chart_geometry.h"
#include "ui/chart/chart_paint.h"

namespace tb::chart {

using detail::arc_angle;
using detail::clockwise_sweep;
using detail::ellipse_rect;

int PieDepth(const vcl::Rect& r, int depth) {
    const int h = r.bottom - r.top;
    const int w = r.right - r.left;
    const int half_w = nearest(w / 2.0);
    if (h > w || h < 0 || half_w == 0) return 0;
    return nearest((1.0 - static_cast<double>(nearest(h / 2.0)) / half_w) * depth);
}

QPoint PieRimPoint(const vcl::Rect& r, int a1, int a2, int depth) {
    const int d = PieDepth(r, depth);
    vcl::Rect upper = r;
    upper.bottom -= d;
    const int m = MidAngle(a1, a2);
    QPoint p = EllipsePoint(upper, m);
    if (m >= 91 && m <= 270) p.ry() += d;
    return p;
}

void PieBand(vcl::Canvas& canvas, const vcl::Rect& r1, const vcl::Rect& r2, int a1, int a2, unsigned flags) {
    const QPoint p1 = EllipsePoint(r1, a1);
    const QPoint p2 = EllipsePoint(r1, a2);
    const QPoint p3 = EllipsePoint(r2, a1);
    const QPoint p4 = EllipsePoint(r2, a2);
    if (p1 == p2 || p3 == p4) return;

    StoreCanvas(canvas);
    if (!(flags & pbKeepPen)) canvas.pen.color = canvas.brush.color;
    if (flags & pbDarken) canvas.brush.color = ScaleColor(canvas.brush.color, 0.75);
    if (flags & pbOutline) canvas.brush.style = vcl::bsClear;

    QPainterPath path;
    if (r1.top == r1.bottom) {
        path.addPolygon(QPolygonF(QPolygon({p1, p2, p4, p3})));
        path.closeSubpath();
    } else {
        // The lower rim clockwise, up the right edge, the upper rim back
        // counter-clockwise, and down the left edge.
        const int sweep = clockwise_sweep(a1, a2);
        path.moveTo(p1);
        path.arcTo(ellipse_rect(r1), arc_angle(a1), -sweep);
        path.lineTo(p4);
        path.arcTo(ellipse_rect(r2), arc_angle(a2), sweep);
        path.closeSubpath();
    }
    detail::draw_path(canvas, path);
    RestoreCanvas(canvas);
}

void ShadedBand(vcl::Canvas& canvas, const vcl::Rect& r1, const vcl::Rect& r2, int a1, int a2) {
    const vcl::tcolor base = canvas.brush.color;
    const auto within = [&](int v) { return v >= a1 && v <= a2; };
    // Each band is narrower than the one before and lies over it, so every
    // point keeps the factor of the narrowest band that covers it.
    for (int i = 0; i <= 90; ++i) {
        if (!within(i + 90) && !within(270 - i)) continue;
        canvas.brush.color = ScaleColor(base, std::fabs(std::sin(DegToRad(i))));
        canvas.brush.style = vcl::bsSolid;
        PieBand(canvas, r1, r2, std::max(i + 90, a1), std::min(270 - i, a2), 0);
    }
    canvas.brush.color = base;
    PieBand(canvas, r1, r2, a1, a2, pbKeepPen | pbOutline);
}

void Pie3D(vcl::Canvas& canvas, const vcl::Rect& r, int a1, int a2, int depth) {
    const int d = PieDepth(r, depth);
    const vcl::tcolor base = canvas.brush.color;
    canvas.brush.color = ScaleColor(base, 0.8);
    vcl::Rect lower = r;
    lower.top += d;
    vcl::Rect upper = r;
    upper.bottom -= d;

    if (d > 2) {
        const int q1 = Quadrant(a1);
        const int q2 = Quadrant(a2);
        const bool front1 = InSecondOrThird(a1);
        const bool front2 = InSecondOrThird(a2);
        // The walls that face the viewer, by where the slice starts and ends.
        if ((q1 == 4 && front2 && a1 >= a2) || (q1 == 1 && front2 && a1 <= a2))
            ShadedBand(canvas, lower, upper, 90, a2);
        if (front1 && front2 && a2 >= a1) ShadedBand(canvas, lower, upper, a1, a2);
        if ((front1 && q2 == 4 && a2 >= a1) || (front1 && q2 == 1 && a2 <= a1))
            ShadedBand(canvas, lower, upper, a1, 270);
        if ((q1 == 4 && q2 == 4 && a2 <= a1) || (q1 == 1 && q2 == 1 && a2 <= a1) || (q1 == 1 && q2 == 4))
            ShadedBand(canvas, lower, upper, 90, 270);
        if (front1 && front2 && a2 <= a1) {
            ShadedBand(canvas, lower, upper, a1, 270);
            ShadedBand(canvas, lower, upper, 90, a2);
        }
    }

    canvas.brush.color = base;
    canvas.brush.style = vcl::bsSolid;
    int sweep = clockwise_sweep(a1, a2);
    if (sweep == 0) sweep = 360;
    QPainterPath top;
    top.moveTo(RectCenter(upper));
    top.arcTo(ellipse_rect(upper), arc_angle(a1), -sweep);
    top.closeSubpath();
    detail::draw_path(canvas, top);
}

void PieCallout(vcl::Canvas& canvas, const vcl::Rect& r, int a1, int a2, int depth, const QString& text) {
    const QPoint p = PieRimPoint(r, a1, a2, depth);
    const int m = MidAngle(a1, a2);
    const int sx = (m >= 0 && m <= 180) ? +1 : -1;
    const int sy = (m >= 91 && m <= 270) ? +1 : -1;
    CalloutBox(canvas, p, sx, sy, text);
}

}  // namespace tb::chart

