#pragma once
#include <string>

// The parts of an http or https address that the download needs. Anything
// up to and including "://" is the scheme; the authority runs from there to the first
// "/" and may end in ":" and a port.
namespace tb {

// True for an "http://" address, for an "https://" one (case ignored).
bool http_url_plain(const std::string& url);
bool http_url_secure(const std::string& url);
// The port a connection to the address's server takes when the address
// names none: 443 for https, else the one given.
int http_url_default_port(const std::string& url, int plain_port);
// The authority ("host" or "host:port"): the "Host:" line's value.
std::string http_url_host(const std::string& url);
// From the "/" after the authority to the end; "/" when there is none.
std::string http_url_path(const std::string& url);
// The address without its file name and the "/" before it (the whole
// address when its path holds no "/" after the authority).
std::string http_url_base(const std::string& url);
// The last item of the path; empty when the path ends with "/".
std::string http_url_file(const std::string& url);
// Splits an authority into host and port; port -1 when none is given. False
// when a port is given that is no number from 1 to 65535.
bool split_host_port(const std::string& authority, std::string& host, int& port);
// The address a "Location:" value names, seen from the current address: an
// absolute address as it stands, "//host/path" with the current scheme, a
// path beginning with "/" on the current authority.
std::string resolve_location(const std::string& current, const std::string& location);

}  // namespace tb
