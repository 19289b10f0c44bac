#pragma once
#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "core/base/errors.h"

// The object list: references to objects of one type, in order, with a null
// item marking a slot whose object was freed. The items belong to whoever
// fills the list; the list frees an item only when asked (freeitem).
namespace tb {

// The list error: an index or capacity outside the list.
class e_list_error : public e_error {
public:
    using e_error::e_error;
};

// Raises e_list_error "List index out of bounds (i)".
[[noreturn]] void list_index_error(long index);
// Raises e_list_error "List capacity out of bounds (n)".
[[noreturn]] void list_capacity_error(long capacity);

template <class T>
class t_data {
public:
    using iterator = typename std::vector<T*>::iterator;
    using const_iterator = typename std::vector<T*>::const_iterator;

    t_data() = default;
    t_data(const t_data&) = delete;
    t_data& operator=(const t_data&) = delete;
    t_data(t_data&&) noexcept = default;
    t_data& operator=(t_data&&) noexcept = default;

    int count() const { return static_cast<int>(items_.size()); }
    int capacity() const { return static_cast<int>(items_.capacity()); }
    // Sets the capacity; below count() is a list error.
    void setcapacity(int n) {
        if (n < count()) list_capacity_error(n);
        if (n > capacity()) {
            items_.reserve(static_cast<std::size_t>(n));
        } else if (n < capacity()) {
            std::vector<T*> fresh;
            fresh.reserve(static_cast<std::size_t>(n));
            fresh.assign(items_.begin(), items_.end());
            items_.swap(fresh);
        }
    }

    T* get(int i) const {
        check(i);
        return items_[static_cast<std::size_t>(i)];
    }
    T* operator[](int i) const { return get(i); }
    void set(int i, T* item) {
        check(i);
        items_[static_cast<std::size_t>(i)] = item;
    }
    T* first() const { return get(0); }
    T* last() const { return get(count() - 1); }

    // Appends; returns the new item's index.
    int add(T* item) {
        items_.push_back(item);
        return count() - 1;
    }
    // Inserts at i (0..count()).
    void insert(int i, T* item) {
        if (i < 0 || i > count()) list_index_error(i);
        items_.insert(items_.begin() + i, item);
    }
    // Removes slot i, closing the gap (the object is not freed).
    void delete_at(int i) {
        check(i);
        items_.erase(items_.begin() + i);
    }
    // Removes the first slot holding item; its former index, or -1.
    int remove(const T* item) {
        int i = indexof(item);
        if (i >= 0) delete_at(i);
        return i;
    }
    int indexof(const T* item) const {
        auto it = std::find(items_.begin(), items_.end(), item);
        return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
    }
    void exchange(int i, int j) {
        check(i);
        check(j);
        std::swap(items_[static_cast<std::size_t>(i)], items_[static_cast<std::size_t>(j)]);
    }
    // Moves the item at from to index to.
    void move(int from, int to) {
        check(from);
        check(to);
        T* item = items_[static_cast<std::size_t>(from)];
        items_.erase(items_.begin() + from);
        items_.insert(items_.begin() + to, item);
    }
    // Empties the list (the objects are not freed).
    void clear() { items_.clear(); }

    // Frees the object at i and leaves null in its slot; the count stays.
    void freeitem(int i) {
        check(i);
        T* item = items_[static_cast<std::size_t>(i)];
        items_[static_cast<std::size_t>(i)] = nullptr;
        delete item;
    }
    // Removes the slots first..last inclusive; nothing when first > last.
    void deleterange(int first, int last) {
        if (first > last) return;
        check(first);
        check(last);
        items_.erase(items_.begin() + first, items_.begin() + last + 1);
    }
    // Removes every null slot; the other items keep their order.
    void pack() {
        int i = 0;
        while (i < count()) {
            if (items_[static_cast<std::size_t>(i)]) {
                ++i;
                continue;
            }
            int run_end = i;
            while (run_end + 1 < count() && !items_[static_cast<std::size_t>(run_end + 1)]) ++run_end;
            deleterange(i, run_end);
        }
    }

    iterator begin() { return items_.begin(); }
    iterator end() { return items_.end(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

private:
    void check(int i) const {
        if (i < 0 || i >= count()) list_index_error(i);
    }

    std::vector<T*> items_;
};

}  // namespace tb
