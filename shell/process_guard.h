#pragma once
#include <functional>

// What the process does for itself against its surroundings: no core
// dumps (they would hold the database password in clear), and the end of a
// desktop session (SIGTERM, SIGINT, SIGHUP) taken by the program instead of
// by whatever library installed a handler last.
namespace tb {

// Turns core dumps off for the process (not dumpable, core size 0).
void disable_core_dumps();

// Blocks SIGTERM, SIGINT and SIGHUP in the calling thread, and so in every
// thread started after it (call it first in main), and takes them in a
// thread of its own: the first one runs on_signal in the main thread's
// event loop, a second one ends the process at once.
void install_end_signals(std::function<void()> on_signal);

}  // namespace tb
