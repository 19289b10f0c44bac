#pragma once
#include <cstddef>
#include <memory>
#include <string>

// TLS over one connected client socket (OpenSSL): TLS 1.2 or newer, the
// server name sent for a host name (SNI), the certificate chain checked
// against the system's CA store and the certificate checked for the host
// name or address asked for. A certificate that does not verify ends the
// handshake; nothing turns the check off. All waits are bounded by the
// caller's time-outs, as on the plain socket.
namespace tb {

// Transfer error codes (kind 2) of a secure connection.
// The server's certificate did not verify.
inline constexpr int tls_err_certificate = 810;
// No secure connection could be made or kept up with the server.
inline constexpr int tls_err_connection = 811;

// For tests only: the certificates of this file are trusted instead of the
// system's store (an empty path gives the system's store back). The
// certificate is still checked in full.
void set_tls_test_ca_file(const std::string& path);

// Why a handshake, read or write failed: kind 2 with one of the codes above
// and a Russian text naming the host, or kind 3 with the system's errno and
// its text.
struct tls_failure {
    int kind = 0;
    int code = 0;
    std::string text;
};

class tls_session {
public:
    enum class result { data, timeout, closed, truncated, failed };

    // The client's handshake on the connected socket fd (made non-blocking)
    // with the server named host (a host name or an IPv4 address), within
    // timeout_ms. Null on failure, which is described in failure.
    static std::unique_ptr<tls_session> start(int fd, const std::string& host, int timeout_ms,
                                              tls_failure& failure);
    ~tls_session();
    tls_session(const tls_session&) = delete;
    tls_session& operator=(const tls_session&) = delete;

    // True when application data, the peer's close or a failure can be read
    // within the time; protocol records that carry no data do not count.
    bool wait_readable(int timeout_ms);
    // Up to length bytes within the time. Returns the bytes read (outcome
    // data) or 0 with the outcome: the time ran out, the peer closed with
    // its closing alert (closed) or without it (truncated), or a failure.
    std::size_t read(char* destination, std::size_t length, int timeout_ms, result& outcome,
                     tls_failure& failure);
    // The whole block within the time.
    bool write(const char* data, std::size_t length, int timeout_ms, tls_failure& failure);
    // Sends the closing alert without waiting for the peer's.
    void close();

private:
    struct state;
    explicit tls_session(std::unique_ptr<state> s);
    std::unique_ptr<state> s_;
};

}  // namespace tb
