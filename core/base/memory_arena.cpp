#include "core/base/memory_arena.h"

#include <cstdlib>
#include <utility>

#include "core/base/messages.h"

namespace tb {

struct t_memory::block {
    std::int32_t free;   // bytes still free in this block
    char* next;          // next free address
    block* prev;         // the previous block of the chain
};

namespace {

constexpr std::size_t round_up(std::size_t n) {
    return (n + t_memory::alignment - 1) & ~(t_memory::alignment - 1);
}

}  // namespace

t_memory::~t_memory() { clear(); }

t_memory::t_memory(t_memory&& other) noexcept : current_(std::exchange(other.current_, nullptr)) {}

t_memory& t_memory::operator=(t_memory&& other) noexcept {
    if (this != &other) {
        clear();
        current_ = std::exchange(other.current_, nullptr);
    }
    return *this;
}

void* t_memory::alloc(std::size_t size) {
    static_assert(sizeof(block) <= header_size && header_size % alignment == 0);
    if (current_ && size <= static_cast<std::size_t>(current_->free)) {
        char* p = current_->next;
        std::size_t taken = round_up(size);
        if (taken > static_cast<std::size_t>(current_->free)) taken = static_cast<std::size_t>(current_->free);
        current_->next += taken;
        current_->free -= static_cast<std::int32_t>(taken);
        return p;
    }
    if (size > usable_size) {
        // Its own block, exactly as large as needed, kept behind the current
        // one so that the current block's rest stays in use.
        auto* b = static_cast<block*>(std::malloc(header_size + size));
        if (!b) raise_error("Error allocated of memory (t_memory.alloc).");
        char* p = reinterpret_cast<char*>(b) + header_size;
        b->free = 0;
        b->next = p + size;
        if (current_) {
            b->prev = current_->prev;
            current_->prev = b;
        } else {
            b->prev = nullptr;
            current_ = b;
        }
        return p;
    }
    auto* b = static_cast<block*>(std::malloc(block_size));
    if (!b) raise_error("Error allocated of memory (t_memory.alloc).");
    b->free = static_cast<std::int32_t>(usable_size);
    b->next = reinterpret_cast<char*>(b) + header_size;
    b->prev = current_;
    current_ = b;
    return alloc(size);
}

void t_memory::clear() {
    while (current_) {
        block* prev = current_->prev;
        std::free(current_);
        current_ = prev;
    }
}

std::size_t t_memory::free_bytes() const { return current_ ? static_cast<std::size_t>(current_->free) : 0; }

std::size_t t_memory::block_count() const {
    std::size_t n = 0;
    for (const block* b = current_; b; b = b->prev) ++n;
    return n;
}

}  // namespace tb
