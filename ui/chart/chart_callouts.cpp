#include "ui/chart/chart_callouts.h"

#include <QPolygon>

#include <algorithm>

#include "ui/chart/chart_geometry.h"
#include "ui/chart/chart_paint.h"

namespace tb::chart {

void CalloutBox(vcl::Canvas& canvas, QPoint a, int sx, int sy, const QString& text) {
    const int tw = canvas.TextWidth(text);
    const int th = canvas.TextHeight(text);
    const QPoint q(a.x() + 5 * sx, a.y() + 10 * sy);
    const int far_x = q.x() + (tw + 10) * sx;
    const int far_y = q.y() + th * sy;

    canvas.MoveTo(a.x(), a.y());
    canvas.LineTo(q.x(), q.y());
    detail::draw_polygon(canvas, QPolygon({QPoint(q.x(), far_y), q, QPoint(far_x, q.y()), QPoint(far_x, far_y)}));

    canvas.brush.style = vcl::bsClear;
    canvas.TextOut(std::min(q.x(), far_x) + 5, std::min(q.y(), far_y), text);
}

void BoxCallout3D(vcl::Canvas& canvas, QPoint o, int y, int x, int z, int a, int b, const QString& text) {
    const QPoint anchor = MidPoint(ProjectPoint(o, a, b, x, y, 0), ProjectPoint(o, a, b, 0, y, z));
    CalloutBox(canvas, anchor, +1, -1, text);
}

void ColumnCallout(vcl::Canvas& canvas, QPoint p, int h, const QString& text, unsigned flags, int e, int w) {
    QPoint anchor;
    if (flags & ccFromCentre)
        anchor = MidPoint(QPoint(p.x(), p.y() - e - h), QPoint(p.x() + w, p.y() - h));
    else
        anchor = QPoint(p.x() + w - 1, p.y() - h / 2 - e / 2);
    CalloutBox(canvas, anchor, +1, -1, text);
}

void LineCallout3D(vcl::Canvas& canvas, QPoint o, int y, int z, int a, int b, const QString& text, int ref_y) {
    const QPoint anchor = MidPoint(ProjectPoint(o, a, b, 0, y, 0), ProjectPoint(o, a, b, 0, y, z));
    CalloutBox(canvas, anchor, +1, y >= ref_y ? -1 : +1, text);
}

}  // namespace tb::chart
