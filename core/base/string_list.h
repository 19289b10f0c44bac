#pragma once
#include <any>
#include <cstddef>
#include <string>
#include <vector>

// The plain string list: lines with an object per line, optionally kept
// sorted, with the usual handling of duplicates in a sorted list. Lines
// compare in the Russian collation, ignoring case unless case_sensitive.
namespace tb {

class tslst {
public:
    // What add does with a line already present in a sorted list.
    enum class duplicates { accept, ignore, error };

    struct line {
        std::string text;
        std::any object;   // the caller's typed reference, checked on read
    };

    tslst() = default;

    std::size_t count() const { return lines_.size(); }
    bool empty() const { return lines_.empty(); }
    void clear() { lines_.clear(); }

    // Appends (or, in a sorted list, inserts in order); returns the index.
    // In a sorted list a duplicate is accepted, ignored (returns the index of
    // the present line) or refused with e_error, as duplicates() says.
    std::size_t add(const std::string& text, std::any object = {});
    // Inserts at index (0..count()); refused with e_error in a sorted list.
    void insert(std::size_t index, const std::string& text, std::any object = {});
    void remove(std::size_t index);
    void add_strings(const tslst& other);

    const std::string& operator[](std::size_t index) const;
    const std::string& get(std::size_t index) const { return (*this)[index]; }
    // Replaces a line; refused with e_error in a sorted list.
    void set(std::size_t index, const std::string& text);

    const std::any& object(std::size_t index) const;
    void set_object(std::size_t index, std::any object);
    // The object as a T (for example a pointer type); e_error when the line
    // holds no T.
    template <class T>
    T object_as(std::size_t index) const {
        const T* p = std::any_cast<T>(&object(index));
        if (!p) bad_object(index);
        return *p;
    }

    // Index of the first line equal to text, or -1.
    long index_of(const std::string& text) const;
    // Binary search in a sorted list (linear otherwise): true and the index
    // when found, else false and the index where it would go.
    bool find(const std::string& text, std::size_t& index) const;

    bool sorted() const { return sorted_; }
    void set_sorted(bool on);   // switching on sorts the list
    void sort();
    duplicates duplicates_mode() const { return duplicates_; }
    void set_duplicates(duplicates mode) { duplicates_ = mode; }
    bool case_sensitive() const { return case_sensitive_; }
    void set_case_sensitive(bool on);   // re-sorts a sorted list

    // The lines joined, each followed by a line break ("\n").
    std::string text() const;
    // Replaces the lines by those of the text (breaks: CR LF, LF or CR).
    void set_text(const std::string& text);

    // Compares two lines as this list does (<0, 0, >0).
    int compare(const std::string& a, const std::string& b) const;

    std::vector<line>::const_iterator begin() const { return lines_.begin(); }
    std::vector<line>::const_iterator end() const { return lines_.end(); }

private:
    void check_index(std::size_t index, bool allow_end = false) const;
    [[noreturn]] void bad_object(std::size_t index) const;

    std::vector<line> lines_;
    bool sorted_ = false;
    bool case_sensitive_ = false;
    duplicates duplicates_ = duplicates::ignore;
};

}  // namespace tb
