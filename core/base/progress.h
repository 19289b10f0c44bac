#pragma once
#include <string>

// The one shared progress window of the process. Levels nest: operations
// called from inside a long operation open their own level, but only the
// outermost level sets the range and moves the bar; inner levels change the
// caption only. Openings and hide_progress are kept balanced by the callers,
// usually in a clean-up path.
namespace tb {

// Opens one level with the text as caption; the first level shows the window.
void show_progress_text(const std::string& text);
// show_progress_text, then set_progress_range.
void show_progress(const std::string& text, int maximum);
// Replaces the caption; with no level open it opens one (to be closed by
// hide_progress).
void set_progress_text(const std::string& text);
// Outermost level (or none) only: bar range 0..maximum, position 0.
void set_progress_range(int maximum);
// Outermost level (or none) only: stores the position; the bar moves when it
// passes the redraw threshold, which then grows by maximum / 50, so a loop over
// the whole range moves the bar about fifty times.
void set_progress_pos(int position);
// set_progress_pos(position + 1).
void step_progress();
// True while a level is open.
bool progress_active();
// How long a long operation that the user may stop runs before its progress
// window shows (500 ms unless set).
void set_progress_delay(int milliseconds);
int progress_delay();
// Closes one level; the last one fills the bar, hides the window and resets
// the bar. With no level open it does nothing.
void hide_progress();

}  // namespace tb
