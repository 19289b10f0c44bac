#include "net/tls_session.h"

#include <fcntl.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstring>

#include "net/client_socket.h"
#include "net/socket.h"

namespace tb {

namespace {

std::string& test_ca_file() {
    static std::string path;
    return path;
}

using clock = std::chrono::steady_clock;

int left_ms(clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now()).count();
    return left < 0 ? 0 : int(left);
}

// The socket's own reads and writes: send without SIGPIPE, so that a peer
// that has gone gives an error as on the plain socket.
int bio_write(BIO* bio, const char* data, int length) {
    BIO_clear_retry_flags(bio);
    const int fd = int(reinterpret_cast<std::intptr_t>(BIO_get_data(bio)));
    const ssize_t n = ::send(fd, data, std::size_t(length), MSG_NOSIGNAL);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) BIO_set_retry_write(bio);
    return int(n);
}

int bio_read(BIO* bio, char* data, int length) {
    BIO_clear_retry_flags(bio);
    const int fd = int(reinterpret_cast<std::intptr_t>(BIO_get_data(bio)));
    const ssize_t n = ::recv(fd, data, std::size_t(length), 0);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) BIO_set_retry_read(bio);
    return int(n);
}

long bio_ctrl(BIO*, int command, long, void*) { return command == BIO_CTRL_FLUSH ? 1 : 0; }

int bio_create(BIO* bio) {
    BIO_set_init(bio, 1);
    return 1;
}

struct bio_method {
    BIO_METHOD* method = BIO_meth_new(BIO_get_new_index() | BIO_TYPE_SOURCE_SINK, "tallybrook socket");
    bio_method() {
        BIO_meth_set_write(method, bio_write);
        BIO_meth_set_read(method, bio_read);
        BIO_meth_set_ctrl(method, bio_ctrl);
        BIO_meth_set_create(method, bio_create);
    }
    ~bio_method() { BIO_meth_free(method); }
};

BIO* socket_bio(int fd) {
    static bio_method m;
    BIO* bio = BIO_new(m.method);
    if (bio) BIO_set_data(bio, reinterpret_cast<void*>(std::intptr_t(fd)));
    return bio;
}

// Why the certificate was refused, in the user's words.
std::string certificate_reason(long code) {
    switch (code) {
    case X509_V_ERR_HOSTNAME_MISMATCH:
    case X509_V_ERR_IP_ADDRESS_MISMATCH:
        return "сертификат выдан для другого имени сервера";
    case X509_V_ERR_CERT_HAS_EXPIRED:
        return "срок действия сертификата истёк";
    case X509_V_ERR_CERT_NOT_YET_VALID:
        return "срок действия сертификата ещё не начался";
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
    case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
        return "сертификат выдан неизвестным удостоверяющим центром";
    case X509_V_ERR_CERT_REVOKED:
        return "сертификат отозван";
    default:
        return std::string("сертификат не прошёл проверку (") + X509_verify_cert_error_string(code) + ")";
    }
}

tls_failure certificate_failure(const std::string& host, long code) {
    return {2, tls_err_certificate,
            "Не удалось проверить подлинность сервера \"" + host + "\": " + certificate_reason(code) +
                ". Соединение прервано.  "};
}

tls_failure connection_failure(const std::string& host, const std::string& reason) {
    return {2, tls_err_connection,
            "Не удалось установить защищённое соединение с сервером \"" + host + "\": " + reason + ".  "};
}

// The reason OpenSSL queued for the last failure.
std::string protocol_reason() {
    const unsigned long e = ERR_peek_last_error();
    const char* text = e ? ERR_reason_error_string(e) : nullptr;
    return std::string("ошибка протокола TLS (") + (text ? text : "unknown") + ")";
}

bool unexpected_eof() {
    return ERR_GET_REASON(ERR_peek_last_error()) == SSL_R_UNEXPECTED_EOF_WHILE_READING;
}

}  // namespace

void set_tls_test_ca_file(const std::string& path) { test_ca_file() = path; }

struct tls_session::state {
    int fd = -1;
    std::string host;
    SSL_CTX* ctx = nullptr;
    SSL* ssl = nullptr;
    bool ended = false;             // a close or failure was seen; read repeats it
    result end = result::closed;
    tls_failure end_failure;

    ~state() {
        if (ssl) SSL_free(ssl);
        if (ctx) SSL_CTX_free(ctx);
    }

    // Waits for the socket to become ready for what OpenSSL asked; false
    // when the time ran out.
    bool wait_for(int ssl_error, clock::time_point deadline) const {
        short revents = 0;
        return poll_socket(fd, ssl_error == SSL_ERROR_WANT_WRITE ? POLLOUT : POLLIN, left_ms(deadline), revents) > 0;
    }

    // A failed read or write (code: errno right after it): what it means
    // for the transfer.
    result failed(int ssl_error, int code, tls_failure& failure) const {
        if (ssl_error == SSL_ERROR_ZERO_RETURN) return result::closed;
        if ((ssl_error == SSL_ERROR_SYSCALL && code == 0 && ERR_peek_last_error() == 0) ||
            (ssl_error == SSL_ERROR_SSL && unexpected_eof()))
            return result::truncated;
        if (ssl_error == SSL_ERROR_SYSCALL && code != 0)
            failure = {3, code, std::strerror(code)};
        else
            failure = connection_failure(host, protocol_reason());
        return result::failed;
    }
};

tls_session::tls_session(std::unique_ptr<state> s) : s_(std::move(s)) {}

tls_session::~tls_session() = default;

