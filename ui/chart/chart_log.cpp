#include "ui/chart/chart_log.h"

#include <cstdio>
#include <utility>

namespace tb::chart {

namespace {

log_sink& current_sink() {
    static log_sink sink;
    return sink;
}

}  // namespace

log_sink set_log_sink(log_sink sink) { return std::exchange(current_sink(), std::move(sink)); }

void write_log(const std::string& text) {
    if (const log_sink& sink = current_sink()) {
        sink(text);
        return;
    }
    std::fprintf(stderr, "%s\n", text.c_str());
}

}  // namespace tb::chart
