#pragma once
#include <netinet/in.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/base/buffer.h"

// A small blocking TCP client over the system's sockets: one connection, one
// fixed receive buffer, waits with time-outs on the socket itself, and an
// event callback. Everything runs on the calling thread.
//
// Socket error codes are the system's (errno values, their text from the
// system); a host name that does not resolve reports the resolver's code
// (negative) with its text.
namespace tb {

// The owner's event function: kind, value, for kind 1 the bytes now in the
// destination file (0 otherwise), the text, the user data handed back
// unchanged. A non-zero result asks the transfer to stop.
//
// kind 1: value the total size, size the bytes in the file (after each block
//         written, and once more when the transfer ended well);
// kind 2: value the error code, text the error text (a transfer error);
// kind 3: value the socket error code, text the system's message;
// kind 4: value 0, text the bytes just sent;
// kind 5: value 0, text the response header.
using socket_callback = std::function<int(int kind, std::int64_t value, std::int64_t size,
                                          const std::string& text, std::uintptr_t user_data)>;

// poll on one descriptor for the events, resumed after signals with the
// time that is left; poll's result.
int poll_socket(int fd, short events, int milliseconds, short& revents);

class tls_session;
struct tls_failure;

inline constexpr std::size_t socket_buffer_size = 20480;
inline constexpr int socket_read_timeout_ms = 5000;
inline constexpr int socket_drain_wait_ms = 1000;

class t_socket {
public:
    t_socket(int port, const std::string& host);
    virtual ~t_socket();
    t_socket(const t_socket&) = delete;
    t_socket& operator=(const t_socket&) = delete;

    // Builds the address record before connecting: family and port here,
    // the address bytes in t_client. False when it cannot be built (the
    // failure was reported through SocketError).
    virtual bool PrepareAddress();
    // Notify kind 4 with the text.
    virtual void Status(const std::string& text);
    // Notify kind 2 with the code.
    virtual void Error(int code);
    // Notify kind 3 with the code and text, then Close.
    virtual void SocketError(int code, const std::string& text);
    // Notify kind 2 with the code and its text (a failure of the secure
    // layer), then Close.
    virtual void Failure(int code, const std::string& text);
    // Calls the callback when one is set; a non-zero answer calls Cancel.
    virtual void Notify(int kind, std::int64_t value, const std::string& text,
                        std::int64_t size = 0);
    virtual void Cancel();

    // SocketError with the system's text for an errno value.
    void SocketError(int code);
    // A failure of the secure layer: kind 3 for a system error, else Failure.
    void Report(const tls_failure& failure);

    // Creates the stream socket and connects it to the prepared address.
    bool Connect();
    // Ends the secure layer (its closing alert), shuts down sending and
    // closes; nothing without a socket.
    void Close();
    bool Connected() const { return handle >= 0; }
    // Waits until data (or the peer's close, or an error) can be read.
    // Over TLS only application data counts, not the protocol's own records.
    bool WaitReadable(int milliseconds);
    // Waits up to the read time-out, then one receive of at most length
    // bytes (through TLS once it is started); 0 for an expired wait, a
    // closed connection (peer_closed is then set) or an error.
    std::size_t Receive(char* destination, std::size_t length);
    // Receive into the free space of the buffer, committed.
    std::size_t ReceiveIntoBuffer();
    // ReceiveIntoBuffer while it adds bytes and more data comes within the
    // drain wait.
    void ReceiveAll();
    // Throws away what is left of an earlier answer: when data comes within
    // the drain wait, ReceiveAll; then the buffer is emptied. False when the
    // buffer filled up, so that more may still be unread.
    bool Drain();
    // Sends the whole block; Status with the bytes sent.
    bool Send(const void* data, std::size_t length);
    bool SendText(const std::string& text);
    // The text, then carriage return and line feed.
    bool SendLine(const std::string& text);
    // True when the caller's cancel flag is set; Cancel has then been called.
    bool IsCancelled();

    int port;
    std::string host;
    int handle = -1;
    socket_callback callback;
    t_buffer buffer{socket_buffer_size};
    int read_timeout = socket_read_timeout_ms;
    const std::atomic<int>* cancel = nullptr;
    std::uintptr_t user_data = 0;
    unsigned options = 0;
    sockaddr_in address{};
    int drain_wait = socket_drain_wait_ms;
    bool peer_closed = false;   // a receive found the connection closed by the peer
    // ... and, over TLS, without the closing alert: what came may be cut short.
    bool peer_truncated = false;
    std::unique_ptr<tls_session> tls;   // the secure layer, once started (t_client)
};

}  // namespace tb
