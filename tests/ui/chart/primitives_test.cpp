#include <gtest/gtest.h>

#include <functional>

#include "tests/ui/chart/chart_test_util.h"
#include "ui/chart/canvas_store.h"
#include "ui/chart/chart_callouts.h"
#include "ui/chart/chart_figures.h"
#include "ui/chart/chart_geometry.h"
#include "ui/chart/chart_pie.h"
#include "ui/chart/chart_text.h"
#include "ui/chart/value_axis.h"
#include "ui/vcl/fonts.h"

using namespace tb::chart;
using tb::vcl::rgb;
using tb::vcl::tcolor;

namespace {

constexpr tcolor kBase = rgb(100, 150, 200);

// Draws on a fresh picture with the brush kBase and a black pen.
QImage draw(int w, int h, const std::function<void(tb::vcl::Canvas&)>& paint) {
    QImage image = charttest::blank_image(w, h);
    tb::vcl::Canvas canvas(&image);
    canvas.brush.color = kBase;
    canvas.pen.color = tb::vcl::clBlack;
    canvas.font.color = tb::vcl::clBlack;
    paint(canvas);
    return image;
}

}  // namespace

TEST(ChartPrimitives, BoxHasShadedFacesAndOutlines) {
    tcolor brush_after = 0;
    const QImage image = draw(200, 200, [&](tb::vcl::Canvas& c) {
        c.brush.color = rgb(200, 100, 40);
        // Za = 15, Zb = 3.
        Box3D(c, QPoint(50, 150), 60, 40, 30, 45, 10);
        brush_after = c.brush.color;
    });
    EXPECT_PIXEL(image, 70, 120, rgb(200, 100, 40));    // front face
    EXPECT_PIXEL(image, 97, 120, rgb(150, 75, 30));     // right face, 0.75
    EXPECT_PIXEL(image, 75, 88, rgb(200, 133, 53));     // top face, light
    EXPECT_PIXEL(image, 50, 120, tb::vcl::clBlack);     // outline on the coordinates
    EXPECT_PIXEL(image, 70, 150, tb::vcl::clBlack);
    EXPECT_PIXEL(image, 45, 120, charttest::kBackground);
    EXPECT_PIXEL(image, 107, 120, charttest::kBackground);
    EXPECT_EQ(brush_after, rgb(200, 133, 53));
}

TEST(ChartPrimitives, FrontSliceShowsItsShadedWallAndTopFace) {
    const QImage image = draw(200, 110, [](tb::vcl::Canvas& c) { Pie3D(c, tb::vcl::Rect{0, 0, 200, 100}, 90, 270, 30); });
    // The disc is 15 pixels thick: the top face on (0, 0, 200, 85), the wall
    // down to the lower rim at y 99 in front.
    EXPECT_PIXEL(image, 100, 60, kBase);                       // top face, front half
    EXPECT_PIXEL(image, 100, 20, charttest::kBackground);      // back half not in the slice
    EXPECT_PIXEL(image, 100, 92, rgb(80, 120, 160));           // wall at the front: 0.8, full
    const tcolor side = charttest::pixel(image, 10, 68);       // wall near the left silhouette
    EXPECT_NE(side, charttest::kBackground);
    EXPECT_LT(charttest::brightness(side), charttest::brightness(rgb(80, 120, 160)) * 2 / 3);
    EXPECT_PIXEL(image, 100, 104, charttest::kBackground);
}

TEST(ChartPrimitives, BackSliceHasNoWall) {
    const QImage image = draw(200, 110, [](tb::vcl::Canvas& c) { Pie3D(c, tb::vcl::Rect{0, 0, 200, 100}, 300, 60, 30); });
    EXPECT_PIXEL(image, 100, 20, kBase);
    EXPECT_PIXEL(image, 100, 60, charttest::kBackground);
    EXPECT_PIXEL(image, 100, 92, charttest::kBackground);
}

TEST(ChartPrimitives, SliceWhoseEndsMeetIsTheWholeDisc) {
    const QImage image = draw(200, 110, [](tb::vcl::Canvas& c) { Pie3D(c, tb::vcl::Rect{0, 0, 200, 100}, 40, 40, 30); });
    EXPECT_PIXEL(image, 100, 20, kBase);
    EXPECT_PIXEL(image, 100, 60, kBase);
    EXPECT_PIXEL(image, 30, 42, kBase);
    EXPECT_PIXEL(image, 170, 42, kBase);
    EXPECT_PIXEL(image, 100, 92, rgb(80, 120, 160));
}

TEST(ChartPrimitives, OutlinedBandLeavesItsInsideAlone) {
    const QImage image = draw(200, 110, [](tb::vcl::Canvas& c) {
        PieBand(c, tb::vcl::Rect{0, 15, 200, 100}, tb::vcl::Rect{0, 0, 200, 85}, 90, 270, pbKeepPen | pbOutline);
    });
    EXPECT_PIXEL(image, 100, 92, charttest::kBackground);
    EXPECT_TRUE(charttest::has_color(image, tb::vcl::clBlack, QRect(95, 95, 10, 6)));   // the lower rim
}

