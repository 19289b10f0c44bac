#include "net/http_download.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "core/base/errors.h"
#include "core/base/file_helpers.h"
#include "core/base/system_helpers.h"
#include "core/base/time_helpers.h"
#include "core/base/utf8.h"
#include "net/file_times.h"
#include "net/http_date.h"
#include "net/http_headers.h"
#include "net/http_url.h"
#include "net/proxy_auth_basic.h"
#include "net/proxy_auth_ntlm.h"

namespace tb {

namespace {

// Request parts (bits) and the requests the states send.
constexpr unsigned req_probe = 411;
constexpr unsigned req_ntlm_negotiate = 443;
constexpr unsigned req_ntlm_authenticate = 475;
constexpr unsigned req_cookie_probe = 287;
constexpr unsigned req_download_cookie = 543;
constexpr unsigned req_download = 539;

std::string lower_ascii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

bool try_int64(const std::string& s, std::int64_t& v) {
    if (s.empty() || s.size() > 18) return false;
    std::int64_t r = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        r = r * 10 + (c - '0');
    }
    v = r;
    return true;
}

// A size from the answer; one that cannot be read is a conversion error.
std::int64_t to_int64(const std::string& s) {
    std::int64_t v = 0;
    if (!try_int64(s, v)) throw e_error("'" + s + "' is not a valid integer value");
    return v;
}

// NTLM names the workstation by its short name, without the host name's
// domain part.
std::string workstation_name() {
    std::string name = get_computername();
    return name.substr(0, name.find('.'));
}

bool write_all(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(std::size_t(n));
    }
    return true;
}

enum class login { none, ntlm, basic };

// The login a proxy's schemes (its comma-separated list) ask for: NTLM
// when it is one of them, else Basic when the text holds it.
login login_scheme(const std::string& schemes) {
    std::size_t b = 0;
    for (;;) {
        std::size_t e = schemes.find(',', b);
        if (schemes.substr(b, e == std::string::npos ? e : e - b) == "NTLM") return login::ntlm;
        if (e == std::string::npos) break;
        b = e + 1;
    }
    return schemes.find("Basic") != std::string::npos ? login::basic : login::none;
}

// The server of an address (for TLS and the tunnel) and its port.
void address_server(const std::string& url, std::string& server, int& port) {
    if (!split_host_port(http_url_host(url), server, port)) server = http_url_host(url);
    if (port < 0) port = http_url_default_port(url, 80);
}

// The first bytes of the old file, copied into the new one for a resumed
// download; links are not followed.
bool copy_prefix(const std::string& from, int to, std::int64_t bytes) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (in < 0) return false;
    char block[65536];
    bool ok = true;
    while (ok && bytes > 0) {
        const ssize_t n = ::read(in, block, std::size_t(std::min<std::int64_t>(bytes, sizeof block)));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        ok = write_all(to, std::string_view(block, std::size_t(n)));
        bytes -= n;
    }
    ::close(in);
    return ok;
}

}  // namespace

bool has_control_chars(const std::string& text) {
    for (unsigned char c : text)
        if (c < 32 || c == 127) return true;
    return false;
}

std::string http_error_text(int code) {
    switch (code) {
    case http_err_open_file: return "Can't Open Destination File";
    case http_err_write_file: return "Can't Write To Destination File";
    case http_err_no_data: return "No Data For Read";
    case http_err_more_data: return "More Data For Read";
    case http_err_closed: return "Connection Closed";
    case http_err_cancel: return "User Cancel Download";
    case http_err_no_response: return "No Response";
    case http_err_bad_text: return "Invalid Characters In Request";
    case http_err_too_large: return "Resource Too Large";
    default: return {};
    }
}

t_http::t_http(int port_, const std::string& host_) : t_client(port_, host_) {}

t_http::~t_http() {
    close_file();
    if (!work_.empty()) ::unlink(work_.c_str());
}

void t_http::fail(int code, const std::string& text) {
    if (state == 9) return;
    state = 9;
    Notify(2, code, text);
}

void t_http::Failure(int code, const std::string& text) {
    if (state == 9) return;
    fail(code, text);
    Close();
}

void t_http::Error(int code) {
    if (state == 9) return;
    std::string text = http_error_text(code);
    if (text.empty()) {
        // The reason phrase: the status line after its second blank.
        std::size_t first = status_line_.find(' ');
        std::size_t second = first == std::string::npos ? first : status_line_.find(' ', first + 1);
        if (second != std::string::npos) text = utf8::cut(status_line_.substr(second + 1), 1024);
    }
    fail(code, text);
}

