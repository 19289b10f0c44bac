#pragma once
#include <cstddef>
#include <cstdint>

// The arena from which in-memory tables and indexes cut their many small
// values: memory comes from 64 KB blocks and goes back only when the whole
// arena is cleared. There is no per-allocation bookkeeping.
namespace tb {

class t_memory {
public:
    // Every block starts with its header (free bytes, next free address,
    // previous block); the rest is handed out.
    static constexpr std::size_t block_size = 65536;
    static constexpr std::size_t header_size = 24;
    static constexpr std::size_t usable_size = block_size - header_size;
    // Every allocation starts on this boundary, so that numbers and index
    // nodes cut from the arena can be used in place.
    static constexpr std::size_t alignment = 8;

    t_memory() = default;
    ~t_memory();
    t_memory(const t_memory&) = delete;
    t_memory& operator=(const t_memory&) = delete;
    t_memory(t_memory&& other) noexcept;
    t_memory& operator=(t_memory&& other) noexcept;

    // size bytes from the current block. When there is no block yet or the
    // request is larger than the bytes still free in it, a new block becomes
    // the current one (the rest of the old block is abandoned). A request
    // larger than a whole block gets a block of its own, and the current
    // block stays current. Raises e_error when the system has no memory.
    void* alloc(std::size_t size);
    // Releases every block; every pointer cut from the arena is invalid then.
    void clear();

    // Bytes still free in the current block (0 when there is none).
    std::size_t free_bytes() const;
    // Number of blocks held.
    std::size_t block_count() const;

private:
    struct block;
    block* current_ = nullptr;
};

}  // namespace tb
