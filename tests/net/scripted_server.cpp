#include "scripted_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <stdexcept>

namespace nettest {

namespace {

// Waits up to ms for the descriptor to be readable; false on time-out.
bool readable(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, ms) > 0;
}

}  // namespace

reply close_with(std::string bytes) {
    reply r;
    r.bytes = std::move(bytes);
    r.close_after = true;
    return r;
}

std::string answer(const std::string& status, std::vector<std::string> lines,
                   const std::string& body, bool no_length) {
    std::string text = "HTTP/1.1 " + status + "\r\n";
    bool has_length = false;
    for (const std::string& l : lines) {
        text += l + "\r\n";
        if (l.rfind("Content-Length:", 0) == 0) has_length = true;
    }
    if (!has_length && !no_length) text += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    return text + "\r\n" + body;
}

std::vector<std::string> lines_of(const std::string& request) {
    std::vector<std::string> lines;
    std::size_t b = 0;
    for (;;) {
        std::size_t e = request.find("\r\n", b);
        if (e == std::string::npos || e == b) break;
        lines.push_back(request.substr(b, e - b));
        b = e + 2;
    }
    return lines;
}

scripted_server::scripted_server(std::vector<std::vector<reply>> connections)
    : script_(std::move(connections)) {
    listen_fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    int one = 1;
    ::setsockopt(listen_fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (::bind(listen_fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::listen(listen_fd_, 8) != 0)
        throw std::runtime_error("scripted_server: cannot listen");
    socklen_t len = sizeof a;
    ::getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { run(); });
}

scripted_server::~scripted_server() {
    stop_ = true;
    thread_.join();
    if (listen_fd_ >= 0) ::close(listen_fd_);
}

std::vector<std::string> scripted_server::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

std::vector<std::string> scripted_server::request_lines() const {
    std::vector<std::string> out;
    for (const std::string& r : requests()) out.push_back(r.substr(0, r.find("\r\n")));
    return out;
}

void scripted_server::wait_done(int timeout_ms) const {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (!done_ && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

void scripted_server::run() {
    for (const std::vector<reply>& connection : script_) {
        int fd = -1;
        while (!stop_ && fd < 0) {
            if (readable(listen_fd_, 50)) fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
        }
        if (fd < 0) break;
        ++accepted_;
        serve(fd, connection);
        ::close(fd);
    }
    // Further connections are refused at once.
    ::close(listen_fd_);
    listen_fd_ = -1;
    done_ = true;
}

bool scripted_server::read_request(int fd, std::string& pending) {
    for (;;) {
        std::size_t end = pending.find("\r\n\r\n");
        if (end != std::string::npos) {
            std::lock_guard<std::mutex> lock(mutex_);
            requests_.push_back(pending.substr(0, end + 4));
            pending.erase(0, end + 4);
            return true;
        }
        if (stop_) return false;
        if (!readable(fd, 50)) continue;
        char buf[4096];
        ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) return false;
        pending.append(buf, std::size_t(n));
    }
}

void scripted_server::serve(int fd, const std::vector<reply>& script) {
    std::string pending;
    for (const reply& r : script) {
        if (!read_request(fd, pending)) return;
        if (r.silent) break;
        if (r.delay_ms > 0) {
            auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(r.delay_ms);
            while (!stop_ && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        std::size_t sent = 0;
        while (sent < r.bytes.size()) {
            ssize_t n = ::send(fd, r.bytes.data() + sent, r.bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += std::size_t(n);
        }
        if (r.close_after) return;
    }
    // Kept open: later requests are recorded, unanswered, until the client
    // closes.
    while (read_request(fd, pending)) {
    }
}

namespace {

int listen_loopback(int& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 16) != 0)
        throw std::runtime_error("cannot listen on 127.0.0.1");
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
    return fd;
}

}  // namespace

resource_server::resource_server(std::string body, std::string last_modified)
    : body_(std::move(body)), last_modified_(std::move(last_modified)) {
    listen_fd_ = listen_loopback(port_);
    thread_ = std::thread([this] { run(); });
}

resource_server::~resource_server() {
    stop_ = true;
    thread_.join();
    ::close(listen_fd_);
}

std::vector<std::string> resource_server::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

std::string resource_server::reply_to(const std::string& request) const {
    std::vector<std::string> lines = {"Last-Modified: " + last_modified_, "Connection: keep-alive"};
    for (const std::string& l : lines_of(request)) {
        if (l.rfind("Range: bytes=", 0) != 0) continue;
        std::string spec = l.substr(13);
        std::size_t dash = spec.find('-');
        std::size_t first = std::stoul(spec.substr(0, dash));
        std::size_t last = dash + 1 < spec.size() ? std::stoul(spec.substr(dash + 1)) : body_.size() - 1;
        if (last >= body_.size()) last = body_.size() - 1;
        if (first >= body_.size()) {
            lines.push_back("Content-Range: bytes */" + std::to_string(body_.size()));
            return answer("416 Range Not Satisfiable", lines);
        }
        lines.push_back("Content-Range: bytes " + std::to_string(first) + "-" + std::to_string(last) +
                        "/" + std::to_string(body_.size()));
        return answer("206 Partial Content", lines, body_.substr(first, last - first + 1));
    }
    return answer("200 OK", lines, body_);
}

void resource_server::run() {
    std::map<int, std::string> clients;   // descriptor -> bytes not yet a request
    while (!stop_) {
        std::vector<pollfd> fds{{listen_fd_, POLLIN, 0}};
        for (const auto& c : clients) fds.push_back({c.first, POLLIN, 0});
        if (::poll(fds.data(), fds.size(), 50) <= 0) continue;
        if (fds[0].revents & POLLIN) {
            int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0) clients[fd];
        }
        for (std::size_t i = 1; i < fds.size(); ++i) {
            if (!fds[i].revents) continue;
            int fd = fds[i].fd;
            char buf[4096];
            ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) {
                ::close(fd);
                clients.erase(fd);
                continue;
            }
            std::string& pending = clients[fd];
            pending.append(buf, std::size_t(n));
            std::size_t end;
            while ((end = pending.find("\r\n\r\n")) != std::string::npos) {
                std::string request = pending.substr(0, end + 4);
                pending.erase(0, end + 4);
                {
                    std::lock_guard<std::mutex> lock(mutex_);
                    requests_.push_back(request);
                }
                std::string r = reply_to(request);
                ::send(fd, r.data(), r.size(), MSG_NOSIGNAL);
            }
        }
    }
    for (const auto& c : clients) ::close(c.first);
}

}  // namespace nettest
