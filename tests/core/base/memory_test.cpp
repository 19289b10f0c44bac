#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/base/buffer.h"
#include "core/base/data_list.h"
#include "core/base/errors.h"
#include "core/base/memory_arena.h"
#include "core/base/pchar.h"
#include "tests/support/recording_display.h"

namespace {

using namespace tb;

// An object that counts its own destructions.
struct item {
    explicit item(int v, int* freed = nullptr) : value(v), freed(freed) {}
    ~item() {
        if (freed) ++*freed;
    }
    int value;
    int* freed;
};

std::vector<int> values(const t_data<item>& list) {
    std::vector<int> out;
    for (const item* i : list) out.push_back(i ? i->value : 0);
    return out;
}

TEST(DataList, PackRemovesRunsOfFreedSlots) {
    item a(1), b(2);
    t_data<item> list;
    list.add(&a);
    list.add(nullptr);
    list.add(nullptr);
    list.add(&b);
    list.add(nullptr);
    list.pack();
    EXPECT_EQ(values(list), (std::vector<int>{1, 2}));
    list.pack();   // nothing left to remove
    EXPECT_EQ(list.count(), 2);
    t_data<item> empty;
    empty.pack();
    EXPECT_EQ(empty.count(), 0);
}

TEST(DataList, FreeItemLeavesANullSlot) {
    int freed = 0;
    t_data<item> list;
    for (int i = 1; i <= 3; ++i) list.add(new item(i, &freed));
    list.freeitem(1);
    EXPECT_EQ(freed, 1);
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list[1], nullptr);
    list.freeitem(1);   // an empty slot frees nothing
    EXPECT_EQ(freed, 1);
    list.pack();
    EXPECT_EQ(values(list), (std::vector<int>{1, 3}));
    list.freeitem(0);
    list.freeitem(1);
    EXPECT_EQ(freed, 3);
}

TEST(DataList, DeleteRangeAndBounds) {
    std::vector<item> items;
    for (int i = 0; i < 6; ++i) items.emplace_back(i + 1);
    t_data<item> list;
    for (item& i : items) list.add(&i);
    list.deleterange(1, 3);
    EXPECT_EQ(values(list), (std::vector<int>{1, 5, 6}));
    list.deleterange(2, 1);   // first > last: nothing
    EXPECT_EQ(list.count(), 3);
    struct {
        int first, last;
        const char* text;
    } bad[] = {{-1, 1, "List index out of bounds (-1)"}, {0, 3, "List index out of bounds (3)"},
               {5, 7, "List index out of bounds (5)"}};
    for (const auto& c : bad) {
        try {
            list.deleterange(c.first, c.last);
            ADD_FAILURE() << c.text;
        } catch (const e_list_error& e) {
            EXPECT_STREQ(e.what(), c.text);
        }
        EXPECT_EQ(list.count(), 3);
    }
    EXPECT_THROW(list.get(3), e_list_error);
    EXPECT_THROW(list.freeitem(-1), e_list_error);
    EXPECT_THROW(list.insert(4, nullptr), e_list_error);
    list.insert(3, &items[0]);
    list.move(3, 0);
    list.exchange(1, 2);
    EXPECT_EQ(values(list), (std::vector<int>{1, 5, 1, 6}));
    EXPECT_EQ(list.indexof(&items[5]), 3);
    EXPECT_EQ(list.remove(&items[0]), 0);
    EXPECT_EQ(values(list), (std::vector<int>{5, 1, 6}));
    EXPECT_EQ(list.first()->value, 5);
    EXPECT_EQ(list.last()->value, 6);
    list.setcapacity(100);
    EXPECT_GE(list.capacity(), 100);
    list.setcapacity(3);
    EXPECT_EQ(list.capacity(), 3);
    EXPECT_THROW(list.setcapacity(2), e_list_error);
}

