#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>

TEST(OffscreenHarness, WidgetPaintsWithoutDisplay) {
    EXPECT_EQ(QGuiApplication::platformName(), "offscreen");
    QLabel label("Проверка");
    label.resize(120, 30);
    label.show();
    QImage img = label.grab().toImage();
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.width(), label.width() * img.devicePixelRatio());
    // Something was drawn: not every pixel has the background colour.
    QRgb bg = img.pixel(0, 0);
    bool drawn = false;
    for (int y = 0; y < img.height() && !drawn; ++y)
        for (int x = 0; x < img.width() && !drawn; ++x) drawn = img.pixel(x, y) != bg;
    EXPECT_TRUE(drawn);
}
