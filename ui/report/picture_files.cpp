#include "ui/report/picture_files.h"

#include <QFileInfo>
#include <QImageReader>

#include "platform/report/report_text.h"

namespace tb {

using report::tr_text;

namespace {

struct picture_format {
    const char* ext;
    const char* reader;   // Qt's image format name; null when it does not load
    const char* ru;
    const char* en;
};

constexpr picture_format formats[] = {
    {".gif", "gif", "Рисунки GIF", "GIF Image"},
    {".jpg", "jpeg", "Рисунки JPEG", "JPEG Image File"},
    {".jpeg", "jpeg", "Рисунки JPEG", "JPEG Image File"},
    {".bmp", "bmp", "Точечные рисунки", "Bitmaps"},
    {".ico", "ico", "Значки", "Icons"},
    {".emf", nullptr, "Расширенные метафайлы", "Enhanced Metafiles"},
    {".wmf", nullptr, "Метафайлы", "Metafiles"},
};

QString dotted_lower(const QString& ext) {
    QString e = ext.toLower();
    if (!e.startsWith(u'.')) e.prepend(u'.');
    return e;
}

}  // namespace

QStringList picture_extensions() {
    QStringList out;
    for (const picture_format& f : formats) out << QString::fromLatin1(f.ext);
    return out;
}

QString picture_filter() {
    QStringList patterns;
    for (const picture_format& f : formats) patterns << QStringLiteral("*") + QString::fromLatin1(f.ext);
    const QString all = patterns.join(u';');
    QStringList parts;
    parts << tr_text("Все рисунки", "All pictures") + QStringLiteral(" (") + all + QStringLiteral(")") << all;
    for (const picture_format& f : formats) {
        const QString pattern = QStringLiteral("*") + QString::fromLatin1(f.ext);
        parts << tr_text(f.ru, f.en) + QStringLiteral(" (") + pattern + QStringLiteral(")") << pattern;
    }
    return parts.join(u'|');
}

bool is_picture_extension(const QString& ext) {
    const QString e = dotted_lower(ext);
    for (const picture_format& f : formats)
        if (e == QLatin1String(f.ext)) return true;
    return false;
}

report::Graphic load_picture_file(const QString& path) {
    const QString ext = dotted_lower(QFileInfo(path).suffix());
    const char* reader = nullptr;
    for (const picture_format& f : formats)
        if (ext == QLatin1String(f.ext)) reader = f.reader;
    if (!reader)
        report::raise_report_error(tr_text("Неизвестный формат рисунка: \"", "Unknown picture format: \"") + path +
                                   QStringLiteral("\"."));
    QImageReader r(path, reader);
    r.setDecideFormatFromContent(false);
    QImage image = r.read();
    if (image.isNull())
        report::raise_report_error(tr_text("Не удалось прочитать рисунок \"", "Cannot read the picture \"") + path +
                                   QStringLiteral("\": ") + r.errorString());
    return report::Graphic(std::move(image));
}

}  // namespace tb