TEST(ChartPrimitives, BandWithMeetingEndsDrawsNothing) {
    const QImage image = draw(200, 110, [](tb::vcl::Canvas& c) {
        PieBand(c, tb::vcl::Rect{0, 15, 200, 100}, tb::vcl::Rect{0, 0, 200, 85}, 120, 120, 0);
        PieBand(c, tb::vcl::Rect{0, 15, 0, 100}, tb::vcl::Rect{0, 0, 0, 85}, 90, 270, 0);
    });
    EXPECT_TRUE(charttest::ink_box(image).isNull());
    EXPECT_EQ(canvas_store_count(), 0);
}

TEST(ChartPrimitives, CylinderHasALightTopAndAShadedWall) {
    const QImage image = draw(200, 200, [](tb::vcl::Canvas& c) { Cylinder(c, QPoint(50, 150), 60, 40, 10); });
    EXPECT_PIXEL(image, 70, 85, rgb(133, 200, 200));   // top ellipse (50, 80, 90, 90), light
    EXPECT_PIXEL(image, 70, 120, kBase);               // front of the wall in full colour
    EXPECT_LT(charttest::brightness(charttest::pixel(image, 53, 120)), charttest::brightness(kBase) * 2 / 3);
    EXPECT_PIXEL(image, 70, 160, charttest::kBackground);

    // Without an ellipse height: a flat shaded column.
    const QImage flat = draw(200, 200, [](tb::vcl::Canvas& c) { Cylinder(c, QPoint(50, 150), 60, 40, 0); });
    EXPECT_PIXEL(flat, 70, 120, kBase);
    EXPECT_PIXEL(flat, 70, 85, charttest::kBackground);
}

TEST(ChartPrimitives, RibbonDarkensRisingSegments) {
    // P1 (20, 100), P2 (35, 97), P3 (80, 130), P4 (95, 127): falling.
    tcolor brush_after = 0;
    const QImage falling = draw(200, 200, [&](tb::vcl::Canvas& c) {
        Ribbon3D(c, QPoint(20, 150), 50, 60, 30, 45, 10, 20);
        brush_after = c.brush.color;
    });
    EXPECT_PIXEL(falling, 57, 113, kBase);
    EXPECT_PIXEL(falling, 57, 125, charttest::kBackground);
    EXPECT_EQ(brush_after, kBase);

    const QImage rising = draw(200, 200, [](tb::vcl::Canvas& c) { Ribbon3D(c, QPoint(20, 150), 20, 60, 30, 45, 10, 50); });
    // Now P1 (20, 130), P3 (80, 100).
    EXPECT_PIXEL(rising, 57, 113, ScaleColor(kBase, 0.75));
}

TEST(ChartPrimitives, TurnedText) {
    const auto ink_of = [](int angle) {
        const QImage image = draw(300, 300, [&](tb::vcl::Canvas& c) {
            c.font.name = QStringLiteral("Arial");
            c.font.size = 20;
            c.brush.style = tb::vcl::bsClear;
            TextOutAngle(c, 150, 150, QStringLiteral("MMMM"), angle);
        });
        return charttest::ink_box(image);
    };
    const QRect flat = ink_of(0);
    EXPECT_GE(flat.left(), 150);
    EXPECT_GE(flat.top(), 150);
    EXPECT_GT(flat.width(), 2 * flat.height());

    const QRect up = ink_of(900);   // runs upwards, the letters to the right of the start
    EXPECT_GE(up.left(), 150);
    EXPECT_LE(up.bottom(), 150);
    EXPECT_GT(up.height(), 2 * up.width());

    const QRect down = ink_of(2700);
    EXPECT_LE(down.right(), 150);
    EXPECT_GE(down.top(), 150);
    EXPECT_GT(down.height(), 2 * down.width());
}

