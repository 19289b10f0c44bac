#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// An INI file: texts and integers by section and key, in UTF-8.
//
//   [section]
//   key=value
//
// Section and key names are kept exactly as written ("\", "#", "/", blanks
// and Cyrillic included) and compare without regard to case; values are
// everything after the first "=" of the line, untouched. Lines that begin
// with ";" are comments; lines without "=" are ignored. The first of several
// equal keys counts.
//
// Every write goes to disk at once, as a whole new file that replaces the old
// one in one step (a failure leaves the old file), readable by its owner
// only. Reads and writes first pick up changes that another program made to
// the file since it was last read. A missing file reads as empty and is
// created by the first write; a write that changes nothing leaves the file
// alone. A file that exists but cannot be read is never overwritten: writes
// to it raise.
namespace tb {

class t_inifile {
public:
    explicit t_inifile(std::string file);
    t_inifile(const t_inifile&) = delete;
    t_inifile& operator=(const t_inifile&) = delete;

    const std::string& filename() const { return file_; }

    std::string read_string(std::string_view section, std::string_view key, std::string_view def) const;
    // The value read as a decimal integer (blanks around it allowed); the
    // default when the key is missing or its value is no such number.
    std::int32_t read_integer(std::string_view section, std::string_view key, std::int32_t def) const;
    bool section_exists(std::string_view section) const;
    bool value_exists(std::string_view section, std::string_view key) const;

    // Raise e_error for a name or value that the format cannot hold (a line
    // break anywhere, "=" in a key, a key that is empty or begins with ";"
    // or "[") and when the file cannot be written.
    void write_string(std::string_view section, std::string_view key, std::string_view value);
    void write_integer(std::string_view section, std::string_view key, std::int32_t value);

private:
    struct entry {
        std::string key;
        std::string value;
    };
    struct section_t {
        std::string name;
        std::vector<entry> entries;
    };
    struct stamp_t {
        bool exists = false;
        bool regular = false;
        std::int64_t size = 0, mtime_ns = 0, ctime_ns = 0;
        std::uint64_t inode = 0, device = 0;
        bool operator==(const stamp_t&) const = default;
    };

    static stamp_t stamp_of(const std::string& file);
    // Reads the file again when it changed on disk since the last read.
    void refresh() const;
    void parse(const std::string& text) const;
    std::string compose() const;
    void save();
    const section_t* find_section(std::string_view section) const;
    const entry* find_entry(std::string_view section, std::string_view key) const;

    std::string file_;
    mutable std::vector<section_t> sections_;
    mutable stamp_t stamp_;
    mutable bool loaded_ = false;
    mutable bool unreadable_ = false;
};

}  // namespace tb
