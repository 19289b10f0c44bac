#pragma once
#include <string>

#include "core/base/formats.h"

// Last-write times of the download's destination as local date-times. The
// resource's date becomes local time by the offset in force now
// (local_utc_offset), so the file's time is converted by that same offset,
// both ways: a time written and read back is the same, and the file keeps
// the resource's own UTC time whatever the zone's rules for that day say.
namespace tb {

// The file's last-write time as a local date-time; false when the file
// cannot be read.
bool file_write_time(const std::string& path, tdatetime& local);
// Sets the open file's last-write time to the local date-time, to the
// second (as HTTP dates are); false on failure.
bool set_file_write_time(int fd, tdatetime local);

}  // namespace tb
