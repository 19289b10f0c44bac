#pragma once
#include <string>
#include <vector>

#include "net/socket.h"

// The client connection of the download: the socket with host-name
// resolution, TLS over it when asked, the proxy credentials, and the header
// lines and status code of the last response.
namespace tb {

class t_client : public t_socket {
public:
    t_client(int port, const std::string& host);

    // A host of four dot-separated numbers is used as it stands; any other
    // host is looked up by name (IPv4) and its first address taken. A name
    // that does not resolve is reported through SocketError with the
    // resolver's code and text, and no connection is tried.
    bool PrepareAddress() override;
    // Starts TLS on the connected socket for the server named (a host name
    // or an address), the handshake within the time. A failure is reported
    // (a certificate that does not verify as kind 2 with the code
    // tls_err_certificate and a text naming the server) and closes the
    // connection.
    bool StartTls(const std::string& server, int timeout_ms);
    // Reads the header of the next response into the header lines.
    virtual bool ReadHeader() = 0;

    std::string proxy_user;
    std::string proxy_password;
    std::vector<std::string> header;   // lines of the last response header
    int status = 0;                    // status code of the last response
    std::string auth_text;             // the proxy's login schemes, then the NTLM challenge
};

// True when the text is an IPv4 address of exactly four dot-separated
// numbers, each 0 to 255, and not 0.0.0.0 or 255.255.255.255 (which the
// address parser of the system's socket library refuses).
bool is_dotted_ipv4(const std::string& host, in_addr* out = nullptr);

}  // namespace tb
