#include "platform/tables/table_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <set>

#include "core/base/file_helpers.h"
#include "core/base/lang.h"
#include "core/base/messages.h"
#include "core/base/utf8.h"
#include "platform/tables/table_file_parts.h"

namespace tb {

std::unique_ptr<table_file> create_paradox_file(const std::string& path, const std::vector<table_column>& columns);
std::unique_ptr<table_file> create_dbase_file(const std::string& path, const std::vector<table_column>& columns);

namespace table_detail {

void raise_create_error(const std::string& path) {
    raise_error(lang_russian ? "Не могу создать файл \"" + path + "\"" : "Can not create file \"" + path + "\"");
}

temp_table_file::temp_table_file(const std::string& target) : target_(target) {
    const std::string folder = extract_path(target);
    temp_ = (folder.empty() ? std::string("./") : folder) + "." + extract_name(target) + ".XXXXXX";
    const int fd = ::mkstemp(temp_.data());
    if (fd < 0) raise_create_error(target);
    fp_ = ::fdopen(fd, "w+b");
    if (!fp_) {
        ::close(fd);
        ::unlink(temp_.c_str());
        raise_create_error(target);
    }
}

temp_table_file::~temp_table_file() {
    if (fp_) std::fclose(fp_);
    if (!done_) ::unlink(temp_.c_str());
}

FILE* temp_table_file::release_stream() {
    FILE* fp = fp_;
    fp_ = nullptr;
    return fp;
}

void temp_table_file::commit() {
    if (fp_) {
        bool ok = std::fflush(fp_) == 0 && ::fsync(::fileno(fp_)) == 0;
        ok = std::fclose(fp_) == 0 && ok;
        fp_ = nullptr;
        if (!ok) raise_create_error(target_);
    }
    // A new file takes the name in one step; the name's old file (or link)
    // goes, nothing behind a link is written to.
    if (::rename(temp_.c_str(), target_.c_str()) != 0) raise_create_error(target_);
    done_ = true;
}

std::string cp1251_text(std::string_view text, std::size_t limit) {
    std::string cut = utf8::length(text) > limit ? utf8::cut(text, limit) : std::string(text);
    std::string out;
    char32_t bad = 0;
    if (!utf8::to_cp1251(cut, out, &bad)) {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(bad));
        const std::string ch = utf8::encode(bad);
        raise_error(lang_russian
                        ? "Символ \"" + ch + "\" (" + code + ") нельзя записать в таблицу: его нет в кодировке windows-1251."
                        : "The character \"" + ch + "\" (" + code + ") cannot be written to the table: windows-1251 lacks it.");
    }
    return out;
}

int text_size(const table_column& column, int maximum) {
    int size = column.size > 0 ? column.size : 80;
    return size > maximum ? maximum : size;
}

}  // namespace table_detail

std::vector<std::string> table_field_names(table_kind kind, const std::vector<table_column>& columns) {
    const bool dbase = kind == table_kind::dbase;
    const std::size_t limit = dbase ? 10 : 25;
    std::vector<std::string> names;
    std::set<std::string> taken;
    for (const table_column& c : columns) {
        std::string name;
        std::size_t pos = 0;
        const std::string source = dbase ? utf8::upper(c.name) : c.name;
        while (pos < source.size()) {
            const char32_t ch = utf8::decode(source, pos);
            const int code = utf8::cp1251_code(ch);
            const bool plain = (ch >= U'0' && ch <= U'9') || (ch >= U'A' && ch <= U'Z') || (ch >= U'a' && ch <= U'z') ||
                               ch == U'_' || code >= 0xC0 || code == 0xA8 || code == 0xB8;
            // dBase names hold letters, digits and "_"; Paradox names also
            // blanks and most punctuation, but not the characters its
            // readers treat as operators.
            const bool allowed = plain || (!dbase && code >= 0x20 && code < 0x7F && !std::strchr("[](){}\"#->", static_cast<int>(code)));
            name += allowed && code >= 0 ? static_cast<char>(code) : '_';
        }
        if (name.empty()) name = "F";
        if (name.size() > limit) name.resize(limit);
        std::string unique = name;
        for (int n = 1; taken.count(unique); ++n) {
            const std::string tail = std::to_string(n);
            unique = name.substr(0, std::min(name.size(), limit - tail.size())) + tail;
        }
        taken.insert(unique);
        names.push_back(unique);
    }
    return names;
}

std::unique_ptr<table_file> create_table_file(table_kind kind, const std::string& path,
                                              const std::vector<table_column>& columns) {
    if (columns.empty())
        raise_error(lang_russian ? "Нет колонок для записи в таблицу." : "There are no columns to write to the table.");
    return kind == table_kind::paradox ? create_paradox_file(path, columns) : create_dbase_file(path, columns);
}

}  // namespace tb
