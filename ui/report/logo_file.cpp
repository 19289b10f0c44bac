#include "ui/report/logo_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <QString>

#include <cerrno>
#include <cstring>

#include "core/base/errors.h"
#include "core/base/file_helpers.h"

namespace tb {

std::string plain_logo_name(const std::string& stored) {
    QString name = QString::fromStdString(stored);
    const qsizetype slash = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    name = name.mid(slash + 1).trimmed();
    for (QChar& c : name)
        if (c.unicode() < 32 || c == u'*' || c == u'?' || c == u':') c = u'_';
    if (name.isEmpty() || name == u"." || name == u"..") name = QStringLiteral("logo");
    return name.toStdString();
}

std::string write_logo_file(const std::string& folder, const std::string& stored, t_block data) {
    const std::string file = unique_filename(folder, plain_logo_name(stored), true);
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) throw e_error("Cannot create file \"" + file + "\". " + std::strerror(errno));
    std::string_view rest = data.view();
    while (!rest.empty()) {
        const ssize_t n = ::write(fd, rest.data(), rest.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int err = errno;
            ::close(fd);
            throw e_error("Cannot write file \"" + file + "\". " + std::strerror(err));
        }
        rest.remove_prefix(static_cast<std::size_t>(n));
    }
    if (::close(fd) != 0) throw e_error("Cannot write file \"" + file + "\". " + std::strerror(errno));
    return file;
}

}  // namespace tb
