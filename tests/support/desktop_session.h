#pragma once
#include <map>
#include <string>
#include <vector>

namespace tbtest {

// A program started by a test (no shell), stopped by its pid: SIGTERM, and
// SIGKILL when it has not ended after a few seconds.
class child_process {
public:
    // Starts program with the arguments; env entries are added to (or
    // replace those of) this process's environment.
    child_process(const std::string& program, const std::vector<std::string>& args,
                  const std::map<std::string, std::string>& env = {}, int keep_fd = -1);
    ~child_process();
    child_process(const child_process&) = delete;
    child_process& operator=(const child_process&) = delete;

    int pid() const { return pid_; }
    // True while the process runs; the exit status is kept once it ended.
    bool running();
    // Waits up to that long for the end; the exit status, or -1.
    int wait_exit(int milliseconds);
    void stop();

private:
    int pid_ = 0;
    int status_ = -1;
};

// Runs a program to its end and returns what it wrote to stdout (trailing
// line breaks cut); status receives its exit status.
std::string program_output(const std::string& program, const std::vector<std::string>& args,
                           const std::map<std::string, std::string>& env, int* status = nullptr);

// True when the program is found on PATH.
bool on_path(const std::string& program);

// A desktop of the test's own: Xvfb on a display it picks itself
// (-displayfd) and the openbox window manager on it, both stopped when the
// object goes. ready() is false (reason() says why) when a part is missing.
class desktop_session {
public:
    desktop_session();
    ~desktop_session();

    bool ready() const { return !display_.empty(); }
    const std::string& reason() const { return reason_; }
    // ":N"
    const std::string& display() const { return display_; }
    // Runs a command-line tool on this display (xdotool, import, xprop).
    std::string run(const std::string& program, const std::vector<std::string>& args, int* status = nullptr) const;

private:
    std::string display_, reason_;
    child_process* xvfb_ = nullptr;
    child_process* wm_ = nullptr;
};

}  // namespace tbtest
