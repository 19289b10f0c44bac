#include "platform/mutex/named_mutex.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "core/base/errors.h"

namespace tb {

namespace {

[[noreturn]] void fail(const std::string& what, const std::string& path) {
    throw e_error("Cannot create the named mutex: " + what + " \"" + path + "\" (" +
                  std::strerror(errno) + ").");
}

// A folder of this user's only: made with mode 0700, or an existing real
// folder that this user owns.
bool own_folder(const std::string& path) {
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return false;
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) {
        errno = EPERM;
        return false;
    }
    return true;
}

int open_lock_file(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) fail("lock file", path);
    return fd;
}

int flock_retry(int fd, int op) {
    int rc;
    do {
        rc = ::flock(fd, op);
    } while (rc != 0 && errno == EINTR);
    return rc;
}

}  // namespace

std::string mutex_folder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat st {};
    if (runtime && *runtime && ::stat(runtime, &st) == 0 && S_ISDIR(st.st_mode)) {
        std::string path = runtime;
        while (path.size() > 1 && path.back() == '/') path.pop_back();
        path += "/tallybrook";
        if (!own_folder(path)) fail("folder", path);
        return path + "/";
    }
    const char* tmp = std::getenv("TMPDIR");
    std::string base = (tmp && *tmp) ? tmp : "/tmp";
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    std::string path = base + "/tallybrook-" + std::to_string(::getuid());
    if (!own_folder(path)) fail("folder", path);
    return path + "/";
}

named_mutex::named_mutex(const std::string& name) : name_(name) {
    if (name.empty() || name.find('/') != std::string::npos || name[0] == '.')
        throw e_error("Invalid name of a named mutex: \"" + name + "\".");
    const std::string folder = mutex_folder();
    owner_fd_ = open_lock_file(folder + name + ".lock");
    try {
        open_fd_ = open_lock_file(folder + name + ".open");
        // Every handle holds the ".open" file shared. Whether another handle
        // exists is probed with an exclusive try under the folder's gate, so
        // that two handles made at the same moment cannot both see none.
        int gate = open_lock_file(folder + ".gate");
        flock_retry(gate, LOCK_EX);
        existed_ = flock_retry(open_fd_, LOCK_EX | LOCK_NB) != 0;
        flock_retry(open_fd_, LOCK_SH);
        ::close(gate);   // closing drops the gate
    } catch (...) {
        if (open_fd_ >= 0) ::close(open_fd_);
        ::close(owner_fd_);
        throw;
    }
}

named_mutex::~named_mutex() {
    if (owned_ > 0) flock_retry(owner_fd_, LOCK_UN);
    ::close(owner_fd_);
    ::close(open_fd_);
}

bool named_mutex::wait(int timeout_ms) {
    if (owned_ > 0) {
        ++owned_;
        return true;
    }
    if (timeout_ms < 0) {
        if (flock_retry(owner_fd_, LOCK_EX) != 0) return false;
        owned_ = 1;
        return true;
    }
    using clock = std::chrono::steady_clock;
    const auto deadline = clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        if (flock_retry(owner_fd_, LOCK_EX | LOCK_NB) == 0) {
            owned_ = 1;
            return true;
        }
        if (errno != EWOULDBLOCK) return false;
        auto now = clock::now();
        if (now >= deadline) return false;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
        std::this_thread::sleep_for(std::min(left, std::chrono::milliseconds(10)));
    }
}

bool named_mutex::release() {
    if (owned_ == 0) return false;
    if (--owned_ == 0) flock_retry(owner_fd_, LOCK_UN);
    return true;
}

}  // namespace tb
