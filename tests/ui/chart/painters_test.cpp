#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "tests/ui/chart/chart_test_util.h"
#include "ui/chart/chart_geometry.h"
#include "ui/chart/chart_painters.h"
#include "ui/chart/simple_chart.h"

using namespace tb::chart;
using tb::vcl::rgb;
using tb::vcl::tcolor;

namespace {

constexpr tcolor kGrid = rgb(130, 130, 130);
constexpr tcolor kHint = rgb(192, 220, 192);

// A chart of the values in their own colours, without grays and callouts.
void fill(TSimpleChart& chart, const std::vector<double>& values, TDefineColor scheme = dcFour) {
    chart.setGray(false);
    chart.setCreateColor(scheme);
    for (double v : values) {
        TCColumn* col = chart.Columns().Add();
        col->setValue(v);
        col->setHintShow(false);
    }
}

QImage paint(const TSimpleChart& chart, int w, int h,
             void (*painter)(const TSimpleChart&, tb::vcl::Canvas&, const tb::vcl::Rect&)) {
    QImage image = charttest::blank_image(w, h);
    tb::vcl::Canvas canvas(&image);
    painter(chart, canvas, tb::vcl::Rect{0, 0, w, h});
    return image;
}

bool near_color(tcolor a, tcolor b, int tolerance) {
    return std::abs(tb::vcl::red_of(a) - tb::vcl::red_of(b)) <= tolerance &&
           std::abs(tb::vcl::green_of(a) - tb::vcl::green_of(b)) <= tolerance &&
           std::abs(tb::vcl::blue_of(a) - tb::vcl::blue_of(b)) <= tolerance;
}

}  // namespace

TEST(ChartPainters, DepthFactorFollowsBeginGrad) {
    EXPECT_EQ(depth_factor(0), 0);
    EXPECT_EQ(depth_factor(90), 90);
    EXPECT_EQ(depth_factor(91), 90);
    EXPECT_EQ(depth_factor(249), 90);
    EXPECT_EQ(depth_factor(250), 0);
    EXPECT_EQ(depth_factor(360), 0);
}

TEST(ChartPainters, TitleGeometryByAlignmentAndPlace) {
    TSimpleChart chart;
    TCColumn& col = *chart.Columns().Add();
    const QPoint a(100, 200), b(160, 200), c(175, 197);

    title_geometry g = TitleGeometry(col, a, b, c);   // horizontal, left, top
    EXPECT_EQ(g.p1, a);
    EXPECT_EQ(g.p2, QPoint(100, 180));
    EXPECT_EQ(g.flags, 1u | 2u);

    col.setTitleAlign(taRight);
    col.setTitlePlace(tpCenter);
    col.setTitleMargins(true);
    g = TitleGeometry(col, a, b, c);
    EXPECT_EQ(g.p1, b);
    EXPECT_EQ(g.p2, QPoint(160, 180));
    EXPECT_EQ(g.flags, 1u | 4u | 8u);

    col.setTitleOrient(toVer);
    col.setTitleAlign(taCenter);
    col.setTitlePlace(tpBottom);
    col.setTitleMargins(false);
    g = TitleGeometry(col, a, b, c);
    EXPECT_EQ(g.p1, QPoint(130, 200));
    EXPECT_EQ(g.p2, QPoint(145, 197));
    EXPECT_EQ(g.flags, 0u);

    col.setTitleAlign(taLeft);
    EXPECT_EQ(TitleGeometry(col, a, b, c).p2, QPoint(115, 197));
    col.setTitleAlign(taRight);
    EXPECT_EQ(TitleGeometry(col, a, b, c).p2, c);
}