void t_http::SocketError(int code, const std::string& text) {
    if (state == 9) return;
    state = 9;
    t_client::SocketError(code, text);
}

void t_http::Cancel() { Error(http_err_cancel); }

void t_http::Status(const std::string& text) {
    static const std::string name = "Proxy-Authorization:";
    std::string shown;
    std::size_t b = 0;
    while (b < text.size()) {
        std::size_t e = text.find("\r\n", b);
        e = e == std::string::npos ? text.size() : e + 2;
        std::string_view line(text.data() + b, e - b);
        if (line.size() >= name.size() && lower_ascii(std::string(line.substr(0, name.size()))) == lower_ascii(name))
            shown += name + " " + (line.ends_with("\r\n") ? "\r\n" : "");
        else
            shown += line;
        b = e;
    }
    t_client::Status(shown);
}

std::string t_http::HeaderValue(int kind) const { return tb::HeaderValue(header, kind); }

bool t_http::ReadHeader() {
    buffer.reset();
    header.clear();
    status = 0;
    status_line_.clear();
    http10_ = false;
    if (!WaitReadable(timeouts.header_ms)) {
        Error(http_err_no_response);
        return false;
    }
    std::size_t end;
    while ((end = buffer.find("\r\n\r\n")) == 0) {
        if (ReceiveIntoBuffer() == 0) {
            Error(http_err_no_response);
            return false;
        }
    }
    std::string text(buffer.rpos, end - 1);
    buffer.skip(end - 1 + 4);
    header = split_header_lines(text);
    status_line_ = header.front();

    // "HTTP/x.y nnn reason": anything else is no answer of this protocol,
    // and its bytes are no resource.
    std::string_view line = status_line_;
    std::size_t blank = line.find(' ');
    bool valid = line.rfind("HTTP/", 0) == 0 && blank != std::string_view::npos &&
                 line.size() >= blank + 4;
    if (valid) {
        std::string_view code = line.substr(blank + 1, 3);
        for (char c : code) valid = valid && c >= '0' && c <= '9';
        valid = valid && (line.size() == blank + 4 || line[blank + 4] == ' ');
        if (valid) status = (code[0] - '0') * 100 + (code[1] - '0') * 10 + (code[2] - '0');
    }
    if (!valid) {
        Error(http_err_no_response);
        return false;
    }
    http10_ = line.rfind("HTTP/1.0", 0) == 0;
    Notify(5, 0, text);
    return state != 9;
}

bool t_http::to_proxy() const { return use_proxy && !http_url_secure(url); }

bool t_http::answer_closes() const {
    const std::string connection = lower_ascii(HeaderValue(7));
    return connection == "close" || (http10_ && connection != "keep-alive");
}

// To the proxy or the server; for an https address then, through a proxy,
// the tunnel to the server, and TLS with the server.
bool t_http::open_connection() {
    requests_on_connection_ = 0;
    if (!Connect()) return false;
    if (!http_url_secure(url)) return true;
    std::string server;
    int server_port = -1;
    address_server(url, server, server_port);
    if (use_proxy && !open_tunnel(server + ":" + std::to_string(server_port))) return false;
    return StartTls(server, timeouts.header_ms);
}

// CONNECT with the proxy's login, as for requests through it: NTLM when it
// is offered (negotiate, then authenticate, on one connection), else Basic,
// which every later request carries at once.
bool t_http::open_tunnel(const std::string& authority) {
    unsigned ntlm = 0;   // the NTLM message of the next CONNECT: 32 negotiate, 64 authenticate
    for (;;) {
        if (requests_on_connection_ > 0) {
            // The rest of the refusal is thrown away; a new connection when
            // the proxy closes this one.
            const bool complete = Drain();
            if (answer_closes() || !complete || peer_closed) {
                if (!Connect()) return false;
                requests_on_connection_ = 0;
            }
        }
        const std::string connect = "CONNECT " + authority + " HTTP/1.1\r\n"
                                    "Host: " + authority + "\r\n"
                                    "User-Agent: Mozilla/4.0 (User)\r\n" +
                                    proxy_login(ntlm) + "Proxy-Connection: Keep-Alive\r\n";
        if (!SendLine(connect) || state == 9) return false;
        ++requests_on_connection_;
        if (!ReadHeader()) return false;
        if (status >= 200 && status < 300) {
            // The tunnel is the connection now: its answer says nothing of
            // the server's.
            status = 0;
            header.clear();
            http10_ = false;
            requests_on_connection_ = 0;
            return true;
        }
        if (status == 407 && ntlm == 32) {
            auth_text = HeaderValue(6);
            ntlm = 64;
            continue;
        }
        if (status == 407 && ntlm == 0 && !basic) {
            auth_text = HeaderValue(1);
            const login wanted = login_scheme(auth_text);
            if (wanted == login::ntlm) {
                ntlm = 32;
                continue;
            }
            if (wanted == login::basic) {
                basic = true;
                continue;
            }
        }
        Error(status);
        return false;
    }
}

