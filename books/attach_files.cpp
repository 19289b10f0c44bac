#include "books/attach_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "books/book_data.h"
#include "books/book_window.h"
#include "core/base/file_helpers.h"
#include "core/base/messages.h"
#include "core/db/memo_facade.h"
#include "core/params/params_getters.h"
#include "core/tables/memo_record.h"

namespace tb {

std::string attachment_disk_name(const std::string& blob_file) { return attachment_file_name(blob_file); }

std::string temp_attachment_path(const std::string& blob_file) {
    return unique_filename(get_tempdir(), attachment_disk_name(blob_file), true);
}

void write_new_file(const std::string& path, std::string_view bytes) {
    ::unlink(path.c_str());
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) raise_error(std::strerror(errno));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int error = errno;
            ::close(fd);
            raise_error(std::strerror(error));
        }
        done += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0) raise_error(std::strerror(errno));
}

std::string attachment_bytes(const TMemoRecdX& record) {
    if (record.isnullbyname("blob_id")) {
        const int field = record.fieldindex("blob_data");
        return field < 0 || record.isnull(field) ? std::string() : std::string(record.getblock(field).view());
    }
    auto row = memo_create(0);
    memo_open_max(row.get(), "select blob_data from blobs where blob_id=" + whole_number(record.gettextbyname("blob_id")), 1);
    if (row->count() == 0) raise_error("Файл не найден в базе данных.  ");
    return std::string(row->get_item(0)->getblock(0).view());
}

}  // namespace tb
