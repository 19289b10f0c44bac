#pragma once
#include <cstddef>
#include <string_view>

// The fixed byte buffer through which sockets receive and send. Bytes
// between rpos and wpos are received and not yet consumed; bytes between
// wpos and end are free. Socket code reads at rpos and receives straight
// into the free space at wpos, then calls commit; so the four positions are
// part of the interface.
namespace tb {

class t_buffer {
public:
    // size bytes; both positions at the start. Raises e_error when the
    // system has no memory.
    explicit t_buffer(std::size_t size);
    ~t_buffer();
    t_buffer(const t_buffer&) = delete;
    t_buffer& operator=(const t_buffer&) = delete;

    // Both positions back to the start.
    void reset();
    // Consumes n bytes; raises "Недостаточно данных в буфере." when fewer
    // are unconsumed, and nothing moves.
    void skip(std::size_t n);
    // Declares n received bytes; raises "Недостаточно выделенной памяти."
    // when they pass the end, and nothing moves.
    void commit(std::size_t n);
    // Unconsumed bytes (wpos - rpos) and free bytes (end - wpos).
    std::size_t count() const { return static_cast<std::size_t>(wpos - rpos); }
    std::size_t space() const { return static_cast<std::size_t>(end - wpos); }
    std::size_t size() const { return static_cast<std::size_t>(end - start); }
    // Moves the unconsumed bytes to the start.
    void pack();
    // Position (from 1, counted from rpos) of the first occurrence of the
    // bytes among the unconsumed ones; 0 when absent.
    std::size_t find(std::string_view text) const;
    // The unconsumed bytes.
    std::string_view data() const { return {rpos, count()}; }

    char* start;   // the buffer
    char* end;     // start + size
    char* rpos;    // read position
    char* wpos;    // write position
};

}  // namespace tb
