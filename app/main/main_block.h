#pragma once
#include <QStringList>

// The program's main block: once the process-wide objects exist, it sets the
// program's values, resolves the folders and the database, optionally
// offers the connection page ("/b") and a restore ("/r"), runs the chain of
// start-up steps, shows the main window until it closes, and shuts down.
namespace tb {

// The command-line switches, compared without regard to case: "/b" and "/r"
// as the first argument, "/ns" as the first or second.
struct start_switches {
    bool base_page = false;   // "/b": the connection page first
    bool restore = false;     // "/r": a restore offer (local database only)
    bool no_splash = false;   // "/ns"
};
// The arguments with the program first, as QCoreApplication gives them.
start_switches parse_start_switches(const QStringList& arguments);

// The chain of start-up steps, in order; false at the first that fails.
bool run_start_chain();

// The main sequence and the shut-down. 0 when the main window ran, 1 when
// the start stopped (a failed step or an error, shown in a box).
int run_main_block(const QStringList& arguments);

}  // namespace tb
