#include "core/params/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>

#include "core/base/file_helpers.h"

namespace tb {

namespace {

bool write_all(int fd, const std::string& data) {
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

// A flushed temporary file beside the target holding the data; empty on
// failure.
std::string write_temp(const std::string& target, const std::string& data) {
    std::string folder = extract_path(target);
    std::string temp = (folder.empty() ? std::string("./") : folder) + "." + extract_name(target) + ".XXXXXX";
    int fd = ::mkstemp(temp.data());   // mode 0600
    if (fd < 0) return {};
    bool ok = write_all(fd, data) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        ::unlink(temp.c_str());
        return {};
    }
    return temp;
}

}  // namespace

bool is_regular_file(const std::string& path) {
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool replace_file(const std::string& file, const std::string& data) {
    std::string temp = write_temp(file, data);
    if (temp.empty()) return false;
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

bool copy_file_noreplace(const std::string& from, const std::string& to) {
    if (from == to || !is_regular_file(from) || is_regular_file(to)) return false;
    std::ifstream in(from, std::ios::binary);
    if (!in) return false;
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return false;

    std::string temp = write_temp(to, data);
    if (temp.empty()) return false;
    // link() gives the copy its name only when the name is free.
    bool ok = ::link(temp.c_str(), to.c_str()) == 0;
    if (!ok && errno != EEXIST) {
        // A file system without hard links: create the target exclusively.
        int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (out >= 0) {
            ok = write_all(out, data) && ::fsync(out) == 0;
            ok = (::close(out) == 0) && ok;
            if (!ok) ::unlink(to.c_str());
        }
    }
    ::unlink(temp.c_str());
    return ok;
}

}  // namespace tb
