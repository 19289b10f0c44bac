#pragma once
#include <atomic>
#include <cstdint>
#include <string>

#include "core/base/formats.h"
#include "net/chunked_body.h"
#include "net/client_socket.h"

// The download of one resource over HTTP/1.1, plain or over TLS (https),
// into a file, through a proxy or directly: proxy login (Basic or NTLM), one
// cookie, redirects by 302, byte ranges for resuming, progress and errors
// through the callback. The work is a state machine that sends one request
// per step on a kept-alive connection:
//   0 probe, 1 NTLM negotiate, 2 NTLM authenticate, 3 Basic login,
//   4 evaluate, 5 cookie probe, 6 download, 7 open file, 8 receive body,
//   9 failed, 10 done.
//
// The shell wires its settings into http_download: ProxyServer, ProxyUser,
// ProxyPassword (deciphered) and ProxyPort (a text that is no number gives
// 80); the time-outs are fixed (http_timeouts' defaults).
//
// An https address goes over TLS (net/tls_session.h) to its server: directly
// on the address's port, else 443; through a proxy inside a tunnel that a
// CONNECT request opens, with the proxy's login, so that the requests and
// answers pass the proxy enciphered. The states run inside the tunnel as
// they would on a direct connection.
namespace tb {

// Waits of the transfer, in milliseconds. Only tests shorten them.
struct http_timeouts {
    int header_ms = 20000;   // for the first bytes of each response header; a TLS handshake
    int body_ms = 30000;     // between blocks of the body
    int receive_ms = 5000;   // each receive
    int drain_ms = 1000;     // for the rest of an earlier answer
};

// Option bit 0: resume, asking for the bytes after those already in the file.
inline constexpr unsigned http_option_resume = 1;
// Redirects followed in one transfer; one more ends it with the 302.
inline constexpr int http_max_redirects = 10;

// Transfer error codes (kind 2); an HTTP status above 299 that ends the
// transfer is reported with its own code and reason phrase.
inline constexpr int http_err_open_file = 801;
inline constexpr int http_err_write_file = 802;
inline constexpr int http_err_no_data = 803;
inline constexpr int http_err_more_data = 804;
inline constexpr int http_err_closed = 805;
inline constexpr int http_err_cancel = 806;
inline constexpr int http_err_no_response = 807;
// An address, redirect target or cookie holding a control character (a
// header line could be smuggled in with it): nothing more is sent.
inline constexpr int http_err_bad_text = 808;
// The resource is larger than http_max_bytes.
inline constexpr int http_err_too_large = 809;
// A secure transfer was redirected to a plain http:// address: refused, so
// that nothing of it goes on in the clear. Codes 810 and 811 are those of
// the secure layer (net/tls_session.h).
inline constexpr int http_err_insecure_redirect = 812;

// The largest resource a download takes, in bytes (set when building).
#ifndef TB_HTTP_MAX_BYTES
#define TB_HTTP_MAX_BYTES (64LL * 1024 * 1024)
#endif
inline constexpr std::int64_t http_max_bytes = TB_HTTP_MAX_BYTES;

// The text of codes 801 to 809; empty for others.
std::string http_error_text(int code);

class t_http : public t_client {
public:
    t_http(int port, const std::string& host);
    ~t_http() override;

    using t_socket::SocketError;
    // Once per transfer: state 9 and a kind-2 report with the code's text
    // (or the answer's reason phrase for an HTTP status).
    void Error(int code) override;
    // Once per transfer: state 9 and the kind-3 report; the socket closes.
    void SocketError(int code, const std::string& text) override;
    // Once per transfer: state 9 and the kind-2 report; the socket closes.
    void Failure(int code, const std::string& text) override;
    // Error 806.
    void Cancel() override;
    // The kind-4 report of a request, with the value of every
    // Proxy-Authorization line blanked (it carries the proxy login).
    void Status(const std::string& text) override;
    // Waits for the next response header and reads it into the header
    // lines; what follows it stays in the buffer as the first body bytes.
    // Error 807 when no complete header comes or it is not an HTTP answer.
    bool ReadHeader() override;
    // The transfer: connects, runs the states, closes.
    void Run();
    // Before each request: reconnects when the last answer said it closes
    // the connection (an HTTP/1.0 answer does unless it says keep-alive),
    // or when the server to connect to changed.
    void PrepareConnection();
    std::string HeaderValue(int kind) const;

    int state = 0;
    std::int64_t total = 0;          // the whole resource's size; 0 when unknown
    std::int64_t range_start = 0;    // where the body goes into the file
    std::int64_t existing_size = 0;  // the destination's size when resuming
    tdatetime local_date = 0;        // the destination's last-write time before
    tdatetime remote_date = 0;       // the resource's Last-Modified, local time
    int file = -1;
    std::string url;
    std::string destination;
    std::string workstation;
    std::string domain;
    std::string cookie;
    bool basic = false;       // every request carries the Basic login
    bool path_only = false;   // the request line names the path only

    bool use_proxy = false;   // the connection goes to a proxy
    int direct_port = 80;     // a direct connection's port when the address names none
    http_timeouts timeouts;

private:
    void fail(int code, const std::string& text);
    void step();
    bool request(unsigned bits);
    std::string build_request(unsigned bits) const;
    std::string proxy_login(unsigned bits) const;
    // Requests go to the proxy itself (a plain address through a proxy).
    bool to_proxy() const;
    bool answer_closes() const;
    bool open_connection();
    bool open_tunnel(const std::string& authority);
    void reopen();
    void evaluate();
    void answer_416();
    void redirect();
    void download();
    void open_file();
    void receive_body();
    bool create_empty_destination();
    bool too_large(std::int64_t size);
    void close_file();
    void finish_file();

    std::string status_line_;
    bool http10_ = false;         // the last answer was HTTP/1.0
    bool reconnect_ = false;      // the host to connect to changed
    int requests_on_connection_ = 0;
    int redirects_ = 0;
    bool length_known_ = false;   // the body's end is the total
    bool chunked_ = false;
    chunked_body chunks_;
    std::int64_t size_ = 0;       // bytes in the destination file
    std::string work_;            // the temporary file the body goes into
};

// True when the text holds a control character (below 32, or 127).
bool has_control_chars(const std::string& text);

// Downloads the http:// or https:// address into the file; true only when
// the whole resource is in the file. The body goes into a temporary file
// beside it (made exclusively, mode 0600) that takes the file's name only
// when complete; a failed transfer leaves the old file as it was. Redirects
// are followed to http:// and https:// addresses, but never from https to
// http (error 812); another scheme ends the transfer with the 302. An empty
// proxy host means a direct connection to the address's host, on the port
// the address names, else 443 for https and proxy_port for http; port 0
// means 80. Proxy credentials are sent only to a proxy. A server whose
// certificate does not verify ends the transfer with error 810. When the
// destination ends with "/", the address's file name is appended. The
// caller collects the error texts from the callback (kinds 2 and 3). A size
// or date in the answer whose numbers cannot be read raises the conversion
// error (e_error).
bool http_download(const std::string& url, const std::string& destination,
                   const std::string& proxy_host, const std::string& proxy_user,
                   const std::string& proxy_password, int proxy_port,
                   const socket_callback& callback, std::uintptr_t user_data,
                   const std::atomic<int>* cancel, unsigned options,
                   const http_timeouts& timeouts = {});

}  // namespace tb
