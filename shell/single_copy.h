#pragma once

// The single-copy rule: while the setting OnceLaunch is exactly "1", only one
// copy of the program runs at a time. Each copy holds the named mutex
// "TALLYBROOK_LAUNCH" (never waited on) for the rest of its run.
namespace tb {

class t_registry;

inline constexpr const char* launch_mutex_name = "TALLYBROOK_LAUNCH";

// True when this copy may run: the setting allows more copies, or the mutex
// was made and no other copy holds it (this copy then keeps it). Otherwise
// (another copy runs, or the mutex cannot be made) the warning
// "Повторный запуск программы. ..." is shown and false returned.
bool check_single_copy(const t_registry& settings);

// check_single_copy; when it fails the process ends at once with exit status 1.
void enforce_single_copy(const t_registry& settings);

// Gives the kept mutex back (at the end of the process; tests).
void release_single_copy();

}  // namespace tb
