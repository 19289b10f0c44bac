#include "ui/chart/canvas_store.h"

#include <string>
#include <vector>

#include "ui/chart/chart_log.h"

namespace tb::chart {

namespace {

struct saved_state {
    vcl::Font font;
    vcl::Pen pen;
    vcl::Brush brush;
};

struct store_stack {
    std::vector<saved_state> saved;
    int counter = 0;
};

store_stack& stack() {
    static store_stack s;
    return s;
}

}  // namespace

void StoreCanvas(vcl::Canvas& canvas) {
    store_stack& s = stack();
    if (s.counter > 0) write_log("warning: store canvas is " + std::to_string(s.counter));
    s.saved.push_back({canvas.font, canvas.pen, canvas.brush});
    ++s.counter;
}

void RestoreCanvas(vcl::Canvas& canvas) {
    store_stack& s = stack();
    if (s.counter != 1) write_log("warning: restore canvas is " + std::to_string(s.counter));
    if (!s.saved.empty()) {
        const saved_state& state = s.saved.back();
        canvas.font = state.font;
        canvas.pen = state.pen;
        canvas.brush = state.brush;
        s.saved.pop_back();
    }
    --s.counter;
}

int canvas_store_count() { return stack().counter; }

}  // namespace tb::chart
