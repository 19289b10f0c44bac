#pragma once
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QRectF>

#include "ui/vcl/canvas.h"

// Drawing helpers shared by the chart routines: the canvas's pen and brush
// as Qt objects, and filled figures drawn the way the chart expects them
// (outline pixels on the figure's integer coordinates, curved and slanted
// edges smoothed).
namespace tb::chart::detail {

QPen qt_pen(const vcl::Pen& pen);
QBrush qt_brush(const vcl::Brush& brush);

// While it lives, the canvas's painter draws figures smoothed and with
// integer coordinates on pixel centres, so that a 1-pixel outline covers
// exactly the pixels of its coordinates.
class figure_scope {
public:
    explicit figure_scope(vcl::Canvas& canvas);
    ~figure_scope();
    figure_scope(const figure_scope&) = delete;
    figure_scope& operator=(const figure_scope&) = delete;
    QPainter& painter() { return painter_; }

private:
    QPainter& painter_;
};

// The path filled with the canvas brush and outlined with its pen; with a
// clear brush only outlined.
void draw_path(vcl::Canvas& canvas, const QPainterPath& path);
void draw_polygon(vcl::Canvas& canvas, const QPolygon& points);
// The ellipse inscribed in r as the chart's ellipse points see it: centred
// on RectCenter with the radii (width div 2, height div 2).
QRectF ellipse_rect(const vcl::Rect& r);
void draw_ellipse(vcl::Canvas& canvas, const vcl::Rect& r);
// The clockwise sweep in degrees from bearing a1 to bearing a2 (0 when they
// meet).
int clockwise_sweep(int a1, int a2);
// A bearing as Qt's arc angle (counter-clockwise from three o'clock).
inline double arc_angle(int bearing) { return 90.0 - bearing; }

}  // namespace tb::chart::detail
