#include <gtest/gtest.h>

#include <QImage>

#include "ui/markup/draw_helpers.h"
#include "ui/vcl/canvas.h"
#include "ui/vcl/pictures.h"

namespace {

using namespace tb;
using vcl::Rect;

TEST(DrawHelpers, BlendColorsMixesEveryChannel) {
    struct row {
        vcl::tcolor a, b;
        int percent;
        vcl::tcolor want;
    };
    const row rows[] = {
        {vcl::clWhite, vcl::clBlack, 100, vcl::clWhite},
        {vcl::clWhite, vcl::clBlack, 0, vcl::clBlack},
        {vcl::clWhite, vcl::clBlack, 50, vcl::rgb(127, 127, 127)},
        {vcl::rgb(200, 100, 10), vcl::rgb(0, 50, 250), 88, vcl::rgb(176, 94, 38)},
        {13811126, vcl::clBlack, 90, vcl::rgb(163, 170, 189)},
    };
    for (const row& r : rows) EXPECT_EQ(blend_colors(r.a, r.b, r.percent), r.want) << r.percent;
    // System colours are resolved first.
    EXPECT_EQ(blend_colors(vcl::clBtnFace, vcl::clBtnFace, 37), vcl::color_to_rgb(vcl::clBtnFace));
}

TEST(DrawHelpers, TintKeepsPercentOfThePicture) {
    QImage img(2, 1, QImage::Format_RGB32);
    img.setPixelColor(0, 0, QColor(200, 0, 100));
    img.setPixelColor(1, 0, QColor(0, 0, 0));
    tint_bitmap(img, vcl::clSilver, 20);
    EXPECT_EQ(img.format(), QImage::Format_RGB888);
    EXPECT_EQ(img.pixelColor(0, 0), QColor((20 * 200 + 80 * 192) / 100, (80 * 192) / 100, (20 * 100 + 80 * 192) / 100));
    EXPECT_EQ(img.pixelColor(1, 0), QColor(153, 153, 153));
    QImage keep = img.copy();
    tint_bitmap(img, vcl::clRed, 150);   // clamped to 100: unchanged
    EXPECT_EQ(img, keep);
}

TEST(DrawHelpers, RectangleArithmetic) {
    EXPECT_EQ(place_rect(Rect{0, 0, 16, 10}, Rect{100, 20, 200, 40}), (Rect{102, 25, 118, 35}));
    EXPECT_EQ(square_in_rect(Rect{0, 0, 20, 10}), (Rect{5, 0, 15, 10}));
    EXPECT_EQ(square_in_rect(Rect{0, 0, 10, 21}), (Rect{0, 5, 10, 15}));
    EXPECT_EQ(square_in_rect(Rect{3, 3, 9, 9}), (Rect{3, 3, 9, 9}));
    EXPECT_EQ(rect_width(Rect{3, 4, 10, 20}), 7);
    EXPECT_EQ(rect_height(Rect{3, 4, 10, 20}), 16);
}

TEST(DrawHelpers, BlendLineFadesAtBothEnds) {
    QImage img(20, 3, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        vcl::Canvas c(&img);
        blend_line(c, 2, 1, 12, 1, 40, vcl::clBlack);
    }
    const int fade = 40 + 60 / 3;   // 60 % of the old pixel at the ends
    EXPECT_EQ(img.pixelColor(1, 1), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(2, 1).red(), 255 * fade / 100);
    EXPECT_EQ(img.pixelColor(3, 1).red(), 255 * fade / 100);
    EXPECT_EQ(img.pixelColor(4, 1).red(), 255 * 40 / 100);
    EXPECT_EQ(img.pixelColor(9, 1).red(), 255 * 40 / 100);
    EXPECT_EQ(img.pixelColor(10, 1).red(), 255 * fade / 100);
    EXPECT_EQ(img.pixelColor(11, 1).red(), 255 * fade / 100);
    EXPECT_EQ(img.pixelColor(12, 1), QColor(Qt::white));   // the end point is left out
    EXPECT_EQ(img.pixelColor(5, 0), QColor(Qt::white));
}

TEST(DrawHelpers, LayoutConversionsFollowTheMapping) {
    QImage img(10, 10, QImage::Format_RGB32);
    vcl::Canvas c(&img);
    EXPECT_EQ(device_to_layout(c, 7, false), 7);
    c.set_mapping(QSize(15, 15), QSize(1, 1));
    EXPECT_EQ(device_to_layout(c, 2, false), 30);
    EXPECT_EQ(layout_to_device(c, 30, true), 2);
    EXPECT_EQ(device_to_layout_size(c, QSize(2, 3)), QSize(30, 45));
    EXPECT_EQ(layout_to_device_size(c, QSize(150, 15)), QSize(10, 1));
    EXPECT_EQ(text_extent(c, nullptr, 0), QSize(0, 0));
    const QString t("Hg");
    EXPECT_EQ(text_extent(c, t.constData(), 2), c.TextExtent(t));
}

int dark_pixels(const QImage& img, const Rect& r) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) n += qGray(img.pixel(x, y)) < 100;
    return n;
}

