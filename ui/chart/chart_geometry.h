#pragma once
#include <QPoint>

#include "ui/vcl/canvas.h"
#include "ui/vcl/colors.h"

// Integer geometry and colour shades of the chart routines.
//
// Coordinates are pixels, x to the right and y downwards. Angles are whole
// degrees in two conventions:
//   a direction counts counter-clockwise from the positive x axis as seen on
//   screen (0 right, 90 up, 180 left, 270 down): AngleOf, PointAtAngle,
//   PointAside, PointBack;
//   a bearing counts clockwise from the top (0 up, 90 right, 180 down, 270
//   left): every ellipse and pie routine. The front half of a disc seen
//   slightly from above is bearings 90 to 270.
namespace tb::chart {

// The integer nearest to x, a half going to the even neighbour.
int nearest(double x);

// ---- colours (system colours are resolved to their RGB value first) ----

// Red, green and blue each multiplied by the factor (0 to 1) and rounded.
vcl::tcolor ScaleColor(vcl::tcolor color, double factor);
// The lighter shade of top faces: each channel c becomes 4c/3 when that
// stays within 255 (else it stays c); a channel of 0 becomes 150.
vcl::tcolor LightColor(vcl::tcolor color);
// The gray of the same brightness: v = (30 red + 59 green + 11 blue) div 100.
vcl::tcolor GrayColor(vcl::tcolor color);
// The gray v = 255 - 8 * (index mod 32): white, then 8 steps darker each.
vcl::tcolor ToneColor(int index);

// ---- angles ----

double DegToRad(double degrees);
double RadToDeg(double radians);

// 1 for bearings 0 to 90, 2 for 91 to 180, 3 for 181 to 270, 4 for 271 to
// 360, 0 above 360.
int Quadrant(int bearing);
bool InFirstQuadrant(int bearing);      // 0 to 90
bool InFourthQuadrant(int bearing);     // 271 to 360
bool InFirstOrSecond(int bearing);      // 0 to 180
bool InSecondOrThird(int bearing);      // 91 to 270

// The middle of the clockwise sweep from bearing a1 to bearing a2.
int MidAngle(int a1, int a2);

// ---- points and rectangles ----

bool PointsEqual(QPoint p, QPoint q);
// The direction from p0 to p1 (90 for two equal points).
int AngleOf(QPoint p0, QPoint p1);
// The point at distance r from c in direction a.
QPoint PointAtAngle(QPoint c, int a, double r);
// The point at distance d from p0 square to the line p0->p1: on the
// right-hand side of that direction for side +1, on its left for -1.
QPoint PointAside(QPoint p0, QPoint p1, double d, int side);
// The point d pixels from p0 on the far side from p1.
QPoint PointBack(QPoint p0, QPoint p1, double d);
QPoint MidPoint(QPoint p0, QPoint p1);
// p1 moved by the step from p0 to p2.
QPoint ShiftPoint(QPoint p0, QPoint p1, QPoint p2);
QPoint RectCenter(const vcl::Rect& r);
// The point of the ellipse inscribed in r at the bearing.
QPoint EllipsePoint(const vcl::Rect& r, int bearing);

// The oblique projection of boxes, cylinders and ribbons: origin o (the
// figure's front bottom left corner), depth factors a and b (0 to 90); x to
// the right, y up, z into the depth.
QPoint ProjectPoint(QPoint o, int a, int b, int x, int y, int z);
// The two depth offsets of a depth z: to the right and upwards.
int DepthRight(int a, int z);
int DepthUp(int b, int z);

}  // namespace tb::chart
