#pragma once
#include <QPoint>

#include "ui/chart/simple_chart.h"
#include "ui/vcl/canvas.h"

// The painters of the chart kinds: each turns the chart's columns into a
// picture inside a rectangle of a canvas.
//
// Shared layout: the plot area is the rectangle less BorderWidth on every
// side; the width units of the columns share its width (sx pixels per unit)
// and the largest value reaches its top (sy pixels per value unit); the
// elements stand on its bottom edge from its left edge on, each followed by
// its Margins; titles are written in a font size of the plot height div 50;
// the value grid lies over the elements, its labels in the border; callouts
// come last, over everything.
namespace tb::chart {

// The depth factor A of the oblique projection for a BeginGrad value: the
// value up to 90, then 90 up to 249, then 0.
int depth_factor(int begin_grad);

// How a column's title is written: the two points and the flags for
// TextAlongLine. a and b are the left and right ends of the element's base,
// c is b moved along the element's side.
struct title_geometry {
    QPoint p1, p2;
    unsigned flags = 0;
};
title_geometry TitleGeometry(const TCColumn& column, QPoint a, QPoint b, QPoint c);

void PaintColumns(const TSimpleChart& chart, vcl::Canvas& canvas, const vcl::Rect& rect);     // ctCol
void PaintPie(const TSimpleChart& chart, vcl::Canvas& canvas, const vcl::Rect& rect);         // ctPie
void PaintCylinders(const TSimpleChart& chart, vcl::Canvas& canvas, const vcl::Rect& rect);   // ctColPie
void PaintStack(const TSimpleChart& chart, vcl::Canvas& canvas, const vcl::Rect& rect);       // ctPieCol
void PaintLine(const TSimpleChart& chart, vcl::Canvas& canvas, const vcl::Rect& rect);        // ctLine

// The painter of the chart's ChartType.
void PaintChart(const TSimpleChart& chart, vcl::Canvas& canvas, const vcl::Rect& rect);

}  // namespace tb::chart
