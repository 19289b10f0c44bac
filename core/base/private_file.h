#pragma once
#include <string>
#include <string_view>

// Files only their owner may read: whole-file writes go to a fresh
// temporary file beside the target (mode 0600, made exclusively), which is
// flushed and then takes the target's name in one step. A link planted
// under the name is replaced, never followed, and a failed write leaves the
// old file as it was.
namespace tb {

// Replaces (or creates) the file. False when it cannot be written.
bool replace_private_file(const std::string& file, std::string_view data);

// The flushed temporary file beside the target holding the data; empty on
// failure. The caller gives it its name or removes it.
std::string write_private_temp(const std::string& target, std::string_view data);

// Writes all the bytes, going on after short writes and interruptions.
bool write_all_fd(int fd, std::string_view data);

}  // namespace tb
