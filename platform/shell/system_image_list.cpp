#include "platform/shell/system_image_list.h"

#include <QCoreApplication>

#include "platform/shell/file_icons.h"

namespace tb {

namespace {
system_image_list* the_list = nullptr;
}

system_image_list& system_image_list::instance() {
    if (!the_list) {
        the_list = new system_image_list;
        // Icons hold pixmaps, which must go while the application still lives.
        qAddPostRoutine(&system_image_list::release);
    }
    return *the_list;
}

void system_image_list::release() {
    delete the_list;
    the_list = nullptr;
}

QSize system_image_list::icon_size() const {
    const int size = shell_icon_size(false);
    return QSize(size, size);
}

QIcon system_image_list::icon(int index) const {
    if (index < 0 || index >= count()) return QIcon();
    return icons_[static_cast<std::size_t>(index)];
}

QPixmap system_image_list::pixmap(int index) const {
    if (index < 0 || index >= count()) return QPixmap();
    return icons_[static_cast<std::size_t>(index)].pixmap(icon_size());
}

int system_image_list::index_of(const QString& kind, const std::function<QIcon()>& make) {
    const auto found = kinds_.constFind(kind);
    if (found != kinds_.constEnd()) return found.value();
    icons_.push_back(make ? make() : QIcon());
    const int index = count() - 1;
    kinds_.insert(kind, index);
    return index;
}

}  // namespace tb
