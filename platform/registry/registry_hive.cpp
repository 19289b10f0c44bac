#include "platform/registry/registry_hive.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/base/utf8.h"

namespace tb::reg {

namespace {

std::string reason() { return std::strerror(errno); }

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool write_all(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool read_all(int fd, std::string& out) {
    char buf[8192];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return true;
        out.append(buf, static_cast<std::size_t>(n));
    }
}

std::string folder_of(const std::string& file) {
    std::size_t slash = file.rfind('/');
    return slash == std::string::npos ? std::string("./") : file.substr(0, slash + 1);
}

// Writes the data beside the file and gives it the file's name in one step.
bool replace_private(const std::string& file, const std::string& data, std::string& error) {
    std::string temp = file + ".XXXXXX";
    int fd = ::mkstemp(temp.data());   // mode 0600
    if (fd < 0) {
        error = reason();
        return false;
    }
    bool ok = write_all(fd, data) && ::fsync(fd) == 0;
    if (!ok) error = reason();
    if (::close(fd) != 0 && ok) {
        error = reason();
        ok = false;
    }
    if (ok && ::rename(temp.c_str(), file.c_str()) != 0) {
        error = reason();
        ok = false;
    }
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

// Holds an exclusive lock on the hive's lock file while it lives.
class hive_lock {
public:
    explicit hive_lock(const std::string& file) {
        const std::string lock = folder_of(file) + "." + file.substr(folder_of(file).size()) + ".lock";
        fd_ = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd_ < 0) {
            error_ = reason();
            return;
        }
        int rc;
        do {
            rc = ::flock(fd_, LOCK_EX);
        } while (rc != 0 && errno == EINTR);
        if (rc != 0) {
            error_ = reason();
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~hive_lock() {
        if (fd_ >= 0) ::close(fd_);   // closing drops the lock
    }
    hive_lock(const hive_lock&) = delete;
    hive_lock& operator=(const hive_lock&) = delete;

    bool locked() const { return fd_ >= 0; }
    const std::string& error() const { return error_; }

private:
    int fd_ = -1;
    std::string error_;
};

}  // namespace

key_section* hive_data::find(std::string_view path) {
    for (key_section& k : keys)
        if (utf8::iequals(k.path, path)) return &k;
    return nullptr;
}

const key_section* hive_data::find(std::string_view path) const {
    return const_cast<hive_data*>(this)->find(path);
}

bool hive_data::exists(std::string_view path) const {
    const std::string folded = utf8::fold(path) + "\\";
    for (const key_section& k : keys) {
        if (utf8::iequals(k.path, path)) return true;
        if (utf8::fold(k.path).starts_with(folded)) return true;
    }
    return false;
}

key_section& hive_data::obtain(std::string_view path) {
    if (key_section* k = find(path)) return *k;
    keys.push_back({std::string(path), {}});
    return keys.back();
}

const value_entry* find_value(const key_section& key, std::string_view name) {
    for (const value_entry& v : key.values)
        if (utf8::iequals(v.name, name)) return &v;
    return nullptr;
}

void set_value(key_section& key, std::string_view name, std::string_view value) {
    for (value_entry& v : key.values)
        if (utf8::iequals(v.name, name)) {
            v.value = value;
            return;
        }
    key.values.push_back({std::string(name), std::string(value)});
}

std::string normalise_path(std::string_view path) {
    std::string out;
    std::size_t p = 0;
    while (p <= path.size()) {
        std::size_t e = path.find('\\', p);
        if (e == std::string_view::npos) e = path.size();
        if (e > p) {
            if (!out.empty()) out += '\\';
            out.append(path.substr(p, e - p));
        }
        p = e + 1;
    }
    return out;
}

std::string encode_text(std::string_view text, std::string_view special) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '%' || u < 0x20 || u == 0x7F || special.find(c) != std::string_view::npos) {
            out += '%';
            out += digits[u >> 4];
            out += digits[u & 15];
        } else {
            out += c;
        }
    }
    return out;
}

std::string decode_text(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            const int hi = hex_digit(text[i + 1]);
            const int lo = hex_digit(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

hive_data parse_hive(std::string_view text) {
    hive_data hive;
    key_section* current = nullptr;
    std::size_t p = 0;
    while (p < text.size()) {
        std::size_t e = text.find('\n', p);
        if (e == std::string_view::npos) e = text.size();
        std::string_view line = text.substr(p, e - p);
        p = e + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == ';') continue;
        if (line.front() == '[') {
            if (line.size() < 2 || line.back() != ']') {
                current = nullptr;   // not a key line: its values are dropped
                continue;
            }
            current = &hive.obtain(normalise_path(decode_text(line.substr(1, line.size() - 2))));
            continue;
        }
        std::size_t eq = line.find('=');
        if (eq == std::string_view::npos || !current) continue;
        const std::string name = decode_text(line.substr(0, eq));
        if (!find_value(*current, name)) current->values.push_back({name, decode_text(line.substr(eq + 1))});
    }
    return hive;
}

std::string compose_hive(const hive_data& hive, std::string_view title) {
    std::string out = "; ";
    out += encode_text(title, "");
    out += "\n";
    for (const key_section& k : hive.keys) {
        out += "\n[" + encode_text(k.path, "[]") + "]\n";
        for (const value_entry& v : k.values) out += encode_text(v.name, "=;[") + "=" + encode_text(v.value, "") + "\n";
    }
    return out;
}

bool load_hive(const std::string& file, hive_data& out, std::string& error) {
    out = hive_data{};
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return true;
        error = reason();
        return false;
    }
    struct stat st {};
    std::string text;
    bool ok = ::fstat(fd, &st) == 0;
    if (ok && !S_ISREG(st.st_mode)) {
        errno = EISDIR;
        ok = false;
    }
    ok = ok && read_all(fd, text);
    if (!ok) error = reason();
    ::close(fd);
    if (!ok) return false;
    out = parse_hive(text);
    return true;
}

bool make_private_folder(const std::string& folder, std::string& error) {
    if (folder.empty()) return true;
    std::size_t p = 1;
    for (;;) {
        std::size_t e = folder.find('/', p);
        const std::string part = e == std::string::npos ? folder : folder.substr(0, e);
        if (!part.empty() && part != "/") {
            if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
                error = reason();
                return false;
            }
            struct stat st {};
            if (::stat(part.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
                error = std::strerror(ENOTDIR);
                return false;
            }
        }
        if (e == std::string::npos || e + 1 >= folder.size()) return true;
        p = e + 1;
    }
}

bool update_hive(const std::string& file, std::string_view title,
                 const std::function<bool(hive_data&)>& change, hive_data& after, std::string& error) {
    if (!make_private_folder(folder_of(file), error)) return false;
    hive_lock lock(file);
    if (!lock.locked()) {
        error = lock.error();
        return false;
    }
    hive_data hive;
    if (!load_hive(file, hive, error)) return false;
    if (change(hive) && !replace_private(file, compose_hive(hive, title), error)) return false;
    after = std::move(hive);
    return true;
}

}  // namespace tb::reg
