#include "core/tables/memo_arena.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace tb {

namespace {

// Runs of 32 blocks once the arena holds this much in single blocks.
constexpr std::size_t kRunFrom = 32 * memo_arena::block_size;
constexpr std::size_t kRun = 32 * memo_arena::block_size;

std::size_t align_up(const char* base, std::size_t align) {
    auto addr = reinterpret_cast<std::uintptr_t>(base);
    return (align - addr % align) % align;
}

}  // namespace

memo_arena::~memo_arena() { clear(); }

memo_arena::run memo_arena::take(std::size_t size, bool mapped) {
    if (!mapped) {
        // Left uninitialised: every byte handed out is written by its user,
        // and zeroing a block costs as much as filling it.
        return run{new char[size], size, false};
    }
    // A huge page must start on a boundary of its size: the run is cut
    // from a mapping one huge page larger, so that it starts on one.
    constexpr std::size_t huge = std::size_t{2} << 20;
    void* m = ::mmap(nullptr, size + huge, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED) throw std::bad_alloc();
    char* base = static_cast<char*>(m);
    const std::size_t head = align_up(base, huge);
    if (head) ::munmap(base, head);
    if (huge - head) ::munmap(base + head + size, huge - head);
    ::madvise(base + head, size, MADV_HUGEPAGE);
    return run{base + head, size, true};
}

void memo_arena::give(const run& r) {
    if (r.mapped) ::munmap(r.data, r.size);
    else delete[] r.data;
}

void memo_arena::clear() {
    for (const run& r : runs_) give(r);
    for (const run& r : big_) give(r);
    for (const run& r : spare_) give(r);
    runs_.clear();
    big_.clear();
    spare_.clear();
    cur_ = nullptr;
    used_ = cap_ = reserved_ = 0;
}

void memo_arena::rewind() {
    for (const run& r : big_) {
        give(r);
        reserved_ -= r.size;
    }
    big_.clear();
    // Handed out again in the order they were first used.
    for (auto it = runs_.rbegin(); it != runs_.rend(); ++it) spare_.push_back(*it);
    runs_.clear();
    cur_ = nullptr;
    used_ = cap_ = 0;
}

void memo_arena::trim() {
    for (const run& r : spare_) {
        give(r);
        reserved_ -= r.size;
    }
    spare_.clear();
}

void* memo_arena::grow(std::size_t size, std::size_t align) {
    // A request larger than a quarter block gets a run of its own, so that
    // the current block is not abandoned half used.
    if (size + align > block_size / 4) {
        big_.reserve(big_.size() + 1);
        big_.push_back(take(size + align, false));
        reserved_ += size + align;
        char* p = big_.back().data;
        return p + align_up(p, align);
    }
    runs_.reserve(runs_.size() + 1);
    if (!spare_.empty()) {
        runs_.push_back(spare_.back());
        spare_.pop_back();
    } else {
        const bool long_run = reserved_ >= kRunFrom;
        runs_.push_back(take(long_run ? kRun : block_size, long_run));
        reserved_ += runs_.back().size;
    }
    cur_ = runs_.back().data;
    cap_ = runs_.back().size;
    const std::size_t p = align_up(cur_, align);
    used_ = p + size;
    return cur_ + p;
}

}  // namespace tb
