#include "platform/automation/address_books.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <utility>

#include "core/base/special_folders.h"
#include "platform/automation/sqlite_book.h"

namespace tb {

namespace {

using ini_section = std::pair<std::string, std::map<std::string, std::string>>;

std::string trimmed(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
    return std::string(s.substr(b, e - b));
}

bool is_folder(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool is_file(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

// The sections of the INI text in their order; comments (";", "#") and
// lines outside a section are left out.
std::vector<ini_section> parse_ini(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::vector<ini_section> sections;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string line = trimmed(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        if (line.front() == '[' && line.back() == ']') {
            sections.emplace_back(trimmed(std::string_view(line).substr(1, line.size() - 2)), std::map<std::string, std::string>{});
            continue;
        }
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos || sections.empty()) continue;
        sections.back().second.emplace(trimmed(std::string_view(line).substr(0, eq)), trimmed(std::string_view(line).substr(eq + 1)));
    }
    return sections;
}

std::string value_of(const ini_section& s, const char* key) {
    const auto it = s.second.find(key);
    return it == s.second.end() ? std::string() : it->second;
}

bool starts_with(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

std::string profile_folder(const std::string& base, const std::string& path, bool relative) {
    if (path.empty()) return {};
    return relative ? base + path : path;
}

}  // namespace

std::string thunderbird_default_profile(const std::string& folder) {
    const std::string base = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    const std::string ini = base + "profiles.ini";
    if (!is_file(ini)) return {};
    std::ifstream in(ini, std::ios::binary);
    if (!in) throw address_book_error("cannot read " + ini + ": " + std::strerror(errno));
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw address_book_error("cannot read " + ini);
    const std::vector<ini_section> sections = parse_ini(text);

    std::vector<const ini_section*> profiles;
    for (const ini_section& s : sections)
        if (starts_with(s.first, "Profile")) profiles.push_back(&s);
    auto folder_of = [&](const ini_section& profile) {
        return profile_folder(base, value_of(profile, "Path"), value_of(profile, "IsRelative") == "1");
    };

    // An install's default names a profile by its Path=.
    for (const ini_section& s : sections) {
        if (!starts_with(s.first, "Install")) continue;
        const std::string path = value_of(s, "Default");
        if (path.empty()) continue;
        std::string found = profile_folder(base, path, path[0] != '/');
        for (const ini_section* p : profiles)
            if (value_of(*p, "Path") == path) found = folder_of(*p);
        if (is_folder(found)) return found;
    }
    for (const ini_section* p : profiles)
        if (value_of(*p, "Default") == "1" && is_folder(folder_of(*p))) return folder_of(*p);
    if (profiles.size() == 1 && is_folder(folder_of(*profiles[0]))) return folder_of(*profiles[0]);
    return {};
}

std::vector<address_book> find_address_books() {
    std::vector<address_book> books;
    const std::string home = folder_of_kind(folder_kind::home);
    if (!home.empty()) {
        const std::string profile = thunderbird_default_profile(home + ".thunderbird/");
        if (!profile.empty()) {
            const std::string folder = profile.back() == '/' ? profile : profile + "/";
            for (const char* name : {"abook.sqlite", "history.sqlite"})
                if (is_file(folder + name)) books.push_back({book_kind::thunderbird, folder + name});
        }
    }

    const std::string data = folder_of_kind(folder_kind::appdata);
    if (data.empty()) return books;
    const std::string root = data + "evolution/addressbook/";
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(root.c_str())) {
        while (const dirent* e = ::readdir(dir)) {
            const std::string name = e->d_name;
            if (name == "." || name == ".." || name == "trash") continue;
            if (is_file(root + name + "/contacts.db")) names.push_back(name);
        }
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        if ((a == "system") != (b == "system")) return a == "system";
        return a < b;
    });
    for (const std::string& name : names) books.push_back({book_kind::evolution, root + name + "/contacts.db"});
    return books;
}

}  // namespace tb
