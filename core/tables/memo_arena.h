#pragma once
#include <cstddef>
#include <memory>
#include <vector>

namespace tb {

// An arena of 64 KB blocks: allocation is a pointer bump, nothing is freed
// one by one; clear releases everything at once.
class memo_arena {
public:
    static constexpr std::size_t block_size = 65536;

    memo_arena() = default;
    memo_arena(const memo_arena&) = delete;
    memo_arena& operator=(const memo_arena&) = delete;

    void* alloc(std::size_t size, std::size_t align) {
        std::size_t p = (used_ + align - 1) & ~(align - 1);
        if (p + size > cap_) return grow(size, align);
        used_ = p + size;
        return cur_ + p;
    }
    void clear();
    // Bytes held in blocks.
    std::size_t reserved() const { return reserved_; }

private:
    void* grow(std::size_t size, std::size_t align);

    std::vector<std::unique_ptr<char[]>> blocks_;
    char* cur_ = nullptr;
    std::size_t used_ = 0;
    std::size_t cap_ = 0;
    std::size_t reserved_ = 0;
};

}  // namespace tb
