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

// ----- little-endian records -----

class le_writer {
public:
    QByteArray bytes;
    void u16(unsigned v) {
        bytes.append(static_cast<char>(v & 0xFF));
        bytes.append(static_cast<char>((v >> 8) & 0xFF));
    }
    void u32(quint32 v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    }
    void i16(int v) { u16(static_cast<unsigned>(static_cast<quint16>(static_cast<qint16>(v)))); }
    void i32(qint32 v) { u32(static_cast<quint32>(v)); }
    void raw(const QByteArray& b) { bytes.append(b); }
    int size() const { return static_cast<int>(bytes.size()); }
    void put_u32(int at, quint32 v) {
        for (int k = 0; k < 4; ++k) bytes[at + k] = static_cast<char>((v >> (8 * k)) & 0xFF);
    }
};

// A BITMAPINFOHEADER and the 24-bit rows, bottom-up, each padded to 4 bytes.
struct dib {
    QByteArray header;
    QByteArray bits;
};

dib make_dib(const QImage& source) {
    const QImage img = source.convertToFormat(QImage::Format_RGB888);
    const int w = img.width(), h = img.height();
    const int stride = (w * 3 + 3) & ~3;
    le_writer hd;
    hd.u32(40);   // biSize
    hd.i32(w);
    hd.i32(h);    // positive: bottom-up
    hd.u16(1);    // planes
    hd.u16(24);   // bits per pixel
    hd.u32(0);    // BI_RGB
    hd.u32(static_cast<quint32>(stride * h));
    hd.i32(3780);   // 96 dpi in pixels per metre
    hd.i32(3780);
    hd.u32(0);
    hd.u32(0);
    QByteArray bits(stride * h, '\0');
    for (int y = 0; y < h; ++y) {
        const uchar* src = img.constScanLine(y);
        char* dst = bits.data() + static_cast<qsizetype>(h - 1 - y) * stride;
        for (int x = 0; x < w; ++x) {
            dst[3 * x] = static_cast<char>(src[3 * x + 2]);   // blue, green, red
            dst[3 * x + 1] = static_cast<char>(src[3 * x + 1]);
            dst[3 * x + 2] = static_cast<char>(src[3 * x]);
        }
    }
    return {hd.bytes, bits};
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

QByteArray emf_bytes(const QImage& image) {
    const dib d = make_dib(image);
    const int w = image.width(), h = image.height();
    constexpr int header_size = 108;
    constexpr int stretch_fixed = 80;
    const int stretch_size = stretch_fixed + static_cast<int>(d.header.size() + d.bits.size());
    constexpr int eof_size = 20;
    const int total = header_size + stretch_size + eof_size;
    // A 96-dpi reference device of 1920 x 1080 pixels.
    constexpr int dev_w = 1920, dev_h = 1080;
    constexpr int mm_w = 508, mm_h = 286;

    le_writer o;
    // EMR_HEADER
    o.u32(1);
    o.u32(header_size);
    o.i32(0), o.i32(0), o.i32(w - 1), o.i32(h - 1);   // bounds in device units, inclusive
    o.i32(0), o.i32(0);                              // frame in 0.01 mm, inclusive
    o.i32(qRound(w * 2540.0 / 96.0) - 1), o.i32(qRound(h * 2540.0 / 96.0) - 1);
    o.u32(0x464D4520);   // " EMF"
    o.u32(0x10000);
    o.u32(static_cast<quint32>(total));
    o.u32(3);            // records
    o.u16(1);            // handles (the reserved one)
    o.u16(0);
    o.u32(0), o.u32(0);  // no description
    o.u32(0);            // palette entries
    o.i32(dev_w), o.i32(dev_h);
    o.i32(mm_w), o.i32(mm_h);
    o.u32(0), o.u32(0), o.u32(0);   // no pixel format, not OpenGL
    o.u32(static_cast<quint32>(dev_w * 25400 / 96)), o.u32(static_cast<quint32>(dev_h * 25400 / 96));
    // EMR_STRETCHDIBITS
    o.u32(81);
    o.u32(static_cast<quint32>(stretch_size));
    o.i32(0), o.i32(0), o.i32(w - 1), o.i32(h - 1);
    o.i32(0), o.i32(0);                   // destination
    o.i32(0), o.i32(0), o.i32(w), o.i32(h);   // source rectangle
    o.u32(stretch_fixed);
    o.u32(static_cast<quint32>(d.header.size()));
    o.u32(static_cast<quint32>(stretch_fixed + d.header.size()));
    o.u32(static_cast<quint32>(d.bits.size()));
    o.u32(0);            // DIB_RGB_COLORS
    o.u32(0x00CC0020);   // SRCCOPY
    o.i32(w), o.i32(h);
    o.raw(d.header);
    o.raw(d.bits);
    // EMR_EOF
    o.u32(14);
    o.u32(eof_size);
    o.u32(0);
    o.u32(16);
    o.u32(eof_size);
    return o.bytes;
}

QByteArray wmf_bytes(const QImage& image) {
    const dib d = make_dib(image);
    const int w = image.width(), h = image.height();
    const int stretch_words = static_cast<int>((28 + d.header.size() + d.bits.size()) / 2);
    constexpr int header_words = 9, org_words = 5, ext_words = 5, eof_words = 3;
    const int total_words = header_words + org_words + ext_words + stretch_words + eof_words;

    le_writer o;
    // Placeable header: 96 units per inch, so units are pixels.
    o.u32(0x9AC6CDD7);
    o.u16(0);
    o.i16(0), o.i16(0), o.i16(w), o.i16(h);
    o.u16(96);
    o.u32(0);
    unsigned sum = 0;
    for (int k = 0; k < 20; k += 2)
        sum ^= static_cast<uchar>(o.bytes[k]) | (static_cast<unsigned>(static_cast<uchar>(o.bytes[k + 1])) << 8);
    o.u16(sum);
    // META_HEADER
    o.u16(1);
    o.u16(header_words);
    o.u16(0x0300);
    o.u32(static_cast<quint32>(total_words));
    o.u16(0);
    o.u32(static_cast<quint32>(stretch_words));
    o.u16(0);
    // META_SETWINDOWORG, META_SETWINDOWEXT (y before x)
    o.u32(org_words), o.u16(0x020B), o.i16(0), o.i16(0);
    o.u32(ext_words), o.u16(0x020C), o.i16(h), o.i16(w);
    // META_STRETCHDIB
    o.u32(static_cast<quint32>(stretch_words));
    o.u16(0x0F43);
    o.u32(0x00CC0020);   // SRCCOPY
    o.u16(0);            // DIB_RGB_COLORS
    o.i16(h), o.i16(w), o.i16(0), o.i16(0);   // source height, width, y, x
    o.i16(h), o.i16(w), o.i16(0), o.i16(0);   // destination height, width, y, x
    o.raw(d.header);
    o.raw(d.bits);
    // META_EOF
    o.u32(eof_words), o.u16(0);
    return o.bytes;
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
