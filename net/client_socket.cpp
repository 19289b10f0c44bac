#include "net/client_socket.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>

#include "net/tls_session.h"

namespace tb {

t_client::t_client(int port_, const std::string& host_) : t_socket(port_, host_) {}

bool is_dotted_ipv4(const std::string& host, in_addr* out) {
    int items = 1;
    for (char c : host) {
        if (c == '.')
            ++items;
        else if (c < '0' || c > '9')
            return false;
    }
    if (items != 4) return false;
    in_addr a{};
    if (::inet_pton(AF_INET, host.c_str(), &a) != 1) return false;
    if (a.s_addr == 0 || a.s_addr == INADDR_NONE) return false;
    if (out) *out = a;
    return true;
}

bool t_client::PrepareAddress() {
    in_addr a{};
    if (!is_dotted_ipv4(host, &a)) {
        addrinfo hints{};
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        int rc = ::getaddrinfo(host.c_str(), nullptr, &hints, &found);
        if (rc != 0 || !found) {
            if (found) ::freeaddrinfo(found);
            // EAI_SYSTEM carries its reason in errno.
            std::string text = rc == EAI_SYSTEM ? std::strerror(errno) : ::gai_strerror(rc);
            SocketError(rc != 0 ? rc : EAI_NONAME, text + " (" + host + ")");
            return false;
        }
        a = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
        ::freeaddrinfo(found);
    }
    address.sin_addr = a;
    return t_socket::PrepareAddress();
}

bool t_client::StartTls(const std::string& server, int timeout_ms) {
    if (handle < 0) {
        SocketError(ENOTCONN);
        return false;
    }
    tls_failure failure;
    tls = tls_session::start(handle, server, timeout_ms, failure);
    if (tls) return true;
    Report(failure);
    return false;
}

}  // namespace tb