TEST(MemoryArena, ExactRestTakesTheBlockAndOneMoreByteOpensANewOne) {
    t_memory arena;
    EXPECT_EQ(arena.block_count(), 0u);
    char* first = static_cast<char*>(arena.alloc(16));
    EXPECT_EQ(arena.block_count(), 1u);
    EXPECT_EQ(arena.free_bytes(), t_memory::usable_size - 16);
    std::size_t rest = arena.free_bytes();
    char* all = static_cast<char*>(arena.alloc(rest));
    EXPECT_EQ(all, first + 16);
    EXPECT_EQ(arena.free_bytes(), 0u);
    EXPECT_EQ(arena.block_count(), 1u);
    std::memset(all, 0x5A, rest);   // the whole rest is usable

    t_memory other;
    char* old = static_cast<char*>(other.alloc(16));
    std::size_t rest_plus_one = other.free_bytes() + 1;
    char* next = static_cast<char*>(other.alloc(rest_plus_one));
    EXPECT_EQ(other.block_count(), 2u);
    EXPECT_NE(next, old + 16);
    // The new block is current; the rest of the old one is never used again.
    const std::size_t taken = (rest_plus_one + 7) / 8 * 8;
    EXPECT_EQ(other.free_bytes(), t_memory::usable_size - taken);
    char* after = static_cast<char*>(other.alloc(8));
    EXPECT_EQ(after, next + taken);
    EXPECT_EQ(other.block_count(), 2u);
}

TEST(MemoryArena, AllocationsAreAlignedAndKeepTheirValues) {
    t_memory arena;
    std::vector<std::pair<char*, std::size_t>> got;
    for (std::size_t i = 1; i < 3000; ++i) {
        std::size_t size = i % 37 + 1;
        auto* p = static_cast<char*>(arena.alloc(size));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % t_memory::alignment, 0u);
        std::memset(p, static_cast<int>(i & 0xFF), size);
        got.emplace_back(p, size);
    }
    for (std::size_t i = 0; i < got.size(); ++i)
        for (std::size_t k = 0; k < got[i].second; ++k)
            ASSERT_EQ(static_cast<unsigned char>(got[i].first[k]), (i + 1) & 0xFF);
    EXPECT_GT(arena.block_count(), 1u);
    auto* d = static_cast<double*>(arena.alloc(sizeof(double)));
    *d = 2.5;   // usable in place
    EXPECT_EQ(*d, 2.5);
    arena.clear();
    EXPECT_EQ(arena.block_count(), 0u);
    EXPECT_EQ(arena.free_bytes(), 0u);
    arena.alloc(1);
    EXPECT_EQ(arena.block_count(), 1u);
}

TEST(MemoryArena, OversizeRequestGetsItsOwnBlock) {
    t_memory arena;
    char* small = static_cast<char*>(arena.alloc(100));
    std::size_t free_before = arena.free_bytes();
    const std::size_t big = 3 * t_memory::block_size;
    char* p = static_cast<char*>(arena.alloc(big));
    std::memset(p, 0x11, big);   // the whole request is writable
    EXPECT_EQ(arena.block_count(), 2u);
    // The current block stays current and keeps its rest.
    EXPECT_EQ(arena.free_bytes(), free_before);
    char* next = static_cast<char*>(arena.alloc(8));
    EXPECT_EQ(next, small + 104);
    EXPECT_EQ(static_cast<unsigned char>(p[big - 1]), 0x11);
    // One more than the usable part of a block is already oversize.
    arena.alloc(t_memory::usable_size + 1);
    EXPECT_EQ(arena.block_count(), 3u);
    EXPECT_EQ(arena.free_bytes(), free_before - 8);

    t_memory fresh;
    fresh.alloc(t_memory::usable_size + 1);   // no block yet
    EXPECT_EQ(fresh.block_count(), 1u);
    fresh.alloc(1);
    EXPECT_EQ(fresh.block_count(), 2u);

    t_memory moved(std::move(arena));
    EXPECT_EQ(moved.block_count(), 3u);
    EXPECT_EQ(arena.block_count(), 0u);
}