void t_http::reopen() {
    Close();
    header.clear();
    http10_ = false;
    reconnect_ = false;
    open_connection();
}

void t_http::PrepareConnection() {
    if (state == 9 || state == 10) return;
    if (answer_closes() || reconnect_ || handle < 0) reopen();
}

std::string t_http::build_request(unsigned bits) const {
    std::string r;
    auto line = [&r](const std::string& s) {
        r += s;
        r += "\r\n";
    };
    if (bits & 1) line("GET " + (path_only ? http_url_path(url) : url) + " HTTP/1.1");
    if (bits & 2) line("User-Agent: Mozilla/4.0 (User)");
    if (bits & 4) line("Cookie: " + cookie);
    if (bits & 16) line("Host: " + http_url_host(url));
    if (bits & 8) line("Accept: */*");
    if (bits & 1) {
        line("Referer: " + http_url_base(url));
        line("Pragma: no-cache");
        line("Cache-Control: no-cache");
    }
    // The proxy's credentials never go to anyone but the proxy: not to a
    // server directly, nor through a tunnel.
    if (to_proxy()) r += proxy_login(bits);
    if (bits & 128) line("Proxy-Connection: Keep-Alive");
    if (bits & 256)
        line("Range: bytes=" + std::to_string(existing_size) + "-" + std::to_string(existing_size + 1));
    if (bits & 512) line("Range: bytes=" + std::to_string(range_start) + "-");
    return r;
}

std::string t_http::proxy_login(unsigned bits) const {
    std::string r;
    if (bits & 32)
        r += "Proxy-Authorization: NTLM " +
             NtlmHeaderValue(workstation, domain, proxy_user, proxy_password, std::string()) + "\r\n";
    if (bits & 64)
        r += "Proxy-Authorization: NTLM " +
             NtlmHeaderValue(workstation, domain, proxy_user, proxy_password, auth_text) + "\r\n";
    if (basic) r += "Proxy-Authorization: Basic " + BasicCredentials(proxy_user, proxy_password) + "\r\n";
    return r;
}

bool t_http::request(unsigned bits) {
    PrepareConnection();
    if (state == 9) return false;
    // What is left of the previous answer on this connection is thrown
    // away. A fresh connection when more is left than the buffer holds, or
    // when the peer has closed this one without saying so (as proxies that
    // keep no connections do).
    if (requests_on_connection_ > 0) {
        bool complete = Drain();
        if (!complete || peer_closed) {
            reopen();
            if (state == 9) return false;
        }
    }
    if (!SendLine(build_request(bits)) || state == 9) return false;
    ++requests_on_connection_;
    return ReadHeader();
}

void t_http::Run() {
    workstation = workstation_name();
    domain = get_userdomain();
    read_timeout = timeouts.receive_ms;
    drain_wait = timeouts.drain_ms;
    if (!destination.empty() && destination.back() == '/') destination += http_url_file(url);
    local_date = 0;
    file_write_time(destination, local_date);
    existing_size = (options & http_option_resume) ? get_filesize(destination) : 0;
    state = 0;
    status = 0;
    requests_on_connection_ = 0;
    if (has_control_chars(url)) {
        Error(http_err_bad_text);
    } else if (open_connection()) {
        while (state != 9 && state != 10) step();
    } else if (state != 9) {
        state = 9;
    }
    finish_file();
    Close();
    if (state == 10) Notify(1, total, std::string(), total);
}

void t_http::step() {
    if (IsCancelled()) return;
    if (status > 299) {
        Error(status);
        return;
    }
    switch (state) {
    case 0:
        if (!request(req_probe)) return;
        if (status == 403 && !path_only) {
            path_only = true;
            status = 0;
        } else if (status == 407) {
            // Only a proxy may ask for its login; an origin's 407 ends.
            if (!to_proxy()) return;
            auth_text = HeaderValue(1);
            const login wanted = login_scheme(auth_text);
            if (wanted == login::ntlm) {
                status = 0;
                state = 1;
            } else if (wanted == login::basic) {
                basic = true;
                status = 0;
                state = 3;
            }
        } else {
            state = 4;
        }
        break;
    case 1:
        if (!request(req_ntlm_negotiate)) return;
        auth_text = HeaderValue(6);
        if (status == 407) {
            status = 0;
            state = 2;
        } else {
            state = 4;
        }
        break;
    case 2:
        if (!request(req_ntlm_authenticate)) return;
        state = 4;
        break;
    case 3:
        if (!request(req_probe)) return;
        state = 4;
        break;
    case 5:
        if (!request(req_cookie_probe)) return;
        if (status < 300)
            state = 6;
        else if (status == 416)
            answer_416();
        break;
    case 6:
        download();
        break;
    case 7:
        open_file();
        break;
    case 8:
        receive_body();
        break;
    default:
        break;
    }
    // The answer is evaluated in the step that read it, before the next
    // step's status check could end the transfer.
    if (state == 4) evaluate();
}