std::unique_ptr<tls_session> tls_session::start(int fd, const std::string& host, int timeout_ms,
                                                tls_failure& failure) {
    const auto deadline = clock::now() + std::chrono::milliseconds(timeout_ms < 0 ? 0 : timeout_ms);
    auto s = std::make_unique<state>();
    s->fd = fd;
    s->host = host;
    ERR_clear_error();
    s->ctx = SSL_CTX_new(TLS_client_method());
    if (!s->ctx || SSL_CTX_set_min_proto_version(s->ctx, TLS1_2_VERSION) != 1) {
        failure = connection_failure(host, protocol_reason());
        return nullptr;
    }
    SSL_CTX_set_verify(s->ctx, SSL_VERIFY_PEER, nullptr);
    const std::string& ca_file = test_ca_file();
    const int loaded = ca_file.empty() ? SSL_CTX_set_default_verify_paths(s->ctx)
                                       : SSL_CTX_load_verify_locations(s->ctx, ca_file.c_str(), nullptr);
    s->ssl = loaded == 1 ? SSL_new(s->ctx) : nullptr;
    BIO* bio = s->ssl ? socket_bio(fd) : nullptr;
    if (!bio) {
        failure = connection_failure(host, protocol_reason());
        return nullptr;
    }
    SSL_set_bio(s->ssl, bio, bio);
    // The certificate must name what was asked for: an address by its
    // address, a name by its name, which also goes to the server to choose
    // its certificate.
    bool named = false;
    if (is_dotted_ipv4(host)) {
        named = X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(s->ssl), host.c_str()) == 1;
    } else {
        named = SSL_set1_host(s->ssl, host.c_str()) == 1 && SSL_set_tlsext_host_name(s->ssl, host.c_str()) == 1;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (!named || flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0) {
        failure = connection_failure(host, protocol_reason());
        return nullptr;
    }
    for (;;) {
        ERR_clear_error();
        errno = 0;
        const int rc = SSL_connect(s->ssl);
        const int code = errno;
        if (rc == 1) break;
        const int e = SSL_get_error(s->ssl, rc);
        if (e == SSL_ERROR_WANT_READ || e == SSL_ERROR_WANT_WRITE) {
            if (s->wait_for(e, deadline)) continue;
            failure = connection_failure(host, "сервер не ответил");
            return nullptr;
        }
        const long verified = SSL_get_verify_result(s->ssl);
        if (verified != X509_V_OK) {
            failure = certificate_failure(host, verified);
        } else if (s->failed(e, code, failure) != result::failed) {
            failure = connection_failure(host, "сервер закрыл соединение");
        }
        return nullptr;
    }
    return std::unique_ptr<tls_session>(new tls_session(std::move(s)));
}

bool tls_session::wait_readable(int timeout_ms) {
    const auto deadline = clock::now() + std::chrono::milliseconds(timeout_ms < 0 ? 0 : timeout_ms);
    for (;;) {
        if (s_->ended || SSL_pending(s_->ssl) > 0) return true;
        ERR_clear_error();
        errno = 0;
        char c;
        const int rc = SSL_peek(s_->ssl, &c, 1);
        const int code = errno;
        if (rc > 0) return true;
        const int e = SSL_get_error(s_->ssl, rc);
        if (e == SSL_ERROR_WANT_READ || e == SSL_ERROR_WANT_WRITE) {
            if (!s_->wait_for(e, deadline)) return false;
            continue;
        }
        // A close or failure: kept for the read that follows.
        s_->end = s_->failed(e, code, s_->end_failure);
        s_->ended = true;
        return true;
    }
}

std::size_t tls_session::read(char* destination, std::size_t length, int timeout_ms, result& outcome,
                              tls_failure& failure) {
    const auto deadline = clock::now() + std::chrono::milliseconds(timeout_ms < 0 ? 0 : timeout_ms);
    for (;;) {
        if (s_->ended) {
            outcome = s_->end;
            failure = s_->end_failure;
            return 0;
        }
        if (length == 0) {
            outcome = result::data;
            return 0;
        }
        ERR_clear_error();
        errno = 0;
        const int rc = SSL_read(s_->ssl, destination, int(length > INT_MAX ? INT_MAX : length));
        const int code = errno;
        if (rc > 0) {
            outcome = result::data;
            return std::size_t(rc);
        }
        const int e = SSL_get_error(s_->ssl, rc);
        if (e == SSL_ERROR_WANT_READ || e == SSL_ERROR_WANT_WRITE) {
            if (s_->wait_for(e, deadline)) continue;
            outcome = result::timeout;
            return 0;
        }
        s_->end = s_->failed(e, code, s_->end_failure);
        s_->ended = true;
    }
}

bool tls_session::write(const char* data, std::size_t length, int timeout_ms, tls_failure& failure) {
    const auto deadline = clock::now() + std::chrono::milliseconds(timeout_ms < 0 ? 0 : timeout_ms);
    while (length > 0) {
        ERR_clear_error();
        errno = 0;
        const int rc = SSL_write(s_->ssl, data, int(length > INT_MAX ? INT_MAX : length));
        const int code = errno;
        if (rc > 0) {
            data += rc;
            length -= std::size_t(rc);
            continue;
        }
        const int e = SSL_get_error(s_->ssl, rc);
        if (e == SSL_ERROR_WANT_READ || e == SSL_ERROR_WANT_WRITE) {
            if (s_->wait_for(e, deadline)) continue;
            failure = {3, ETIMEDOUT, std::strerror(ETIMEDOUT)};
            return false;
        }
        if (s_->failed(e, code, failure) != result::failed) failure = {3, EPIPE, std::strerror(EPIPE)};
        return false;
    }
    return true;
}

void tls_session::close() {
    // After a failure or a close without the alert the session is gone.
    if (s_->ended && s_->end != result::closed) return;
    ERR_clear_error();
    SSL_shutdown(s_->ssl);
    ERR_clear_error();
}

}  // namespace tb
