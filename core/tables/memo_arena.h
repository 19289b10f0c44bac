#pragma once
#include <cstddef>
#include <memory>
#include <vector>

namespace tb {

// An arena of 64 KB blocks: allocation is a pointer bump, nothing is freed
// one by one; clear releases everything at once. Once an arena holds a few
// megabytes it takes its blocks 32 at a time, as one 2 MB run that the
// system may back with a huge page: big tables then cost few page faults.
class memo_arena {
public:
    static constexpr std::size_t block_size = 65536;

    memo_arena() = default;
    ~memo_arena();
    memo_arena(const memo_arena&) = delete;
    memo_arena& operator=(const memo_arena&) = delete;

    void* alloc(std::size_t size, std::size_t align) {
        std::size_t p = (used_ + align - 1) & ~(align - 1);
        if (p + size > cap_) return grow(size, align);
        used_ = p + size;
        return cur_ + p;
    }
    void clear();
    // Like clear, but keeps the standard blocks to be handed out again, so
    // that refilling the arena does not fault fresh pages in; trim then
    // releases those not used again.
    void rewind();
    void trim();
    // Bytes held in blocks.
    std::size_t reserved() const { return reserved_; }

private:
    // A run of memory: one block, a run of 32 blocks, or a single large
    // request.
    struct run {
        char* data;
        std::size_t size;
        bool mapped;
    };
    static run take(std::size_t size, bool mapped);
    static void give(const run& r);
    void* grow(std::size_t size, std::size_t align);

    // Runs in use (the current one last), runs of single large requests,
    // and runs kept by rewind, not yet used again.
    std::vector<run> runs_;
    std::vector<run> big_;
    std::vector<run> spare_;
    char* cur_ = nullptr;
    std::size_t used_ = 0;
    std::size_t cap_ = 0;
    std::size_t reserved_ = 0;
};

}  // namespace tb
