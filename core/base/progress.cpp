#include "core/base/progress.h"

#include "core/base/display.h"
#include "core/base/win_helpers.h"

namespace tb {

namespace {

// The state of the one progress window (the window itself belongs to the
// display).
struct progress_state {
    int maximum = 0;
    int position = 0;
    int threshold = 0;   // the bar moves when a position passes it
    int levels = 0;      // open levels; the window is open while > 0
};

progress_state g_progress;
int g_delay_ms = 500;

}  // namespace

void show_progress_text(const std::string& text) {
    display& d = current_display();
    ++g_progress.levels;
    d.progress_caption(text);
    if (g_progress.levels == 1) d.progress_show(entry_points().AnimateWindow);
}

void show_progress(const std::string& text, int maximum) {
    show_progress_text(text);
    set_progress_range(maximum);
}

void set_progress_text(const std::string& text) {
    if (g_progress.levels <= 0)
        show_progress_text(text);
    else
        current_display().progress_caption(text);
}

void set_progress_range(int maximum) {
    if (g_progress.levels > 1) return;
    display& d = current_display();
    g_progress.maximum = maximum;
    g_progress.threshold = 0;
    d.progress_range(maximum);
    set_progress_pos(0);
    d.progress_redraw();
}

void set_progress_pos(int position) {
    if (g_progress.levels > 1) return;
    g_progress.position = position;
    if (position > g_progress.threshold) {
        g_progress.threshold += g_progress.maximum / 50;
        current_display().progress_position(position);
    }
}

void step_progress() { set_progress_pos(g_progress.position + 1); }

bool progress_active() { return g_progress.levels > 0; }

void set_progress_delay(int milliseconds) { g_delay_ms = milliseconds < 0 ? 0 : milliseconds; }

int progress_delay() { return g_delay_ms; }

void hide_progress() {
    // An error routine closes a level before its caller's clean-up closes the
    // same level again: never fall below zero, or the next opening would not
    // show the window.
    if (g_progress.levels <= 0) return;
    if (--g_progress.levels > 0) return;
    display& d = current_display();
    set_progress_pos(g_progress.maximum);
    d.progress_dispatch_one();
    d.progress_hide();
    d.progress_dispatch_one();
    d.progress_position(0);
    d.progress_dispatch_one();
    d.progress_hide();
}

}  // namespace tb
