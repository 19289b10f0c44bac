#pragma once
#include <string>
#include <string_view>

// Attachment files on disk. Files taken from the database go only into the
// program's private temporary folder, under their stored name made a plain
// file name; each is written as a new file (the old entry of the name is
// removed first, never followed), readable and writable by the user only.
namespace tb {

class TMemoRecdX;

// The stored name as a plain file name: "/" read as "."; an empty, "." or
// ".." name, or one holding control characters, becomes "file".
std::string attachment_disk_name(const std::string& blob_file);

// The temporary path of the stored name (an existing file of the name is
// deleted; when it cannot be, a free "[n]" name is taken).
std::string temp_attachment_path(const std::string& blob_file);

// Writes the bytes into a new file of the path (mode 0600, never through a
// link). Raises the system's error text when it cannot.
void write_new_file(const std::string& path, std::string_view bytes);

// The bytes of an attachment record: its own blob_data when it has no
// blob_id, else the stored file's; a stored file whose row is gone raises
// "Файл не найден в базе данных.  ".
std::string attachment_bytes(const TMemoRecdX& record);

}  // namespace tb
