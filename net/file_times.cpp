#include "net/file_times.h"

#include <cmath>

#include "core/base/time_helpers.h"

namespace tb {

bool file_write_time(const std::string& path, tdatetime& local) {
    tdatetime utc;
    if (!get_filetime_utc(path, utc)) return false;
    local = utc + local_utc_offset();
    return true;
}

bool set_file_write_time(int fd, tdatetime local) {
    const double seconds = std::floor((local - local_utc_offset()) * 86400.0 + 0.0005);
    return set_filetime_utc(fd, seconds / 86400.0);
}

}  // namespace tb
