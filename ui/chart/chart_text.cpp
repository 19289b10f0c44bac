#include "ui/chart/chart_text.h"

#include <QFontMetrics>
#include <QPainter>

#include "ui/chart/chart_geometry.h"

namespace tb::chart {

void TextOutAngle(vcl::Canvas& canvas, int x, int y, const QString& text, int angle) {
    if (text.isEmpty()) return;
    QPainter& p = canvas.painter();
    const QFont font = canvas.font.qfont();
    const QFontMetrics fm(font, canvas.device());
    p.save();
    p.translate(x, y);
    // Qt turns clockwise on a screen whose y runs downwards.
    p.rotate(-angle / 10.0);
    if (canvas.brush.style == vcl::bsSolid)
        p.fillRect(QRect(0, 0, fm.horizontalAdvance(text), fm.height()), vcl::to_qcolor(canvas.brush.color));
    p.setFont(font);
    p.setPen(vcl::to_qcolor(canvas.font.color));
    p.drawText(QPoint(0, fm.ascent()), text);
    p.restore();
}

void TextAlongLine(vcl::Canvas& canvas, QPoint p0, QPoint p1, unsigned flags, const QString& text, int font_size) {
    const QString saved_name = canvas.font.name;
    const int saved_size = canvas.font.size;
    canvas.font.name = QStringLiteral("Arial");
    canvas.font.size = font_size;

    QString s = text;
    if ((flags & tlMargins) && !(flags & tlAcross)) s += QStringLiteral("     ");
    const int w = canvas.TextWidth(s);
    const int h = canvas.TextHeight(s);

    QPoint start;
    int angle;
    if (!(flags & tlAcross)) {
        const QPoint q = PointBack(p0, p1, w);
        const QPoint above = PointAside(q, p0, h, -1);
        if (flags & tlRight)
            start = q;
        else if (flags & tlLeft)
            start = above;
        else
            start = MidPoint(q, above);
        angle = AngleOf(p0, p1);
    } else {
        const int d = (flags & tlMargins) ? 2 * h : h / 2;
        const QPoint q = PointBack(p0, p1, d);
        const QPoint r = PointAside(q, p1, 50, +1);
        if (flags & tlRight)
            start = q;
        else if (flags & tlLeft)
            start = PointBack(q, r, w);
        else
            start = PointBack(q, r, w / 2);
        angle = AngleOf(q, r);
    }
    TextOutAngle(canvas, start.x(), start.y(), s, angle * 10);

    canvas.font.name = saved_name;
    canvas.font.size = saved_size;
}

}  // namespace tb::chart
