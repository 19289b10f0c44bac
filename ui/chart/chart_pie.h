#pragma once
#include <QPoint>
#include <QString>

#include "ui/vcl/canvas.h"

// Pie slices drawn as shaded three-dimensional discs. All angles are
// bearings (clockwise from the top); a slice runs clockwise from a1 to a2,
// and a slice whose ends meet is the whole disc.
namespace tb::chart {

// The visible thickness of a disc of the depth drawn in the rectangle: 0 for
// a circle, nearer the depth the flatter the ellipse (0 when the rectangle is
// taller than wide or has no width).
int PieDepth(const vcl::Rect& r, int depth);

// The point on the visible rim of the slice at its middle bearing: on the
// upper rim for the back half, on the lower rim for the front half.
QPoint PieRimPoint(const vcl::Rect& r, int a1, int a2, int depth);

// Flags of PieBand.
enum pie_band_flags : unsigned {
    pbKeepPen = 1,   // keep the pen colour (else the pen takes the brush colour)
    pbDarken = 2,    // the brush darkened to 0.75
    pbOutline = 4,   // outline only (clear brush)
};

// One band of a disc's wall between the ellipses r1 and r2, from bearing a1
// clockwise to a2 on r1 and back on r2. Nothing is drawn when the band's end
// points meet. The canvas's font, pen and brush are kept.
void PieBand(vcl::Canvas& canvas, const vcl::Rect& r1, const vcl::Rect& r2, int a1, int a2, unsigned flags);

// The wall between two ellipses, shaded like a cylinder from the brush
// colour: dark at the silhouettes, full colour at the front (bearing 180),
// then outlined with the pen.
void ShadedBand(vcl::Canvas& canvas, const vcl::Rect& r1, const vcl::Rect& r2, int a1, int a2);

// A slice of a three-dimensional disc in the rectangle: the walls that face
// the viewer in 0.8 of the brush colour, shaded, and the top face in the
// brush colour, outlined with the pen.
void Pie3D(vcl::Canvas& canvas, const vcl::Rect& r, int a1, int a2, int depth);

// A callout box with the text, led out from the slice's rim towards the
// outside of the disc.
void PieCallout(vcl::Canvas& canvas, const vcl::Rect& r, int a1, int a2, int depth, const QString& text);

}  // namespace tb::chart
