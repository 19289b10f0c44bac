#include "ui/windows/grid_metafile.h"

#include <QPainter>

#include <algorithm>
#include <cstdint>

#include "ui/grid/memo_grid.h"
#include "ui/vcl/canvas.h"
#include "ui/vcl/colors.h"

namespace tb {

namespace {

void put16(QByteArray& out, std::uint16_t v) {
    out.append(static_cast<char>(v & 0xFF));
    out.append(static_cast<char>(v >> 8));
}
void put32(QByteArray& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void puti32(QByteArray& out, std::int32_t v) { put32(out, static_cast<std::uint32_t>(v)); }
void set32(QByteArray& out, int at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// BITMAPINFOHEADER and the 24-bit bits, bottom row first, rows padded to
// four bytes.
QByteArray dib_bytes(const QImage& source, std::uint32_t& header_size, std::uint32_t& bits_size) {
    const QImage img = source.convertToFormat(QImage::Format_RGB888);
    const int w = img.width(), h = img.height();
    const int stride = (w * 3 + 3) & ~3;
    QByteArray out;
    out.reserve(40 + stride * h);
    put32(out, 40);
    puti32(out, w);
    puti32(out, h);
    put16(out, 1);
    put16(out, 24);
    put32(out, 0);   // BI_RGB
    put32(out, static_cast<std::uint32_t>(stride * h));
    puti32(out, 3780);   // 96 dpi in pixels per metre
    puti32(out, 3780);
    put32(out, 0);
    put32(out, 0);
    header_size = 40;
    QByteArray row(stride, '\0');
    for (int y = h - 1; y >= 0; --y) {
        const uchar* line = img.constScanLine(y);
        for (int x = 0; x < w; ++x) {
            row[3 * x] = static_cast<char>(line[3 * x + 2]);       // blue
            row[3 * x + 1] = static_cast<char>(line[3 * x + 1]);   // green
            row[3 * x + 2] = static_cast<char>(line[3 * x]);       // red
        }
        out.append(row);
    }
    bits_size = static_cast<std::uint32_t>(stride * h);
    return out;
}

}  // namespace

grid_picture draw_grid_metafile(t_grid& grid) {
    std::vector<int> col_w, row_h;
    int width = 0, height = 0;
    for (int c = 0; c < grid.ColCount(); ++c) {
        const int w = std::max(grid.ColWidth(c), 0);
        col_w.push_back(w);
        width += w + 1;
    }
    for (int r = 0; r < grid.RowCount(); ++r) {
        row_h.push_back(grid.DefaultRowHeight());
        height += grid.DefaultRowHeight() + 1;
        if (height >= 10 * width) break;
    }
    height = std::min(height, 10 * width);

    grid_picture out;
    out.size = QSize(width, height);
    QPainter painter(&out.picture);
    painter.setClipRect(0, 0, width, height);
    {
        vcl::Canvas canvas(painter);
        canvas.brush.color = grid.Color();
        canvas.brush.style = vcl::bsSolid;
        canvas.FillRect(vcl::Rect{0, 0, width, height});
        int y = 0;
        for (std::size_t r = 0; r < row_h.size() && y < height; ++r) {
            int x = 0;
            for (std::size_t c = 0; c < col_w.size(); ++c) {
                if (col_w[c] > 0) {
                    const vcl::Rect rect{x, y, x + col_w[c], y + row_h[r]};
                    const int gc = static_cast<int>(c), gr = static_cast<int>(r);
                    const unsigned mode =
                        grid.isfixedcell(gc, gr) ? pm_direct : (pm_direct | pm_nocurrent | pm_nofocusrect);
                    grid.paintcell(canvas, gc, gr, rect, mode);
                }
                x += col_w[c] + 1;
            }
            y += row_h[r] + 1;
        }

        // Column lines: black over the fixed rows, and down to the bottom
        // after the last fixed column; silver elsewhere.
        const int fixed_h = [&] {
            int h = 0;
            for (int r = 0; r < grid.FixedRows() && r < static_cast<int>(row_h.size()); ++r) h += row_h[r] + 1;
            return h;
        }();
        const int fixed_w = [&] {
            int w = 0;
            for (int c = 0; c < grid.FixedCols() && c < static_cast<int>(col_w.size()); ++c) w += col_w[c] + 1;
            return w;
        }();
        int x = 0;
        for (std::size_t c = 0; c < col_w.size(); ++c) {
            x += col_w[c] + 1;
            const int lx = x - 1;
            canvas.pen.color = vcl::clBlack;
            canvas.MoveTo(lx, 0);
            canvas.LineTo(lx, fixed_h);
            canvas.pen.color = static_cast<int>(c) + 1 == grid.FixedCols() ? vcl::clBlack : vcl::tcolor(0xC0C0C0);
            canvas.LineTo(lx, height);
        }
        int y2 = 0;
        for (std::size_t r = 0; r < row_h.size(); ++r) {
            y2 += row_h[r] + 1;
            const int ly = y2 - 1;
            canvas.pen.color = vcl::clBlack;
            canvas.MoveTo(0, ly);
            canvas.LineTo(fixed_w, ly);
            canvas.pen.color = static_cast<int>(r) + 1 == grid.FixedRows() ? vcl::clBlack : vcl::tcolor(0xC0C0C0);
            canvas.LineTo(width, ly);
        }
    }
    painter.end();
    return out;
}

QImage picture_bitmap(const grid_picture& picture) {
    QImage img(picture.size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.drawPicture(0, 0, picture.picture);
    p.end();
    return img;
}

QByteArray emf_file_bytes(const QImage& image) {
    const int w = std::max(image.width(), 1), h = std::max(image.height(), 1);
    std::uint32_t bmi_size = 0, bits_size = 0;
    const QByteArray dib = dib_bytes(image.isNull() ? QImage(1, 1, QImage::Format_RGB32) : image, bmi_size, bits_size);

    constexpr int header_size = 108;
    constexpr int stretch_fixed = 80;
    constexpr int eof_size = 20;
    const int stretch_size = stretch_fixed + dib.size();
    const int total = header_size + stretch_size + eof_size;
    // The frame in 0.01 mm of the picture at 96 dpi; the reference device
    // a 1920 by 1080 screen of that resolution.
    const int frame_w = w * 2540 / 96, frame_h = h * 2540 / 96;

    QByteArray out;
    out.reserve(total);
    put32(out, 1);   // EMR_HEADER
    put32(out, header_size);
    puti32(out, 0);
    puti32(out, 0);
    puti32(out, w - 1);
    puti32(out, h - 1);
    puti32(out, 0);
    puti32(out, 0);
    puti32(out, frame_w - 1);
    puti32(out, frame_h - 1);
    put32(out, 0x464D4520);   // " EMF"
    put32(out, 0x00010000);
    put32(out, static_cast<std::uint32_t>(total));
    put32(out, 3);            // records
    put16(out, 1);            // handles (the first is reserved)
    put16(out, 0);
    put32(out, 0);            // description
    put32(out, 0);
    put32(out, 0);            // palette entries
    puti32(out, 1920);
    puti32(out, 1080);
    puti32(out, 508);
    puti32(out, 286);
    put32(out, 0);            // pixel format
    put32(out, 0);
    put32(out, 0);            // OpenGL
    put32(out, 508000);       // the reference device in micrometres
    put32(out, 285750);

    put32(out, 81);   // EMR_STRETCHDIBITS
    put32(out, static_cast<std::uint32_t>(stretch_size));
    puti32(out, 0);
    puti32(out, 0);
    puti32(out, w - 1);
    puti32(out, h - 1);
    puti32(out, 0);   // destination
    puti32(out, 0);
    puti32(out, 0);   // source
    puti32(out, 0);
    puti32(out, w);
    puti32(out, h);
    put32(out, stretch_fixed);
    put32(out, bmi_size);
    put32(out, stretch_fixed + bmi_size);
    put32(out, bits_size);
    put32(out, 0);            // DIB_RGB_COLORS
    put32(out, 0x00CC0020);   // SRCCOPY
    puti32(out, w);
    puti32(out, h);
    out.append(dib);

    put32(out, 14);   // EMR_EOF
    put32(out, eof_size);
    put32(out, 0);
    put32(out, 16);
    put32(out, eof_size);
    return out;
}

QByteArray wmf_file_bytes(const QImage& source) {
    QImage image = source.isNull() ? QImage(1, 1, QImage::Format_RGB32) : source;
    if (image.width() > 32767 || image.height() > 32767)
        image = image.scaled(std::min(image.width(), 32767), std::min(image.height(), 32767), Qt::KeepAspectRatio,
                             Qt::SmoothTransformation);
    const int w = image.width(), h = image.height();
    std::uint32_t bmi_size = 0, bits_size = 0;
    const QByteArray dib = dib_bytes(image, bmi_size, bits_size);

    QByteArray out;
    // The placeable header: key, handle, bounds, units per inch, reserved,
    // and the checksum of the ten words before it.
    put32(out, 0x9AC6CDD7);
    put16(out, 0);
    put16(out, 0);
    put16(out, 0);
    put16(out, static_cast<std::uint16_t>(w));
    put16(out, static_cast<std::uint16_t>(h));
    put16(out, 96);
    put32(out, 0);
    std::uint16_t sum = 0;
    for (int i = 0; i < 20; i += 2)
        sum ^= static_cast<std::uint16_t>(static_cast<uchar>(out[i]) | (static_cast<uchar>(out[i + 1]) << 8));
    put16(out, sum);

    const int meta_start = out.size();
    const std::uint32_t stretch_words = static_cast<std::uint32_t>((28 + dib.size()) / 2);
    put16(out, 1);        // in memory
    put16(out, 9);        // header words
    put16(out, 0x0300);
    put32(out, 0);        // file size in words, set below
    put16(out, 0);        // objects
    put32(out, stretch_words);
    put16(out, 0);

    put32(out, 5);   // META_SETWINDOWORG
    put16(out, 0x020B);
    put16(out, 0);
    put16(out, 0);
    put32(out, 5);   // META_SETWINDOWEXT (y, x)
    put16(out, 0x020C);
    put16(out, static_cast<std::uint16_t>(h));
    put16(out, static_cast<std::uint16_t>(w));

    put32(out, stretch_words);   // META_STRETCHDIB
    put16(out, 0x0F43);
    put32(out, 0x00CC0020);
    put16(out, 0);   // DIB_RGB_COLORS
    put16(out, static_cast<std::uint16_t>(h));   // source height, width, y, x
    put16(out, static_cast<std::uint16_t>(w));
    put16(out, 0);
    put16(out, 0);
    put16(out, static_cast<std::uint16_t>(h));   // destination height, width, y, x
    put16(out, static_cast<std::uint16_t>(w));
    put16(out, 0);
    put16(out, 0);
    out.append(dib);

    put32(out, 3);   // META_EOF
    put16(out, 0);

    set32(out, meta_start + 6, static_cast<std::uint32_t>((out.size() - meta_start) / 2));
    return out;
}

}  // namespace tb
