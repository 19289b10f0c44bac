#include <gtest/gtest.h>

#include "ui/chart/chart_geometry.h"
#include "ui/chart/chart_pie.h"
#include "ui/chart/value_axis.h"

using namespace tb::chart;
using tb::vcl::rgb;

TEST(ChartGeometry, NearestRoundsHalvesToEven) {
    EXPECT_EQ(nearest(2.5), 2);
    EXPECT_EQ(nearest(3.5), 4);
    EXPECT_EQ(nearest(-2.5), -2);
    EXPECT_EQ(nearest(2.51), 3);
}

TEST(ChartGeometry, DirectionsBetweenPoints) {
    struct Case {
        QPoint p1;
        int angle;
    } cases[] = {
        {{20, 10}, 0}, {{10, 0}, 90}, {{0, 10}, 180}, {{10, 20}, 270}, {{10, 10}, 90},
        {{20, 0}, 45}, {{0, 0}, 135}, {{0, 20}, 225}, {{20, 20}, 315},
    };
    for (const Case& c : cases) EXPECT_EQ(AngleOf(QPoint(10, 10), c.p1), c.angle) << c.p1.x() << "," << c.p1.y();
}

TEST(ChartGeometry, PointsAroundALine) {
    const QPoint p0(10, 10), right(50, 10);
    EXPECT_EQ(PointAtAngle(p0, 90, 5), QPoint(10, 5));
    EXPECT_EQ(PointAtAngle(p0, 180, 5), QPoint(5, 10));
    // Right-hand side of a line drawn to the right is below it on screen.
    EXPECT_EQ(PointAside(p0, right, 7, +1), QPoint(10, 17));
    EXPECT_EQ(PointAside(p0, right, 7, -1), QPoint(10, 3));
    // Of a line drawn upwards, the right-hand side is to the right.
    EXPECT_EQ(PointAside(p0, QPoint(10, 0), 7, +1), QPoint(17, 10));
    EXPECT_EQ(PointBack(p0, right, 4), QPoint(6, 10));
    EXPECT_EQ(MidPoint(QPoint(0, 0), QPoint(5, -5)), QPoint(2, -2));
    EXPECT_EQ(ShiftPoint(QPoint(1, 1), QPoint(10, 10), QPoint(4, 0)), QPoint(13, 9));
    EXPECT_EQ(RectCenter(tb::vcl::Rect{0, 0, 100, 50}), QPoint(50, 25));
}

TEST(ChartGeometry, EllipsePointsByBearing) {
    const tb::vcl::Rect r{0, 0, 100, 50};
    EXPECT_EQ(EllipsePoint(r, 0), QPoint(50, 0));
    EXPECT_EQ(EllipsePoint(r, 90), QPoint(100, 25));
    EXPECT_EQ(EllipsePoint(r, 180), QPoint(50, 50));
    EXPECT_EQ(EllipsePoint(r, 270), QPoint(0, 25));
}

TEST(ChartGeometry, QuadrantsAndMiddleOfASweep) {
    EXPECT_EQ(Quadrant(0), 1);
    EXPECT_EQ(Quadrant(90), 1);
    EXPECT_EQ(Quadrant(91), 2);
    EXPECT_EQ(Quadrant(180), 2);
    EXPECT_EQ(Quadrant(270), 3);
    EXPECT_EQ(Quadrant(271), 4);
    EXPECT_EQ(Quadrant(360), 4);
    EXPECT_EQ(Quadrant(361), 0);
    EXPECT_TRUE(InFirstOrSecond(180));
    EXPECT_FALSE(InFirstOrSecond(181));
    EXPECT_TRUE(InSecondOrThird(91));
    EXPECT_FALSE(InSecondOrThird(90));

    EXPECT_EQ(MidAngle(300, 60), 0);
    EXPECT_EQ(MidAngle(350, 100), 45);
    EXPECT_EQ(MidAngle(10, 50), 30);
    EXPECT_EQ(RadToDeg(0), 0);
}

TEST(ChartGeometry, ColourShades) {
    EXPECT_EQ(LightColor(rgb(0, 120, 200)), rgb(150, 160, 200));
    EXPECT_EQ(LightColor(rgb(192, 191, 255)), rgb(192, 255, 255));
    EXPECT_EQ(GrayColor(rgb(255, 0, 0)), rgb(76, 76, 76));
    EXPECT_EQ(ScaleColor(rgb(200, 100, 40), 0.75), rgb(150, 75, 30));
    EXPECT_EQ(ToneColor(0), rgb(255, 255, 255));
    EXPECT_EQ(ToneColor(1), rgb(247, 247, 247));
    EXPECT_EQ(ToneColor(31), rgb(7, 7, 7));
    EXPECT_EQ(ToneColor(32), rgb(255, 255, 255));
}

TEST(ChartGeometry, ObliqueProjection) {
    const QPoint o(100, 200);
    EXPECT_EQ(ProjectPoint(o, 45, 10, 20, 30, 0), QPoint(120, 170));
    EXPECT_EQ(ProjectPoint(o, 45, 10, 0, 0, 90), QPoint(145, 190));
    // Linear: (x, y, z) = P(x, y, 0) + P(x, 0, z) - P(x, 0, 0).
    EXPECT_EQ(ProjectPoint(o, 45, 10, 20, 30, 90),
              ProjectPoint(o, 45, 10, 20, 30, 0) + ProjectPoint(o, 45, 10, 20, 0, 90) - ProjectPoint(o, 45, 10, 20, 0, 0));
}

TEST(ChartGeometry, DiscThicknessAndRimPoint) {
    EXPECT_EQ(PieDepth(tb::vcl::Rect{0, 0, 100, 100}, 30), 0);
    EXPECT_EQ(PieDepth(tb::vcl::Rect{0, 0, 200, 100}, 30), 15);
    EXPECT_EQ(PieDepth(tb::vcl::Rect{0, 0, 100, 200}, 30), 0);
    EXPECT_EQ(PieDepth(tb::vcl::Rect{0, 0, 1, 0}, 30), 0);

    const tb::vcl::Rect r{0, 0, 200, 100};
    // Back half: on the upper rim; front half: moved down onto the lower rim.
    EXPECT_EQ(PieRimPoint(r, 300, 60, 30), QPoint(100, 0));
    EXPECT_EQ(PieRimPoint(r, 90, 270, 30), QPoint(100, 84 + 15));
}

TEST(ChartGeometry, GridSteps) {
    EXPECT_DOUBLE_EQ(GridStep(8), 2);
    EXPECT_DOUBLE_EQ(GridStep(100), 25);
    EXPECT_DOUBLE_EQ(GridStep(2.5), 1);
    EXPECT_DOUBLE_EQ(GridStep(0.05), 0.015);
    EXPECT_DOUBLE_EQ(GridStep(300), 100);
    EXPECT_DOUBLE_EQ(GridStep(2), 0.5);
    EXPECT_DOUBLE_EQ(GridStep(0), 0);
    EXPECT_DOUBLE_EQ(GridStep(-5), 0);
}
