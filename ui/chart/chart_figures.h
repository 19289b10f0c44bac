#pragma once
#include <QPoint>

#include "ui/vcl/canvas.h"

// Three-dimensional figures of the column and line charts, in the oblique
// projection of ProjectPoint: origin o, depth factors a and b.
namespace tb::chart {

// A box of height h, width w and depth z: the front face in the brush
// colour, the right face in 0.75 of it, the top face in its LightColor, all
// outlined with the pen. The brush keeps the light colour afterwards.
void Box3D(vcl::Canvas& canvas, QPoint o, int h, int w, int z, int a, int b);

// An upright cylinder on the base point p (its front bottom left corner):
// height h, width w, ellipse height e. The front wall is shaded; the top
// ellipse takes the LightColor of the brush. With e = 0 it is a shaded flat
// column.
void Cylinder(vcl::Canvas& canvas, QPoint p, int h, int w, int e);

// One segment of a three-dimensional line: from height y1 at o.x to height
// y2 at o.x + dx, z deep. A rising segment is drawn in 0.75 of the brush
// colour. The canvas's font, pen and brush are kept.
void Ribbon3D(vcl::Canvas& canvas, QPoint o, int y1, int dx, int z, int a, int b, int y2);

}  // namespace tb::chart
