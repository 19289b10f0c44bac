// Saved pages: every format written and read back with its own library, and
// the save dialog choosing the format by the extension.
#include <gtest/gtest.h>

#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPainter>
#include <QPicture>

#include <csetjmp>
#include <cstdio>

#include <gif_lib.h>
#include <jpeglib.h>

#include "tests/ui/report/report_ui_fixture.h"
#include "ui/report/page_sources.h"
#include "ui/report/page_view.h"
#include "ui/report/fr_memo.h"
#include "ui/report/page_writers.h"

namespace {

// A page picture: white with a red block at the top left and a blue one at
// the bottom right.
tb::report::Graphic page_picture(int w, int h) {
    QPicture pic;
    {
        QPainter p(&pic);
        p.fillRect(QRect(0, 0, w, h), Qt::white);
        p.fillRect(QRect(0, 0, w / 2, h / 2), Qt::red);
        p.fillRect(QRect(w / 2, h / 2, w - w / 2, h - h / 2), Qt::blue);
    }
    return tb::report::Graphic(tb::report::Metafile(pic, QSize(w, h)));
}

struct read_image {
    int width = 0, height = 0;
    QColor top_left, bottom_right;
};

read_image read_gif(const QString& path) {
    read_image out;
    int err = 0;
    GifFileType* gif = DGifOpenFileName(QFile::encodeName(path).constData(), &err);
    if (!gif) return out;
    if (DGifSlurp(gif) == GIF_OK && gif->ImageCount > 0) {
        const SavedImage& img = gif->SavedImages[0];
        const ColorMapObject* map = img.ImageDesc.ColorMap ? img.ImageDesc.ColorMap : gif->SColorMap;
        out.width = img.ImageDesc.Width;
        out.height = img.ImageDesc.Height;
        auto colour = [&](int x, int y) {
            const GifColorType c = map->Colors[img.RasterBits[y * out.width + x]];
            return QColor(c.Red, c.Green, c.Blue);
        };
        out.top_left = colour(1, 1);
        out.bottom_right = colour(out.width - 2, out.height - 2);
    }
    DGifCloseFile(gif, &err);
    return out;
}

struct jpeg_err {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

void jpeg_fail(j_common_ptr c) { std::longjmp(reinterpret_cast<jpeg_err*>(c->err)->jump, 1); }

read_image read_jpeg(const QString& path) {
    read_image out;
    std::FILE* f = std::fopen(QFile::encodeName(path).constData(), "rb");
    if (!f) return out;
    jpeg_decompress_struct cinfo;
    jpeg_err err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpeg_fail;
    std::vector<unsigned char> pixels;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        std::fclose(f);
        return read_image{};
    }
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, f);
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    const int w = static_cast<int>(cinfo.output_width), h = static_cast<int>(cinfo.output_height);
    pixels.resize(static_cast<std::size_t>(w) * h * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = pixels.data() + static_cast<std::size_t>(cinfo.output_scanline) * w * 3;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    std::fclose(f);
    out.width = w;
    out.height = h;
    auto colour = [&](int x, int y) {
        const unsigned char* p = pixels.data() + (static_cast<std::size_t>(y) * w + x) * 3;
        return QColor(p[0], p[1], p[2]);
    };
    out.top_left = colour(4, 4);
    out.bottom_right = colour(w - 5, h - 5);
    return out;
}

bool near_colour(const QColor& a, const QColor& b, int tolerance = 40) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

quint32 le32(const QByteArray& b, int at) {
    return static_cast<quint32>(static_cast<uchar>(b[at])) | static_cast<quint32>(static_cast<uchar>(b[at + 1])) << 8 |
           static_cast<quint32>(static_cast<uchar>(b[at + 2])) << 16 |
           static_cast<quint32>(static_cast<uchar>(b[at + 3])) << 24;
}

class PageWritersTest : public rtest::ui_report_test {
protected:
    // Saves the picture through the save dialog under the name.
    void save_as(const tb::report::Graphic& picture, const QString& name) {
        rtest::on_modal([name](QWidget* w) {
            auto* d = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(d, nullptr);
            d->selectFile(name);
            static_cast<QDialog*>(d)->accept();
        });
        tb::save_page_as(picture, QStringLiteral("page.wmf"));
    }
    QString file(const char* name) const { return QString::fromStdString(dir.file(name)); }
};

TEST_F(PageWritersTest, EveryFormatIsWrittenAndReadsBack) {
    const tb::report::Graphic page = page_picture(120, 80);
    save_as(page, file("p.bmp"));
    save_as(page, file("p.JPG"));
    save_as(page, file("p.jpeg"));
    save_as(page, file("p.gif"));
    save_as(page, file("p.emf"));
    save_as(page, file("p.wmf"));
    EXPECT_TRUE(screen->boxes.empty());

    const QImage bmp(file("p.bmp"), "BMP");
    ASSERT_FALSE(bmp.isNull());
    EXPECT_EQ(bmp.size(), QSize(120, 80));
    EXPECT_EQ(bmp.pixelColor(1, 1), QColor(Qt::red));
    EXPECT_EQ(bmp.pixelColor(118, 78), QColor(Qt::blue));

    for (const char* name : {"p.JPG", "p.jpeg"}) {
        const read_image jpg = read_jpeg(file(name));
        EXPECT_EQ(jpg.width, 120) << name;
        EXPECT_EQ(jpg.height, 80) << name;
        EXPECT_TRUE(near_colour(jpg.top_left, Qt::red)) << name;
        EXPECT_TRUE(near_colour(jpg.bottom_right, Qt::blue)) << name;
    }

    const read_image gif = read_gif(file("p.gif"));
    EXPECT_EQ(gif.width, 120);
    EXPECT_EQ(gif.height, 80);
    EXPECT_EQ(gif.top_left, QColor(Qt::red));
    EXPECT_EQ(gif.bottom_right, QColor(Qt::blue));

    QFile emf(file("p.emf"));
    ASSERT_TRUE(emf.open(QIODevice::ReadOnly));
    const QByteArray e = emf.readAll();
    EXPECT_EQ(le32(e, 0), 1u);             // EMR_HEADER
    EXPECT_EQ(le32(e, 40), 0x464D4520u);   // " EMF"
    EXPECT_EQ(le32(e, 48), static_cast<quint32>(e.size()));
    EXPECT_EQ(le32(e, 8 + 8), 119u);       // bounds right: the width less one
    const int second = static_cast<int>(le32(e, 4));
    EXPECT_EQ(le32(e, second), 81u);       // EMR_STRETCHDIBITS
    const int third = second + static_cast<int>(le32(e, second + 4));
    EXPECT_EQ(le32(e, third), 14u);        // EMR_EOF
    EXPECT_EQ(third + 20, e.size());

    QFile wmf(file("p.wmf"));
    ASSERT_TRUE(wmf.open(QIODevice::ReadOnly));
    const QByteArray m = wmf.readAll();
    EXPECT_EQ(le32(m, 0), 0x9AC6CDD7u);    // placeable
    // The metafile's size in words (after the 22-byte placeable header).
    EXPECT_EQ(le32(m, 22 + 6) * 2, static_cast<quint32>(m.size() - 22));
}

TEST_F(PageWritersTest, MetafileFormatsOnlyForMetafilesAndUnknownExtensionsRefused) {
    const tb::report::Graphic photo(rtest::filled_image(30, 20, Qt::green));
    save_as(photo, file("photo.emf"));
    save_as(page_picture(40, 40), file("page.png"));
    EXPECT_FALSE(QFile::exists(file("photo.emf")));
    EXPECT_FALSE(QFile::exists(file("page.png")));
    ASSERT_EQ(screen->boxes.size(), 2u);
    for (const auto& box : screen->boxes) {
        EXPECT_EQ(box.caption, " Внимание");
        EXPECT_EQ(box.text, "Ошибка при сохранении изображения.  \n\nНеизвестный или не совместимый формат файла.  ");
    }
    // A bitmap picture still saves as a bitmap, at its own size.
    save_as(photo, file("photo.bmp"));
    EXPECT_EQ(QImage(file("photo.bmp")).size(), QSize(30, 20));
}

TEST_F(PageWritersTest, DefaultSavedPageNames) {
    tb::report::Report report;
    tb::t_frreport source(&report);
    QString name;
    report.setTitle(QStringLiteral("Остатки на 01.01.2009"));
    source.pagefilename(0, name);
    EXPECT_EQ(name, QStringLiteral("Остатки на 01.01.2009.wmf"));
    report.setTitle(QStringLiteral("Расход/приход: \"май\"*?"));
    source.pagefilename(0, name);
    EXPECT_EQ(name, QStringLiteral("Расход_приход_ _май___.wmf"));

    // Two pages or more: the page number follows.
    write_template("three.frf", QStringLiteral(R"(
  <band kind="master-data" name="Rows" height="300" dataset="ds_main">
    <text name="Row" x="0" y="0" width="480" height="20"><line>[v_name]</line></text>
  </band>)"));
    auto t = rtest::sample_table();
    for (int i = 0; i < 7; ++i) rtest::add_row(*t, "x");
    tb::TfrMemoDataset ds;
    ds.set_table(t.get());
    report.addDataset(QStringLiteral("ds_main"), &ds);
    report.showProgress = false;
    report.loadFromFile(QString::fromStdString(dir.path() + "reports/three.frf"));
    ASSERT_TRUE(report.prepare()) << report.lastError().toStdString();
    ASSERT_EQ(source.pagecount(), 3);
    source.pagefilename(0, name);
    EXPECT_EQ(name, QStringLiteral("Расход_приход_ _май___ Стр.1.wmf"));
    source.pagefilename(2, name);
    EXPECT_EQ(name, QStringLiteral("Расход_приход_ _май___ Стр.3.wmf"));

    tb::report::Graphic photo(rtest::filled_image(5, 5, Qt::red));
    std::unique_ptr<tb::t_pictures> pictures(
        tb::t_pictures::createpicture(QStringLiteral("Фото"), QStringLiteral("/home/user/фото:1.jpg"), &photo));
    pictures->pagefilename(0, name);
    EXPECT_EQ(name, QStringLiteral("фото_1.jpg"));
}

}  // namespace
