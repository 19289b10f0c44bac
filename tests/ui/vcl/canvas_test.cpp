#include <gtest/gtest.h>

#include <QImage>

#include "ui/vcl/canvas.h"
#include "ui/vcl/image_list.h"
#include "ui/vcl/pictures.h"

namespace {

using namespace tb::vcl;

QImage white(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

TEST(Canvas, RectanglesLeaveRightAndBottomOutside) {
    QImage img = white(10, 10);
    {
        Canvas c(&img);
        c.brush.color = clRed;
        c.FillRect(Rect{2, 3, 5, 7});
    }
    EXPECT_EQ(img.pixelColor(2, 3), QColor(255, 0, 0));
    EXPECT_EQ(img.pixelColor(4, 6), QColor(255, 0, 0));
    EXPECT_EQ(img.pixelColor(5, 6), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(4, 7), QColor(Qt::white));
}

TEST(Canvas, LinesLeaveOutTheirLastPixel) {
    QImage img = white(10, 10);
    {
        Canvas c(&img);
        c.pen.color = clBlack;
        c.MoveTo(1, 1);
        c.LineTo(6, 1);
        c.MoveTo(1, 3);
        c.LineTo(4, 6);
    }
    EXPECT_EQ(img.pixelColor(1, 1), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(5, 1), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(6, 1), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(3, 5), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(4, 6), QColor(Qt::white));
}

TEST(Canvas, TransparentDrawingKeysOnTheTopLeftPixel) {
    QImage pic(4, 4, QImage::Format_RGB32);
    pic.fill(QColor(255, 0, 255));
    pic.setPixelColor(2, 2, Qt::blue);
    QImage img = white(8, 8);
    {
        Canvas c(&img);
        c.DrawTransparent(Rect{0, 0, 4, 4}, pic);
    }
    EXPECT_EQ(img.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(2, 2), QColor(Qt::blue));
}

TEST(Canvas, FocusFrameDrawnTwiceVanishes) {
    QImage img = white(20, 20);
    const QImage before = img.copy();
    {
        Canvas c(&img);
        c.DrawFocusRect(Rect{2, 2, 18, 18});
    }
    EXPECT_NE(img, before);
    {
        Canvas c(&img);
        c.DrawFocusRect(Rect{2, 2, 18, 18});
    }
    EXPECT_EQ(img, before);
}

TEST(Canvas, TextMetricsAndMapping) {
    QImage img = white(50, 50);
    Canvas c(&img);
    EXPECT_EQ(c.TextExtent(QString()), QSize(0, 0));
    const QSize h = c.TextExtent("H");
    EXPECT_GT(h.width(), 0);
    EXPECT_GT(h.height(), 0);
    EXPECT_FALSE(c.stretched_x());
    c.set_mapping(QSize(15, 15), QSize(1, 1));
    EXPECT_TRUE(c.stretched_x());
    EXPECT_EQ(c.device_to_layout(QPoint(1, 2)), QPoint(15, 30));
    EXPECT_EQ(c.layout_to_device(QPoint(150, 30)), QPoint(10, 2));
    Rect r{0, 0, 200, 0};
    c.DrawText("Строка", r, dtCalcRect | dtSingleLine);
    EXPECT_GT(r.right, 0);
}

TEST(Canvas, WordWrappedTextMeasuresSeveralLines) {
    QImage img = white(10, 10);
    Canvas c(&img);
    Rect one{0, 0, 1000, 0};
    c.DrawText("первое второе третье", one, dtCalcRect | dtWordBreak);
    Rect narrow{0, 0, c.TextWidth("первое") + 2, 0};
    c.DrawText("первое второе третье", narrow, dtCalcRect | dtWordBreak);
    EXPECT_GE(narrow.height(), 3 * one.height() - 2);
}

TEST(Bitmap, GrowsAndNeverShrinks) {
    Bitmap b;
    b.ensure_size(QSize(30, 10));
    EXPECT_EQ(b.size(), QSize(30, 10));
    b.image().setPixelColor(1, 1, Qt::red);
    b.ensure_size(QSize(10, 40));
    EXPECT_EQ(b.size(), QSize(30, 40));
    EXPECT_EQ(b.image().pixelColor(1, 1), QColor(Qt::red));
    b.ensure_size(QSize(5, 5));
    EXPECT_EQ(b.size(), QSize(30, 40));
}

TEST(Pictures, FoundByNameWhateverTheCaseNeverByPath) {
    for (const char* name : {"res_warn", "RES_INFO", "res_nofind", "bullet_01", "mgcheck", "mgdischeck", "mgnocheck",
                             "btn_mglass", "MGARROW", "MGSORTING", "MICSUM", "501"})
        EXPECT_FALSE(load_picture(QString(name)).isNull()) << name;
    EXPECT_FALSE(load_picture(501).isNull());
    EXPECT_TRUE(load_picture("no_such_picture").isNull());
    EXPECT_TRUE(load_picture("../pictures/res_warn").isNull());
    EXPECT_TRUE(load_picture("/etc/passwd").isNull());
    EXPECT_TRUE(load_picture("res_warn.png").isNull());
    EXPECT_FALSE(is_picture_name("a\\b"));
    EXPECT_TRUE(is_picture_name("mg_01"));
}

TEST(ImageList, DrawsItsPictureTransparentAtThePlace) {
    ImageList list;
    const int arrow = list.add_resource("MGARROW");
    EXPECT_EQ(arrow, 0);
    EXPECT_EQ(list.add_resource("missing"), 1);   // an empty slot keeps the numbering
    QImage img = white(40, 20);
    {
        Canvas c(&img);
        list.draw(c, 20, 2, arrow);
        list.draw(c, 0, 0, 7);   // out of range: nothing
    }
    const QImage& pic = list.image(arrow);
    const QRgb key = pic.pixel(0, 0);
    int drawn = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            if (pic.pixel(x, y) == key) {
                EXPECT_EQ(img.pixelColor(20 + x, 2 + y), QColor(Qt::white));
            } else {
                EXPECT_EQ(img.pixel(20 + x, 2 + y), pic.pixel(x, y));
                ++drawn;
            }
        }
    EXPECT_GT(drawn, 0);
    EXPECT_EQ(img.pixelColor(5, 5), QColor(Qt::white));
}

}  // namespace

#include <QPrinter>

#include "tests/support/temp_dir.h"
#include "ui/vcl/printers.h"

namespace {

TEST(Printers, TestsPrintIntoAPdfFile) {
    tbtest::temp_dir dir;
    const std::string file = dir.file("print_grid.pdf");
    tb::vcl::printer_factory previous = tb::vcl::set_printer_factory([&] {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(QString::fromStdString(file));
        return p;
    });
    EXPECT_TRUE(tb::vcl::check_default_printer());
    {
        std::unique_ptr<QPrinter> printer = tb::vcl::make_default_printer();
        ASSERT_NE(printer, nullptr);
        printer->setDocName("print_grid");
        tb::vcl::Canvas c(printer.get());
        c.font.size = 12;
        c.TextOut(100, 100, "Итого");
    }
    tb::vcl::set_printer_factory(previous);
    EXPECT_EQ(tbtest::read_file(file).substr(0, 5), "%PDF-");
}

}  // namespace
