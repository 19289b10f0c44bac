#pragma once
#include <string>

#include "core/base/formats.h"

// Last-write times of the download's destination as local date-times. Local
// and UTC times differ by the offset in force now, both ways, so a time
// written and read back is the same.
namespace tb {

// Local time now minus UTC now, as a fraction of a day.
tdatetime utc_offset_now();
// The file's last-write time as a local date-time; false when the file
// cannot be read.
bool file_write_time(const std::string& path, tdatetime& local);
// Sets the open file's last-write time to the local date-time; false on
// failure.
bool set_file_write_time(int fd, tdatetime local);

}  // namespace tb
