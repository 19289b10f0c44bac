#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <string>
#include <vector>

#include "core/base/errors.h"
#include "ui/markup/icon_graphic.h"

namespace {

void put16(QByteArray& out, unsigned v) {
    out.append(static_cast<char>(v & 0xFF));
    out.append(static_cast<char>((v >> 8) & 0xFF));
}
void put32(QByteArray& out, unsigned v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// A bitmap image of an icon: 8 bits per pixel with a two-colour palette
// (index 0 the colour, 1 white), every pixel of colour 0, and a mask whose
// top-left pixel is transparent.
QByteArray dib8(int w, int h, QRgb colour) {
    QByteArray d;
    put32(d, 40);
    put32(d, static_cast<unsigned>(w));
    put32(d, static_cast<unsigned>(2 * h));
    put16(d, 1);
    put16(d, 8);
    put32(d, 0);
    put32(d, 0);
    put32(d, 0);
    put32(d, 0);
    put32(d, 2);   // two palette entries
    put32(d, 0);
    for (QRgb c : {colour, qRgb(255, 255, 255)}) {
        d.append(static_cast<char>(qBlue(c)));
        d.append(static_cast<char>(qGreen(c)));
        d.append(static_cast<char>(qRed(c)));
        d.append('\0');
    }
    const int stride = (w + 3) & ~3;
    d.append(QByteArray(stride * h, '\0'));
    const int mstride = ((w + 31) / 32) * 4;
    for (int y = h - 1; y >= 0; --y) {   // bottom row first: the top row is written last
        QByteArray row(mstride, '\0');
        if (y == 0) row[0] = static_cast<char>(0x80);
        d.append(row);
    }
    return d;
}

QByteArray png_bytes(int w, int h, QRgb colour) {
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(colour);
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return out;
}

struct ico_image {
    int w, h;
    int colors;   // the colour count byte
    int bits;
    QByteArray data;
};

QByteArray ico(const std::vector<ico_image>& images) {
    QByteArray out;
    put16(out, 0);
    put16(out, 1);
    put16(out, static_cast<unsigned>(images.size()));
    unsigned offset = 6 + 16 * static_cast<unsigned>(images.size());
    for (const ico_image& s : images) {
        out.append(static_cast<char>(s.w >= 256 ? 0 : s.w));
        out.append(static_cast<char>(s.h >= 256 ? 0 : s.h));
        out.append(static_cast<char>(s.colors));
        out.append('\0');
        put16(out, 1);
        put16(out, static_cast<unsigned>(s.bits));
        put32(out, static_cast<unsigned>(s.data.size()));
        put32(out, offset);
        offset += static_cast<unsigned>(s.data.size());
    }
    for (const ico_image& s : images) out.append(s.data);
    return out;
}

tb::icon_entry entry(int w, int h, int colors) {
    tb::icon_entry e;
    e.width = w;
    e.height = h;
    e.colors = colors;
    return e;
}

std::string error_of(const std::function<void()>& f) {
    try {
        f();
    } catch (const tb::e_error& e) {
        return e.what();
    }
    return {};
}

TEST(IconGraphic, ImagesAreChosenBySizeAndDepth) {
    struct choice {
        std::vector<tb::icon_entry> entries;
        QSize desired;
        std::int64_t display;
        int expected;
    };
    const std::vector<choice> cases = {
        {{entry(16, 16, 16), entry(32, 32, 16), entry(48, 48, 16)}, {32, 32}, 0, 1},
        {{entry(16, 16, 16), entry(32, 32, 16), entry(48, 48, 16)}, {48, 48}, 0, 2},
        {{entry(48, 48, 16), entry(32, 32, 16), entry(16, 16, 16)}, {16, 16}, 0, 2},
        {{entry(24, 24, 16), entry(40, 40, 16)}, {32, 32}, 0, 0},
        {{entry(40, 40, 16), entry(24, 24, 16)}, {32, 32}, 0, 1},
        // 16 colours against more than 256 (the count byte 0): on a true-colour
        // display the richer one, in either order; on a 16-colour display
        // the richer one does not fit.
        {{entry(32, 32, 16), entry(32, 32, 0)}, {32, 32}, 0, 1},
        {{entry(32, 32, 0), entry(32, 32, 16)}, {32, 32}, 0, 0},
        {{entry(32, 32, 16), entry(32, 32, 0)}, {32, 32}, 16, 0},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(tb::choose_icon_entry(cases[i].entries, cases[i].desired, cases[i].display), cases[i].expected) << i;
}

TEST(IconGraphic, ARequestedSizePicksItsImageAndDecodesItWithTheMask) {
    const QByteArray file = ico({{16, 16, 2, 8, dib8(16, 16, qRgb(255, 0, 0))},
                                 {32, 32, 2, 8, dib8(32, 32, qRgb(0, 255, 0))},
                                 {48, 48, 2, 8, dib8(48, 48, qRgb(0, 0, 255))}});
    tb::TIconEx icon;
    icon.setWidth(48);
    icon.setHeight(48);
    icon.LoadFromBytes(file);
    EXPECT_FALSE(icon.HandleAllocated());
    const QImage& img = icon.Handle();
    EXPECT_EQ(icon.Width(), 48);
    EXPECT_EQ(icon.Height(), 48);
    ASSERT_EQ(img.size(), QSize(48, 48));
    EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0);   // masked
    EXPECT_EQ(img.pixel(5, 5), qRgb(0, 0, 255));

    // Without a requested size the desktop's icon size decides.
    tb::TIconEx plain;
    plain.LoadFromBytes(file);
    const int s = tb::icon_system_size();
    plain.Handle();
    EXPECT_EQ(plain.Width(), s == 16 ? 16 : (s >= 48 ? 48 : 32));
}

TEST(IconGraphic, A256PixelPngImageIsRead) {
    const QByteArray file = ico({{32, 32, 2, 8, dib8(32, 32, qRgb(1, 2, 3))},
                                 {256, 256, 0, 32, png_bytes(256, 256, qRgba(10, 200, 30, 255))}});
    const std::vector<tb::icon_entry> dir = tb::icon_directory(file);
    ASSERT_EQ(dir.size(), 2u);
    EXPECT_EQ(dir[1].width, 256);
    EXPECT_EQ(dir[1].height, 256);
    tb::TIconEx icon;
    icon.setWidth(256);
    icon.setHeight(256);
    icon.LoadFromBytes(file);
    const QImage& img = icon.Handle();
    ASSERT_EQ(img.size(), QSize(256, 256));
    EXPECT_EQ(icon.Width(), 256);
    EXPECT_EQ(img.pixel(128, 128), qRgba(10, 200, 30, 255));

    QImage canvas(64, 64, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    QPainter p(&canvas);
    icon.Draw(p, QRect(0, 0, 64, 64));
    p.end();
    EXPECT_EQ(canvas.pixel(32, 32), qRgb(10, 200, 30));
}

TEST(IconGraphic, OffsetsAndSizesAreCheckedBeforeReading) {
    const QByteArray good = ico({{16, 16, 2, 8, dib8(16, 16, qRgb(0, 0, 0))}});
    std::vector<QByteArray> bad;
    bad.push_back(good.left(4));                       // no header
    bad.push_back(good.left(10));                      // a cut directory
    QByteArray far = good;
    far[18] = '\x7F';                                  // offset past the end
    bad.push_back(far);
    QByteArray big = good;
    big[14] = '\x7F';                                  // size past the end
    bad.push_back(big);
    bad.push_back(good.left(good.size() - 40));        // the mask cut off
    QByteArray wide = good;
    wide[22 + 4] = '\x00';
    wide[22 + 5] = '\x40';                             // a DIB 16384 pixels wide
    bad.push_back(wide);
    QByteArray packed = good;
    packed[22 + 16] = '\x01';                          // a compressed DIB
    bad.push_back(packed);
    for (std::size_t i = 0; i < bad.size(); ++i) {
        tb::TIconEx icon;
        const std::string e = error_of([&] {
            icon.LoadFromBytes(bad[i]);
            icon.Handle();
        });
        EXPECT_EQ(e, "Icon image is not valid") << i;
    }
    QByteArray cursor = good;
    cursor[2] = '\x02';   // type 2: a cursor file
    tb::TIconEx icon;
    EXPECT_EQ(error_of([&] { icon.LoadFromBytes(cursor); }), "Icon image is not valid");
    EXPECT_TRUE(icon.Empty());
}

TEST(IconGraphic, SavingGivesBackTheLoadedBytesAndHandlesRoundTrip) {
    const QByteArray file = ico({{32, 32, 2, 8, dib8(32, 32, qRgb(9, 8, 7))}});
    tb::TIconEx icon;
    icon.LoadFromBytes(file);
    icon.Handle();
    EXPECT_EQ(icon.SaveToBytes(), file);

    QImage pic(20, 10, QImage::Format_ARGB32);
    pic.fill(qRgba(200, 100, 50, 255));
    pic.setPixel(0, 0, qRgba(0, 0, 0, 0));
    tb::TIconEx made;
    made.SetHandle(pic);
    const QByteArray saved = made.SaveToBytes();
    EXPECT_EQ(saved.left(6), QByteArray("\0\0\1\0\1\0", 6));
    EXPECT_EQ(static_cast<unsigned char>(saved[6]), 20u);
    EXPECT_EQ(static_cast<unsigned char>(saved[7]), 10u);
    EXPECT_EQ(static_cast<unsigned char>(saved[8]), 32u);   // planes times bits per pixel
    EXPECT_EQ(static_cast<unsigned char>(saved[18]), 22u);  // the image's offset
    tb::TIconEx back;
    back.setWidth(20);
    back.setHeight(10);
    back.LoadFromBytes(saved);
    const QImage& img = back.Handle();
    ASSERT_EQ(img.size(), QSize(20, 10));
    EXPECT_EQ(img.pixel(5, 5), qRgba(200, 100, 50, 255));
    EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0);

    tb::TIconEx def;
    def.LoadFromBytes(QByteArray(6, '\0'));   // type 0: the application's icon
    EXPECT_FALSE(def.Handle().isNull());
    EXPECT_EQ(def.SaveToBytes(), QByteArray(6, '\0'));

    tb::TIconEx empty;
    EXPECT_TRUE(empty.Empty());
    EXPECT_EQ(error_of([&] { empty.SaveToBytes(); }), "Icon image is not valid");
}

TEST(IconGraphic, SizeChangesCopiesAndTheClipboard) {
    const QByteArray file = ico({{16, 16, 2, 8, dib8(16, 16, qRgb(0, 0, 0))}});
    tb::TIconEx icon;
    icon.setWidth(16);
    EXPECT_EQ(icon.RequestedWidth(), 16);
    icon.LoadFromBytes(file);
    icon.setHeight(16);   // no handle yet: allowed
    icon.Handle();
    EXPECT_EQ(error_of([&] { icon.setWidth(32); }), "Cannot change the size of an icon");
    EXPECT_EQ(error_of([&] { icon.setHeight(32); }), "Cannot change the size of an icon");

    int changes = 0;
    tb::TIconEx copy;
    copy.OnChange = [&] { ++changes; };
    copy.Assign(&icon);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(icon.ShareCount(), 2);
    EXPECT_TRUE(copy.HandleAllocated());
    copy.Assign(nullptr);
    EXPECT_TRUE(copy.Empty());
    EXPECT_EQ(icon.ShareCount(), 1);

    EXPECT_EQ(error_of([&] { icon.SaveToClipboard(); }), "Clipboard does not support Icons");
    EXPECT_EQ(error_of([&] { icon.LoadFromClipboard(); }), "Clipboard does not support Icons");

    QBuffer stream;
    stream.setData(QByteArray("xyz") + file);
    stream.open(QIODevice::ReadOnly);
    stream.seek(3);   // the icon starts at the stream's position
    tb::TIconEx from_stream;
    from_stream.LoadFromStream(stream);
    EXPECT_EQ(from_stream.SaveToBytes(), file);
}

}  // namespace
