#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "core/base/string_list.h"

// Folders and files: creating folder paths, the parts of a file name,
// sizes, masks, deleting and listing files, unique file names and prepending
// to a file. Folder paths end with "/". No routine raises for a missing file
// or folder: the results are false, 0 or empty.
//
// A mask is a file name that may hold "*" (any run of characters) and "?"
// (one character); "*.*" matches every name. Masks apply to the file-name
// part only, never to the folder, and match with case.
namespace tb {

// Creates every missing folder of the path, outermost first (a "/" is added
// first; each "/" ends a folder that must exist or be created). False as soon
// as one can be neither found nor created; an empty path gives true.
bool make_path(std::string_view path);

// The folder part with its "/", the name part, the extension with its dot.
std::string extract_path(std::string_view file);
std::string extract_name(std::string_view file);
std::string extract_ext(std::string_view file);

// True when the name matches the mask.
bool mask_match(std::string_view name, std::string_view mask);

// Size in bytes of the file (of the first match of a mask, by name order); 0
// when there is none or it is a folder.
std::int64_t get_filesize(std::string_view file);
// True when a match exists that is not a folder and whose name does not
// begin with ".".
bool file_exists(std::string_view name_or_mask);
// Deletes every file of the folder that matches the mask (hidden ones too;
// folders stay). True when afterwards list_files finds no file for the mask;
// an empty folder argument or a mask holding "/" gives false and deletes
// nothing.
bool delete_files(std::string_view folder, std::string_view mask);
// Clears the list and adds the names (without folder) of every file of the
// folder that matches the mask, in name order. Folders are not listed.
void list_files(std::string_view folder, std::string_view mask, tslst& list);

// A free file name in the folder: every "/" of the name becomes ".", then
// the name itself, else name[1].ext, name[2].ext ... is tried. A name is
// taken when nothing of that name exists; with replace set, an existing file
// of that name is deleted and the name taken when that succeeds. The name is
// always taken as it is, never as a mask. A name longer than a file system
// takes (255 bytes) is cut at a character's boundary, keeping its extension.
// Returns the folder (with its "/") and the name taken.
std::string unique_filename(std::string_view folder, std::string_view name, bool replace);

// Puts the text in front of the file's lines, keeping at most the first 300
// of them; the file is created when missing. Lines end with "\n" afterwards.
// The file is replaced in one step, so a failure leaves the old content.
// False when the file cannot be written.
bool file_prepend(std::string_view text, std::string_view file);

}  // namespace tb
