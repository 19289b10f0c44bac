#pragma once
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// An HTTP origin (or proxy) for tests: a thread that listens on 127.0.0.1,
// a free port, and serves canned replies, one list per connection in the
// order the connections arrive. It records every request it reads. All its
// waits are bounded; it stops when the object goes away.
namespace nettest {

struct reply {
    std::string bytes;         // sent after the request was read
    int delay_ms = 0;          // before sending
    bool close_after = false;  // the server closes after sending
    bool silent = false;       // nothing is sent; the connection stays open
};

reply close_with(std::string bytes);

class scripted_server {
public:
    explicit scripted_server(std::vector<std::vector<reply>> connections);
    ~scripted_server();
    scripted_server(const scripted_server&) = delete;
    scripted_server& operator=(const scripted_server&) = delete;

    int port() const { return port_; }
    std::string origin() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // The requests read so far, each its text up to the empty line.
    std::vector<std::string> requests() const;
    // Their first lines.
    std::vector<std::string> request_lines() const;
    int connections() const { return accepted_.load(); }
    // Waits (bounded) until the script's connections are all done.
    void wait_done(int timeout_ms = 10000) const;

private:
    void run();
    void serve(int fd, const std::vector<reply>& script);
    // Reads one request; false when the client closed or the server stops.
    bool read_request(int fd, std::string& pending);

    std::vector<std::vector<reply>> script_;
    int listen_fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<bool> done_{false};
    std::atomic<int> accepted_{0};
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
    std::thread thread_;
};

// An origin serving one resource on any number of kept-alive connections,
// as a real server does: "Range: bytes=a-b" and "bytes=a-" give 206 with
// Content-Range, anything else 200 with the whole body.
class resource_server {
public:
    resource_server(std::string body, std::string last_modified);
    ~resource_server();
    resource_server(const resource_server&) = delete;
    resource_server& operator=(const resource_server&) = delete;

    int port() const { return port_; }
    std::string origin() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::vector<std::string> requests() const;

private:
    void run();
    std::string reply_to(const std::string& request) const;

    std::string body_;
    std::string last_modified_;
    int listen_fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
    std::thread thread_;
};

// The header lines of one recorded request.
std::vector<std::string> lines_of(const std::string& request);

// A plain answer: status line, the lines, a Content-Length for the body
// (unless the lines hold one or no_length), the empty line, the body.
std::string answer(const std::string& status, std::vector<std::string> lines = {},
                   const std::string& body = "", bool no_length = false);

}  // namespace nettest
