#pragma once
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tables/table_file.h"

// What the Paradox and dBase writers share: the temporary file beside the
// target, the code page conversion and the create error.
namespace tb::table_detail {

// A new temporary file beside the target (mode 0600, never an existing
// file or link); it is removed when the object goes unless commit gave it
// the target's name.
class temp_table_file {
public:
    explicit temp_table_file(const std::string& target);
    ~temp_table_file();
    temp_table_file(const temp_table_file&) = delete;
    temp_table_file& operator=(const temp_table_file&) = delete;

    FILE* stream() const { return fp_; }
    // Hands the open stream to a library that closes it itself.
    FILE* release_stream();
    // Flushes, closes and renames onto the target; raises the create error.
    void commit();

private:
    std::string target_;
    std::string temp_;
    FILE* fp_ = nullptr;
    bool done_ = false;
};

// Raises "Не могу создать файл "<path>"" / "Can not create file "<path>"".
[[noreturn]] void raise_create_error(const std::string& path);

// The text in windows-1251, cut to `limit` characters; raises a clear error
// for a character that windows-1251 lacks.
std::string cp1251_text(std::string_view text, std::size_t limit);

// The size of a text column: 80 for 0, at most the format's maximum.
int text_size(const table_column& column, int maximum);

}  // namespace tb::table_detail
