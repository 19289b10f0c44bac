#pragma once
#include <QPoint>
#include <QString>

#include "ui/vcl/canvas.h"

// Callout boxes that carry a value next to a chart element: a leader line
// from the anchor, a box with the canvas's pen and brush, and the text in
// the canvas font. The brush is left clear afterwards.
namespace tb::chart {

// The box led out from the anchor a: its near corner q = (a.x + 5 sx,
// a.y + 10 sy), extending TextWidth + 10 pixels in the direction sx (+1 right,
// -1 left) and TextHeight pixels in the direction sy (+1 down, -1 up); the
// text starts 5 pixels right of the box's top left corner.
void CalloutBox(vcl::Canvas& canvas, QPoint a, int sx, int sy, const QString& text);

// From the centre of a box's top face: the middle between the projections of
// (x, y, 0) and (0, y, z); the box goes up and to the right.
void BoxCallout3D(vcl::Canvas& canvas, QPoint o, int y, int x, int z, int a, int b, const QString& text);

// Flags of ColumnCallout.
enum column_callout_flags : unsigned { ccFromCentre = 1 };

// From a flat column at base point p, height h, width w and ellipse height e:
// with ccFromCentre from the centre of the rectangle (p.x, p.y - e - h,
// p.x + w, p.y - h), else from (p.x + w - 1, p.y - h div 2 - e div 2); the box
// goes up and to the right.
void ColumnCallout(vcl::Canvas& canvas, QPoint p, int h, const QString& text, unsigned flags, int e, int w);

// From the middle of a ribbon's depth at height y: the middle between the
// projections of (0, y, 0) and (0, y, z); the box goes up and to the right
// when y is at least ref_y, else down and to the right.
void LineCallout3D(vcl::Canvas& canvas, QPoint o, int y, int z, int a, int b, const QString& text, int ref_y);

}  // namespace tb::chart
