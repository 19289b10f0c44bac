#include "core/base/buffer.h"

#include <cstdlib>
#include <cstring>

#include "core/base/messages.h"

namespace tb {

t_buffer::t_buffer(std::size_t size) {
    start = static_cast<char*>(std::malloc(size ? size : 1));
    if (!start) raise_error("Error allocated of memory (t_buffer.create).");
    end = start + size;
    rpos = wpos = start;
}

t_buffer::~t_buffer() { std::free(start); }

void t_buffer::reset() { rpos = wpos = start; }

void t_buffer::skip(std::size_t n) {
    if (n > count()) raise_error("Недостаточно данных в буфере.");
    rpos += n;
}

void t_buffer::commit(std::size_t n) {
    if (n > space()) raise_error("Недостаточно выделенной памяти.");
    wpos += n;
}

void t_buffer::pack() {
    std::size_t n = count();
    if (rpos != start && n) std::memmove(start, rpos, n);
    rpos = start;
    wpos = start + n;
}

std::size_t t_buffer::find(std::string_view text) const {
    if (text.empty()) return 0;
    std::size_t hit = data().find(text);
    return hit == std::string_view::npos ? 0 : hit + 1;
}

}  // namespace tb
