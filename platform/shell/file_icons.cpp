#include "platform/shell/file_icons.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>
#include <QMimeType>
#include <QPainter>
#include <QStyle>

#include "platform/shell/system_image_list.h"

namespace tb {

namespace {

QString from_utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The style's icons need a QApplication; without one there are none.
bool have_style() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

QIcon theme_icon(const QString& name) {
    if (name.isEmpty()) return QIcon();
    return QIcon::fromTheme(name);
}

QIcon provider_icon(QAbstractFileIconProvider::IconType type) {
    if (!have_style()) return QIcon();
    return QFileIconProvider().icon(type);
}

// The theme's icon of the type (its own, else its generic one), else the
// style's plain file icon.
QIcon file_kind_icon(const QMimeType& type) {
    QIcon icon = theme_icon(type.iconName());
    if (icon.isNull()) icon = theme_icon(type.genericIconName());
    if (icon.isNull()) icon = provider_icon(QAbstractFileIconProvider::File);
    return icon;
}

QIcon folder_icon() {
    QIcon icon = theme_icon(QStringLiteral("folder"));
    if (icon.isNull()) icon = provider_icon(QAbstractFileIconProvider::Folder);
    return icon;
}

// The icon as a picture of exactly size x size (device-independent pixels):
// a smaller or oblong picture is scaled to fit and centred on a clear square.
QPixmap sized_pixmap(const QIcon& icon, int size, QIcon::State state = QIcon::Off) {
    if (icon.isNull()) return QPixmap();
    QPixmap pixmap = icon.pixmap(QSize(size, size), QIcon::Normal, state);
    if (pixmap.isNull()) return QPixmap();
    if (pixmap.deviceIndependentSize() == QSizeF(size, size)) return pixmap;
    const qreal ratio = pixmap.devicePixelRatio();
    QPixmap square(QSize(size, size) * ratio);
    square.setDevicePixelRatio(ratio);
    square.fill(Qt::transparent);
    QPixmap fitted = pixmap.scaled(square.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    fitted.setDevicePixelRatio(ratio);
    QPainter painter(&square);
    painter.drawPixmap(QPointF((square.width() - fitted.width()) / 2.0 / ratio, (square.height() - fitted.height()) / 2.0 / ratio),
                       fitted);
    painter.end();
    return square;
}

std::string_view strip_blanks_quotes(std::string_view text) {
    const auto first = text.find_first_not_of(" \"");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \"");
    return text.substr(first, last - first + 1);
}

}  // namespace

int shell_icon_size(bool large) {
    if (have_style())
        return QApplication::style()->pixelMetric(large ? QStyle::PM_LargeIconSize : QStyle::PM_SmallIconSize);
    return large ? 32 : 16;
}

QPixmap get_shellicon(std::string_view path, bool plain, bool large, bool open) {
    if (path.empty()) return QPixmap();
    const QFileInfo info(from_utf8(path));
    if (!info.exists()) return QPixmap();
    const int size = shell_icon_size(plain || large);
    if (info.isDir()) {
        QIcon icon;
        if (info.isRoot()) icon = theme_icon(QStringLiteral("drive-harddisk"));
        if (icon.isNull() && open) icon = theme_icon(QStringLiteral("folder-open"));
        if (icon.isNull()) icon = theme_icon(QStringLiteral("folder"));
        if (!icon.isNull()) return sized_pixmap(icon, size);
        // The style's folder icon keeps its open picture in the "on" state.
        if (have_style()) icon = QFileIconProvider().icon(info);
        if (icon.isNull()) icon = provider_icon(QAbstractFileIconProvider::Folder);
        return sized_pixmap(icon, size, open ? QIcon::On : QIcon::Off);
    }
    const QMimeType type = QMimeDatabase().mimeTypeForFile(info);
    QIcon icon = theme_icon(type.iconName());
    if (icon.isNull()) icon = theme_icon(type.genericIconName());
    if (icon.isNull() && have_style()) icon = QFileIconProvider().icon(info);
    if (icon.isNull()) icon = provider_icon(QAbstractFileIconProvider::File);
    return sized_pixmap(icon, size);
}

QPixmap get_fileicon(std::string_view ext) {
    const QString extension = from_utf8(ext).toLower();
    const QMimeType type =
        QMimeDatabase().mimeTypeForFile(QStringLiteral("file") + extension, QMimeDatabase::MatchExtension);
    // An extension nobody registered shows the plain file icon.
    if (type.isDefault()) return sized_pixmap(file_kind_icon(type), shell_icon_size(false));
    QPixmap pixmap = extract_icon(type.iconName().toStdString(), 0, true);
    if (pixmap.isNull()) pixmap = extract_icon(type.genericIconName().toStdString(), 0, true);
    if (pixmap.isNull()) {
        // The plain file icon stands last, so even ".txt" always has one.
        if (extension == QLatin1String(".txt"))
            pixmap = sized_pixmap(provider_icon(QAbstractFileIconProvider::File), shell_icon_size(false));
        else
            pixmap = get_fileicon(".txt");
    }
    return pixmap;
}

QPixmap extract_icon(std::string_view file, int index, bool small) {
    const std::string_view location = strip_blanks_quotes(file);
    if (location.empty() || index != 0) return QPixmap();
    const QString name = from_utf8(location);
    const QIcon icon = name.contains(QLatin1Char('/')) ? QIcon(name) : theme_icon(name);
    return sized_pixmap(icon, shell_icon_size(!small));
}

void set_sysimagelist(QAbstractItemView& view) { view.setIconSize(system_image_list::instance().icon_size()); }

int get_sysiconindex(std::string_view path, bool is_folder) {
    system_image_list& list = system_image_list::instance();
    if (is_folder) return list.index_of(QStringLiteral("inode/directory"), [] { return folder_icon(); });
    // Only the name part counts, case aside; the folders on the way never
    // matter.
    const auto slash = path.find_last_of('/');
    const QString name = from_utf8(slash == std::string_view::npos ? path : path.substr(slash + 1)).toLower();
    const QMimeType type = QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    return list.index_of(type.name(), [&type] { return file_kind_icon(type); });
}

}  // namespace tb