TEST(ChartPrimitives, TextAlongAndAcrossALine) {
    int h = 0, blanks = 0;
    const auto ink_of = [&](unsigned flags) {
        const QImage image = draw(300, 300, [&](tb::vcl::Canvas& c) {
            c.brush.style = tb::vcl::bsClear;
            c.font.name = QStringLiteral("MS Sans Serif");
            c.font.size = 9;
            TextAlongLine(c, QPoint(150, 150), QPoint(250, 150), flags, QStringLiteral("MMMM"), 16);
            // The canvas font comes back.
            EXPECT_EQ(c.font.name, QStringLiteral("MS Sans Serif"));
            EXPECT_EQ(c.font.size, 9);
            c.font.name = QStringLiteral("Arial");
            c.font.size = 16;
            h = c.TextHeight(QStringLiteral("M"));
            blanks = c.TextWidth(QStringLiteral("     "));
        });
        return charttest::ink_box(image);
    };
    const QRect below = ink_of(tlRight);   // hangs under a line drawn to the right, ends at p0
    EXPECT_LE(below.right(), 150);
    EXPECT_GE(below.top(), 150);
    EXPECT_LE(below.bottom(), 150 + h);

    const QRect above = ink_of(tlLeft);   // stands on it
    EXPECT_LE(above.right(), 150);
    EXPECT_LE(above.bottom(), 150);
    EXPECT_GE(above.top(), 150 - h);

    const QRect centred = ink_of(0);
    EXPECT_LT(centred.top(), 150);
    EXPECT_GT(centred.bottom(), 150);

    // With a gap the text ends five blanks (of the font drawn with) before p0.
    const QRect gap = ink_of(tlRight | tlMargins);
    ASSERT_GT(blanks, 2);
    EXPECT_NEAR(gap.right(), below.right() - blanks, 1);

    // Across: downwards, starting h div 2 left of p0, the letters to its left.
    const QRect across = ink_of(tlAcross | tlRight);
    EXPECT_LE(across.right(), 150 - h / 2);
    EXPECT_GE(across.left(), 150 - h / 2 - h);
    EXPECT_GE(across.top(), 150);
    EXPECT_GT(across.height(), 2 * across.width());
}

TEST(ChartPrimitives, CalloutBoxGoesTheWaySigned) {
    int th = 0;
    tb::vcl::brush_style style_after = tb::vcl::bsSolid;
    const QImage up = draw(200, 200, [&](tb::vcl::Canvas& c) {
        c.brush.color = rgb(192, 220, 192);
        th = c.TextHeight(QStringLiteral("12"));
        CalloutBox(c, QPoint(50, 100), +1, -1, QStringLiteral("12"));
        style_after = c.brush.style;
    });
    EXPECT_PIXEL(up, 50, 100, tb::vcl::clBlack);                  // leader from the anchor
    EXPECT_PIXEL(up, 57, 90 - th / 2, rgb(192, 220, 192));        // inside the box, before the text
    EXPECT_PIXEL(up, 55, 90 - th / 2, tb::vcl::clBlack);          // its left edge at q.x
    EXPECT_PIXEL(up, 57, 95, charttest::kBackground);             // nothing below q
    EXPECT_EQ(style_after, tb::vcl::bsClear);

    const QImage down = draw(200, 200, [&](tb::vcl::Canvas& c) {
        c.brush.color = rgb(192, 220, 192);
        CalloutBox(c, QPoint(50, 100), -1, +1, QStringLiteral("12"));
    });
    // q = (45, 110): the box lies to the left of q and below it.
    EXPECT_PIXEL(down, 43, 110 + th / 2, rgb(192, 220, 192));
    EXPECT_PIXEL(down, 47, 110 + th / 2, charttest::kBackground);
}

TEST(ChartPrimitives, ValueAxisGridAndLabels) {
    tb::vcl::Pen pen_after;
    tb::vcl::Brush brush_after;
    const QImage image = draw(200, 200, [&](tb::vcl::Canvas& c) {
        ValueAxis(c, QPoint(50, 150), QPoint(150, 150), QPoint(50, 50), 8, true, 8);
        pen_after = c.pen;
        brush_after = c.brush;
    });
    const tcolor gray = rgb(130, 130, 130);
    for (int y : {150, 125, 100, 75, 50}) {
        EXPECT_PIXEL(image, 100, y, gray);
        EXPECT_FALSE(charttest::ink_box(image, charttest::kBackground, QRect(0, y - 2, 49, 5)).isNull())
            << "label at " << y;
    }
    EXPECT_PIXEL(image, 100, 40, charttest::kBackground);   // 10 is beyond 1.2 * 8
    EXPECT_PIXEL(image, 100, 137, charttest::kBackground);
    EXPECT_PIXEL(image, 50, 45, gray);                       // the axis, 10 pixels above the top line
    EXPECT_PIXEL(image, 50, 39, charttest::kBackground);
    EXPECT_EQ(pen_after.color, tb::vcl::clBlack);
    EXPECT_EQ(brush_after.color, kBase);

    const QImage bare = draw(200, 200, [](tb::vcl::Canvas& c) {
        ValueAxis(c, QPoint(50, 150), QPoint(150, 150), QPoint(50, 50), 8, false, 8);
    });
    EXPECT_TRUE(charttest::ink_box(bare, charttest::kBackground, QRect(0, 0, 49, 200)).isNull());

    const QImage none = draw(200, 200, [](tb::vcl::Canvas& c) {
        ValueAxis(c, QPoint(50, 150), QPoint(150, 150), QPoint(50, 50), 0, true, 8);
    });
    EXPECT_TRUE(charttest::ink_box(none).isNull());
}