void t_http::evaluate() {
    if (status < 300) {
        cookie = HeaderValue(5);
        if (has_control_chars(cookie)) {
            Error(http_err_bad_text);
            return;
        }
        state = cookie.empty() ? 6 : 5;
    } else if (status == 416) {
        answer_416();
    } else if (status == 302) {
        redirect();
    }
    // Any other status ends the transfer at the next step.
}

void t_http::answer_416() {
    // The range asked for lies beyond the resource: complete when the
    // resource is exactly the size of the file; otherwise fetched whole.
    std::string range;
    if (header_field(header, "Content-Range", range)) {
        std::int64_t stated = to_int64(HeaderValue(2));
        if (stated == existing_size) {
            total = stated;
            status = 0;
            if (stated == 0 && !create_empty_destination()) {
                Error(http_err_open_file);
                return;
            }
            state = 10;
            return;
        }
    }
    status = 0;
    state = 6;
}

void t_http::redirect() {
    std::string location = HeaderValue(8);
    if (has_control_chars(location)) {
        Error(http_err_bad_text);
        return;
    }
    if (location.empty() || ++redirects_ > http_max_redirects) return;   // the 302 ends it
    const std::string target = resolve_location(url, location);
    const bool secure = http_url_secure(target);
    if (!secure && !http_url_plain(target)) return;   // another scheme: the 302 ends it
    const bool was_secure = http_url_secure(url);
    if (was_secure && !secure) {
        // Nothing of a secure transfer goes on in the clear.
        std::string server;
        int server_port = -1;
        address_server(url, server, server_port);
        fail(http_err_insecure_redirect, "Сервер \"" + server + "\" перенаправил загрузку на незащищённый адрес \"" +
                                             utf8::cut(target, 256) + "\". Переход отклонён.  ");
        return;
    }
    const std::string old_authority = http_url_host(url);
    url = target;
    status = 0;
    state = 0;
    if (!use_proxy) {
        // Directly connected: the new address's server, on its own port.
        std::string new_host;
        int new_port = -1;
        if (!split_host_port(http_url_host(url), new_host, new_port)) new_host = http_url_host(url);
        if (new_port < 0) new_port = http_url_default_port(url, direct_port);
        if (new_host != host || new_port != port || secure != was_secure) {
            host = new_host;
            port = new_port;
            reconnect_ = true;
        }
    } else if (secure && (!was_secure || http_url_host(url) != old_authority)) {
        // A tunnel leads to one server: another needs its own.
        reconnect_ = true;
    }
}

void t_http::download() {
    // The probe's answer tells size, start and date of the resource.
    std::string stated = HeaderValue(2);
    total = stated == "*" ? 0 : to_int64(stated);   // "*": the server does not know
    if (too_large(total)) return;
    if (!try_int64(HeaderValue(3), range_start)) range_start = 0;
    remote_date = ParseHttpDate(HeaderValue(4)) + local_utc_offset();
    if (datetime_to_str(remote_date) != datetime_to_str(local_date)) range_start = 0;
    if (!request(cookie.empty() ? req_download : req_download_cookie)) return;
    if (status < 300) state = 7;
}

