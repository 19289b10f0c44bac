#include "platform/report/report_graphic.h"

namespace tb::report {

void Metafile::draw(QPainter& painter, const QRectF& target) const {
    if (isEmpty() || size_.width() <= 0 || size_.height() <= 0 || target.isEmpty()) return;
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(target.width() / size_.width(), target.height() / size_.height());
    painter.drawPicture(0, 0, picture_);
    painter.restore();
}

bool Graphic::isEmpty() const {
    if (const QImage* img = image()) return img->isNull();
    if (const Metafile* mf = metafile()) return mf->isEmpty();
    return true;
}

QSize Graphic::size() const {
    if (isEmpty()) return {0, 0};
    if (const QImage* img = image()) return img->size();
    return metafile()->size();
}

void Graphic::draw(QPainter& painter, const QRectF& target) const {
    if (isEmpty() || target.isEmpty()) return;
    if (const QImage* img = image()) {
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, *img);
        painter.restore();
    } else {
        metafile()->draw(painter, target);
    }
}

}  // namespace tb::report