// Two columns of width 30 and margins 5 in a plot area 130 pixels wide
// (30..160) and 100 high (30..130): sx is 2, the boxes are 60 wide with 10
// between them, and the grid runs 10 pixels past the second box.
TEST(ChartPainters, ColumnsShareThePlotWidth) {
    TSimpleChart chart;
    fill(chart, {1, 2});
    const QImage image = paint(chart, 190, 160, PaintColumns);
    const tcolor c0 = scheme_color(dcFour, 0), c1 = scheme_color(dcFour, 1);

    EXPECT_PIXEL(image, 60, 118, c0);
    EXPECT_PIXEL(image, 60, 70, charttest::kBackground);   // the first box is half as high (top at 80)
    EXPECT_PIXEL(image, 95, 118, charttest::kBackground);  // the gap
    EXPECT_PIXEL(image, 130, 118, c1);
    EXPECT_PIXEL(image, 130, 45, c1);
    // The grid lies over the elements and ends at 170.
    EXPECT_PIXEL(image, 60, 105, kGrid);
    EXPECT_PIXEL(image, 95, 105, kGrid);
    EXPECT_PIXEL(image, 165, 130, kGrid);
    EXPECT_PIXEL(image, 172, 130, charttest::kBackground);
    EXPECT_PIXEL(image, 30, 25, kGrid);                     // the axis, 10 above the top line
    EXPECT_PIXEL(image, 60, 20, charttest::kBackground);
}

TEST(ChartPainters, InvisibleColumnLeavesItsGap) {
    TSimpleChart chart;
    fill(chart, {1, 2});
    chart.Columns()[0]->setVisible(false);
    chart.setPaintGrid(false);
    const QImage image = paint(chart, 190, 160, PaintColumns);
    EXPECT_PIXEL(image, 60, 118, charttest::kBackground);
    EXPECT_PIXEL(image, 130, 118, scheme_color(dcFour, 1));

    TSimpleChart pie;
    fill(pie, {1, 1, 2});
    pie.Columns()[1]->setVisible(false);
    const QImage slices = paint(pie, 260, 160, PaintPie);
    EXPECT_PIXEL(slices, 165, 57, scheme_color(dcFour, 0));
    EXPECT_PIXEL(slices, 165, 87, charttest::kBackground);
    EXPECT_PIXEL(slices, 80, 72, scheme_color(dcFour, 2));
}

TEST(ChartPainters, AllValuesZeroDrawNothing) {
    for (auto painter : {PaintColumns, PaintCylinders, PaintStack, PaintLine}) {
        TSimpleChart chart;
        fill(chart, {0, 0, 0});
        for (int i = 0; i < 3; ++i) chart.Columns()[i]->setHintShow(true);
        EXPECT_TRUE(charttest::ink_box(paint(chart, 190, 160, painter)).isNull());
    }
    // So does a plot area that the border swallows.
    TSimpleChart chart;
    fill(chart, {1, 2});
    chart.setBorderWidth(100);
    EXPECT_TRUE(charttest::ink_box(paint(chart, 190, 160, PaintColumns)).isNull());
}

TEST(ChartPainters, BeginGradSetsTheDepthDirection) {
    TSimpleChart chart;
    fill(chart, {1, 2});
    chart.setPaintGrid(false);
    const tcolor side = ScaleColor(scheme_color(dcFour, 1), 0.75);

    chart.setBeginGrad(120);   // acts as 90: 30 pixels to the right, 3 up
    const QImage deep = paint(chart, 190, 160, PaintColumns);
    EXPECT_PIXEL(deep, 175, 118, side);
    EXPECT_PIXEL(deep, 175, 22, charttest::kBackground);

    chart.setBeginGrad(300);   // acts as 0: straight up
    const QImage flat = paint(chart, 190, 160, PaintColumns);
    EXPECT_PIXEL(flat, 175, 118, charttest::kBackground);
    EXPECT_PIXEL(flat, 130, 28, LightColor(scheme_color(dcFour, 1)));   // the top face, 3 pixels deep
}

