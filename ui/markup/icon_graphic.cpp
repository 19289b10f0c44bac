#include "ui/markup/icon_graphic.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <cstdlib>

#include "core/base/errors.h"

namespace tb {

namespace {

constexpr int kHeaderSize = 6;
constexpr int kEntrySize = 16;
constexpr int kInfoHeaderSize = 40;
// The largest picture a DIB of an icon may claim; larger ones are refused
// rather than allocated.
constexpr int kMaxSide = 1024;

[[noreturn]] void invalid_icon() { throw e_error("Icon image is not valid"); }

std::uint32_t u16(const QByteArray& b, qsizetype at) {
    return static_cast<std::uint8_t>(b[at]) | (static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 1])) << 8);
}
std::uint32_t u32(const QByteArray& b, qsizetype at) { return u16(b, at) | (u16(b, at + 2) << 16); }
std::int32_t i32(const QByteArray& b, qsizetype at) { return static_cast<std::int32_t>(u32(b, at)); }

void put16(QByteArray& out, std::uint32_t v) {
    out.append(static_cast<char>(v & 0xFF));
    out.append(static_cast<char>((v >> 8) & 0xFF));
}
void put32(QByteArray& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

std::int64_t entry_colors(const icon_entry& e) { return e.colors == 0 ? 0 : e.colors; }

// Colour counts with 0 meaning unlimited.
bool colors_within(std::int64_t count, std::int64_t limit) { return limit == 0 || (count != 0 && count <= limit); }
bool colors_not_below(std::int64_t count, std::int64_t other) { return count == 0 || (other != 0 && count >= other); }

QImage default_icon_image(QSize size) {
    QIcon icon = QApplication::windowIcon();
    if (icon.isNull() && QApplication::style()) icon = QApplication::style()->standardIcon(QStyle::SP_DesktopIcon);
    QImage img = icon.pixmap(size).toImage();
    if (img.isNull()) {
        img = QImage(size, QImage::Format_ARGB32);
        img.fill(Qt::transparent);
    }
    return img.convertToFormat(QImage::Format_ARGB32);
}

// The image of a bitmap entry: the information header, the colour table,
// the colour bits and the mask, each checked against the entry's bytes.
QImage decode_dib(const QByteArray& d) {
    if (d.size() < kInfoHeaderSize) invalid_icon();
    const std::uint32_t header = u32(d, 0);
    const std::int32_t w = i32(d, 4);
    const std::int32_t h2 = i32(d, 8);
    const std::uint32_t planes = u16(d, 12);
    const std::uint32_t bpp = u16(d, 14);
    const std::uint32_t compression = u32(d, 16);
    const std::uint32_t used = u32(d, 32);
    if (header < kInfoHeaderSize || header > static_cast<std::uint32_t>(d.size())) invalid_icon();
    if (w <= 0 || w > kMaxSide || h2 <= 0 || h2 > 2 * kMaxSide || planes != 1 || compression != 0) invalid_icon();
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) invalid_icon();
    const int h = h2 / 2;
    if (h <= 0) invalid_icon();

    std::int64_t palette = 0;
    if (bpp <= 8) {
        palette = used ? used : (1u << bpp);
        if (palette > (1 << bpp)) invalid_icon();
    }
    const std::int64_t xor_stride = ((static_cast<std::int64_t>(w) * bpp + 31) / 32) * 4;
    const std::int64_t and_stride = ((static_cast<std::int64_t>(w) + 31) / 32) * 4;
    const std::int64_t colors_at = header;
    const std::int64_t bits_at = colors_at + palette * 4;
    const std::int64_t mask_at = bits_at + xor_stride * h;
    const std::int64_t end = mask_at + and_stride * h;
    if (mask_at > d.size()) invalid_icon();
    // A 32-bit image may come without its mask: its alpha stands for it.
    const bool has_mask = end <= d.size();
    if (!has_mask && bpp != 32) invalid_icon();

    const auto* bytes = reinterpret_cast<const std::uint8_t*>(d.constData());
    auto palette_color = [&](std::uint32_t index) -> QRgb {
        if (index >= palette) return qRgb(0, 0, 0);
        const std::uint8_t* p = bytes + colors_at + 4 * index;
        return qRgb(p[2], p[1], p[0]);
    };

    QImage img(w, h, QImage::Format_ARGB32);
    bool any_alpha = false;
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = bytes + bits_at + xor_stride * (h - 1 - y);
        auto* out = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            QRgb c = 0;
            switch (bpp) {
                case 1: c = palette_color((row[x / 8] >> (7 - x % 8)) & 1); break;
                case 4: c = palette_color((row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF); break;
                case 8: c = palette_color(row[x]); break;
                case 16: {
                    const std::uint32_t v = row[2 * x] | (row[2 * x + 1] << 8);
                    c = qRgb(((v >> 10) & 31) * 255 / 31, ((v >> 5) & 31) * 255 / 31, (v & 31) * 255 / 31);
                    break;
                }
                case 24: c = qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]); break;
                case 32:
                    c = qRgba(row[4 * x + 2], row[4 * x + 1], row[4 * x], row[4 * x + 3]);
                    any_alpha = any_alpha || row[4 * x + 3] != 0;
                    break;
            }
            out[x] = bpp == 32 ? c : (c | 0xFF000000u);
        }
    }
    const bool use_alpha = bpp == 32 && any_alpha;
    if (!use_alpha) {
        for (int y = 0; y < h; ++y) {
            auto* out = reinterpret_cast<QRgb*>(img.scanLine(y));
            const std::uint8_t* mrow = has_mask ? bytes + mask_at + and_stride * (h - 1 - y) : nullptr;
            for (int x = 0; x < w; ++x) {
                const bool transparent = mrow && ((mrow[x / 8] >> (7 - x % 8)) & 1);
                out[x] = transparent ? qRgba(0, 0, 0, 0) : (out[x] | 0xFF000000u);
            }
        }
    }
    return img;
}

}  // namespace

