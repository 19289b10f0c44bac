#include "core/base/file_helpers.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <vector>

#include "core/base/text_utils.h"
#include "core/base/utf8.h"

namespace tb {

namespace {

unsigned g_temp_counter = 0;

bool has_wildcards(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

// The text cut to at most max bytes, never inside a UTF-8 character.
std::string cut_bytes(const std::string& text, std::size_t max) {
    if (text.size() <= max) return text;
    std::size_t end = max;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

// base + tail within the bytes a file system takes in one name: the base is
// cut so that the tail (the extension, with a "[n]" before it) stays; a tail
// that is too long itself is cut with the rest.
std::string fit_file_name(const std::string& base, const std::string& tail) {
    if (base.size() + tail.size() <= NAME_MAX) return base + tail;
    if (tail.size() >= NAME_MAX) return cut_bytes(base + tail, NAME_MAX);
    return cut_bytes(base, NAME_MAX - tail.size()) + tail;
}

// Matches character by character; "*" takes any run, "?" one character.
bool wild_match(std::string_view name, std::string_view mask) {
    std::size_t n = 0, m = 0;
    std::size_t star_m = std::string_view::npos, star_n = 0;
    while (n < name.size()) {
        if (m < mask.size() && mask[m] == '*') {
            star_m = m++;
            star_n = n;
        } else if (m < mask.size() && mask[m] == '?') {
            ++m;
            utf8::decode(name, n);
        } else if (m < mask.size() && mask[m] == name[n]) {
            ++m;
            ++n;
        } else if (star_m != std::string_view::npos) {
            m = star_m + 1;
            utf8::decode(name, star_n);
            n = star_n;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*') ++m;
    return m == mask.size();
}

std::string folder_of(std::string_view folder) {
    return folder.empty() ? std::string("/") : add_backslash(folder);
}

bool is_dir(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Entries of the folder matching the mask, in name order; "." and ".." never.
// Folders are left out unless with_folders.
std::vector<std::string> matches(const std::string& folder, std::string_view mask, bool with_folders) {
    std::vector<std::string> out;
    if (mask.find('/') != std::string_view::npos) return out;
    DIR* d = ::opendir(folder.c_str());
    if (!d) return out;
    while (dirent* e = ::readdir(d)) {
        std::string_view name = e->d_name;
        if (name == "." || name == "..") continue;
        if (!mask_match(name, mask)) continue;
        if (!with_folders && is_dir(folder + std::string(name))) continue;
        out.emplace_back(name);
    }
    ::closedir(d);
    std::sort(out.begin(), out.end());
    return out;
}

// Splits a file's content into lines at CR LF, LF or CR.
std::vector<std::string> split_lines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t p = 0;
    while (p < text.size()) {
        std::size_t e = text.find_first_of("\r\n", p);
        if (e == std::string_view::npos) {
            lines.emplace_back(text.substr(p));
            break;
        }
        lines.emplace_back(text.substr(p, e - p));
        p = e + 1;
        if (text[e] == '\r' && p < text.size() && text[p] == '\n') ++p;
    }
    return lines;
}

bool read_whole(const std::string& path, std::string& out) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return false;
    }
    std::string data;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        data.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    out = std::move(data);
    return true;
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

}  // namespace

bool make_path(std::string_view path) {
    if (path.empty()) return true;
    std::string full = add_backslash(path);
    // Each "/" after the first character ends one folder of the path.
    for (std::size_t p = full.find('/', 1); p != std::string::npos; p = full.find('/', p + 1)) {
        if (full[p - 1] == '/') continue;   // "//" names no new folder
        std::string dir = full.substr(0, p);
        if (is_dir(dir)) continue;
        if (::mkdir(dir.c_str(), 0777) != 0 && !(errno == EEXIST && is_dir(dir))) return false;
    }
    return true;
}

std::string extract_path(std::string_view file) {
    std::size_t p = file.rfind('/');
    return p == std::string_view::npos ? std::string() : std::string(file.substr(0, p + 1));
}

std::string extract_name(std::string_view file) {
    std::size_t p = file.rfind('/');
    return std::string(p == std::string_view::npos ? file : file.substr(p + 1));
}

std::string extract_ext(std::string_view file) {
    std::string name = extract_name(file);
    std::size_t p = name.rfind('.');
    return p == std::string::npos ? std::string() : name.substr(p);
}

bool mask_match(std::string_view name, std::string_view mask) {
    if (!has_wildcards(mask)) return name == mask;
    if (wild_match(name, mask)) return true;
    // "x.*" also matches "x" without an extension, as "*.*" matches every name.
    if (mask.size() >= 2 && mask.substr(mask.size() - 2) == ".*")
        return name.find('.') == std::string_view::npos && wild_match(name, mask.substr(0, mask.size() - 2));
    return false;
}

std::int64_t get_filesize(std::string_view file) {
    std::string path(file);
    std::string name = extract_name(file);
    if (has_wildcards(name)) {
        std::string folder = extract_path(file);
        auto found = matches(folder.empty() ? "./" : folder, name, true);
        if (found.empty()) return 0;
        path = folder + found.front();
    }
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return 0;
    return static_cast<std::int64_t>(st.st_size);
}

bool file_exists(std::string_view name_or_mask) {
    std::string name = extract_name(name_or_mask);
    std::string folder = extract_path(name_or_mask);
    if (has_wildcards(name)) {
        for (const std::string& n : matches(folder.empty() ? "./" : folder, name, false))
            if (n[0] != '.') return true;
        return false;
    }
    if (name.empty() || name[0] == '.') return false;
    struct stat st;
    return ::stat(std::string(name_or_mask).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool delete_files(std::string_view folder, std::string_view mask) {
    if (folder.empty() || mask.empty() || mask.find('/') != std::string_view::npos) return false;
    std::string dir = add_backslash(folder);
    for (const std::string& n : matches(dir, mask, false)) ::unlink((dir + n).c_str());
    return matches(dir, mask, false).empty();
}

void list_files(std::string_view folder, std::string_view mask, tslst& list) {
    list.clear();
    for (const std::string& n : matches(folder_of(folder), mask, false)) list.add(n);
}

std::string unique_filename(std::string_view folder, std::string_view name, bool replace) {
    std::string dir = folder_of(folder);
    std::string file = replace_char(name, U'/', U'.');
    std::string ext = extract_ext(file);
    std::string base = file.substr(0, file.size() - ext.size());
    std::string candidate = fit_file_name(base, ext);
    for (long n = 1;; ++n) {
        std::string path = dir + candidate;
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0) return path;   // nothing of that name
        // Only this one entry is deleted, and never a folder.
        if (replace && !S_ISDIR(st.st_mode) && ::unlink(path.c_str()) == 0) return path;
        candidate = fit_file_name(base, "[" + std::to_string(n) + "]" + ext);
    }
}

bool file_prepend(std::string_view text, std::string_view file) {
    std::string path(file);
    std::string old;
    std::vector<std::string> kept;
    struct stat present;
    if (::stat(path.c_str(), &present) == 0) {
        // A file that is there but cannot be read is left alone, not replaced.
        if (!read_whole(path, old)) return false;
        kept = split_lines(old);
        if (kept.size() > 300) kept.resize(300);
    }
    std::string joined(text);
    for (const std::string& line : kept) joined += line + "\n";
    std::string content;
    for (const std::string& line : split_lines(joined)) content += line + "\n";

    // A new file beside the old one takes the old one's place in one step.
    // It is made with the usual mode (the umask applies) or, when the file
    // exists, gets the old file's mode.
    std::string tmp;
    int fd = -1;
    for (unsigned attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        tmp = path + "." + std::to_string(::getpid()) + "-" + std::to_string(++g_temp_counter) + ".tmp";
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;
    struct stat st;
    bool ok = true;
    if (::stat(path.c_str(), &st) == 0) ok = ::fchmod(fd, st.st_mode & 07777) == 0;
    ok = ok && write_all(fd, content) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (ok && ::rename(tmp.c_str(), path.c_str()) == 0) return true;
    ::unlink(tmp.c_str());
    return false;
}

}  // namespace tb
