#pragma once
#include <QColor>
#include <QImage>
#include <QRect>

#include <cstdlib>
#include <string>

#include "ui/vcl/colors.h"

// Pictures for the chart tests: a plain background and probes of its pixels.
namespace charttest {

inline constexpr tb::vcl::tcolor kBackground = tb::vcl::rgb(1, 2, 3);

inline QImage blank_image(int w, int h, tb::vcl::tcolor background = kBackground) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(tb::vcl::to_qcolor(background));
    return image;
}

inline tb::vcl::tcolor pixel(const QImage& image, int x, int y) {
    return tb::vcl::from_qcolor(image.pixelColor(x, y));
}

inline std::string rgb_text(tb::vcl::tcolor c) {
    return "(" + std::to_string(tb::vcl::red_of(c)) + ", " + std::to_string(tb::vcl::green_of(c)) + ", " +
           std::to_string(tb::vcl::blue_of(c)) + ")";
}

// The bounding box of the pixels that differ from the background, within
// the area (the whole picture by default).
inline QRect ink_box(const QImage& image, tb::vcl::tcolor background = kBackground, QRect area = QRect()) {
    if (area.isNull()) area = image.rect();
    const QRgb bg = tb::vcl::to_qcolor(background).rgb() & 0xFFFFFF;
    int l = INT32_MAX, t = INT32_MAX, r = -1, b = -1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != bg) {
                l = std::min(l, x);
                t = std::min(t, y);
                r = std::max(r, x);
                b = std::max(b, y);
            }
    if (r < 0) return QRect();
    return QRect(QPoint(l, t), QPoint(r, b));
}

// Whether any pixel of the area has exactly the colour.
inline bool has_color(const QImage& image, tb::vcl::tcolor c, QRect area = QRect()) {
    if (area.isNull()) area = image.rect();
    const QRgb want = tb::vcl::to_qcolor(c).rgb() & 0xFFFFFF;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == want) return true;
    return false;
}

// Brightness of a colour, for "darker than" checks.
inline int brightness(tb::vcl::tcolor c) {
    return tb::vcl::red_of(c) + tb::vcl::green_of(c) + tb::vcl::blue_of(c);
}

}  // namespace charttest

#define EXPECT_PIXEL(image, x, y, color)                                                                   \
    EXPECT_EQ(charttest::rgb_text(charttest::pixel(image, x, y)), charttest::rgb_text(color))             \
        << "at (" << (x) << ", " << (y) << ")"