// Each kind in each scheme: the element of column i shows the scheme's
// colour i at a probe point of its own.
TEST(ChartPainters, EveryKindInTheFiveSchemes) {
    struct Kind {
        const char* name;
        void (*painter)(const TSimpleChart&, tb::vcl::Canvas&, const tb::vcl::Rect&);
        std::vector<double> values;
        int begin_grad, solid, w, h;
        std::vector<QPoint> probes;
    } kinds[] = {
        // Plot 30..310: sx 280/135, elements 62 wide every 72 pixels.
        {"columns", PaintColumns, {1, 2, 3, 4}, 0, 30, 340, 160, {{61, 118}, {133, 118}, {205, 118}, {277, 118}}},
        {"cylinders", PaintCylinders, {1, 2, 3, 4}, 40, 30, 340, 160, {{61, 118}, {133, 118}, {205, 118}, {277, 118}}},
        // Plot 30..130 by 30..230: four segments 50 high.
        {"stack", PaintStack, {1, 1, 1, 1}, 0, 30, 160, 260, {{80, 205}, {80, 155}, {80, 105}, {80, 55}}},
        // Level segments 58 pixels apart at the top of the plot, 90 deep to
        // the right and 10 up.
        {"line", PaintLine, {1, 1, 1, 1, 1}, 90, 90, 340, 160, {{104, 25}, {162, 25}, {220, 25}, {278, 25}}},
    };
    for (const Kind& kind : kinds)
        for (TDefineColor scheme : {dcTone, dc16Color, dcTwo, dcThree, dcFour}) {
            TSimpleChart chart;
            fill(chart, kind.values, scheme);
            chart.setBeginGrad(kind.begin_grad);
            chart.setSolid(kind.solid);
            const QImage image = paint(chart, kind.w, kind.h, kind.painter);
            for (std::size_t i = 0; i < kind.probes.size(); ++i)
                EXPECT_PIXEL(image, kind.probes[i].x(), kind.probes[i].y(), scheme_color(scheme, static_cast<int>(i)))
                    << kind.name << ", scheme " << scheme;
        }
}

TEST(ChartPainters, GrayChartsDrawElementsAndCalloutsInGray) {
    TSimpleChart chart;
    fill(chart, {1, 2});
    chart.setGray(true);
    chart.Columns()[0]->setHintShow(true);
    const QImage image = paint(chart, 190, 160, PaintColumns);
    EXPECT_PIXEL(image, 60, 118, GrayColor(scheme_color(dcFour, 0)));
    EXPECT_PIXEL(image, 130, 118, GrayColor(scheme_color(dcFour, 1)));
    EXPECT_TRUE(charttest::has_color(image, GrayColor(kHint), QRect(60, 0, 130, 78)));
    EXPECT_FALSE(charttest::has_color(image, kHint));
}

TEST(ChartPainters, CalloutsStandAboveTheBoxes) {
    TSimpleChart chart;
    fill(chart, {1, 2});
    chart.Columns()[0]->setHintShow(true);
    chart.Columns()[0]->setHint(QStringLiteral("один"));
    const QImage image = paint(chart, 190, 160, PaintColumns);
    // From the centre of the first box's top face (60, 78), up and to the
    // right.
    EXPECT_TRUE(charttest::has_color(image, kHint, QRect(65, 30, 60, 40)));
    EXPECT_FALSE(charttest::has_color(image, kHint, QRect(0, 80, 190, 80)));
}

TEST(ChartPainters, TitlesStandUnderTheBase) {
    TSimpleChart chart;
    fill(chart, {1});
    chart.setBorderWidth(50);
    chart.setPaintGrid(false);
    TCColumn& col = *chart.Columns()[0];
    col.setTitle(QStringLiteral("Янв"));
    // Plot area (50, 50) to (350, 550): titles in 10 points; one box 300 wide.
    QImage image = paint(chart, 400, 600, PaintColumns);
    QRect ink = charttest::ink_box(image, charttest::kBackground, QRect(0, 552, 400, 48));
    ASSERT_FALSE(ink.isNull());
    EXPECT_LE(ink.right(), 50);   // left alignment, top place: ends below the left corner

    col.setTitleAlign(taRight);
    col.setTitlePlace(tpCenter);
    image = paint(chart, 400, 600, PaintColumns);
    ink = charttest::ink_box(image, charttest::kBackground, QRect(0, 552, 400, 48));
    ASSERT_FALSE(ink.isNull());
    EXPECT_GE(ink.left(), 349);   // right alignment, centre place: starts below the right corner
}

