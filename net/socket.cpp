#include "net/socket.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "net/tls_session.h"

namespace tb {

int poll_socket(int fd, short events, int milliseconds, short& revents) {
    using clock = std::chrono::steady_clock;
    if (milliseconds < 0) milliseconds = 0;
    const auto deadline = clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        pollfd p{fd, events, 0};
        int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(
                           deadline - clock::now()).count());
        int rc = ::poll(&p, 1, left < 0 ? 0 : left);
        if (rc < 0 && errno == EINTR) continue;
        revents = p.revents;
        return rc;
    }
}

t_socket::t_socket(int port_, const std::string& host_) : port(port_), host(host_) {}

t_socket::~t_socket() { Close(); }

bool t_socket::PrepareAddress() {
    if (port < 1 || port > 65535) {
        SocketError(EINVAL, std::strerror(EINVAL) + (" (port " + std::to_string(port) + ")"));
        return false;
    }
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    return true;
}

void t_socket::Status(const std::string& text) { Notify(4, 0, text); }

void t_socket::Error(int code) { Notify(2, code, std::string()); }

void t_socket::SocketError(int code, const std::string& text) {
    Notify(3, code, text);
    Close();
}

void t_socket::SocketError(int code) { SocketError(code, std::strerror(code)); }

void t_socket::Failure(int code, const std::string& text) {
    Notify(2, code, text);
    Close();
}

void t_socket::Report(const tls_failure& failure) {
    if (failure.kind == 3)
        SocketError(failure.code, failure.text);
    else
        Failure(failure.code, failure.text);
}

void t_socket::Notify(int kind, std::int64_t value, const std::string& text, std::int64_t size) {
    if (!callback) return;
    if (callback(kind, value, size, text, user_data) != 0) Cancel();
}

void t_socket::Cancel() {}

bool t_socket::Connect() {
    Close();
    peer_closed = false;
    peer_truncated = false;
    handle = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (handle < 0) {
        int code = errno;
        handle = -1;
        SocketError(code);
        return false;
    }
    if (!PrepareAddress()) {
        Close();
        return false;
    }
    if (::connect(handle, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
        return true;
    int code = errno;
    if (code == EINTR || code == EINPROGRESS) {
        // The connection goes on in the background: wait for its outcome.
        short revents = 0;
        if (poll_socket(handle, POLLOUT, 24 * 3600 * 1000, revents) > 0) {
            socklen_t len = sizeof code;
            if (::getsockopt(handle, SOL_SOCKET, SO_ERROR, &code, &len) != 0) code = errno;
            if (code == 0) return true;
        }
    }
    SocketError(code);
    return false;
}

void t_socket::Close() {
    if (tls) {
        tls->close();
        tls.reset();
    }
    if (handle < 0) return;
    ::shutdown(handle, SHUT_WR);
    ::close(handle);
    handle = -1;
}

bool t_socket::WaitReadable(int milliseconds) {
    if (handle < 0) return false;
    if (tls) return tls->wait_readable(milliseconds);
    short revents = 0;
    int rc = poll_socket(handle, POLLIN, milliseconds, revents);
    // A closed connection or a pending error counts as readable: the receive
    // that follows tells which.
    return rc == 1 && (revents & (POLLIN | POLLHUP | POLLERR)) != 0;
}

std::size_t t_socket::Receive(char* destination, std::size_t length) {
    if (handle < 0) {
        SocketError(ENOTCONN);
        return 0;
    }
    if (!WaitReadable(read_timeout)) return 0;
    if (tls) {
        tls_session::result outcome = tls_session::result::data;
        tls_failure failure;
        const std::size_t n = tls->read(destination, length, read_timeout, outcome, failure);
        if (outcome == tls_session::result::closed || outcome == tls_session::result::truncated) {
            peer_closed = true;
            peer_truncated = outcome == tls_session::result::truncated;
        } else if (outcome == tls_session::result::failed) {
            Report(failure);
        }
        return n;
    }
    for (;;) {
        ssize_t n = ::recv(handle, destination, length, 0);
        if (n == 0 && length > 0) peer_closed = true;
        if (n >= 0) return std::size_t(n);
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
        SocketError(errno);
        return 0;
    }
}

std::size_t t_socket::ReceiveIntoBuffer() {
    std::size_t n = Receive(buffer.wpos, buffer.space());
    buffer.commit(n);
    return n;
}

void t_socket::ReceiveAll() {
    while (ReceiveIntoBuffer() > 0 && WaitReadable(drain_wait)) {
    }
}

bool t_socket::Drain() {
    buffer.reset();
    if (WaitReadable(drain_wait)) ReceiveAll();
    bool complete = buffer.space() > 0;
    buffer.reset();
    return complete;
}

bool t_socket::Send(const void* data, std::size_t length) {
    if (handle < 0) {
        SocketError(ENOTCONN);
        return false;
    }
    const char* p = static_cast<const char*>(data);
    std::size_t left = length;
    if (tls) {
        tls_failure failure;
        if (!tls->write(p, length, read_timeout, failure)) {
            Report(failure);
            return false;
        }
        left = 0;
    }
    while (left > 0) {
        // MSG_NOSIGNAL: a peer that has gone gives an error, not SIGPIPE.
        ssize_t n = ::send(handle, p, left, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                short revents = 0;
                poll_socket(handle, POLLOUT, 1000, revents);
                continue;
            }
            SocketError(errno);
            return false;
        }
        p += n;
        left -= std::size_t(n);
    }
    Status(std::string(static_cast<const char*>(data), length));
    return true;
}

bool t_socket::SendText(const std::string& text) { return Send(text.data(), text.size()); }

bool t_socket::SendLine(const std::string& text) { return SendText(text + "\r\n"); }

bool t_socket::IsCancelled() {
    if (cancel && cancel->load() != 0) {
        Cancel();
        return true;
    }
    return false;
}

}  // namespace tb
