#pragma once
#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

// The process-wide list of small icons of file kinds, standing for the
// desktop's system image list: each kind (folders, or one MIME type of files)
// gets one index the first time it is asked for and keeps it for the life of
// the application, so list views can hand out indexes instead of icons.
// Used by the GUI thread only; it is emptied when the QApplication goes.
namespace tb {

class system_image_list {
public:
    static system_image_list& instance();

    system_image_list(const system_image_list&) = delete;
    system_image_list& operator=(const system_image_list&) = delete;

    int count() const { return static_cast<int>(icons_.size()); }
    // The small icon size the list is drawn at.
    QSize icon_size() const;
    // The icon of that index; a null icon out of range.
    QIcon icon(int index) const;
    // The icon of that index at icon_size(); a null pixmap out of range.
    QPixmap pixmap(int index) const;

    // The index of the kind; the first time a kind is seen, make() gives its
    // icon and the icon is appended.
    int index_of(const QString& kind, const std::function<QIcon()>& make);

private:
    system_image_list() = default;
    static void release();

    std::vector<QIcon> icons_;
    QHash<QString, int> kinds_;
};

}  // namespace tb
