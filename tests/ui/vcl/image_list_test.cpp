// The image list keeps an icon's own transparency and keys only opaque
// bitmaps on their top-left colour.
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <functional>
#include <string>

#include "ui/vcl/canvas.h"
#include "ui/vcl/image_list.h"

namespace {

using namespace tb::vcl;

const QColor ground(0, 128, 128);   // the surface drawn on, in no picture
const QColor magenta(255, 0, 255);

// A 12 by 12 picture: a black outline around a red face, on `back`.
QImage framed(QImage::Format format, const QColor& back) {
    QImage img(12, 12, format);
    img.fill(back);
    QPainter p(&img);
    p.fillRect(2, 2, 8, 8, Qt::black);
    p.fillRect(3, 3, 6, 6, Qt::red);
    return img;
}

// What `framed` shows when drawn centred on a 16 by 16 slot over the ground
// with its background transparent: outline at 4..11, face at 5..10.
QColor expected_at(int x, int y) {
    if (x >= 5 && x <= 10 && y >= 5 && y <= 10) return Qt::red;
    if (x >= 4 && x <= 11 && y >= 4 && y <= 11) return Qt::black;
    return ground;
}

QImage drawn(const ImageList& list, int index) {
    QImage out(16, 16, QImage::Format_RGB32);
    out.fill(ground);
    {
        Canvas c(&out);
        list.draw(c, 0, 0, index);
    }
    return out;
}

TEST(ImageList, IconsKeepTheirBlackAndBitmapsLoseTheirTopLeftColour) {
    struct entry {
        std::string name;
        std::function<int(ImageList&)> add;
        bool alpha_slot;
    };
    const entry cases[] = {
        {"picture with alpha", [](ImageList& l) { return l.add(framed(QImage::Format_ARGB32, Qt::transparent)); },
         true},
        {"premultiplied alpha",
         [](ImageList& l) { return l.add(framed(QImage::Format_ARGB32_Premultiplied, Qt::transparent)); }, true},
        {"icon",
         [](ImageList& l) {
             return l.add(QIcon(QPixmap::fromImage(framed(QImage::Format_ARGB32, Qt::transparent))));
         },
         true},
        {"bitmap", [](ImageList& l) { return l.add(framed(QImage::Format_RGB32, magenta)); }, false},
        // All pixels opaque: a bitmap whatever its format.
        {"opaque picture in an alpha format", [](ImageList& l) { return l.add(framed(QImage::Format_ARGB32, magenta)); },
         false},
    };
    for (const entry& c : cases) {
        SCOPED_TRACE(c.name);
        ImageList list;
        const int index = c.add(list);
        EXPECT_EQ(index, 0);
        EXPECT_EQ(list.image(index).hasAlphaChannel(), c.alpha_slot);
        if (!c.alpha_slot) {
            EXPECT_EQ(list.image(index).pixelColor(0, 0), magenta);
        }
        const QImage out = drawn(list, index);
        int wrong = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if (out.pixelColor(x, y) != expected_at(x, y)) ++wrong;
        EXPECT_EQ(wrong, 0);
    }
}

TEST(ImageList, ABitmapIsKeyedOnWhateverItsTopLeftColourIs) {
    // A bitmap whose top-left pixel is black: its black goes, white stays.
    QImage bitmap(16, 16, QImage::Format_RGB32);
    bitmap.fill(Qt::black);
    QPainter(&bitmap).fillRect(4, 4, 8, 8, Qt::white);
    ImageList list;
    list.add(bitmap);
    const QImage out = drawn(list, 0);
    EXPECT_EQ(out.pixelColor(0, 0), ground);
    EXPECT_EQ(out.pixelColor(15, 15), ground);
    EXPECT_EQ(out.pixelColor(8, 8), QColor(Qt::white));
}

TEST(ImageList, HalfClearPixelsBlendAndNullIconsKeepTheNumbering) {
    QImage glow(16, 16, QImage::Format_ARGB32);
    glow.fill(Qt::transparent);
    glow.setPixelColor(8, 8, QColor(0, 0, 0, 128));
    ImageList list;
    list.add(glow);
    EXPECT_EQ(list.add(QIcon()), 1);
    EXPECT_EQ(list.count(), 2);
    const QImage out = drawn(list, 0);
    EXPECT_EQ(out.pixelColor(0, 0), ground);
    const QColor mid = out.pixelColor(8, 8);
    EXPECT_NEAR(mid.green(), 64, 2);   // half of the ground's 128 over black
    EXPECT_EQ(mid.red(), 0);
    // The empty slot draws nothing.
    const QImage none = drawn(list, 1);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(none.pixelColor(x, y), ground);
}

}  // namespace
