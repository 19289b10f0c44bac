#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <string>

// The program's handler of the errors that no code catches: once installed
// (by the main window), it writes each one, newest first, into the error log
// "except.err" of its log folder and shows it, a database error in the
// database error box. The silent abort never reaches the log or a box.
namespace tb {

class t_except {
public:
    using handler = std::function<void(std::exception_ptr)>;

    // Keeps the folder and the application's current handler, and installs
    // HandleAppException in its place.
    explicit t_except(std::string log_folder);
    // Puts the kept handler back.
    ~t_except();
    t_except(const t_except&) = delete;
    t_except& operator=(const t_except&) = delete;

    const std::string& log_folder() const { return folder_; }

    // The kept handler first (when there was one), then the log entry (when
    // the folder is not empty) and the box.
    void HandleAppException(std::exception_ptr error);

private:
    handler previous_;
    std::string folder_;
};

// Creates the one t_except with the folder when there is none; later calls
// do nothing.
void InstallExceptLog(const std::string& log_folder);
// The installed handler, null before InstallExceptLog.
t_except* except_log();
// Frees it (the end of the process; tests).
void UninstallExceptLog();

// Logs the error into the folder's "except.err" (none for an empty folder)
// and shows it as the handler does; the silent abort does nothing. For the
// errors that end the start, before the handler exists.
void report_error(std::exception_ptr error, const std::string& log_folder);

// What the handler shows and logs for an error: its message, or for a
// database error with a code ("#" or "SQLCODE:" in the message) the
// database-error text with the code on its first lines; `database` tells
// which box shows it.
std::string except_text(std::exception_ptr error, bool& database);

// The code of a database error's message: the three characters before its
// first "#", else the five after its first "SQLCODE:", trimmed; empty
// when it holds neither.
std::string dberror_code(const std::string& message);

}  // namespace tb
