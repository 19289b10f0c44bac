#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Zero-terminated texts: the growing text buffer that large exports are
// assembled in, and small conversions between strings and zero-terminated
// copies.
namespace tb {

// One growing zero-terminated text. The buffer grows in steps of 640 KB so
// that appending line by line does not reallocate per line.
class t_pchar {
public:
    static constexpr std::size_t step = 655360;

    t_pchar() = default;
    ~t_pchar();
    t_pchar(const t_pchar&) = delete;
    t_pchar& operator=(const t_pchar&) = delete;

    // Appends the text and moves the write position to the new terminating
    // zero; grows the buffer by as many steps as the text needs.
    void add(std::string_view text);
    // Puts the text on the clipboard as plain text (an empty text when
    // nothing was added).
    void toclipboard() const;

    // Buffer start (null until the first add), write position (always at
    // the terminating zero), buffer end.
    const char* start() const { return start_; }
    const char* pos() const { return pos_; }
    const char* finish() const { return end_; }
    std::size_t length() const { return start_ ? static_cast<std::size_t>(pos_ - start_) : 0; }
    std::string_view text() const { return {start_ ? start_ : "", length()}; }

private:
    char* start_ = nullptr;
    char* pos_ = nullptr;
    char* end_ = nullptr;
};

// A new zero-terminated copy of the text (length + 1 bytes); release it with
// free_pchar.
char* new_pchar(std::string_view text);
// Releases a copy made by new_pchar and sets the variable to null.
void free_pchar(char*& p);
// Copies the text and a terminating zero into a buffer the caller made large
// enough (text.size() + 1 bytes).
void str_topchar(char* dest, std::string_view text);
// The characters up to the first zero; "" for null.
std::string pchar_tostr(const char* p);

}  // namespace tb
