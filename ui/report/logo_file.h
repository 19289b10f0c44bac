#pragma once
#include <string>

#include "core/tables/table_contracts.h"

// The logo of printed forms as a file: the stored name may come from any
// database, so the file is only ever written inside the given folder (the
// program's private temporary folder), under a plain name of its own.
namespace tb {

// The stored logo name as a plain file name: its last path part, without
// wildcards or control characters; "logo" for a name that leaves nothing
// usable.
std::string plain_logo_name(const std::string& stored);

// Writes the bytes into the folder under the plain name, replacing a file
// of that name (a link there is removed, never followed); the new file is
// readable by its owner only. Returns the file's path; raises when it
// cannot be written.
std::string write_logo_file(const std::string& folder, const std::string& stored, t_block data);

}  // namespace tb
