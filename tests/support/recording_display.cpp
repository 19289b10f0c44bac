#include "tests/support/recording_display.h"

#include <algorithm>

namespace tbtest {

recording_display::recording_display() : previous_(&tb::current_display()) {
    tb::install_display(this);
}

recording_display::~recording_display() { tb::install_display(previous_); }

std::vector<int> recording_display::bar_moves() const {
    std::vector<int> out;
    for (const progress_call& c : progress)
        if (c.kind == call::position) out.push_back(c.value);
    return out;
}

int recording_display::count(call kind) const {
    return static_cast<int>(std::count_if(progress.begin(), progress.end(),
                                          [kind](const progress_call& c) { return c.kind == kind; }));
}

void recording_display::clear() {
    boxes.clear();
    beeps = 0;
    progress.clear();
    clipboard.clear();
    opened.clear();
}

tb::box_answer recording_display::show_box(const tb::box_request& box) {
    boxes.push_back(box);
    if (!answers.empty()) {
        tb::box_answer a = answers.front();
        answers.pop_front();
        return a;
    }
    if (box.buttons == tb::box_buttons::retry_cancel) return tb::box_answer::cancel;
    return box.buttons == tb::box_buttons::yes_no ? tb::box_answer::no : tb::box_answer::ok;
}

void recording_display::beep() { ++beeps; }

void recording_display::progress_show(bool animate) {
    progress.push_back({call::show, animate ? 1 : 0, {}});
    progress_visible = true;
}

void recording_display::progress_hide() {
    progress.push_back({call::hide, 0, {}});
    progress_visible = false;
}

void recording_display::progress_caption(const std::string& text) {
    progress.push_back({call::caption, 0, text});
    progress_title = text;
}

void recording_display::progress_range(int maximum) {
    progress.push_back({call::range, maximum, {}});
    bar_maximum = maximum;
}

void recording_display::progress_position(int position) {
    progress.push_back({call::position, position, {}});
    bar_position = position;
}

void recording_display::progress_redraw() { progress.push_back({call::redraw, 0, {}}); }

void recording_display::progress_dispatch_one() { progress.push_back({call::dispatch, 0, {}}); }

bool recording_display::get_system_font(tb::system_font which, tb::font_desc& out) {
    auto it = fonts.find(which);
    if (it == fonts.end()) return false;
    out = it->second;
    return true;
}

void recording_display::set_clipboard_text(const std::string& text) { clipboard = text; }

std::string recording_display::clipboard_text() { return clipboard; }

bool recording_display::open_document(const std::string& path_or_url) {
    opened.push_back(path_or_url);
    return open_result;
}

bool recording_display::show_help_page(const std::string& path) {
    helped.push_back(path);
    return help_result;
}

}  // namespace tbtest
