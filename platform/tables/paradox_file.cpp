// Paradox tables through pxlib: a table without primary key, its texts in
// code page 1251.
extern "C" {
#include <paradox.h>
}

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "core/base/formats.h"
#include "core/base/lang.h"
#include "core/base/messages.h"
#include "platform/tables/table_file.h"
#include "platform/tables/table_file_parts.h"

namespace tb {

namespace {

using table_detail::raise_create_error;

// Milliseconds since 01.01.0001 (the first day counted as day 1), as Paradox
// stores a time stamp; day numbers count from 30.12.1899.
constexpr double kParadoxDayOffset = 693594.0;

double paradox_timestamp(tdatetime dt) { return std::round((dt + kParadoxDayOffset) * 86400000.0); }

// pxlib reports through this handler; the last message becomes the error
// text instead of going to stderr.
void px_error(pxdoc_t*, int, const char* msg, void* data) {
    if (data && msg) *static_cast<std::string*>(data) = msg;
}

class paradox_file final : public table_file {
public:
    paradox_file(const std::string& path, const std::vector<table_column>& columns)
        : path_(path), columns_(columns), temp_(path) {
        names_ = table_field_names(table_kind::paradox, columns);
        fields_.resize(columns.size());
        for (std::size_t i = 0; i < columns.size(); ++i) {
            pxfield_t& f = fields_[i];
            f.px_fname = names_[i].data();
            f.px_fdc = 0;
            switch (columns[i].type) {
                case table_type::integer:
                    f.px_ftype = pxfLong;
                    f.px_flen = 4;
                    break;
                case table_type::datetime:
                    f.px_ftype = pxfTimestamp;
                    f.px_flen = 8;
                    break;
                case table_type::number:
                    f.px_ftype = pxfNumber;
                    f.px_flen = 8;
                    break;
                case table_type::text:
                    f.px_ftype = pxfAlpha;
                    f.px_flen = table_detail::text_size(columns[i], paradox_max_text);
                    break;
            }
            record_size_ += f.px_flen;
        }
        doc_ = PX_new3(px_error, nullptr, nullptr, nullptr, &last_error_);
        if (!doc_) raise_create_error(path_);
        // pxlib keeps the field array and frees it with the document: it
        // gets its own copies made with its allocator.
        pxfield_t* owned = static_cast<pxfield_t*>(doc_->malloc(doc_, sizeof(pxfield_t) * fields_.size(), "fields"));
        if (!owned) fail();
        for (std::size_t i = 0; i < fields_.size(); ++i) {
            owned[i] = fields_[i];
            owned[i].px_fname = PX_strdup(doc_, names_[i].c_str());
        }
        FILE* fp = temp_.stream();
        if (PX_create_fp(doc_, owned, static_cast<int>(fields_.size()), fp, pxfFileTypNonIndexDB) < 0) fail();
        PX_set_value(doc_, "codepage", 1251);
        PX_set_parameter(doc_, "tablename", "export");
        record_.assign(static_cast<std::size_t>(record_size_), '\0');
    }

    ~paradox_file() override {
        if (doc_) {
            PX_close(doc_);
            PX_delete(doc_);
        }
    }

    void append(const std::vector<table_value>& record) override {
        std::memset(record_.data(), 0, record_.size());
        int offset = 0;
        for (std::size_t i = 0; i < fields_.size(); ++i) {
            const pxfield_t& f = fields_[i];
            char* at = record_.data() + offset;
            offset += f.px_flen;
            if (i >= record.size() || record[i].null) continue;   // all zero: null
            const table_value& v = record[i];
            switch (columns_[i].type) {
                case table_type::integer: PX_put_data_long(doc_, at, 4, v.integer); break;
                case table_type::datetime: PX_put_data_double(doc_, at, 8, paradox_timestamp(v.number)); break;
                case table_type::number: PX_put_data_double(doc_, at, 8, v.number); break;
                case table_type::text: {
                    std::string bytes = table_detail::cp1251_text(v.text, static_cast<std::size_t>(f.px_flen));
                    std::memcpy(at, bytes.data(), bytes.size());
                    break;
                }
            }
        }
        if (PX_put_record(doc_, record_.data()) < 0) fail();
    }

    void finish() override {
        // Closing writes the header; the stream stays ours to flush and name.
        PX_close(doc_);
        PX_delete(doc_);
        doc_ = nullptr;
        temp_.commit();
    }

private:
    // The create error, with pxlib's reason when it gave one.
    [[noreturn]] void fail() {
        if (last_error_.empty()) raise_create_error(path_);
        raise_error((lang_russian ? "Не могу создать файл \"" : "Can not create file \"") + path_ + "\": " +
                    last_error_);
    }

    std::string path_;
    std::vector<table_column> columns_;
    std::vector<std::string> names_;
    std::vector<pxfield_t> fields_;
    table_detail::temp_table_file temp_;
    pxdoc_t* doc_ = nullptr;
    std::string last_error_;
    std::string record_;
    int record_size_ = 0;
};

}  // namespace

std::unique_ptr<table_file> create_paradox_file(const std::string& path, const std::vector<table_column>& columns) {
    static const bool booted = (PX_boot(), true);
    (void)booted;
    return std::make_unique<paradox_file>(path, columns);
}

}  // namespace tb