TEST(PcharText, GrowsByWholeStepsAndKeepsTheText) {
    t_pchar text;
    EXPECT_EQ(text.start(), nullptr);
    EXPECT_EQ(text.text(), "");
    text.add("Сумма\t");
    text.add("12.50\r\n");
    EXPECT_EQ(text.text(), "Сумма\t12.50\r\n");
    EXPECT_EQ(*text.pos(), '\0');
    EXPECT_EQ(static_cast<std::size_t>(text.finish() - text.start()), t_pchar::step);
    // A text longer than two steps grows the buffer by three steps at once.
    std::string big(2 * t_pchar::step + 10, 'x');
    std::size_t before = text.length();
    text.add(big);
    EXPECT_EQ(text.length(), before + big.size());
    EXPECT_EQ(static_cast<std::size_t>(text.finish() - text.start()), 3 * t_pchar::step);
    EXPECT_EQ(text.text().substr(0, before), "Сумма\t12.50\r\n");
    EXPECT_EQ(*text.pos(), '\0');
    // Exactly filling a step leaves no room for the zero: one step more.
    t_pchar exact;
    exact.add(std::string(t_pchar::step - 1, 'a'));
    EXPECT_EQ(static_cast<std::size_t>(exact.finish() - exact.start()), t_pchar::step);
    exact.add("b");
    EXPECT_EQ(static_cast<std::size_t>(exact.finish() - exact.start()), 2 * t_pchar::step);
}

TEST(PcharText, ToClipboardPutsThePlainText) {
    tbtest::recording_display screen;
    t_pchar text;
    screen.clipboard = "old";
    text.toclipboard();
    EXPECT_EQ(screen.clipboard, "");
    text.add("Имя\tСумма\r\n");
    text.toclipboard();
    EXPECT_EQ(screen.clipboard, "Имя\tСумма\r\n");
}

TEST(PcharText, ZeroTerminatedCopies) {
    char* p = new_pchar("ёлка");
    EXPECT_STREQ(p, "ёлка");
    EXPECT_EQ(pchar_tostr(p), "ёлка");
    free_pchar(p);
    EXPECT_EQ(p, nullptr);
    free_pchar(p);   // null stays null
    char buf[16];
    str_topchar(buf, "abc");
    EXPECT_STREQ(buf, "abc");
    EXPECT_EQ(pchar_tostr(nullptr), "");
    const char with_zero[] = "ab\0cd";
    EXPECT_EQ(pchar_tostr(with_zero), "ab");
}

TEST(Buffer, ReadAndWritePositions) {
    t_buffer buf(64);
    EXPECT_EQ(buf.size(), 64u);
    EXPECT_EQ(buf.count(), 0u);
    EXPECT_EQ(buf.space(), 64u);
    const std::string reply = "HTTP/1.1 200 OK\r\nHost: x\r\n\r\nbody";
    std::memcpy(buf.wpos, reply.data(), reply.size());
    buf.commit(reply.size());
    EXPECT_EQ(buf.count(), reply.size());
    EXPECT_EQ(buf.space(), 64 - reply.size());
    // The status line's CR, counted from 1 at the read position.
    EXPECT_EQ(buf.find("\r\n"), 16u);
    std::size_t status_end = buf.find("\r\n");
    buf.skip(status_end + 1);
    EXPECT_EQ(buf.data().substr(0, 4), "Host");
    // The blank line: CR LF CR finds the last header's CR.
    EXPECT_EQ(buf.find("\r\n\r"), 8u);
    EXPECT_EQ(buf.find("absent"), 0u);
    EXPECT_EQ(buf.find(""), 0u);

    char* r = buf.rpos;
    try {
        buf.skip(buf.count() + 1);
        ADD_FAILURE();
    } catch (const e_error& e) {
        EXPECT_STREQ(e.what(), "Недостаточно данных в буфере.");
    }
    EXPECT_EQ(buf.rpos, r);
    char* w = buf.wpos;
    try {
        buf.commit(buf.space() + 1);
        ADD_FAILURE();
    } catch (const e_error& e) {
        EXPECT_STREQ(e.what(), "Недостаточно выделенной памяти.");
    }
    EXPECT_EQ(buf.wpos, w);

    std::size_t left = buf.count();
    buf.pack();
    EXPECT_EQ(buf.rpos, buf.start);
    EXPECT_EQ(buf.count(), left);
    EXPECT_EQ(buf.data().substr(0, 4), "Host");
    EXPECT_EQ(buf.space(), 64 - left);
    buf.skip(buf.count());
    EXPECT_EQ(buf.count(), 0u);
    buf.commit(buf.space());
    EXPECT_EQ(buf.space(), 0u);
    buf.reset();
    EXPECT_EQ(buf.rpos, buf.start);
    EXPECT_EQ(buf.wpos, buf.start);
    EXPECT_EQ(buf.end, buf.start + 64);
}

}  // namespace
