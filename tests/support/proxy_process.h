#pragma once
#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

// Proxy servers of Debian's packages for network tests: started on a free
// 127.0.0.1 port in a temporary folder and stopped by their process id.
namespace tbtest {

// A free TCP port on 127.0.0.1 (bound and released at once).
int free_port();
// True when something accepts connections on 127.0.0.1:port.
bool accepts(int port);
// The whole text of a file, "" when it is missing.
std::string read_text(const std::string& path);

// One proxy process: started in the folder with its output in "out.txt",
// ready once its port accepts; stopped with SIGTERM (SIGKILL after 15 s).
// With a port file, the process chooses its port and writes it there.
class proxy_process {
public:
    proxy_process(std::vector<std::string> argv, const std::string& dir, int port,
                  const std::string& port_file = "");
    ~proxy_process();
    proxy_process(const proxy_process&) = delete;
    proxy_process& operator=(const proxy_process&) = delete;

    bool ready() const { return ready_; }
    int port() const { return port_; }
    std::string output() const { return read_text(dir_ + "out.txt"); }

private:
    std::string dir_;
    pid_t pid_ = -1;
    int port_ = 0;
    bool ready_ = false;
};

// squid with Basic login (basic_ncsa_auth) for the user "tbuser" with the
// password "s3cret", and with NTLM (ntlm_fake_auth) when asked; its logs
// are "access.log" and "cache.log" of its folder.
class squid_proxy {
public:
    // True when squid and its helpers are installed.
    static bool available();

    explicit squid_proxy(bool with_ntlm = false);
    bool ready() const { return process_ && process_->ready(); }
    int port() const { return port_; }
    const temp_dir& dir() const { return dir_; }
    // What squid said when it did not come up.
    std::string failure() const;

private:
    temp_dir dir_{"tbsquid"};
    int port_ = 0;
    std::unique_ptr<proxy_process> process_;
};

}  // namespace tbtest
