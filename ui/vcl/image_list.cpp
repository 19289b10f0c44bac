#include "ui/vcl/image_list.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include "ui/vcl/pictures.h"

namespace tb::vcl {

namespace {

// True when some pixel is not fully opaque. An image in a format with alpha
// whose pixels are all opaque is a bitmap like any other.
bool has_transparency(const QImage& image) {
    if (image.isNull() || !image.hasAlphaChannel()) return false;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(line[x]) != 255) return true;
    }
    return false;
}

QPoint centred(const QImage& image, int width, int height) {
    return QPoint((width - image.width()) / 2, (height - image.height()) / 2);
}

}  // namespace

int ImageList::add(const QImage& image) {
    if (has_transparency(image)) return add_alpha(image);
    QImage slot(width_, height_, QImage::Format_RGB32);
    const QColor key = image.isNull() ? QColor(255, 0, 255) : image.pixelColor(0, 0);
    slot.fill(key);
    if (!image.isNull()) {
        QPainter p(&slot);
        p.drawImage(centred(image, width_, height_), image);
    }
    images_.push_back(std::move(slot));
    return count() - 1;
}

int ImageList::add(const QIcon& icon) {
    if (icon.isNull()) return add(QImage());
    return add_alpha(icon.pixmap(QSize(width_, height_), 1.0).toImage());
}

int ImageList::add_alpha(const QImage& image) {
    QImage slot(width_, height_, QImage::Format_ARGB32);
    slot.fill(Qt::transparent);
    if (!image.isNull()) {
        QPainter p(&slot);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(centred(image, width_, height_), image);
    }
    images_.push_back(std::move(slot));
    return count() - 1;
}

int ImageList::add_resource(const QString& name) { return add(load_picture(name)); }

const QImage& ImageList::image(int index) const {
    static const QImage none;
    return index >= 0 && index < count() ? images_[static_cast<std::size_t>(index)] : none;
}

QImage ImageList::picture(int index) const {
    const QImage& slot = image(index);
    if (slot.isNull() || slot.hasAlphaChannel()) return slot;
    return keyed_transparent(slot, slot.pixel(0, 0));
}

void ImageList::draw(Canvas& canvas, int x, int y, int index) const {
    if (index < 0 || index >= count()) return;
    const QImage& slot = images_[static_cast<std::size_t>(index)];
    const Rect r{x, y, x + width_, y + height_};
    // A slot with alpha is drawn as it is: keying it on its top-left pixel
    // (clear, so black) would drop every black pixel of the picture.
    if (slot.hasAlphaChannel())
        canvas.StretchDraw(r, slot);
    else
        canvas.DrawTransparent(r, slot);
}

}  // namespace tb::vcl
