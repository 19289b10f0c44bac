#pragma once
#include <string>

// The error log "except.err" of the errors folder: entries newest first, each
// the date and time, a line break, the text and a line break; before an entry
// is put in front the file is cut to its first 300 lines. The log and the
// program's errors and temporary folders belong to the user alone (folders
// made with mode 0700, the log with mode 0600).
namespace tb {

inline constexpr const char* error_log_name = "except.err";

// Creates the folder and every missing parent, the ones made here with mode
// 0700; an existing folder itself (not its parents) of the user's is set to
// 0700. False when one cannot be made.
bool make_private_path(const std::string& folder);

// Puts one entry (now, CR, text, CR) in front of folder + "except.err",
// creating the folder and the file when missing. False when the log cannot
// be written; nothing else is reported.
bool write_error_log(const std::string& folder, const std::string& text);

// Where logged failures go: the exception handler's folder once it is
// installed, else the parameter "error dir".
std::string error_log_folder();
void set_error_log_folder(const std::string& folder);
// Back to "error dir".
void reset_error_log_folder();

}  // namespace tb