void t_http::open_file() {
    // Where the body goes and where it ends, as the download's own answer
    // says: a server that ignores the range sends the whole resource.
    std::string value;
    chunked_ = header_field(header, "Transfer-Encoding", value) &&
               lower_ascii(value).find("chunked") != std::string::npos;
    bool has_length = !chunked_ && header_field(header, "Content-Length", value);
    std::int64_t length = has_length ? to_int64(value) : 0;
    std::string range;
    if (status == 206 && header_field(header, "Content-Range", range)) {
        range_start = to_int64(HeaderValue(3));
        std::string stated = HeaderValue(2);
        length_known_ = true;
        if (stated == "*") {
            length_known_ = has_length;
            total = has_length ? range_start + length : 0;
        } else {
            total = to_int64(stated);
        }
    } else {
        range_start = 0;
        length_known_ = has_length || status == 204;
        total = has_length ? length : 0;
    }
    if (chunked_) length_known_ = false;
    if (too_large(total)) return;

    // The body goes into a fresh file beside the destination; a resumed
    // one starts with the bytes the destination already holds.
    const std::string folder = extract_path(destination);
    work_ = (folder.empty() ? std::string("./") : folder) + "." + extract_name(destination) + ".XXXXXX";
    file = ::mkostemp(work_.data(), O_CLOEXEC);
    if (file < 0) {
        work_.clear();
    } else if (range_start > 0 && (get_filesize(destination) != range_start ||
                                   !copy_prefix(destination, file, range_start))) {
        close_file();
    }
    if (file < 0) {
        Error(http_err_open_file);
        return;
    }
    size_ = range_start;
    set_file_write_time(file, remote_date);
    state = 8;
}

void t_http::receive_body() {
    std::string_view data = buffer.data();
    std::string decoded;
    if (chunked_) {
        if (!chunks_.feed(data, decoded)) {
            Error(http_err_no_data);
            return;
        }
        data = decoded;
    } else if (length_known_ && std::int64_t(data.size()) > total - size_) {
        data = data.substr(0, std::size_t(total > size_ ? total - size_ : 0));
    }
    buffer.reset();
    if (!data.empty()) {
        if (too_large(size_ + std::int64_t(data.size()))) return;
        if (!write_all(file, data)) {
            Error(http_err_write_file);
            return;
        }
        size_ += std::int64_t(data.size());
        // Written after the data, so that the file keeps the resource's date.
        set_file_write_time(file, remote_date);
    }
    Notify(1, total, std::string(), size_);
    if (state == 9) return;
    if ((length_known_ && size_ >= total) || (chunked_ && chunks_.finished())) {
        if (!length_known_) total = size_;
        state = 10;
        return;
    }
    if (!WaitReadable(timeouts.body_ms)) {
        Error(size_ < total ? http_err_no_data : http_err_more_data);
        return;
    }
    if (ReceiveIntoBuffer() == 0) {
        if (state == 9) return;
        if (!peer_closed) {
            // The wait ran out inside a TLS record.
            Error(size_ < total ? http_err_no_data : http_err_more_data);
        } else if (!length_known_ && !chunked_ && !peer_truncated) {
            // A body without a stated length ends when the server closes
            // (over TLS only with the closing alert: without it the body
            // may have been cut short).
            total = size_;
            state = 10;
        } else {
            Error(http_err_closed);
        }
    }
}

bool t_http::create_empty_destination() {
    int fd = ::open(destination.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

bool t_http::too_large(std::int64_t size) {
    if (size <= http_max_bytes) return false;
    Error(http_err_too_large);
    return true;
}

void t_http::close_file() {
    if (file >= 0) ::close(file);
    file = -1;
}

// A complete body takes the destination's name; any other is removed.
void t_http::finish_file() {
    const bool was_open = file >= 0;
    const bool closed = !was_open || ::close(file) == 0;
    file = -1;
    if (work_.empty()) return;
    if (state == 10 && was_open && closed && ::rename(work_.c_str(), destination.c_str()) == 0) {
        work_.clear();
        return;
    }
    ::unlink(work_.c_str());
    work_.clear();
    if (state == 10) {
        state = 9;
        Notify(2, http_err_write_file, http_error_text(http_err_write_file));
    }
}

bool http_download(const std::string& url, const std::string& destination,
                   const std::string& proxy_host, const std::string& proxy_user,
                   const std::string& proxy_password, int proxy_port,
                   const socket_callback& callback, std::uintptr_t user_data,
                   const std::atomic<int>* cancel, unsigned options,
                   const http_timeouts& timeouts) {
    const int port = proxy_port > 0 ? proxy_port : 80;
    std::string host = proxy_host;
    int connect_port = port;
    if (proxy_host.empty()) {
        int url_port = -1;
        if (!split_host_port(http_url_host(url), host, url_port)) host = http_url_host(url);
        connect_port = url_port > 0 ? url_port : http_url_default_port(url, port);
    }
    t_http http(connect_port, host);
    http.use_proxy = !proxy_host.empty();
    http.direct_port = port;
    http.proxy_user = proxy_user;
    http.proxy_password = proxy_password;
    http.callback = callback;
    http.user_data = user_data;
    http.cancel = cancel;
    http.destination = destination;
    http.url = url;
    http.options = options;
    http.timeouts = timeouts;
    http.Run();
    return http.state == 10;
}

}  // namespace tb
