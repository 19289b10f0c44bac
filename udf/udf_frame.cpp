#include "udf/udf_frame.h"

#include <ib_util.h>

#include <cstring>

namespace tbudf {

std::string_view arg(const char* p) {
    if (!p) return {};
    return std::string_view(p, strnlen(p, kMaxArgument));
}

char* text_result(std::string_view text, std::size_t size) {
    if (size == 0) size = text.size() + 1;
    auto* out = static_cast<char*>(ib_util_malloc(static_cast<long>(size)));
    if (!out) return nullptr;
    const std::size_t n = text.size() < size ? text.size() : size - 1;
    if (n > 0) std::memcpy(out, text.data(), n);
    out[n] = '\0';
    return out;
}

server_timestamp* timestamp_result(std::int32_t date, std::uint32_t time) {
    auto* out = static_cast<server_timestamp*>(ib_util_malloc(sizeof(server_timestamp)));
    if (!out) return nullptr;
    out->date = date;
    out->time = time;
    return out;
}

}  // namespace tbudf
