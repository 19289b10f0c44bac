#include "ui/vcl/pictures.h"

#include <QFile>

#include <mutex>

static void init_picture_resources() { Q_INIT_RESOURCE(pictures); }

namespace tb::vcl {

void init_pictures() {
    static std::once_flag once;
    std::call_once(once, [] { init_picture_resources(); });
}

bool is_picture_name(const QString& name) {
    if (name.isEmpty() || name.size() > 64) return false;
    for (QChar c : name)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('_')) return false;
    return true;
}

QImage load_picture(const QString& name) {
    init_pictures();
    if (!is_picture_name(name)) return QImage();
    const QString path = QStringLiteral(":/bitmaps/") + name.toLower() + QStringLiteral(".png");
    if (!QFile::exists(path)) return QImage();
    return QImage(path);
}

QImage load_picture(int number) { return number < 0 ? QImage() : load_picture(QString::number(number)); }

QIcon program_icon() {
    init_pictures();
    return QIcon(QStringLiteral(":/icons/tbapp"));
}

}  // namespace tb::vcl
