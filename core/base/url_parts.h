#pragma once
#include <string>
#include <string_view>

// The parts of an address. The scheme (anything up to and including "://")
// is ignored; parts are separated by "/", and empty parts between repeated
// "/" do not count. A single part holding a "." at its second character or
// later and not followed by "/" is a file name, not a host.
namespace tb {

// The first part ("" for a lone file name).
std::string url_host(std::string_view url);
// The last part when there are two or more; a lone file name itself.
std::string url_file(std::string_view url);
// Everything after the host, file name included, beginning with "/".
std::string url_path(std::string_view url);
// The address without its file name and the character before it.
std::string url_base(std::string_view url);

}  // namespace tb
