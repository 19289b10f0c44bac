#pragma once
#include <string>

// One-line getters of the program-wide parameter store and its two grid
// switches. Folder values end with "/".
namespace tb {

std::string get_programdir();    // "program_dir"
std::string get_helpdir();       // "help_dir"
std::string get_errordir();      // "error dir"
std::string get_tempdir();       // "temp dir"
std::string get_peoplename();    // "people_name"
std::string get_peopleid();      // "people id"
std::string get_mashname();      // "mashname"
std::string get_servername();    // "server name"
// "server password", a hidden parameter: raises the not-found error until
// the shell has set it.
std::string get_serverpassword();

// True when "grid link" (or "grid hint") holds the stored word for yes.
bool param_gridlink();
bool param_gridhint();

}  // namespace tb
