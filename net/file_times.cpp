#include "net/file_times.h"

#include <sys/stat.h>

#include <cmath>
#include <ctime>

namespace tb {

namespace {

// Day number of 1.1.1970.
constexpr double unix_epoch_day = 25569.0;

}  // namespace

tdatetime utc_offset_now() {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return double(local.tm_gmtoff) / 86400.0;
}

bool file_write_time(const std::string& path, tdatetime& local) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    double seconds = double(st.st_mtim.tv_sec) + double(st.st_mtim.tv_nsec) / 1e9;
    local = unix_epoch_day + seconds / 86400.0 + utc_offset_now();
    return true;
}

bool set_file_write_time(int fd, tdatetime local) {
    double seconds = (local - utc_offset_now() - unix_epoch_day) * 86400.0;
    double whole = std::floor(seconds + 0.0005);   // to the second, as HTTP dates are
    timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;   // access time stays
    times[1].tv_sec = static_cast<std::time_t>(whole);
    times[1].tv_nsec = 0;
    return ::futimens(fd, times) == 0;
}

}  // namespace tb
