#pragma once
#include <string>

// Whole-file writes that never leave a half-written file: the data go to a
// temporary file in the same folder (mode 0600), are flushed to disk, and
// the temporary file then takes the target's name in one step.
namespace tb {

// Replaces (or creates) the file. False when it cannot be written; the old
// file is then left as it was.
bool replace_file(const std::string& file, const std::string& data);

// Copies the file without ever replacing an existing target. False when
// nothing was copied (no source, a target already there, a write failure).
bool copy_file_noreplace(const std::string& from, const std::string& to);

// True when the path names a regular file (links followed).
bool is_regular_file(const std::string& path);

}  // namespace tb
