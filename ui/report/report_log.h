#pragma once
#include <functional>
#include <string>

// Where failures of report preparation are written besides the error box:
// the application's error log once the shell installs its writer. Until
// then (and in tests that install none) the texts go nowhere.
namespace tb {

using report_error_log = std::function<void(const std::string& text)>;

// Installs the writer; returns the previous one.
report_error_log set_report_error_log(report_error_log writer);
// Writes the text through the installed writer; a failure of the writer is
// swallowed, so that logging never hides the error being reported.
void log_report_error(const std::string& text);

}  // namespace tb
