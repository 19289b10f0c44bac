#include "tests/support/desktop_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace tbtest {

namespace {

std::vector<std::string> merged_environment(const std::map<std::string, std::string>& env) {
    std::vector<std::string> out;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        if (!env.count(name)) out.push_back(entry);
    }
    for (const auto& [name, value] : env) out.push_back(name + "=" + value);
    return out;
}

// Forks and runs program; the child's stdout goes to out_fd when given.
int spawn(const std::string& program, const std::vector<std::string>& args,
          const std::map<std::string, std::string>& env, int out_fd, int keep_fd) {
    std::vector<std::string> envs = merged_environment(env);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& e : envs) envp.push_back(e.data());
    envp.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        if (out_fd >= 0) {   // a tool whose answer is read: its complaints are not
            dup2(out_fd, STDOUT_FILENO);
            const int null_fd = open("/dev/null", O_WRONLY);
            if (null_fd >= 0) dup2(null_fd, STDERR_FILENO);
        }
        for (int fd = 3; fd < 1024; ++fd)
            if (fd != keep_fd) close(fd);
        execvpe(program.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    return pid;
}

}  // namespace

child_process::child_process(const std::string& program, const std::vector<std::string>& args,
                             const std::map<std::string, std::string>& env, int keep_fd)
    : pid_(spawn(program, args, env, -1, keep_fd)) {}

child_process::~child_process() { stop(); }

bool child_process::running() {
    if (pid_ <= 0) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        pid_ = 0;
        return false;
    }
    return true;
}

int child_process::wait_exit(int milliseconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (running()) {
        if (std::chrono::steady_clock::now() > end) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return status_;
}

void child_process::stop() {
    if (!running()) return;
    kill(pid_, SIGTERM);
    if (wait_exit(5000) < 0 && pid_ > 0) {
        kill(pid_, SIGKILL);
        wait_exit(5000);
    }
}

std::string program_output(const std::string& program, const std::vector<std::string>& args,
                           const std::map<std::string, std::string>& env, int* status) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
    const pid_t pid = spawn(program, args, env, fds[1], -1);
    close(fds[1]);
    std::string out;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int st = 0;
    waitpid(pid, &st, 0);
    if (status) *status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

bool on_path(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    for (std::size_t start = 0; start <= dirs.size();) {
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string file = dirs.substr(start, end - start) + "/" + program;
        if (access(file.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

desktop_session::desktop_session() {
    for (const char* tool : {"Xvfb", "openbox", "xdotool", "import", "xprop"})
        if (!on_path(tool)) {
            reason_ = std::string(tool) + " is not installed (tools/setup installs it)";
            return;
        }
    int fds[2];
    if (pipe(fds) != 0) {
        reason_ = "no pipe";
        return;
    }
    xvfb_ = new child_process("Xvfb", {"-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24",
                                       "-nolisten", "tcp"},
                              {}, fds[1]);
    close(fds[1]);
    // Xvfb writes its display number once it accepts clients.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (poll(&p, 1, 15000) > 0) {
        char c;
        if (read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    close(fds[0]);
    if (number.empty()) {
        reason_ = "Xvfb did not start";
        return;
    }
    display_ = ":" + number;
    wm_ = new child_process("openbox", {"--sm-disable"}, {{"DISPLAY", display_}});
    // The manager is up once it owns the root window's check property.
    for (int i = 0; i < 150; ++i) {
        int status = 1;
        const std::string out = run("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}, &status);
        if (status == 0 && out.find("window id") != std::string::npos) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    reason_ = "openbox did not start";
    display_.clear();
}

desktop_session::~desktop_session() {
    delete wm_;
    delete xvfb_;
}

std::string desktop_session::run(const std::string& program, const std::vector<std::string>& args,
                                 int* status) const {
    return program_output(program, args, {{"DISPLAY", display_}}, status);
}

}  // namespace tbtest
