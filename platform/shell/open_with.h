#pragma once
#include <string>
#include <vector>

// The programs that open a file type, from the desktop's application
// entries (freedesktop .desktop files) and their associations
// (mimeapps.list in the XDG config and data folders, mimeinfo.cache), and
// starting one with a file as a single argument, never through a shell.
namespace tb {

struct open_with_program {
    std::string name;    // the desktop id ("org.gnome.gedit.desktop")
    std::string title;   // Name
    std::string open;    // Exec
};

// The programs for files of the extension (with its dot), the type judged
// by QMimeDatabase: the defaults, the added associations and the cache's,
// less the removed ones, each program once. Hidden entries, entries without
// Name or Exec, and those whose TryExec is missing are left out.
std::vector<open_with_program> open_with_programs(const std::string& ext);

// Every application entry that can be started, by title.
std::vector<open_with_program> all_applications();

// The Exec line split by the Desktop Entry rules, with the file: %f, %F,
// %u and %U become the path as one argument, "%%" a "%", other codes go;
// without a file code the path is appended as one argument. The path never
// becomes part of a shell's script: in the "-c" script of a shell (sh,
// bash, ...) a file code is a reference to "$1", and the path follows the
// script as $1. False for an empty or badly quoted line, and false with the
// reason in refusal (a Russian phrase) for a shell given no script of its
// own ("sh -c", "sh -c %f") and for a file code inside the quotes of a
// longer argument of another program.
bool exec_arguments(const std::string& exec, const std::string& path, std::vector<std::string>& argv,
                    std::string* refusal = nullptr);

// Starts the program of the entry on the file, detached; false when it
// could not be started (with the reason in refusal when the entry was
// refused).
bool start_open_with(const open_with_program& program, const std::string& path, std::string* refusal = nullptr);

// The program path at the start of a command line: after an opening double
// quote up to the next one, otherwise up to the first double quote, "%" or
// "/" after the first character, trimmed of blanks.
std::string ExtractProgramPath(const std::string& command);

}  // namespace tb
