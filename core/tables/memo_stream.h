#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// A stream of bytes in memory with a read/write position, the carrier of the
// "MT1.1" table format (TMemoTableX::savetostream / loadfromstream):
//   the header item "MT1.1" followed by 11 blanks, the table name, the field
//   count, per field its name, type name, direction, size and extra, the
//   record count, then per record and field the display text as an item, or
//   for long texts and binary values the length as an item and the raw bytes.
// An item is the text's bytes (UTF-8) followed by one zero byte.
namespace tb {

class t_memstream {
public:
    t_memstream() = default;
    explicit t_memstream(std::string bytes) : data_(std::move(bytes)) {}

    const std::string& data() const { return data_; }
    std::string& data() { return data_; }
    std::size_t size() const { return data_.size(); }
    std::size_t position() const { return pos_; }
    void setposition(std::size_t pos) { pos_ = pos < data_.size() ? pos : data_.size(); }
    // The bytes from the position to the end.
    std::string_view remaining() const { return std::string_view(data_).substr(pos_); }

    // Writes at the position (overwriting, then growing) and advances it.
    void write(std::string_view bytes);
    // Reads up to n bytes from the position and advances it.
    std::string_view read(std::size_t n);
    void skip(std::size_t n) { setposition(pos_ + n); }
    void clear() {
        data_.clear();
        pos_ = 0;
    }

private:
    std::string data_;
    std::size_t pos_ = 0;
};

}  // namespace tb
