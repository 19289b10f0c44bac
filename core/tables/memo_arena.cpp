#include "core/tables/memo_arena.h"

#include <cstdint>

namespace tb {

void memo_arena::clear() {
    blocks_.clear();
    cur_ = nullptr;
    used_ = cap_ = reserved_ = 0;
}

void* memo_arena::grow(std::size_t size, std::size_t align) {
    // A request larger than a quarter block gets a block of its own, so that
    // the current block is not abandoned half used.
    if (size + align > block_size / 4) {
        auto big = std::make_unique<char[]>(size + align);
        char* p = big.get();
        auto addr = reinterpret_cast<std::uintptr_t>(p);
        p += (align - addr % align) % align;
        reserved_ += size + align;
        // Keep the current block last so that it stays the one we bump.
        if (blocks_.empty()) {
            blocks_.push_back(std::move(big));
        } else {
            blocks_.insert(blocks_.end() - 1, std::move(big));
        }
        return p;
    }
    blocks_.push_back(std::make_unique<char[]>(block_size));
    cur_ = blocks_.back().get();
    cap_ = block_size;
    reserved_ += block_size;
    used_ = 0;
    std::size_t p = (reinterpret_cast<std::uintptr_t>(cur_) % align) ? align - reinterpret_cast<std::uintptr_t>(cur_) % align : 0;
    used_ = p + size;
    return cur_ + p;
}

}  // namespace tb
