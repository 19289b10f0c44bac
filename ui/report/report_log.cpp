#include "ui/report/report_log.h"

#include <utility>

namespace tb {

namespace {
report_error_log& log_slot() {
    static report_error_log writer;
    return writer;
}
}  // namespace

report_error_log set_report_error_log(report_error_log writer) { return std::exchange(log_slot(), std::move(writer)); }

void log_report_error(const std::string& text) {
    if (!log_slot()) return;
    try {
        log_slot()(text);
    } catch (...) {
    }
}

}  // namespace tb
