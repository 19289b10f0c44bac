#include "platform/report/metafile_writer.h"

#include <algorithm>

namespace tb::report {

namespace {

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

}  // namespace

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

QByteArray wmf_bytes(const QImage& source) {
    // The coordinates are 16-bit: a larger picture is scaled down to fit.
    QImage image = source.isNull() ? QImage(1, 1, QImage::Format_RGB32) : source;
    if (image.width() > 32767 || image.height() > 32767)
        image = image.scaled(std::min(image.width(), 32767), std::min(image.height(), 32767), Qt::KeepAspectRatio,
                             Qt::SmoothTransformation);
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

}  // namespace tb::report
