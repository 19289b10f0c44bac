#pragma once
// A reader of dBase III tables for the tests: the header, the field
// descriptors and the records as the texts stored in them.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace dbftest {

struct field {
    std::string name;   // as stored (windows-1251)
    char type = 0;
    int length = 0;
    int decimals = 0;
};

struct table {
    int version = 0;
    int language_driver = 0;
    std::uint32_t record_count = 0;
    int header_length = 0;
    int record_length = 0;
    std::vector<field> fields;
    // Per record the stored text of each field, trailing blanks (and the
    // leading blanks of numbers) removed.
    std::vector<std::vector<std::string>> records;
    bool ends_with_eof = false;

    int index(const std::string& name) const {
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (fields[i].name == name) return static_cast<int>(i);
        return -1;
    }
};

inline table read_dbf(const std::string& path) {
    const std::string d = tbtest::read_file(path);
    if (d.size() < 33) throw std::runtime_error("dbf too short");
    auto u8 = [&](std::size_t at) { return static_cast<unsigned>(static_cast<unsigned char>(d.at(at))); };
    auto u16 = [&](std::size_t at) { return u8(at) | (u8(at + 1) << 8); };
    table t;
    t.version = static_cast<int>(u8(0));
    t.record_count = u16(4) | (u16(6) << 16);
    t.header_length = static_cast<int>(u16(8));
    t.record_length = static_cast<int>(u16(10));
    t.language_driver = static_cast<int>(u8(29));
    for (std::size_t at = 32; at + 32 <= d.size() && d[at] != '\x0D'; at += 32) {
        field f;
        f.name = d.substr(at, 11);
        f.name.resize(f.name.find('\0') == std::string::npos ? 11 : f.name.find('\0'));
        f.type = d[at + 11];
        f.length = static_cast<int>(u8(at + 16));
        f.decimals = static_cast<int>(u8(at + 17));
        t.fields.push_back(f);
    }
    if (d[32 + 32 * t.fields.size()] != '\x0D') throw std::runtime_error("no header terminator");
    std::size_t at = static_cast<std::size_t>(t.header_length);
    for (std::uint32_t r = 0; r < t.record_count; ++r) {
        if (at + static_cast<std::size_t>(t.record_length) > d.size()) throw std::runtime_error("short record");
        std::vector<std::string> values;
        std::size_t p = at + 1;
        for (const field& f : t.fields) {
            std::string v = d.substr(p, static_cast<std::size_t>(f.length));
            p += static_cast<std::size_t>(f.length);
            while (!v.empty() && v.back() == ' ') v.pop_back();
            while (!v.empty() && v.front() == ' ' && f.type == 'N') v.erase(v.begin());
            values.push_back(v);
        }
        t.records.push_back(values);
        at += static_cast<std::size_t>(t.record_length);
    }
    t.ends_with_eof = at < d.size() && d[at] == '\x1A';
    return t;
}

}  // namespace dbftest
