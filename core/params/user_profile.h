#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "core/base/string_list.h"
#include "core/params/ini_file.h"

// The INI profile: one INI file named after the program with the extension
// ".ini", holding window and grid layouts, remembered filter dates and the
// histories of input boxes. It belongs to the installation when the program
// folder is writable, and to the user otherwise (the same relative place
// under the user's data folder, see appdata_path). Units use the profile
// object directly for their own sections; this unit adds single texts
// (section "string") and short lists (section "strings").
namespace tb {

// The profile object; null until profile_open.
t_inifile* user_profile();

// Opens the profile once; later calls do nothing. The file is "profile
// user" of the parameter store, or when that is empty the one that
// choose_profile_file picks from "profile defs" (then stored in "profile
// user").
void profile_open();
// Frees the profile object (at the end of the run; tests reopen with it).
void profile_close();

// Where the profile lives when "profile user" is empty. defaults_file is
// the program's own profile beside it; map_folder maps a folder of the
// program to its writable twin ("" when the folder is no read-only install
// folder). Steps: the defaults file, or its twin when the folder maps (a
// first start copies the defaults file there, never overwriting); the
// file's folder is created; a missing file is copied from the defaults file
// (never overwriting); when it is still missing and the defaults file
// exists, the defaults file itself.
std::string choose_profile_file(const std::string& defaults_file,
                                const std::function<std::string(std::string_view)>& map_folder);

// The text under the key in section "string"; empty when absent or when
// the profile is not open (this does not open it).
std::string profile_read(std::string_view key);
// Stores the text under the key in section "string"; nothing when the
// profile is not open.
void profile_write(std::string_view key, std::string_view value);

// Lists in section "strings": every item followed by ";", at most 11 items.
inline constexpr std::size_t profile_list_max = 11;
// Clears the list and adds every part of the stored value that ends with
// ";", in order (text after the last ";" is dropped). Nothing when the
// profile is not open.
void profile_readlist(tslst& list, std::string_view key);
// Stores the list's first 11 items, each followed by ";". Nothing when the
// profile is not open.
void profile_writelist(const tslst& list, std::string_view key);

}  // namespace tb
