#include "ui/report/page_writers.h"

#include <QFile>
#include <QPainter>

#include <csetjmp>
#include <cstdio>
#include <vector>

#include <gif_lib.h>
#include <jpeglib.h>

#include "platform/report/report_text.h"

namespace tb {

using report::tr_text;

namespace {

[[noreturn]] void write_failed(const QString& path) {
    report::raise_report_error(tr_text("Не удалось записать файл \"", "Cannot write the file \"") + path +
                               QStringLiteral("\"."));
}

void write_all(const QByteArray& bytes, const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() || !f.flush())
        write_failed(path);
}

void check_image(const QImage& image, const QString& path) {
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) write_failed(path);
}

// ----- libjpeg: errors leave through longjmp, never through exit() -----

struct jpeg_failure {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

void jpeg_fail_exit(j_common_ptr cinfo) {
    auto* f = reinterpret_cast<jpeg_failure*>(cinfo->err);
    std::longjmp(f->jump, 1);
}

// Plain data only between setjmp and longjmp.
bool jpeg_write(std::FILE* out, const unsigned char* rgb, int w, int h, int quality) {
    jpeg_compress_struct cinfo;
    jpeg_failure err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpeg_fail_exit;
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, out);
    cinfo.image_width = static_cast<JDIMENSION>(w);
    cinfo.image_height = static_cast<JDIMENSION>(h);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb + static_cast<std::size_t>(cinfo.next_scanline) * w * 3);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

}  // namespace

QImage graphic_bitmap(const report::Graphic& graphic) {
    if (graphic.isEmpty()) return {};
    if (const QImage* img = graphic.image()) return img->convertToFormat(QImage::Format_RGB32);
    const QSize size = graphic.size();
    if (size.isEmpty()) return {};
    QImage out(size, QImage::Format_RGB32);
    out.setDotsPerMeterX(3780);
    out.setDotsPerMeterY(3780);
    out.fill(Qt::white);
    QPainter p(&out);
    graphic.draw(p, QRectF(QPointF(0, 0), QSizeF(size)));
    p.end();
    return out;
}

void save_bmp_file(const QImage& image, const QString& path) {
    check_image(image, path);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) write_failed(path);
    if (!image.convertToFormat(QImage::Format_RGB888).save(&f, "BMP")) write_failed(path);
}

void save_jpeg_file(const QImage& image, const QString& path, int quality) {
    check_image(image, path);
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    // Rows of the image are aligned to 4 bytes; libjpeg takes them packed.
    std::vector<unsigned char> packed(static_cast<std::size_t>(rgb.width()) * rgb.height() * 3);
    for (int y = 0; y < rgb.height(); ++y)
        std::copy_n(rgb.constScanLine(y), rgb.width() * 3, packed.data() + static_cast<std::size_t>(y) * rgb.width() * 3);
    std::FILE* out = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!out) write_failed(path);
    const bool ok = jpeg_write(out, packed.data(), rgb.width(), rgb.height(), quality);
    const bool closed = std::fclose(out) == 0;
    if (!ok || !closed) write_failed(path);
}

void save_gif_file(const QImage& image, const QString& path) {
    check_image(image, path);
    QImage indexed = image.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_Indexed8);
    QList<QRgb> table = indexed.colorTable();
    int colours = 2;
    while (colours < table.size()) colours *= 2;
    std::vector<GifColorType> entries(static_cast<std::size_t>(colours));
    for (int i = 0; i < static_cast<int>(table.size()); ++i)
        entries[static_cast<std::size_t>(i)] = {static_cast<GifByteType>(qRed(table[i])),
                                                static_cast<GifByteType>(qGreen(table[i])),
                                                static_cast<GifByteType>(qBlue(table[i]))};
    int bits = 1;
    while ((1 << bits) < colours) ++bits;

    int error = 0;
    GifFileType* gif = EGifOpenFileName(QFile::encodeName(path).constData(), false, &error);
    if (!gif) write_failed(path);
    ColorMapObject* map = GifMakeMapObject(colours, entries.data());
    bool ok = map != nullptr;
    const int w = indexed.width(), h = indexed.height();
    if (ok) ok = EGifPutScreenDesc(gif, w, h, bits, 0, map) == GIF_OK;
    if (ok) ok = EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) == GIF_OK;
    std::vector<GifPixelType> row(static_cast<std::size_t>(w));
    for (int y = 0; ok && y < h; ++y) {
        std::copy_n(indexed.constScanLine(y), w, row.data());
        ok = EGifPutLine(gif, row.data(), w) == GIF_OK;
    }
    if (map) GifFreeMapObject(map);
    if (EGifCloseFile(gif, &error) != GIF_OK) ok = false;
    if (!ok) write_failed(path);
}

void save_emf_file(const QImage& image, const QString& path) {
    check_image(image, path);
    write_all(emf_bytes(image), path);
}

void save_wmf_file(const QImage& image, const QString& path) {
    check_image(image, path);
    if (image.width() > 32767 || image.height() > 32767) write_failed(path);
    write_all(wmf_bytes(image), path);
}

}  // namespace tb
