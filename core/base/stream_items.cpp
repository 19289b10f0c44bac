#include "core/base/stream_items.h"

#include <algorithm>

#include "core/base/errors.h"
#include "core/base/formats.h"

namespace tb {

void stream_writestr(std::ostream& s, std::string_view text) {
    std::size_t zero = text.find('\0');
    if (zero != std::string_view::npos) text = text.substr(0, zero);
    s.write(text.data(), static_cast<std::streamsize>(text.size()));
    s.put('\0');
    if (!s) throw e_error("Stream write error");
}

bool stream_readstr(std::istream& s, std::string& text) {
    text.clear();
    std::streambuf* buf = s.rdbuf();
    if (!buf) return false;
    for (;;) {
        auto c = buf->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            s.setstate(std::ios::eofbit);
            return false;
        }
        if (c == 0) return true;
        text.push_back(static_cast<char>(c));
    }
}

void stream_writeblock(std::ostream& s, std::string_view block) {
    stream_writestr(s, std::to_string(block.size()));
    s.write(block.data(), static_cast<std::streamsize>(block.size()));
    if (!s) throw e_error("Stream write error");
}

bool stream_readblock(std::istream& s, std::string& block) {
    block.clear();
    std::string size_text;
    if (!stream_readstr(s, size_text)) return false;
    int size = str_to_int(size_text);
    if (size < 0) throw e_error("'" + size_text + "' is not a valid block size");
    // Read in pieces, so that a damaged size costs no more memory than the
    // bytes the stream really holds.
    std::size_t left = static_cast<std::size_t>(size);
    char piece[65536];
    while (left > 0) {
        auto n = s.rdbuf() ? s.rdbuf()->sgetn(piece, static_cast<std::streamsize>(std::min(left, sizeof piece))) : 0;
        if (n <= 0) {
            s.setstate(std::ios::eofbit);
            return false;
        }
        block.append(piece, static_cast<std::size_t>(n));
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace tb
