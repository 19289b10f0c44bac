#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

// The frame shared by the exports of libtbudf.so. The server calls the
// exports from many threads at once and a fault here takes the server down,
// so everything lives in the call, texts are handled with their lengths,
// and no exception leaves an export.

#define TBUDF_EXPORT extern "C" __attribute__((visibility("default")))

namespace tbudf {

// The server's date-time: days from 17 November 1858, then the time of day
// in 1/10000 seconds.
struct server_timestamp {
    std::int32_t date;
    std::uint32_t time;
};

// The longest text argument read (the server's text limit).
constexpr std::size_t kMaxArgument = 32767;

// Arguments come by reference; a missing one reads as 0 or "".
inline std::int32_t arg(const std::int32_t* p) { return p ? *p : 0; }
inline double arg(const double* p) { return p ? *p : 0.0; }
std::string_view arg(const char* p);

// A text result in memory from ib_util_malloc, which the server frees:
// `size` bytes (0: the text's length + 1), the text cut to fit with its
// terminating zero. Null when the memory cannot be had.
char* text_result(std::string_view text, std::size_t size = 0);
// A date-time result in memory from ib_util_malloc; null on failure.
server_timestamp* timestamp_result(std::int32_t date, std::uint32_t time);

// Runs the body of an export: any exception gives the export's default.
template <class R, class F>
R guarded(R fallback, F&& body) noexcept {
    try {
        return body();
    } catch (...) {
        return fallback;
    }
}

// The same for an export with a text result: an exception gives the empty
// text (or null when even that cannot be allocated).
template <class F>
char* guarded_text(F&& body, std::size_t size = 0) noexcept {
    try {
        return body();
    } catch (...) {
        return text_result({}, size);
    }
}

}  // namespace tbudf