TEST(ChartPainters, PieSlicesRunClockwiseFromBeginGrad) {
    // Plot area (30, 30) to (230, 130): the top face is the ellipse around
    // (130, 72) with radii 100 and 42; probes at half the radius.
    const auto at = [](int bearing) {
        const double t = DegToRad(bearing);
        return QPoint(130 + nearest(50 * std::sin(t)), 72 - nearest(21 * std::cos(t)));
    };
    TSimpleChart chart;
    fill(chart, {1, 1, 2});
    QImage image = paint(chart, 260, 160, PaintPie);
    for (auto [bearing, column] : std::vector<std::pair<int, int>>{{45, 0}, {135, 1}, {200, 2}, {270, 2}, {340, 2}})
        EXPECT_PIXEL(image, at(bearing).x(), at(bearing).y(), scheme_color(dcFour, column)) << "bearing " << bearing;
    // The front wall of the second slice, shaded.
    EXPECT_TRUE(near_color(charttest::pixel(image, 180, 116),
                           ScaleColor(ScaleColor(scheme_color(dcFour, 1), 0.8), std::sin(DegToRad(60))), 8))
        << charttest::rgb_text(charttest::pixel(image, 180, 116));

    // 3 and 1 from bearing 40: 40..310 and 310..40, the second over the top.
    TSimpleChart turned;
    fill(turned, {3, 1});
    turned.setBeginGrad(40);
    image = paint(turned, 260, 160, PaintPie);
    EXPECT_PIXEL(image, at(0).x(), at(0).y(), scheme_color(dcFour, 1));
    EXPECT_PIXEL(image, at(180).x(), at(180).y(), scheme_color(dcFour, 0));

    // A single column is the whole disc.
    TSimpleChart single;
    fill(single, {5});
    single.setBeginGrad(40);
    image = paint(single, 260, 160, PaintPie);
    for (int bearing : {0, 90, 180, 270}) EXPECT_PIXEL(image, at(bearing).x(), at(bearing).y(), scheme_color(dcFour, 0));
}

TEST(ChartPainters, PieInTheFiveSchemes) {
    const auto at = [](int bearing) {
        const double t = DegToRad(bearing);
        return QPoint(130 + nearest(50 * std::sin(t)), 72 - nearest(21 * std::cos(t)));
    };
    for (TDefineColor scheme : {dcTone, dc16Color, dcTwo, dcThree, dcFour}) {
        TSimpleChart chart;
        fill(chart, {1, 1, 1, 1}, scheme);
        const QImage image = paint(chart, 260, 160, PaintPie);
        for (int i = 0; i < 4; ++i)
            EXPECT_PIXEL(image, at(45 + 90 * i).x(), at(45 + 90 * i).y(), scheme_color(scheme, i)) << "scheme " << scheme;
    }
}

TEST(ChartPainters, PieCalloutsLeadOutOfTheDisc) {
    TSimpleChart chart;
    fill(chart, {1, 1});
    chart.Columns()[0]->setHintShow(true);   // the right half: its box goes right
    const QImage image = paint(chart, 300, 200, PaintPie);
    // Plot area (30, 30) to (270, 170); the first slice's callout starts on
    // the rim at bearing 90 (the right end) and goes right and up.
    EXPECT_TRUE(charttest::has_color(image, kHint, QRect(250, 0, 50, 95)));
    EXPECT_FALSE(charttest::has_color(image, kHint, QRect(0, 0, 150, 200)));
}

