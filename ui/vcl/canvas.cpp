#include "ui/vcl/canvas.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPaintDevice>

#include <algorithm>
#include <cstdlib>

namespace tb::vcl {

Canvas::Canvas(QPainter& painter) : painter_(&painter), device_(painter.device()) {
    painter_->save();
    base_ = painter_->transform();
}

Canvas::Canvas(QPaintDevice* device) : own_(std::make_unique<QPainter>(device)), painter_(own_.get()), device_(device) {
    base_ = painter_->transform();
}

Canvas::~Canvas() {
    if (!own_) painter_->restore();
}

void Canvas::set_mapping(QSize window_ext, QSize viewport_ext) {
    if (window_ext.width() == 0 || window_ext.height() == 0) return;
    window_ext_ = window_ext;
    viewport_ext_ = viewport_ext;
    const double sx = double(viewport_ext.width()) / window_ext.width();
    const double sy = double(viewport_ext.height()) / window_ext.height();
    painter_->setTransform(QTransform::fromScale(sx, sy) * base_);
}

QPoint Canvas::device_to_layout(QPoint p) const {
    return QPoint(p.x() * window_ext_.width() / viewport_ext_.width(),
                  p.y() * window_ext_.height() / viewport_ext_.height());
}

QPoint Canvas::layout_to_device(QPoint p) const {
    return QPoint(p.x() * viewport_ext_.width() / window_ext_.width(),
                  p.y() * viewport_ext_.height() / window_ext_.height());
}

int Canvas::dpi_x() const { return device_ ? device_->logicalDpiX() : 96; }
int Canvas::dpi_y() const { return device_ ? device_->logicalDpiY() : 96; }

QSize Canvas::TextExtent(const QString& text) const {
    if (text.isEmpty()) return QSize(0, 0);
    const QFontMetrics fm(font.qfont(), device_);
    return QSize(fm.horizontalAdvance(text), fm.height());
}

QString Canvas::ElidedText(const QString& text, int width) const {
    const QFontMetrics fm(font.qfont(), device_);
    return fm.elidedText(text, Qt::ElideRight, std::max(width, 0));
}

int Canvas::TextHeight(const QString&) const {
    const QFontMetrics fm(font.qfont(), device_);
    return fm.height();
}

void Canvas::apply_pen() {
    if (pen.style == psClear) {
        painter_->setPen(Qt::NoPen);
        return;
    }
    QPen p(to_qcolor(pen.color));
    p.setWidth(std::max(pen.width, 1) == 1 ? 0 : pen.width);   // 0: a cosmetic 1-pixel line
    if (pen.style == psDot) p.setDashPattern({1.0, 1.0});
    painter_->setPen(p);
    painter_->setCompositionMode(pen.mode == pmXor ? QPainter::RasterOp_SourceXorDestination
                                                   : QPainter::CompositionMode_SourceOver);
}

void Canvas::apply_font() const { painter_->setFont(font.qfont()); }

void Canvas::FillRect(const Rect& r) {
    if (r.empty() || brush.style == bsClear) return;
    painter_->fillRect(r.qrect(), to_qcolor(brush.color));
}

void Canvas::FrameRect(const Rect& r) {
    if (r.empty()) return;
    const QColor c = to_qcolor(brush.color);
    painter_->fillRect(QRect(r.left, r.top, r.width(), 1), c);
    painter_->fillRect(QRect(r.left, r.bottom - 1, r.width(), 1), c);
    painter_->fillRect(QRect(r.left, r.top, 1, r.height()), c);
    painter_->fillRect(QRect(r.right - 1, r.top, 1, r.height()), c);
}

void Canvas::MoveTo(int x, int y) { pen_pos_ = QPoint(x, y); }

void Canvas::LineTo(int x, int y) {
    const QPoint to(x, y);
    if (pen.style != psClear && to != pen_pos_) {
        apply_pen();
        // The system's lines leave out their last pixel: stop one step short.
        const int dx = (to.x() > pen_pos_.x()) - (to.x() < pen_pos_.x());
        const int dy = (to.y() > pen_pos_.y()) - (to.y() < pen_pos_.y());
        const QPoint last(to.x() - dx, to.y() - dy);
        if (std::abs(to.x() - pen_pos_.x()) == std::abs(to.y() - pen_pos_.y()) || dx == 0 || dy == 0)
            painter_->drawLine(pen_pos_, last);
        else
            painter_->drawLine(pen_pos_, to);
        painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    pen_pos_ = to;
}

void Canvas::Polyline(const std::vector<QPoint>& points) {
    if (points.empty()) return;
    MoveTo(points[0].x(), points[0].y());
    for (std::size_t i = 1; i < points.size(); ++i) LineTo(points[i].x(), points[i].y());
}

void Canvas::Rectangle(const Rect& r) {
    if (r.empty()) return;
    FillRect(r.inflated(-1, -1));
    if (pen.style == psClear) return;
    Polyline({{r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}, {r.left, r.top}});
}

void Canvas::SetPixel(int x, int y, tcolor c) { painter_->fillRect(QRect(x, y, 1, 1), to_qcolor(c)); }

void Canvas::TextOut(int x, int y, const QString& text) {
    if (text.isEmpty()) return;
    const QFontMetrics fm(font.qfont(), device_);
    if (brush.style == bsSolid)
        painter_->fillRect(QRect(x, y, fm.horizontalAdvance(text), fm.height()), to_qcolor(brush.color));
    apply_font();
    painter_->setPen(to_qcolor(font.color));
    pen_pos_ = QPoint(x + fm.horizontalAdvance(text), y);
    painter_->drawText(QPoint(x, y + fm.ascent()), text);
}

void Canvas::TextRect(const Rect& r, int x, int y, const QString& text) {
    if (r.empty()) return;
    painter_->save();
    painter_->setClipRect(r.qrect(), Qt::IntersectClip);
    if (brush.style == bsSolid) painter_->fillRect(r.qrect(), to_qcolor(brush.color));
    if (!text.isEmpty()) {
        const QFontMetrics fm(font.qfont(), device_);
        apply_font();
        painter_->setPen(to_qcolor(font.color));
        painter_->drawText(QPoint(x, y + fm.ascent()), text);
    }
    painter_->restore();
}

int Canvas::DrawText(const QString& text, Rect& r, unsigned flags) {
    int qflags = 0;
    if (flags & dtCenter)
        qflags |= Qt::AlignHCenter;
    else if (flags & dtRight)
        qflags |= Qt::AlignRight;
    else
        qflags |= Qt::AlignLeft;
    if (flags & dtSingleLine) {
        qflags |= Qt::TextSingleLine;
        if (flags & dtVCenter)
            qflags |= Qt::AlignVCenter;
        else if (flags & dtBottom)
            qflags |= Qt::AlignBottom;
        else
            qflags |= Qt::AlignTop;
    } else {
        qflags |= Qt::AlignTop;
        if (flags & dtWordBreak) qflags |= Qt::TextWordWrap;
    }
    if (flags & dtNoClip) qflags |= Qt::TextDontClip;
    qflags |= (flags & dtNoPrefix) ? 0 : Qt::TextShowMnemonic;

    const QFont f = font.qfont();
    const QFontMetrics fm(f, device_);
    if (flags & dtCalcRect) {
        const int width = (flags & dtWordBreak) && !(flags & dtSingleLine) ? std::max(r.width(), 1) : 1 << 20;
        const QRect b = fm.boundingRect(QRect(r.left, r.top, width, 1 << 20), qflags & ~Qt::AlignVCenter, text);
        r.right = r.left + (text.isEmpty() ? 0 : b.width());
        r.bottom = r.top + (text.isEmpty() ? fm.height() : b.height());
        return r.height();
    }
    if (brush.style == bsSolid) painter_->fillRect(r.qrect(), to_qcolor(brush.color));
    painter_->setFont(f);
    painter_->setPen(to_qcolor(font.color));
    QRect bounds;
    painter_->drawText(r.qrect(), qflags, text, &bounds);
    return bounds.height();
}

void Canvas::Draw(int x, int y, const QImage& image) { painter_->drawImage(QPoint(x, y), image); }

void Canvas::StretchDraw(const Rect& r, const QImage& image) {
    if (r.empty() || image.isNull()) return;
    painter_->drawImage(r.qrect(), image);
}

void Canvas::DrawTransparent(const Rect& r, const QImage& image) {
    if (image.isNull()) return;
    DrawTransparent(r, image, from_qcolor(image.pixelColor(0, 0)));
}

void Canvas::DrawTransparent(const Rect& r, const QImage& image, tcolor transparent) {
    if (r.empty() || image.isNull()) return;
    painter_->drawImage(r.qrect(), keyed_transparent(image, to_qcolor(transparent).rgb()));
}

QImage keyed_transparent(const QImage& image, QRgb key) {
    QImage masked = image.convertToFormat(QImage::Format_ARGB32);
    key &= 0xFFFFFF;
    for (int y = 0; y < masked.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(masked.scanLine(y));
        for (int x = 0; x < masked.width(); ++x)
            if ((line[x] & 0xFFFFFF) == key) line[x] = 0;
    }
    return masked;
}

void Canvas::CopyRect(const Rect& dest, const QImage& source, const Rect& src) {
    if (dest.empty() || src.empty()) return;
    painter_->drawImage(dest.qrect(), source, src.qrect());
}

void Canvas::DrawFocusRect(const Rect& r) {
    if (r.empty()) return;
    painter_->save();
    painter_->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    const QColor white(Qt::white);
    for (int x = r.left; x < r.right; x += 2) {
        painter_->fillRect(QRect(x, r.top, 1, 1), white);
        painter_->fillRect(QRect(x, r.bottom - 1, 1, 1), white);
    }
    for (int y = r.top + 2; y < r.bottom - 1; y += 2) {
        painter_->fillRect(QRect(r.left, y, 1, 1), white);
        painter_->fillRect(QRect(r.right - 1, y, 1, 1), white);
    }
    painter_->restore();
}

void Canvas::DrawEdge(const Rect& r, bool right_only) {
    if (r.empty()) return;
    const QColor light = to_qcolor(clBtnHighlight);
    const QColor shadow = to_qcolor(clBtnShadow);
    if (!right_only) {
        painter_->fillRect(QRect(r.left, r.top, r.width(), 1), light);
        painter_->fillRect(QRect(r.left, r.top, 1, r.height()), light);
        painter_->fillRect(QRect(r.left, r.bottom - 1, r.width(), 1), shadow);
    }
    painter_->fillRect(QRect(r.right - 1, r.top, 1, r.height()), shadow);
}

void Canvas::DrawFlatRaised(const Rect& r) {
    if (r.empty()) return;
    const QColor light = to_qcolor(clBtnHighlight);
    const QColor shadow = to_qcolor(clBtnShadow);
    painter_->fillRect(QRect(r.left, r.top, r.width(), 1), light);
    painter_->fillRect(QRect(r.left, r.top, 1, r.height()), light);
    painter_->fillRect(QRect(r.left, r.bottom - 1, r.width(), 1), shadow);
    painter_->fillRect(QRect(r.right - 1, r.top, 1, r.height()), shadow);
}

void Canvas::GradientFill(const Rect& r, tcolor from, tcolor to, bool vertical) {
    if (r.empty()) return;
    QLinearGradient g(QPointF(r.left, r.top), vertical ? QPointF(r.left, r.bottom) : QPointF(r.right, r.top));
    g.setColorAt(0, to_qcolor(from));
    g.setColorAt(1, to_qcolor(to));
    painter_->fillRect(r.qrect(), g);
}

void Bitmap::ensure_size(QSize size) {
    const QSize want(std::max(size.width(), image_.width()), std::max(size.height(), image_.height()));
    if (want == image_.size() || want.isEmpty()) return;
    QImage grown(want, QImage::Format_RGB32);
    grown.fill(Qt::white);
    if (!image_.isNull()) {
        QPainter p(&grown);
        p.drawImage(0, 0, image_);
    }
    image_ = std::move(grown);
}

}  // namespace tb::vcl
