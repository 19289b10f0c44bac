#include "core/params/error_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "core/base/file_helpers.h"
#include "core/base/formats.h"
#include "core/params/params_getters.h"

namespace tb {

namespace {

std::optional<std::string>& installed_folder() {
    static std::optional<std::string> folder;
    return folder;
}

// A missing log is created empty with mode 0600, so that the one the
// prepend writes in its place keeps that mode; an existing log of ours is
// made private too.
bool prepare_log_file(const std::string& file) {
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0) return ::close(fd) == 0;
    if (errno != EEXIST) return false;
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if (st.st_uid == ::getuid() && (st.st_mode & 077) != 0) ::chmod(file.c_str(), st.st_mode & 0700);
    return true;
}

}  // namespace

bool make_private_path(const std::string& folder) {
    if (folder.empty()) return false;
    std::size_t p = 1;
    for (;;) {
        std::size_t e = folder.find('/', p);
        const std::string part = e == std::string::npos ? folder : folder.substr(0, e);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
        struct stat st {};
        if (::stat(part.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
        if (e == std::string::npos || e + 1 >= folder.size()) {
            // The folder itself is the user's alone, also when it was there before.
            if (::lstat(part.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
                (st.st_mode & 07777) != 0700)
                ::chmod(part.c_str(), 0700);
            return true;
        }
        p = e + 1;
    }
}

bool write_error_log(const std::string& folder, const std::string& text) {
    if (folder.empty()) return false;
    std::string dir = folder;
    if (dir.back() != '/') dir += '/';
    if (!make_private_path(dir)) return false;
    const std::string file = dir + error_log_name;
    if (!prepare_log_file(file)) return false;
    const tdatetime moment = now();
    return file_prepend(date_to_str(moment) + " " + time_to_str(moment) + "\r" + text + "\r", file);
}

std::string error_log_folder() {
    if (installed_folder()) return *installed_folder();
    try {
        return get_errordir();
    } catch (...) {
        return {};
    }
}

void set_error_log_folder(const std::string& folder) { installed_folder() = folder; }
void reset_error_log_folder() { installed_folder().reset(); }

}  // namespace tb
