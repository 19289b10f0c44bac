#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The content of one hive file and its text form (see registry.h for the
// format), and the locked read-modify-write of the file on disk.
namespace tb::reg {

struct value_entry {
    std::string name, value;
};

struct key_section {
    std::string path;
    std::vector<value_entry> values;
};

struct hive_data {
    std::vector<key_section> keys;

    // The key of that path (compared without regard to case); null when none.
    key_section* find(std::string_view path);
    const key_section* find(std::string_view path) const;
    // True when the key or a key below it exists.
    bool exists(std::string_view path) const;
    // The key, appended when missing.
    key_section& obtain(std::string_view path);
};

// The value of that name in the key (compared without regard to case);
// null when none.
const value_entry* find_value(const key_section& key, std::string_view name);
// Creates or replaces the value.
void set_value(key_section& key, std::string_view name, std::string_view value);

// Key paths as the program writes them: parts separated by one back slash,
// empty parts (leading, trailing, doubled back slashes) dropped.
std::string normalise_path(std::string_view path);

// %XX for "%", control bytes and the given characters; decode reverses it
// (an incomplete or invalid %XX stays as it is).
std::string encode_text(std::string_view text, std::string_view special);
std::string decode_text(std::string_view text);

hive_data parse_hive(std::string_view text);
std::string compose_hive(const hive_data& hive, std::string_view title);

// Reads the hive file: true with the content, or with an empty hive when the
// file does not exist; false with the system's reason when it exists and
// cannot be read.
bool load_hive(const std::string& file, hive_data& out, std::string& error);

// Under the hive's lock: reads the file, lets change() alter the content,
// and writes the result in place of the file (mode 0600) when change()
// returns true. The folder is created (mode 0700) when missing. False with
// the reason when the file cannot be read, locked or written; the file is
// then as it was. `after` receives the content as written (or as read when
// nothing changed).
bool update_hive(const std::string& file, std::string_view title,
                 const std::function<bool(hive_data&)>& change, hive_data& after, std::string& error);

// Creates the folder and every missing parent; folders made here get mode
// 0700. False with the reason when one cannot be made.
bool make_private_folder(const std::string& folder, std::string& error);

}  // namespace tb::reg
