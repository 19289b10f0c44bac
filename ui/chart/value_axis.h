#pragma once
#include <QPoint>

#include "ui/vcl/canvas.h"

// The value grid of column and line charts.
namespace tb::chart {

// The grid step for a scale up to x (> 0): at most four intervals, steps of
// 1, 1.5, 2, 2.5, 3, 4 or 5 times a power of ten; 0 for x not above 0.
double GridStep(double x);

// The value grid, its labels and the axis line. p0 is the axis foot (the
// value 0), p2 the height of the largest value (its y only), p1 the end of
// the zero line on the far side. Grid lines in gray (130, 130, 130) run
// parallel to p0->p1 at 0, s, 2s, ... below 1.2 times the largest value; with
// labels on, each carries its value (cut to three decimals) right-aligned in
// "Arial" of the font size, one "u" left of the axis. The axis runs from 10
// pixels above the last grid line down to p0. The canvas keeps its pen and
// brush and is left with that font in black. Nothing is drawn when the
// largest value is not positive.
void ValueAxis(vcl::Canvas& canvas, QPoint p0, QPoint p1, QPoint p2, double largest, bool labels, int font_size);

}  // namespace tb::chart
