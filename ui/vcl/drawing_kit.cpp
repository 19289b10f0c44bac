#include "ui/vcl/drawing_kit.h"

namespace tb::vcl {

QColor key_colour() { return QColor(255, 0, 255); }

QImage draw_picture(QSize size, const QColor& ground, const draw_steps& draw, QImage::Format format) {
    QImage img(size, format);
    img.fill(ground);
    QPainter p(&img);
    draw(p);
    p.end();
    return img;
}

QImage draw_clear_picture(QSize size, const draw_steps& draw, QImage::Format format) {
    return draw_picture(size, Qt::transparent, [&](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing);
        draw(p);
    }, format);
}

QPainterPath polygon(std::initializer_list<QPointF> points, bool closed) {
    QPainterPath path;
    for (const QPointF& pt : points) {
        if (path.elementCount() == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    if (closed) path.closeSubpath();
    return path;
}

void framed_rect(QPainter& p, const QRect& outer, const QColor& frame, const QColor& face) {
    p.fillRect(outer, frame);
    p.fillRect(outer.adjusted(1, 1, -1, -1), face);
}

void cross(QPainter& p, const QPen& pen, int x0, int y0, int x1, int y1) {
    p.setPen(pen);
    p.drawLine(x0, y0, x1, y1);
    p.drawLine(x1, y0, x0, y1);
}

void calculator(QPainter& p, const QColor& body, const QColor& last_key) {
    p.fillRect(3, 1, 10, 14, body);
    p.fillRect(4, 2, 8, 3, QColor(200, 230, 200));
    for (int y = 6; y < 14; y += 3)
        for (int x = 4; x < 12; x += 3) p.fillRect(x, y, 2, 2, y == 12 && x == 10 ? last_key : QColor(Qt::white));
}

QFont picture_font(int pixels, bool bold) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

}  // namespace tb::vcl