// ---------------------------------------------------------------- reading

std::vector<icon_entry> icon_directory(const QByteArray& file) {
    if (file.size() < kHeaderSize) invalid_icon();
    const std::uint32_t count = u16(file, 4);
    if (count == 0 || static_cast<std::int64_t>(kHeaderSize) + static_cast<std::int64_t>(count) * kEntrySize > file.size())
        invalid_icon();
    std::vector<icon_entry> out;
    out.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const qsizetype at = kHeaderSize + static_cast<qsizetype>(i) * kEntrySize;
        icon_entry e;
        e.width = static_cast<std::uint8_t>(file[at]);
        e.height = static_cast<std::uint8_t>(file[at + 1]);
        if (e.width == 0) e.width = 256;
        if (e.height == 0) e.height = 256;
        e.colors = static_cast<std::uint8_t>(file[at + 2]);
        e.planes = static_cast<int>(u16(file, at + 4));
        e.bits = static_cast<int>(u16(file, at + 6));
        e.size = u32(file, at + 8);
        e.offset = u32(file, at + 12);
        if (e.size == 0 || static_cast<std::uint64_t>(e.offset) + e.size > static_cast<std::uint64_t>(file.size()))
            invalid_icon();
        out.push_back(e);
    }
    return out;
}

int choose_icon_entry(const std::vector<icon_entry>& entries, QSize desired, std::int64_t display_colors) {
    if (entries.empty()) return -1;
    int best = 0;
    for (int i = 1; i < static_cast<int>(entries.size()); ++i) {
        const icon_entry& e = entries[static_cast<std::size_t>(i)];
        const icon_entry& b = entries[static_cast<std::size_t>(best)];
        if (!colors_within(entry_colors(e), display_colors)) continue;
        if (!colors_not_below(entry_colors(e), entry_colors(b))) continue;
        const int dx = e.width - desired.width(), dy = e.height - desired.height();
        const int bx = b.width - desired.width(), by = b.height - desired.height();
        if (std::abs(dx) > std::abs(bx) || (dx > 0 && bx < dx) || std::abs(dy) > std::abs(by) || (dy > 0 && dy > by))
            continue;
        best = i;
    }
    return best;
}

