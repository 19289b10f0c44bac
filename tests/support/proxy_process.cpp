#include "tests/support/proxy_process.h"

#include <arpa/inet.h>
#include <crypt.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace tbtest {

namespace {

const char* const squid_binary = "/usr/sbin/squid";
const char* const ncsa_helper = "/usr/lib/squid/basic_ncsa_auth";
const char* const ntlm_helper = "/usr/lib/squid/ntlm_fake_auth";

bool executable(const char* path) { return ::access(path, X_OK) == 0; }

}  // namespace

int free_port() {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

bool accepts(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(std::uint16_t(port));
    bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(fd);
    return ok;
}

std::string read_text(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

proxy_process::proxy_process(std::vector<std::string> argv, const std::string& dir, int port,
                             const std::string& port_file)
    : dir_(dir), port_(port) {
    pid_ = ::fork();
    if (pid_ == 0) {
        // Ends with the test process, should that die first.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        int out = ::open((dir + "out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0) {
            ::dup2(out, 1);
            ::dup2(out, 2);
        }
        std::vector<char*> args;
        for (std::string& a : argv) args.push_back(a.data());
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        if (port_ <= 0 && !port_file.empty()) port_ = std::atoi(read_text(port_file).c_str());
        if (port_ > 0 && accepts(port_)) {
            ready_ = true;
            return;
        }
        int st = 0;
        if (::waitpid(pid_, &st, WNOHANG) == pid_) {
            pid_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

proxy_process::~proxy_process() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (std::chrono::steady_clock::now() < deadline) {
        int st = 0;
        if (::waitpid(pid_, &st, WNOHANG) == pid_) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ::kill(pid_, SIGKILL);
    int st = 0;
    ::waitpid(pid_, &st, 0);
}

bool squid_proxy::available() {
    return executable(squid_binary) && executable(ncsa_helper) && executable(ntlm_helper);
}

squid_proxy::squid_proxy(bool with_ntlm) {
    // squid started as root runs as the user "proxy": its folder and files
    // must be open to it.
    ::chmod(dir_.path().c_str(), 0777);
    const std::string passwd = dir_.file("passwd");
    write_file(passwd, std::string("tbuser:") + ::crypt("s3cret", "$1$tbsalt01$") + "\n");
    ::chmod(passwd.c_str(), 0644);
    port_ = free_port();
    std::string conf = "http_port 127.0.0.1:" + std::to_string(port_) + "\n" +
                       "pid_filename " + dir_.file("squid.pid") + "\n" +
                       "cache_log " + dir_.file("cache.log") + "\n" +
                       "access_log " + dir_.file("access.log") + "\n" +
                       "coredump_dir " + dir_.path() + "\n"
                       "cache deny all\n"
                       "cache_mem 8 MB\n"
                       "shutdown_lifetime 1 seconds\n"
                       "visible_hostname tbtest\n"
                       "pinger_enable off\n"
                       "netdb_filename none\n";
    if (with_ntlm)
        conf += std::string("auth_param ntlm program ") + ntlm_helper + "\nauth_param ntlm children 2\n";
    conf += std::string("auth_param basic program ") + ncsa_helper + " " + passwd + "\n" +
            "auth_param basic children 2\n"
            "auth_param basic realm test\n"
            "acl auth proxy_auth REQUIRED\n"
            "http_access allow auth\n"
            "http_access deny all\n";
    write_file(dir_.file("squid.conf"), conf);
    // The service name keeps squid's shared memory apart from other runs.
    static int runs = 0;
    std::string name = "tb" + std::to_string(::getpid()) + (with_ntlm ? "n" : "b") + std::to_string(++runs);
    process_ = std::make_unique<proxy_process>(
        std::vector<std::string>{squid_binary, "-N", "-n", name, "-f", dir_.file("squid.conf")}, dir_.path(),
        port_);
}

std::string squid_proxy::failure() const {
    return (process_ ? process_->output() : std::string()) + read_text(dir_.file("cache.log"));
}

}  // namespace tbtest
