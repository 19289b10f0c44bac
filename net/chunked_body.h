#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Decodes a body sent with "Transfer-Encoding: chunked" as it arrives, in
// pieces of any size: chunk sizes in hexadecimal with optional extensions,
// the chunk data, the last chunk of size 0 and the trailer lines.
namespace tb {

class chunked_body {
public:
    // Appends the body bytes of the piece to out. False when the framing is
    // broken (and from then on). Bytes after the end of the body are ignored.
    bool feed(std::string_view piece, std::string& out);
    bool finished() const { return part_ == part::done; }
    bool broken() const { return part_ == part::broken; }

private:
    enum class part { size, extension, size_lf, data, data_cr, data_lf, trailer_start, trailer,
                      trailer_lf, done, broken };
    part part_ = part::size;
    std::uint64_t left_ = 0;
    bool digits_ = false;
};

}  // namespace tb