QImage decode_icon_entry(const QByteArray& file, const icon_entry& entry) {
    if (static_cast<std::uint64_t>(entry.offset) + entry.size > static_cast<std::uint64_t>(file.size())) invalid_icon();
    const QByteArray data = file.mid(entry.offset, entry.size);
    QImage img;
    if (data.startsWith("\x89PNG\r\n\x1a\n")) {
        img = QImage::fromData(data, "PNG");
        if (img.isNull()) invalid_icon();
        img = img.convertToFormat(QImage::Format_ARGB32);
    } else {
        img = decode_dib(data);
    }
    const QSize size(entry.width, entry.height);
    if (img.size() != size) img = img.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return img;
}

int icon_system_size() {
    const QStyle* s = qobject_cast<QApplication*>(QCoreApplication::instance()) ? QApplication::style() : nullptr;
    const int size = s ? s->pixelMetric(QStyle::PM_LargeIconSize) : 0;
    return size > 0 ? size : 32;
}

std::int64_t icon_display_colors() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int depth = screen ? screen->depth() : 32;
    return depth > 0 && depth < 9 ? (std::int64_t{1} << depth) : 0;
}

// ---------------------------------------------------------------- the graphic

TIconEx::TIconEx() : image_(std::make_shared<TIconImageEx>()) {}

void TIconEx::changed() {
    if (OnChange) OnChange();
}

void TIconEx::Assign(const TIconEx* source) {
    if (source == this) return;
    image_ = source ? source->image_ : std::make_shared<TIconImageEx>();
    if (source) {
        req_w_ = source->req_w_;
        req_h_ = source->req_h_;
    }
    changed();
}

bool TIconEx::Empty() const { return !image_->has_handle && image_->bytes.isEmpty(); }

int TIconEx::Width() const { return image_->size.width() > 0 ? image_->size.width() : icon_system_size(); }
int TIconEx::Height() const { return image_->size.height() > 0 ? image_->size.height() : icon_system_size(); }

void TIconEx::setWidth(int w) {
    if (image_->has_handle) throw e_error("Cannot change the size of an icon");
    req_w_ = w;
}

void TIconEx::setHeight(int h) {
    if (image_->has_handle) throw e_error("Cannot change the size of an icon");
    req_h_ = h;
}

void TIconEx::LoadFromBytes(const QByteArray& bytes) {
    if (bytes.size() < 4 || u16(bytes, 2) >= 2) invalid_icon();
    auto img = std::make_shared<TIconImageEx>();
    img->bytes = bytes;
    image_ = std::move(img);
    changed();
}

void TIconEx::LoadFromStream(QIODevice& stream) { LoadFromBytes(stream.readAll()); }

void TIconEx::LoadFromFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw e_error("Cannot open file \"" + path.toStdString() + "\"");
    LoadFromStream(f);
}

void TIconEx::make_handle() {
    TIconImageEx& img = *image_;
    if (img.has_handle) return;
    const QByteArray& file = img.bytes;
    if (file.size() < kHeaderSize) invalid_icon();
    const std::uint32_t type = u16(file, 2);
    const QSize desired = req_w_ || req_h_ ? QSize(req_w_, req_h_) : QSize(icon_system_size(), icon_system_size());
    if (type == 0) {
        const QSize s = desired.isEmpty() ? QSize(icon_system_size(), icon_system_size()) : desired;
        img.handle = default_icon_image(s);
        img.default_icon = true;
        img.size = img.handle.size();
        img.has_handle = true;
        return;
    }
    if (type != 1) invalid_icon();
    const std::vector<icon_entry> entries = icon_directory(file);
    const int chosen = choose_icon_entry(entries, desired, icon_display_colors());
    const icon_entry& e = entries[static_cast<std::size_t>(chosen)];
    QImage picture = decode_icon_entry(file, e);
    if (picture.isNull()) throw e_error("Out of system resources");
    img.handle = std::move(picture);
    img.size = QSize(e.width, e.height);
    img.has_handle = true;
}