TEST(ChartPainters, StackedCylinderFillsThePlotHeight) {
    TSimpleChart chart;
    fill(chart, {1, 3});
    // Plot area (30, 30) to (130, 230); flat segments 100 wide: the lower one
    // a quarter of the height, from 180 to 230.
    const QImage image = paint(chart, 160, 260, PaintStack);
    EXPECT_PIXEL(image, 80, 205, scheme_color(dcFour, 0));
    EXPECT_PIXEL(image, 80, 183, scheme_color(dcFour, 0));
    EXPECT_PIXEL(image, 80, 177, scheme_color(dcFour, 1));
    EXPECT_PIXEL(image, 80, 40, scheme_color(dcFour, 1));
    EXPECT_PIXEL(image, 80, 25, charttest::kBackground);
    // No grid for the stack.
    EXPECT_FALSE(charttest::has_color(image, kGrid));

    // An invisible segment keeps its place.
    chart.Columns()[0]->setVisible(false);
    const QImage gap = paint(chart, 160, 260, PaintStack);
    EXPECT_PIXEL(gap, 80, 205, charttest::kBackground);
    EXPECT_PIXEL(gap, 80, 177, scheme_color(dcFour, 1));
}

TEST(ChartPainters, CylindersHaveLightTops) {
    TSimpleChart chart;
    fill(chart, {1, 2});
    chart.setBeginGrad(40);   // ellipse height 13
    chart.setBorderWidth(60);
    // Plot area (60, 60) to (190, 160): the first cylinder's base ellipse
    // (60, 147, 120, 160), its top ellipse 50 higher.
    const QImage image = paint(chart, 250, 220, PaintCylinders);
    EXPECT_PIXEL(image, 90, 103, LightColor(scheme_color(dcFour, 0)));
    EXPECT_PIXEL(image, 90, 125, scheme_color(dcFour, 0));
    EXPECT_PIXEL(image, 160, 125, scheme_color(dcFour, 1));
    EXPECT_PIXEL(image, 90, 90, charttest::kBackground);
}

// Two points in the plot area (60, 60) to (190, 160): one segment from the
// origin 70 pixels to the right, with depth factors 40 and 10 (13 right, 3
// up).
TEST(ChartPainters, LineSegmentsDarkenWhenTheyRise) {
    TSimpleChart rising;
    fill(rising, {1, 2});
    rising.setBeginGrad(40);
    rising.setBorderWidth(60);
    QImage image = paint(rising, 250, 220, PaintLine);
    // From (60, 110) to (130, 60): at x 95 the ribbon runs from 85 to 91.
    EXPECT_PIXEL(image, 95, 88, ScaleColor(scheme_color(dcFour, 0), 0.75));
    EXPECT_PIXEL(image, 95, 100, charttest::kBackground);

    TSimpleChart falling;
    fill(falling, {2, 1});
    falling.setBeginGrad(40);
    falling.setBorderWidth(60);
    image = paint(falling, 250, 220, PaintLine);
    // From (60, 60) to (130, 110): at x 95 from 72 to 85.
    EXPECT_PIXEL(image, 95, 79, scheme_color(dcFour, 0));
    // The grid runs to the last point plus its width: 130 + 60.
    EXPECT_PIXEL(image, 188, 160, kGrid);
    EXPECT_PIXEL(image, 192, 160, charttest::kBackground);
}

TEST(ChartPainters, LastColumnOfALineDecidesOnlyItsCallout) {
    TSimpleChart chart;
    fill(chart, {2, 1});
    chart.setBeginGrad(40);
    chart.setBorderWidth(60);
    chart.setPaintGrid(false);
    TCColumn& last = *chart.Columns()[1];
    last.setHintShow(true);
    QImage image = paint(chart, 250, 220, PaintLine);
    EXPECT_PIXEL(image, 95, 79, scheme_color(dcFour, 0));
    // Its box goes up from the last point (130, 110) and its depth.
    EXPECT_TRUE(charttest::has_color(image, kHint, QRect(135, 60, 60, 45)));

    last.setVisible(false);
    image = paint(chart, 250, 220, PaintLine);
    EXPECT_PIXEL(image, 95, 79, scheme_color(dcFour, 0));
    EXPECT_FALSE(charttest::has_color(image, kHint));

    // The first point's box goes up where the line falls towards the next.
    chart.Columns()[0]->setHintShow(true);
    image = paint(chart, 250, 220, PaintLine);
    EXPECT_TRUE(charttest::has_color(image, kHint, QRect(65, 0, 80, 55)));
}
