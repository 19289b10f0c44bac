#pragma once
#include <string>

// Named mutexes shared by every running copy of the program, as lock files:
// flock on files in $XDG_RUNTIME_DIR/tallybrook/, or, without that folder, in
// a folder of the user's own under the temporary folder
// ("tallybrook-<uid>/", mode 0700). The system drops a lock when its
// process ends, so a copy that dies never leaves a mutex owned.
//
// Each object is one handle. Two handles of one name exclude each other even
// inside one process, as two processes would; one handle may be waited on
// again while it owns the mutex (ownership is counted, as with the system's
// mutexes on Windows).
namespace tb {

class named_mutex {
public:
    // Opens (creates when needed) the mutex of that name, not owned. Raises
    // e_error when the name is empty or holds "/", or when the lock folder
    // or files cannot be made.
    explicit named_mutex(const std::string& name);
    ~named_mutex();
    named_mutex(const named_mutex&) = delete;
    named_mutex& operator=(const named_mutex&) = delete;

    // True when another handle of this name was open when this one was made
    // (the system's "already exists").
    bool existed() const { return existed_; }
    // Waits up to timeout_ms (negative: without limit) for ownership; true
    // when owned. A handle that owns the mutex gets it again at once.
    bool wait(int timeout_ms);
    // Gives one count of ownership back; false when not owned.
    bool release();
    bool owned() const { return owned_ > 0; }
    const std::string& name() const { return name_; }

private:
    std::string name_;
    int owner_fd_ = -1;   // locked exclusively while owned
    int open_fd_ = -1;    // locked shared while the handle exists
    int owned_ = 0;
    bool existed_ = false;
};

// The folder of the lock files (ends with "/"), created when missing;
// raises e_error when it cannot be made.
std::string mutex_folder();

}  // namespace tb
