#include "core/params/ini_file.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "core/base/lang.h"
#include "core/base/messages.h"
#include "core/base/utf8.h"
#include "core/params/safe_file.h"

namespace tb {

namespace {

[[noreturn]] void raise_write_error(const std::string& file) {
    raise_error(lang_russian ? "Не могу записать файл \"" + file + "\"."
                             : "Cannot write the file \"" + file + "\".");
}

[[noreturn]] void raise_bad_name(std::string_view name) {
    raise_error(lang_russian ? "Недопустимое имя для \"INI\" файла: \"" + std::string(name) + "\"."
                             : "Invalid name for the \"INI\" file: \"" + std::string(name) + "\".");
}

bool has_break(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

void check_names(std::string_view section, std::string_view key, std::string_view value) {
    if (has_break(section)) raise_bad_name(section);
    if (key.empty() || has_break(key) || key.find('=') != std::string_view::npos || key[0] == ';' ||
        key[0] == '[')
        raise_bad_name(key);
    if (has_break(value)) {
        raise_error(lang_russian ? "Значение для \"INI\" файла не может содержать перевод строки."
                                 : "A value for the \"INI\" file cannot hold a line break.");
    }
}

}  // namespace

t_inifile::t_inifile(std::string file) : file_(std::move(file)) {}

t_inifile::stamp_t t_inifile::stamp_of(const std::string& file) {
    stamp_t now;
    struct stat st;
    if (::stat(file.c_str(), &st) == 0) {
        now.exists = true;
        now.regular = S_ISREG(st.st_mode);
        now.size = st.st_size;
        now.mtime_ns = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
        now.ctime_ns = static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
        now.inode = st.st_ino;
        now.device = st.st_dev;
    }
    return now;
}

void t_inifile::refresh() const {
    stamp_t now = stamp_of(file_);
    if (loaded_ && now == stamp_) return;
    sections_.clear();
    unreadable_ = false;
    loaded_ = true;
    stamp_ = now;
    if (!now.exists) return;
    std::ifstream in;
    if (now.regular) in.open(file_, std::ios::binary);
    if (!in.is_open()) {
        unreadable_ = true;
        loaded_ = false;   // try again next time
        return;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        unreadable_ = true;
        loaded_ = false;
        sections_.clear();
        return;
    }
    parse(text);
}

void t_inifile::parse(const std::string& text) const {
    std::size_t pos = 0;
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) pos = 3;   // a byte-order mark
    section_t* current = nullptr;
    while (pos < text.size()) {
        std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + pos, end - pos);
        pos = end;
        if (pos < text.size() && text[pos] == '\r') ++pos;
        if (pos < text.size() && text[pos] == '\n') ++pos;

        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            std::size_t close = line.rfind(']');
            if (close != std::string_view::npos) {
                std::string_view name = line.substr(1, close - 1);
                current = nullptr;
                for (section_t& s : sections_)
                    if (utf8::iequals(s.name, name)) current = &s;   // a repeated section continues
                if (!current) {
                    sections_.push_back({std::string(name), {}});
                    current = &sections_.back();
                }
                continue;
            }
        }
        std::size_t eq = line.find('=');
        if (eq == std::string_view::npos || !current) continue;
        current->entries.push_back({std::string(line.substr(0, eq)), std::string(line.substr(eq + 1))});
    }
}

std::string t_inifile::compose() const {
    std::string out;
    for (const section_t& s : sections_) {
        if (!out.empty()) out += '\n';
        out += '[';
        out += s.name;
        out += "]\n";
        for (const entry& e : s.entries) {
            out += e.key;
            out += '=';
            out += e.value;
            out += '\n';
        }
    }
    return out;
}

void t_inifile::save() {
    if (!replace_file(file_, compose())) {
        loaded_ = false;   // memory now differs from the file: read it again
        raise_write_error(file_);
    }
    stamp_ = stamp_of(file_);   // memory holds what the file now holds
}

const t_inifile::section_t* t_inifile::find_section(std::string_view section) const {
    for (const section_t& s : sections_)
        if (utf8::iequals(s.name, section)) return &s;
    return nullptr;
}

const t_inifile::entry* t_inifile::find_entry(std::string_view section, std::string_view key) const {
    const section_t* s = find_section(section);
    if (!s) return nullptr;
    for (const entry& e : s->entries)
        if (utf8::iequals(e.key, key)) return &e;
    return nullptr;
}

std::string t_inifile::read_string(std::string_view section, std::string_view key, std::string_view def) const {
    refresh();
    const entry* e = find_entry(section, key);
    return e ? e->value : std::string(def);
}

std::int32_t t_inifile::read_integer(std::string_view section, std::string_view key, std::int32_t def) const {
    refresh();
    const entry* e = find_entry(section, key);
    if (!e) return def;
    std::string_view v = e->value;
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.remove_suffix(1);
    bool negative = false;
    if (!v.empty() && (v.front() == '-' || v.front() == '+')) {
        negative = v.front() == '-';
        v.remove_prefix(1);
    }
    if (v.empty()) return def;
    std::int64_t x = 0;
    for (char c : v) {
        if (c < '0' || c > '9') return def;
        x = x * 10 + (c - '0');
        if (x > 2147483648LL) return def;
    }
    if (negative) x = -x;
    if (x > 2147483647LL) return def;
    return static_cast<std::int32_t>(x);
}

bool t_inifile::section_exists(std::string_view section) const {
    refresh();
    return find_section(section) != nullptr;
}

bool t_inifile::value_exists(std::string_view section, std::string_view key) const {
    refresh();
    return find_entry(section, key) != nullptr;
}

void t_inifile::write_string(std::string_view section, std::string_view key, std::string_view value) {
    check_names(section, key, value);
    refresh();
    if (unreadable_) raise_write_error(file_);
    section_t* s = const_cast<section_t*>(find_section(section));
    if (!s) {
        sections_.push_back({std::string(section), {}});
        s = &sections_.back();
    }
    entry* e = nullptr;
    for (entry& x : s->entries)
        if (utf8::iequals(x.key, key)) {
            e = &x;
            break;
        }
    if (e && e->value == value) return;
    if (e) e->value = std::string(value);
    else s->entries.push_back({std::string(key), std::string(value)});
    save();
}

void t_inifile::write_integer(std::string_view section, std::string_view key, std::int32_t value) {
    write_string(section, key, std::to_string(value));
}

}  // namespace tb
