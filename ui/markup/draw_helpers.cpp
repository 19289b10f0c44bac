#include "ui/markup/draw_helpers.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include <algorithm>
#include <cstdlib>

namespace tb {

using vcl::Rect;
using vcl::tcolor;

QImage copy_graphic(const QImage& graphic) { return graphic.copy(); }
QPixmap copy_graphic(const QPixmap& graphic) { return graphic.copy(); }
QPicture copy_graphic(const QPicture& graphic) {
    QPicture copy;
    copy.setData(graphic.data(), graphic.size());
    return copy;
}

void tint_bitmap(QImage& bitmap, tcolor color, int percent) {
    if (bitmap.isNull()) return;
    const int p = std::clamp(percent, 0, 100);
    const tcolor c = vcl::color_to_rgb(color);
    const int cr = vcl::red_of(c), cg = vcl::green_of(c), cb = vcl::blue_of(c);
    QImage out = bitmap.convertToFormat(QImage::Format_RGB888);
    for (int y = 0; y < out.height(); ++y) {
        uchar* line = out.scanLine(y);
        for (int x = 0; x < out.width(); ++x) {
            uchar* px = line + 3 * x;
            px[0] = static_cast<uchar>((p * px[0] + (100 - p) * cr) / 100);
            px[1] = static_cast<uchar>((p * px[1] + (100 - p) * cg) / 100);
            px[2] = static_cast<uchar>((p * px[2] + (100 - p) * cb) / 100);
        }
    }
    bitmap = std::move(out);
}

Rect place_rect(const Rect& inner, const Rect& cell) {
    const int w = inner.width(), h = inner.height();
    const int left = cell.left + 2;
    const int top = cell.top + (cell.height() - h) / 2;
    return Rect{left, top, left + w, top + h};
}

void gradient_fill(vcl::Canvas& canvas, const Rect& r, tcolor color1, tcolor color2, bool vertical) {
    canvas.GradientFill(r, vcl::color_to_rgb(color1), vcl::color_to_rgb(color2), vertical);
}

tcolor blend_colors(tcolor color1, tcolor color2, int percent) {
    const tcolor a = vcl::color_to_rgb(color1), b = vcl::color_to_rgb(color2);
    auto mix = [percent](int x, int y) { return (percent * x + (100 - percent) * y) / 100; };
    return vcl::rgb(mix(vcl::red_of(a), vcl::red_of(b)), mix(vcl::green_of(a), vcl::green_of(b)),
                    mix(vcl::blue_of(a), vcl::blue_of(b)));
}

void blend_line(vcl::Canvas& canvas, int x1, int y1, int x2, int y2, int percent, tcolor color) {
    QPainter& p = canvas.painter();
    auto* image = dynamic_cast<QImage*>(canvas.device());
    const bool exact = image && p.transform().isIdentity();
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int err = dx - dy;
    int x = x1, y = y1;
    const QColor over = vcl::to_qcolor(color);
    while (x != x2 || y != y2) {
        int pc = percent;
        if ((x <= x1 + 1 && y <= y1 + 1) || (x >= x2 - 2 && y >= y2 - 2)) pc = percent + (100 - percent) / 3;
        if (exact) {
            if (x >= 0 && y >= 0 && x < image->width() && y < image->height()) {
                const tcolor pixel = vcl::from_qcolor(image->pixelColor(x, y));
                p.fillRect(QRect(x, y, 1, 1), vcl::to_qcolor(blend_colors(pixel, color, pc)));
            }
        } else {
            QColor c = over;
            c.setAlpha(255 * (100 - std::clamp(pc, 0, 100)) / 100);
            p.fillRect(QRect(x, y, 1, 1), c);
        }
        const int e2 = 2 * err;
        if (e2 > -dy) {
            err -= dy;
            x += sx;
        }
        if (e2 < dx) {
            err += dx;
            y += sy;
        }
    }
}

void shadow_line(vcl::Canvas& canvas, int x1, int y1, int x2, int y2, int percent) {
    blend_line(canvas, x1, y1, x2, y2, percent, vcl::clBlack);
}

int device_to_layout(const vcl::Canvas& canvas, int length, bool vertical) {
    const QPoint p = canvas.device_to_layout(QPoint(length, length));
    return vertical ? p.y() : p.x();
}

int layout_to_device(const vcl::Canvas& canvas, int length, bool vertical) {
    const QPoint p = canvas.layout_to_device(QPoint(length, length));
    return vertical ? p.y() : p.x();
}

QSize device_to_layout_size(const vcl::Canvas& canvas, QSize size) {
    const QPoint p = canvas.device_to_layout(QPoint(size.width(), size.height()));
    return QSize(p.x(), p.y());
}

QSize layout_to_device_size(const vcl::Canvas& canvas, QSize size) {
    const QPoint p = canvas.layout_to_device(QPoint(size.width(), size.height()));
    return QSize(p.x(), p.y());
}

QSize text_extent(const vcl::Canvas& canvas, const QChar* chars, int count) {
    if (!chars || count <= 0) return QSize(0, 0);
    return canvas.TextExtent(QString(chars, count));
}

Rect square_in_rect(const Rect& r) {
    Rect out = r;
    const int w = r.width(), h = r.height();
    if (w > h) {
        out.left += (w - h) / 2;
        out.right = out.left + h;
    } else if (h > w) {
        out.top += (h - w) / 2;
        out.bottom = out.top + w;
    }
    return out;
}

void draw_check_box(vcl::Canvas& canvas, const Rect& cell, int inflate, unsigned flags) {
    const vcl::Font saved_font = canvas.font;
    const vcl::Brush saved_brush = canvas.brush;
    if (!(flags & cb_keep_back)) canvas.FillRect(cell);
    const Rect sq = square_in_rect(cell).inflated(inflate, inflate);
    canvas.brush.style = vcl::bsSolid;
    canvas.brush.color = (flags & (cb_grey | cb_light)) ? vcl::cl3DLight : vcl::clWindow;
    canvas.FillRect(sq);
    if ((flags & cb_checked) && !sq.empty()) {
        // The tick, drawn as a path: the glyph font of the other desktop is
        // not installed here.
        QPainter& p = canvas.painter();
        p.save();
        p.setRenderHint(QPainter::Antialiasing, true);
        const double w = sq.width(), h = sq.height();
        QPainterPath tick;
        tick.moveTo(sq.left + w * 0.22, sq.top + h * 0.50);
        tick.lineTo(sq.left + w * 0.42, sq.top + h * 0.72);
        tick.lineTo(sq.left + w * 0.80, sq.top + h * 0.28);
        QPen pen(vcl::to_qcolor((flags & cb_grey) ? vcl::clGrayText : vcl::clBtnText));
        pen.setWidthF(std::max(1.5, std::min(w, h) / 7.0));
        pen.setCapStyle(Qt::SquareCap);
        p.setPen(pen);
        p.drawPath(tick);
        p.restore();
    }
    canvas.DrawFlatRaised(sq);
    canvas.font = saved_font;
    canvas.brush = saved_brush;
}

void disabled_bitmap(QImage& bitmap, tcolor face) {
    if (bitmap.isNull()) return;
    const QImage src = bitmap.convertToFormat(QImage::Format_RGB32);
    const QRgb back = src.pixel(0, 0);
    auto stamp = [&](const QColor& c) {
        QImage m(src.size(), QImage::Format_ARGB32);
        m.fill(Qt::transparent);
        for (int y = 0; y < src.height(); ++y)
            for (int x = 0; x < src.width(); ++x)
                if (src.pixel(x, y) != back) m.setPixelColor(x, y, c);
        return m;
    };
    QImage out(src.size(), QImage::Format_RGB32);
    out.fill(vcl::to_qcolor(face));
    {
        QPainter p(&out);
        p.drawImage(1, 1, stamp(vcl::to_qcolor(vcl::clBtnHighlight)));
        p.drawImage(0, 0, stamp(vcl::to_qcolor(vcl::clBtnShadow)));
    }
    bitmap = std::move(out);
}

void capture_screen(const Rect& r, QImage& bitmap) {
    QImage shot;
    if (QScreen* screen = QGuiApplication::primaryScreen())
        shot = screen->grabWindow(0, r.left, r.top, r.width(), r.height()).toImage();
    if (shot.size() != QSize(r.width(), r.height())) {
        QImage sized(std::max(r.width(), 0), std::max(r.height(), 0), QImage::Format_RGB32);
        sized.fill(Qt::black);
        if (!shot.isNull()) {
            QPainter p(&sized);
            p.drawImage(0, 0, shot);
        }
        shot = std::move(sized);
    }
    bitmap = std::move(shot);
}

}  // namespace tb
