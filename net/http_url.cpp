#include "net/http_url.h"

namespace tb {

namespace {

// Offset of the authority and of the path in the address.
void locate(const std::string& url, std::size_t& authority, std::size_t& path) {
    std::size_t scheme = url.find("://");
    authority = scheme == std::string::npos ? 0 : scheme + 3;
    path = url.find('/', authority);
    if (path == std::string::npos) path = url.size();
}

bool starts_with_nocase(const std::string& text, const char* prefix) {
    for (std::size_t i = 0; prefix[i]; ++i) {
        if (i >= text.size()) return false;
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool http_url_plain(const std::string& url) { return starts_with_nocase(url, "http://"); }

bool http_url_secure(const std::string& url) { return starts_with_nocase(url, "https://"); }

int http_url_default_port(const std::string& url, int plain_port) {
    return http_url_secure(url) ? 443 : plain_port;
}

std::string http_url_host(const std::string& url) {
    std::size_t a, p;
    locate(url, a, p);
    return url.substr(a, p - a);
}

std::string http_url_path(const std::string& url) {
    std::size_t a, p;
    locate(url, a, p);
    return p < url.size() ? url.substr(p) : std::string("/");
}

std::string http_url_base(const std::string& url) {
    std::size_t a, p;
    locate(url, a, p);
    if (p >= url.size()) return url;
    return url.substr(0, url.rfind('/'));
}

std::string http_url_file(const std::string& url) {
    std::size_t a, p;
    locate(url, a, p);
    if (p >= url.size()) return {};
    return url.substr(url.rfind('/') + 1);
}

bool split_host_port(const std::string& authority, std::string& host, int& port) {
    port = -1;
    std::size_t colon = authority.rfind(':');
    if (colon == std::string::npos) {
        host = authority;
        return true;
    }
    host = authority.substr(0, colon);
    std::string digits = authority.substr(colon + 1);
    if (digits.empty() || digits.size() > 5) return false;
    long value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > 65535) return false;
    port = int(value);
    return true;
}

std::string resolve_location(const std::string& current, const std::string& location) {
    if (location.empty() || location[0] != '/') return location;
    std::size_t a, p;
    if (location.rfind("//", 0) == 0) {
        // Scheme-relative: the current scheme, the new authority.
        std::size_t scheme = current.find("://");
        return (scheme == std::string::npos ? std::string("http:") : current.substr(0, scheme + 1)) +
               location;
    }
    locate(current, a, p);
    return current.substr(0, p) + location;
}

}  // namespace tb
