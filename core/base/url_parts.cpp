#include "core/base/url_parts.h"

#include <vector>

namespace tb {

namespace {

struct url_split {
    std::size_t rest = 0;   // where the text after the scheme starts
    struct part {
        std::size_t pos, len;
    };
    std::vector<part> parts;   // non-empty parts, positions in the address
    bool lone_file = false;
};

url_split split(std::string_view url) {
    url_split r;
    std::size_t scheme = url.find("://");
    r.rest = scheme == std::string_view::npos ? 0 : scheme + 3;
    std::size_t p = r.rest;
    while (p < url.size()) {
        std::size_t e = url.find('/', p);
        if (e == std::string_view::npos) e = url.size();
        if (e > p) r.parts.push_back({p, e - p});
        p = e + 1;
    }
    if (r.parts.size() == 1) {
        std::string_view only = url.substr(r.parts[0].pos, r.parts[0].len);
        r.lone_file = only.find('.', 1) != std::string_view::npos && url.back() != '/';
    }
    return r;
}

}  // namespace

std::string url_host(std::string_view url) {
    url_split s = split(url);
    if (s.parts.empty() || s.lone_file) return {};
    return std::string(url.substr(s.parts[0].pos, s.parts[0].len));
}

std::string url_file(std::string_view url) {
    url_split s = split(url);
    if (s.parts.size() >= 2 || s.lone_file) return std::string(url.substr(s.parts.back().pos, s.parts.back().len));
    return {};
}

std::string url_path(std::string_view url) {
    url_split s = split(url);
    if (s.parts.empty() || s.lone_file) return std::string(url.substr(s.rest));
    return std::string(url.substr(s.parts[0].pos + s.parts[0].len));
}

std::string url_base(std::string_view url) {
    url_split s = split(url);
    if (!(s.parts.size() >= 2 || s.lone_file)) return std::string(url);
    // The character before the file, but never into the scheme's "://".
    std::size_t file = s.parts.back().pos;
    return std::string(url.substr(0, file > s.rest ? file - 1 : s.rest));
}

}  // namespace tb
