#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The stand-in for the system registry: one INI-format file per hive in the
// registry folder ("HKEY_LOCAL_MACHINE.ini", ...). A key is a section named
// by its full path with the back slashes the program writes
// ("Software\norvane inc\Tallybrook\Setup"); values are plain strings. Key
// paths and value names compare without regard to case, as the system's
// registry does; they are stored as first written.
//
// Every change is written at once as a whole new file that takes the old
// one's place in one step (a failure leaves the old file), readable by its
// owner only. Changes are read-modify-write under a lock of the hive, so two
// running copies never lose each other's values; the last writer of a value
// wins. A file that exists but cannot be read is never overwritten.
//
// File format: "[path]" lines and "name=value" lines below them; lines that
// begin with ";" are comments. Bytes the format cannot hold as they are
// (line breaks and other control characters, "%", "]" in paths, "=" ";" "["
// in names) are written as %XX.
namespace tb {

enum class reg_hive { local_machine, current_user };

// "HKEY_LOCAL_MACHINE", "HKEY_CURRENT_USER".
const char* hive_name(reg_hive hive);

// The registry folder, ending with "/": $TALLYBROOK_REGISTRY_DIR when set,
// else "norvane inc/Tallybrook/" under the user's configuration folder
// ($XDG_CONFIG_HOME, else ~/.config). Not created here.
std::string registry_folder();
// registry_folder() + hive_name() + ".ini".
std::string hive_file(reg_hive hive);

// Failures to open a key or to write a value are handed to this handler
// (the application logs them). The text names the hive, key and value,
// never a value's content. Returns the previous handler.
using registry_failure_handler = std::function<void(const std::string& text)>;
registry_failure_handler set_registry_failure_handler(registry_failure_handler handler);

// One registry access object: a root hive and at most one open key.
class t_regaccess {
public:
    explicit t_regaccess(reg_hive root = reg_hive::local_machine);
    t_regaccess(const t_regaccess&) = delete;
    t_regaccess& operator=(const t_regaccess&) = delete;

    reg_hive root() const { return root_; }
    // Changing the root closes the open key.
    void set_root(reg_hive root);

    // Opens the key, closing the one that was open. A missing key is created
    // (on disk, with its hive file and folder) when can_create is set. False
    // when the key is missing and not to be created, when the path is empty,
    // or when the hive cannot be read or the new key written; then no key is
    // open and the failure is reported (a missing key without can_create is
    // no failure).
    bool open_key(std::string_view path, bool can_create);
    void close_key();
    bool key_open() const { return open_; }
    // The open key's path as normalised (back slashes, no empty parts).
    const std::string& current_path() const { return path_; }

    // True when the key, or a key below it, exists in the hive file.
    bool key_exists(std::string_view path) const;

    // Values of the open key, as they were when it was opened or last
    // written through this object. False (out untouched) when the value is
    // missing or no key is open.
    bool value_exists(std::string_view name) const;
    bool read_string(std::string_view name, std::string& out) const;

    // Creates or replaces the value in the open key and writes the hive.
    // False, reported, when no key is open or the hive cannot be written.
    bool write_string(std::string_view name, std::string_view value);
    // Several values (name, value) in one write of the hive.
    bool write_strings(const std::vector<std::pair<std::string, std::string>>& values);

    // The text of the last failure (empty after a success).
    const std::string& last_error() const { return error_; }

private:
    struct entry {
        std::string name, value;
    };
    bool fail(const std::string& text);

    reg_hive root_;
    bool open_ = false;
    std::string path_;
    std::vector<entry> values_;
    std::string error_;
};

}  // namespace tb
