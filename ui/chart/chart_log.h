#pragma once
#include <functional>
#include <string>

// Where the chart routines write their warnings. Painting never shows a box:
// the warnings go to a sink that the application points at its error log;
// until then they go to standard error.
namespace tb::chart {

using log_sink = std::function<void(const std::string& text)>;

// Installs the sink; an empty one restores the default (standard error).
// Returns the sink that was installed before.
log_sink set_log_sink(log_sink sink);

// Writes one warning through the sink.
void write_log(const std::string& text);

}  // namespace tb::chart
