#pragma once
#include <string>
#include <string_view>

// The program's own folder and the desktop's special folders (XDG), and the
// mapping of a read-only install folder to the user's data folder. Folder
// paths end with "/".
namespace tb {

// The running program's file (/proc/self/exe) and its folder.
std::string program_file();
std::string program_dir();

enum class folder_kind {
    home,           // $HOME
    config,         // $XDG_CONFIG_HOME, else ~/.config
    appdata,        // $XDG_DATA_HOME, else ~/.local/share
    cache,          // $XDG_CACHE_HOME, else ~/.cache
    temp,           // $TMPDIR, else /tmp
    programfiles,   // the install prefix the user cannot write (below)
};

// The folder of that kind with its "/", not created; empty when unknown.
// An XDG value that is not an absolute path is ignored, as the XDG rules say.
// The program-files folder is the parent of the program folder when the
// user cannot write the program folder, and unknown otherwise.
std::string folder_of_kind(folder_kind kind);

// The special folder (created when missing) + the sub-path, with a "/"; the
// whole path is created. Empty when the folder is unknown or the path cannot
// be created.
std::string special_folder(std::string_view sub_path, folder_kind kind);
std::string appdata_folder(std::string_view sub_path);
std::string programfiles_folder(std::string_view sub_path);

// A folder inside the read-only install prefix becomes the same relative
// folder under the user's data folder, created on disk; any other folder
// (and a program folder the user can write) gives "". So a program installed
// where its user cannot write keeps its writable files in the data folder.
std::string appdata_path(std::string_view path);
// The same mapping with the two folders given: path (with a "/" added) must
// begin with programfiles (with a "/"), compared with case; the result is
// appdata + the rest, created. Empty when either folder is empty, the path
// lies elsewhere or the folder cannot be created.
std::string appdata_path(std::string_view path, std::string_view programfiles, std::string_view appdata);

}  // namespace tb
