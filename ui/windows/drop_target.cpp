#include "ui/windows/drop_target.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/base/lang.h"
#include "core/base/messages.h"
#include "ui/vcl/application.h"

namespace tb {

namespace {

enum class read_result { ok, too_large, failed };

// Reads a regular file whole, refusing one above the limit before reading.
read_result read_file(const std::string& path, std::int64_t limit, std::string& out) {
    // The type is checked before the file is opened, and the open never
    // waits: a named pipe or a device would block the program.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return read_result::failed;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return read_result::failed;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return read_result::failed;
    }
    if (st.st_size > limit) {
        ::close(fd);
        return read_result::too_large;
    }
    out.clear();
    out.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return read_result::failed;
        }
        if (n == 0) break;
        out.append(buf, static_cast<std::size_t>(n));
        // A file that grows while it is read still stops at the limit.
        if (static_cast<std::int64_t>(out.size()) > limit) {
            ::close(fd);
            return read_result::too_large;
        }
    }
    ::close(fd);
    return read_result::ok;
}

std::string megabytes(std::int64_t bytes) { return std::to_string((bytes + (1 << 20) - 1) >> 20); }

}  // namespace

t_drop::t_drop(QWidget* target, t_drophandler handler)
    : QObject(target), target_(target), handler_(std::move(handler)) {}

t_drop::~t_drop() { revoke(); }

void t_drop::register_target() {
    if (!target_ || registered_) return;
    target_->setAcceptDrops(true);
    target_->installEventFilter(this);
    registered_ = true;
}

void t_drop::revoke() {
    if (!registered_) return;
    registered_ = false;
    if (target_) {
        target_->removeEventFilter(this);
        target_->setAcceptDrops(false);
    }
}

bool t_drop::accepts(const QMimeData* data) {
    if (!data || !data->hasUrls()) return false;
    for (const QUrl& u : data->urls())
        if (u.isLocalFile()) return true;
    return false;
}

bool t_drop::eventFilter(QObject* watched, QEvent* event) {
    if (watched != target_) return false;
    switch (event->type()) {
        case QEvent::DragEnter: {
            auto* e = static_cast<QDragEnterEvent*>(event);
            if (handler_ && accepts(e->mimeData())) {
                e->setDropAction(Qt::CopyAction);
                e->accept();
            } else {
                e->ignore();
            }
            return true;
        }
        case QEvent::DragMove: {
            auto* e = static_cast<QDragMoveEvent*>(event);
            if (handler_ && accepts(e->mimeData())) {
                e->setDropAction(Qt::CopyAction);
                e->accept();
            } else {
                e->ignore();
            }
            return true;
        }
        case QEvent::DragLeave: return true;
        case QEvent::Drop: {
            auto* e = static_cast<QDropEvent*>(event);
            if (!handler_ || !accepts(e->mimeData())) {
                e->ignore();
                return true;
            }
            e->setDropAction(Qt::CopyAction);
            e->accept();
            vcl::guarded([&] { drop(e->mimeData()); });
            return true;
        }
        default: return false;
    }
}

void t_drop::drop(const QMimeData* data) {
    if (!handler_ || !data) return;
    file_name_.clear();
    handler_(*this, dsBegin);
    auto finish = [this] {
        file_name_.clear();
        content_ = nullptr;
        handler_(*this, dsEnd);
    };
    try {
        read_files(data);
    } catch (...) {
        // The closing call comes however the files' calls end.
        try {
            finish();
        } catch (...) {
        }
        throw;
    }
    finish();
}

void t_drop::read_files(const QMimeData* data) {
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile()) continue;
        const std::string path = url.toLocalFile().toStdString();
        const std::string name = url.fileName().toStdString();
        t_memstream stream;
        switch (read_file(path, size_limit, stream.data())) {
            case read_result::too_large:
                show_warning(lang_russian ? "Файл \"" + name + "\" больше " + megabytes(size_limit) +
                                                " МБ и не может быть добавлен.  "
                                          : "The file \"" + name + "\" is larger than " + megabytes(size_limit) +
                                                " MB and cannot be added.  ");
                continue;
            case read_result::failed:
                show_warning(lang_russian ? "Не удалось прочитать файл \"" + name + "\".  "
                                          : "Cannot read the file \"" + name + "\".  ");
                continue;
            case read_result::ok: break;
        }
        file_name_ = name;
        content_ = &stream;
        handler_(*this, dsFile);
        content_ = nullptr;
        file_name_.clear();
    }
}

}  // namespace tb