TEST(DrawHelpers, CheckBoxGlyphIsATickOnlyWhenChecked) {
    auto draw = [](unsigned flags) {
        QImage img(30, 20, QImage::Format_RGB32);
        img.fill(Qt::red);
        {
            vcl::Canvas c(&img);
            c.brush.color = vcl::clYellow;
            draw_check_box(c, Rect{0, 0, 30, 20}, -3, flags);
        }
        return img;
    };
    const Rect box = square_in_rect(Rect{0, 0, 30, 20}).inflated(-3, -3);
    const QImage off = draw(0);
    const QImage on = draw(cb_checked);
    EXPECT_EQ(off.pixelColor(1, 10), QColor(Qt::yellow));   // cell filled with the brush
    EXPECT_EQ(off.pixelColor(15, 10), vcl::to_qcolor(vcl::clWindow));
    EXPECT_EQ(dark_pixels(off, box.inflated(-1, -1)), 0);
    EXPECT_GT(dark_pixels(on, box.inflated(-1, -1)), 4);
    const QImage light = draw(cb_light | cb_keep_back);
    EXPECT_EQ(light.pixelColor(1, 10), QColor(Qt::red));    // background left alone
    EXPECT_EQ(light.pixelColor(15, 10), vcl::to_qcolor(vcl::cl3DLight));
    // The grey glyph is lighter than the normal one.
    const QImage grey = draw(cb_checked | cb_grey);
    EXPECT_LT(dark_pixels(grey, box), dark_pixels(on, box));
}

TEST(DrawHelpers, DisabledBitmapIsEmbossedOnTheFace) {
    QImage img(6, 6, QImage::Format_RGB32);
    img.fill(QColor(255, 0, 255));
    img.setPixelColor(2, 2, Qt::black);
    disabled_bitmap(img, vcl::clBtnFace);
    EXPECT_EQ(img.pixelColor(0, 0), vcl::to_qcolor(vcl::clBtnFace));
    EXPECT_EQ(img.pixelColor(2, 2), vcl::to_qcolor(vcl::clBtnShadow));
    EXPECT_EQ(img.pixelColor(3, 3), vcl::to_qcolor(vcl::clBtnHighlight));
}

TEST(DrawHelpers, CopiesAreIndependent) {
    QImage a = vcl::load_picture("res_info");
    QImage b = copy_graphic(a);
    EXPECT_EQ(a, b);
    b.setPixelColor(0, 0, Qt::green);
    EXPECT_NE(a, b);
}

TEST(DrawHelpers, CaptureGivesTheRectanglesSize) {
    QImage shot;
    capture_screen(Rect{10, 10, 60, 40}, shot);
    EXPECT_EQ(shot.size(), QSize(50, 30));
}

}  // namespace