const QImage& TIconEx::Handle() {
    make_handle();
    return image_->handle;
}

bool TIconEx::HandleAllocated() const { return image_->has_handle; }

void TIconEx::SetHandle(const QImage& image) {
    auto img = std::make_shared<TIconImageEx>();
    img->handle = image.convertToFormat(QImage::Format_ARGB32);
    img->has_handle = !image.isNull();
    img->size = image.size();
    image_ = std::move(img);
    changed();
}

void TIconEx::Draw(QPainter& painter, const QRect& rect) {
    if (Empty()) return;
    painter.drawImage(rect, Handle());
}

QByteArray TIconEx::SaveToBytes() {
    TIconImageEx& img = *image_;
    if (!img.bytes.isEmpty()) return img.bytes;
    if (!img.has_handle) invalid_icon();
    if (img.default_icon) return QByteArray(kHeaderSize, '\0');

    // One 32-bit image: header, one entry, the information header with the
    // height doubled, the colour bits and the mask bits.
    const QImage pic = img.handle.convertToFormat(QImage::Format_ARGB32);
    const int w = pic.width(), h = pic.height();
    if (w <= 0 || h <= 0 || w > 256 || h > 256) invalid_icon();
    const int xor_stride = w * 4;
    const int and_stride = ((w + 31) / 32) * 4;
    const std::uint32_t image_size = kInfoHeaderSize + xor_stride * h + and_stride * h;

    QByteArray out;
    put16(out, 0);
    put16(out, 1);
    put16(out, 1);
    out.append(static_cast<char>(w == 256 ? 0 : w));
    out.append(static_cast<char>(h == 256 ? 0 : h));
    put16(out, 1 * 32);   // planes times bits per pixel
    put16(out, 0);
    put16(out, 0);
    put32(out, image_size);
    put32(out, kHeaderSize + kEntrySize);

    put32(out, kInfoHeaderSize);
    put32(out, static_cast<std::uint32_t>(w));
    put32(out, static_cast<std::uint32_t>(2 * h));
    put16(out, 1);
    put16(out, 32);
    put32(out, 0);
    put32(out, static_cast<std::uint32_t>(xor_stride * h + and_stride * h));
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    for (int y = h - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(pic.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            out.append(static_cast<char>(qBlue(row[x])));
            out.append(static_cast<char>(qGreen(row[x])));
            out.append(static_cast<char>(qRed(row[x])));
            out.append(static_cast<char>(qAlpha(row[x])));
        }
    }
    for (int y = h - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(pic.constScanLine(y));
        QByteArray mask(and_stride, '\0');
        for (int x = 0; x < w; ++x)
            if (qAlpha(row[x]) < 128) mask[x / 8] = static_cast<char>(mask[x / 8] | (0x80 >> (x % 8)));
        out.append(mask);
    }
    return out;
}

void TIconEx::SaveToStream(QIODevice& stream) {
    const QByteArray bytes = SaveToBytes();
    if (stream.write(bytes) != bytes.size()) throw e_error("Stream write error");
}

void TIconEx::SaveToFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw e_error("Cannot create file \"" + path.toStdString() + "\"");
    SaveToStream(f);
}

void TIconEx::LoadFromClipboard() { throw e_error("Clipboard does not support Icons"); }
void TIconEx::SaveToClipboard() { throw e_error("Clipboard does not support Icons"); }

}  // namespace tb
