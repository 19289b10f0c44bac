#include "ui/vcl/image_list.h"

#include <QPainter>

#include "ui/vcl/pictures.h"

namespace tb::vcl {

int ImageList::add(const QImage& image) {
    QImage slot(width_, height_, QImage::Format_RGB32);
    const QColor key = image.isNull() ? QColor(255, 0, 255) : image.pixelColor(0, 0);
    slot.fill(key);
    if (!image.isNull()) {
        QPainter p(&slot);
        p.drawImage(QPoint((width_ - image.width()) / 2, (height_ - image.height()) / 2), image);
    }
    images_.push_back(std::move(slot));
    return count() - 1;
}

int ImageList::add_resource(const QString& name) { return add(load_picture(name)); }

const QImage& ImageList::image(int index) const {
    static const QImage none;
    return index >= 0 && index < count() ? images_[static_cast<std::size_t>(index)] : none;
}

void ImageList::draw(Canvas& canvas, int x, int y, int index) const {
    if (index < 0 || index >= count()) return;
    canvas.DrawTransparent(Rect{x, y, x + width_, y + height_}, images_[static_cast<std::size_t>(index)]);
}

}  // namespace tb::vcl
