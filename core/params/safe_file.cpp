#include "core/params/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>

#include "core/base/file_helpers.h"
#include "core/base/private_file.h"

namespace tb {

bool is_regular_file(const std::string& path) {
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool replace_file(const std::string& file, const std::string& data) { return replace_private_file(file, data); }

bool copy_file_noreplace(const std::string& from, const std::string& to) {
    if (from == to || !is_regular_file(from) || is_regular_file(to)) return false;
    std::ifstream in(from, std::ios::binary);
    if (!in) return false;
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return false;

    std::string temp = write_private_temp(to, data);
    if (temp.empty()) return false;
    // link() gives the copy its name only when the name is free.
    bool ok = ::link(temp.c_str(), to.c_str()) == 0;
    if (!ok && errno != EEXIST) {
        // A file system without hard links: create the target exclusively.
        int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (out >= 0) {
            ok = write_all_fd(out, data) && ::fsync(out) == 0;
            ok = (::close(out) == 0) && ok;
            if (!ok) ::unlink(to.c_str());
        }
    }
    ::unlink(temp.c_str());
    return ok;
}

}  // namespace tb
