#include "ui/chart/chart_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tb::chart {

namespace {

int channel(double v) { return std::clamp(nearest(v), 0, 255); }

}  // namespace

int nearest(double x) { return static_cast<int>(std::nearbyint(x)); }

vcl::tcolor ScaleColor(vcl::tcolor color, double factor) {
    const vcl::tcolor c = vcl::color_to_rgb(color);
    return vcl::rgb(channel(vcl::red_of(c) * factor), channel(vcl::green_of(c) * factor),
                    channel(vcl::blue_of(c) * factor));
}

vcl::tcolor LightColor(vcl::tcolor color) {
    const vcl::tcolor c = vcl::color_to_rgb(color);
    const auto light = [](int v) {
        const int up = nearest(4.0 * v / 3.0);
        const int r = up <= 255 ? up : v;
        return r == 0 ? 150 : r;
    };
    return vcl::rgb(light(vcl::red_of(c)), light(vcl::green_of(c)), light(vcl::blue_of(c)));
}

vcl::tcolor GrayColor(vcl::tcolor color) {
    const vcl::tcolor c = vcl::color_to_rgb(color);
    const int v = (30 * vcl::red_of(c) + 59 * vcl::green_of(c) + 11 * vcl::blue_of(c)) / 100;
    return vcl::rgb(v, v, v);
}

vcl::tcolor ToneColor(int index) {
    const int v = 255 - 8 * (((index % 32) + 32) % 32);
    return vcl::rgb(v, v, v);
}

double DegToRad(double degrees) { return degrees * std::numbers::pi / 180.0; }
double RadToDeg(double radians) { return radians * 180.0 / std::numbers::pi; }

int Quadrant(int bearing) {
    if (bearing < 0) return 0;
    if (bearing <= 90) return 1;
    if (bearing <= 180) return 2;
    if (bearing <= 270) return 3;
    if (bearing <= 360) return 4;
    return 0;
}

bool InFirstQuadrant(int bearing) { return Quadrant(bearing) == 1; }
bool InFourthQuadrant(int bearing) { return Quadrant(bearing) == 4; }
bool InFirstOrSecond(int bearing) {
    const int q = Quadrant(bearing);
    return q == 1 || q == 2;
}
bool InSecondOrThird(int bearing) {
    const int q = Quadrant(bearing);
    return q == 2 || q == 3;
}

int MidAngle(int a1, int a2) {
    if (a2 >= a1) return nearest((a1 + a2) / 2.0);
    double m = (a1 + a2 + 360) / 2.0;
    if (m >= 360) m -= 360;
    return nearest(m);
}

bool PointsEqual(QPoint p, QPoint q) { return p == q; }

int AngleOf(QPoint p0, QPoint p1) {
    const int dx = std::abs(p1.x() - p0.x());
    const int dy = std::abs(p0.y() - p1.y());
    if (dx == 0) return p1.y() > p0.y() ? 270 : 90;
    const int a = nearest(RadToDeg(std::atan(static_cast<double>(dy) / dx)));
    if (p1.x() < p0.x()) return p1.y() <= p0.y() ? 180 - a : 180 + a;
    return p1.y() > p0.y() ? 360 - a : a;
}

QPoint PointAtAngle(QPoint c, int a, double r) {
    const double t = DegToRad(a);
    return QPoint(c.x() + nearest(r * std::cos(t)), c.y() - nearest(r * std::sin(t)));
}

QPoint PointAside(QPoint p0, QPoint p1, double d, int side) {
    const double t = DegToRad(AngleOf(p0, p1));
    return QPoint(p0.x() + side * nearest(d * std::sin(t)), p0.y() + side * nearest(d * std::cos(t)));
}

QPoint PointBack(QPoint p0, QPoint p1, double d) { return PointAtAngle(p0, AngleOf(p0, p1) + 180, d); }

QPoint MidPoint(QPoint p0, QPoint p1) {
    return QPoint(p0.x() + nearest((p1.x() - p0.x()) / 2.0), p0.y() + nearest((p1.y() - p0.y()) / 2.0));
}

QPoint ShiftPoint(QPoint p0, QPoint p1, QPoint p2) { return p1 + (p2 - p0); }

QPoint RectCenter(const vcl::Rect& r) {
    return QPoint(r.left + nearest((r.right - r.left) / 2.0), r.top + nearest((r.bottom - r.top) / 2.0));
}

QPoint EllipsePoint(const vcl::Rect& r, int bearing) {
    const int rx = (r.right - r.left) / 2;
    const int ry = (r.bottom - r.top) / 2;
    const QPoint c = RectCenter(r);
    const double t = DegToRad(bearing);
    return QPoint(c.x() + nearest(rx * std::sin(t)), c.y() - nearest(ry * std::cos(t)));
}

int DepthRight(int a, int z) { return nearest(a * z / 90.0); }
int DepthUp(int b, int z) { return nearest(b * z / 90.0); }

QPoint ProjectPoint(QPoint o, int a, int b, int x, int y, int z) {
    return QPoint(o.x() + x + DepthRight(a, z), o.y() - y - DepthUp(b, z));
}

}  // namespace tb::chart
