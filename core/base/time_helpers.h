#pragma once
#include <ctime>
#include <string>
#include <string_view>

#include "core/base/formats.h"

// File times, UTC and local time, and the text of a duration. Date-times
// are day numbers (formats.h).
namespace tb {

// Local time now minus UTC now, as a fraction of a day.
double local_utc_offset();
// A UTC date-time in local time, by the time zone's rules for that moment;
// when the system cannot convert it, the date-time + local_utc_offset().
tdatetime utc_to_local(tdatetime utc);
// A file time (UTC, as stat gives it) as a date-time, without zone conversion.
tdatetime filetime_to_datetime(const std::timespec& t);
// The file's last-write time as a local date-time; 0 when it cannot be read.
tdatetime get_filetime(std::string_view file);
// Sets the last-write time of the open file to the local date-time (read
// with the zone's rules for that day, so that get_filetime gives it back).
// True on success.
bool set_filetime(int fd, tdatetime local);
// The same two without zone conversion, for callers that convert with a
// rule of their own: the file's last-write time as a UTC date-time (false
// when the file cannot be read), and setting it to a UTC date-time, to the
// millisecond (true on success).
bool get_filetime_utc(std::string_view file, tdatetime& utc);
bool set_filetime_utc(int fd, tdatetime utc);

// The time part of a duration (whole days are not shown), to the nearest
// millisecond, in the program's language:
//   hours     "2ч. 5мин."       "2h. 5min."
//   minutes   "1мин. 30сек."    "1min. 30sec."
//   seconds   "2сек. 0мсек."    "2sec. 0msec."
//   else      "250мсек."        "250msec."
// A negative duration reads as its length.
std::string elapsed_text(double duration);

}  // namespace tb
