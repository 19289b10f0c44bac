#pragma once
// Reading Paradox tables back through pxlib, for the tests.
extern "C" {
#include <paradox.h>
}

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace pxtest {

struct field {
    std::string name;
    int type = 0;
    int length = 0;
};

// A value as text: alpha fields as stored (windows-1251), long integers in
// decimal, numbers with up to 15 significant digits, time stamps as
// "dd.mm.yyyy hh:mm:ss"; nullopt for null.
using value = std::optional<std::string>;

struct table {
    int version = 0;
    int codepage = 0;
    std::vector<field> fields;
    std::vector<std::vector<value>> records;
};

inline table read_db(const std::string& path) {
    PX_boot();
    pxdoc_t* doc = PX_new();
    if (PX_open_file(doc, path.c_str()) < 0) {
        PX_delete(doc);
        throw std::runtime_error("pxlib cannot open " + path);
    }
    table t;
    t.version = doc->px_head->px_fileversion;
    t.codepage = doc->px_head->px_doscodepage;
    const int n = PX_get_num_fields(doc);
    pxfield_t* fs = PX_get_fields(doc);
    for (int i = 0; i < n; ++i) t.fields.push_back({fs[i].px_fname, fs[i].px_ftype, fs[i].px_flen});
    std::vector<char> data(static_cast<std::size_t>(PX_get_recordsize(doc)));
    for (int r = 0; r < PX_get_num_records(doc); ++r) {
        if (!PX_get_record(doc, r, data.data())) throw std::runtime_error("cannot read record");
        std::vector<value> rec;
        int offset = 0;
        for (int i = 0; i < n; ++i) {
            char* at = data.data() + offset;
            offset += fs[i].px_flen;
            switch (fs[i].px_ftype) {
                case pxfAlpha: {
                    char* s = nullptr;
                    if (PX_get_data_alpha(doc, at, fs[i].px_flen, &s) > 0 && s) {
                        rec.emplace_back(std::string(s));
                        doc->free(doc, s);
                    } else {
                        rec.emplace_back(std::nullopt);
                    }
                    break;
                }
                case pxfLong: {
                    // Paradox keeps a null integer as four zero bytes, which
                    // pxlib reads as the smallest integer.
                    long v = 0;
                    const bool zero = !at[0] && !at[1] && !at[2] && !at[3];
                    rec.push_back(!zero && PX_get_data_long(doc, at, 4, &v) > 0 ? value(std::to_string(v))
                                                                                : std::nullopt);
                    break;
                }
                case pxfNumber: {
                    double v = 0;
                    char buf[64];
                    if (PX_get_data_double(doc, at, 8, &v) > 0) {
                        std::snprintf(buf, sizeof buf, "%.15g", v);
                        rec.emplace_back(std::string(buf));
                    } else {
                        rec.emplace_back(std::nullopt);
                    }
                    break;
                }
                case pxfTimestamp: {
                    double v = 0;
                    if (PX_get_data_double(doc, at, 8, &v) > 0) {
                        char* s = PX_timestamp2string(doc, v, "d.m.Y H:i:s");
                        rec.emplace_back(std::string(s));
                        doc->free(doc, s);
                    } else {
                        rec.emplace_back(std::nullopt);
                    }
                    break;
                }
                default: rec.emplace_back(std::nullopt); break;
            }
        }
        t.records.push_back(rec);
    }
    PX_close(doc);
    PX_delete(doc);
    return t;
}

}  // namespace pxtest
