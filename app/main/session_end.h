#pragma once
#include <functional>

// The end of the program on a signal (the desktop session ends): as the
// exit command ends it, but without a box: the child windows close (their
// layouts go into the profile), the open transaction is rolled back, the
// connection closed, the profile saved, the temporary folder emptied; then
// the process ends with status 0, wherever it was (a modal window open).
namespace tb {

// Runs the end once; exit_process ends the process (tests pass their own).
void EndSessionBySignal(const std::function<void(int)>& exit_process);

}  // namespace tb
