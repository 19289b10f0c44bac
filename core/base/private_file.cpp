#include "core/base/private_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "core/base/file_helpers.h"

namespace tb {

bool write_all_fd(int fd, std::string_view data) {
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

std::string write_private_temp(const std::string& target, std::string_view data) {
    const std::string folder = extract_path(target);
    std::string temp = (folder.empty() ? std::string("./") : folder) + "." + extract_name(target) + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);   // mode 0600, never an existing name
    if (fd < 0) return {};
    bool ok = write_all_fd(fd, data) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        ::unlink(temp.c_str());
        return {};
    }
    return temp;
}

bool replace_private_file(const std::string& file, std::string_view data) {
    const std::string temp = write_private_temp(file, data);
    if (temp.empty()) return false;
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace tb
