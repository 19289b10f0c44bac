#include "shell/shared_bitmaps.h"

#include <QFile>

#include <memory>
#include <mutex>
#include <vector>

#include "ui/vcl/image_list.h"
#include "ui/vcl/pictures.h"

static void init_app_bitmap_resources() { Q_INIT_RESOURCE(app_bitmaps); }

namespace tb {

namespace {

struct cached_bitmap {
    std::string resname;
    std::unique_ptr<QImage> bitmap;
};

std::vector<cached_bitmap>& cache() {
    static std::vector<cached_bitmap> c;
    return c;
}

// The shell's own pictures first, then those of the interface kit.
QImage load_named(const QString& name) {
    if (!vcl::is_picture_name(name)) return QImage();
    const QString path = QStringLiteral(":/app_bitmaps/") + name.toLower() + QStringLiteral(".png");
    if (QFile::exists(path)) {
        QImage image(path);
        if (!image.isNull()) return image;
    }
    return vcl::load_picture(name);
}

QImage load_bitmap(const std::string& name) {
    const QString qname = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    QImage image = load_named(qname);
    if (!image.isNull()) return image;
    bool number = false;
    const uint id = qname.toUInt(&number);
    if (number) {
        image = load_named(QString::number(id));
        if (!image.isNull()) return image;
    }
    return load_named(QStringLiteral("bmp_none"));
}

}  // namespace

void init_app_bitmaps() {
    static std::once_flag once;
    std::call_once(once, [] {
        init_app_bitmap_resources();
        vcl::init_pictures();
    });
}

const QImage* GetBitmap(const std::string& name) {
    init_app_bitmaps();
    for (const cached_bitmap& c : cache())
        if (c.resname == name) return c.bitmap.get();
    cache().push_back({name, std::make_unique<QImage>(load_bitmap(name))});
    return cache().back().bitmap.get();
}

void AddBitmapToList(vcl::ImageList& list, const std::string& name) { list.add(*GetBitmap(name)); }

}  // namespace tb
