#pragma once
// What the program's windows need in a benchmark: a profile and folders of
// its own, an MDI area, the household's user with the rights loaded.
#include <functional>

#include "bench/household.h"

namespace tbbench {

// The household of that size (use_household) with its user logged in.
const household& open_desk(int documents);
// Everything goes before the application does.
void close_desk();
// The main for a benchmark of windows: Qt offscreen, the program's fonts and
// style, the goal reporter; at the end what the benchmark made goes (last,
// before the application, the desk).
int run_window_benchmarks(int argc, char** argv, const std::function<void()>& release = {});

}  // namespace tbbench
