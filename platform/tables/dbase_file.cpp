// dBase tables (.dbf) of our own writing: the dBase III+ layout with the
// language driver of windows-1251 (0xC9). Records are kept until finish,
// which chooses what the values need: the decimals of a number column, and
// a date column ("D") for date-times that are whole days or a text column
// of "dd.mm.yyyy hh:mm:ss" when some value has a time of day, since the
// format has no time field.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "core/base/formats.h"
#include "core/base/lang.h"
#include "core/base/messages.h"
#include "platform/tables/table_file.h"
#include "platform/tables/table_file_parts.h"

namespace tb {

namespace {

constexpr unsigned char kLanguageDriver1251 = 0xC9;
constexpr int kNumberLength = 20;
constexpr int kMaxDecimals = 10;
constexpr int kIntegerLength = 11;

void put16(std::string& out, unsigned v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// The value with d decimals and "." whatever the process's locale says.
std::string fixed_text(double v, int d) {
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, d);
    return r.ec == std::errc() ? std::string(buf, r.ptr) : std::string();
}

// The fewest decimals (up to kMaxDecimals) that give the value back.
int decimals_of(double v) {
    for (int d = 0; d < kMaxDecimals; ++d) {
        const std::string text = fixed_text(v, d);
        double back = 0;
        const auto r = std::from_chars(text.data(), text.data() + text.size(), back);
        if (r.ec == std::errc() && back == v) return d;
    }
    return kMaxDecimals;
}

bool whole_day(double v) { return v == std::floor(v); }

class dbase_file final : public table_file {
public:
    dbase_file(const std::string& path, const std::vector<table_column>& columns)
        : path_(path), columns_(columns), temp_(path) {
        if (columns.size() > 255)
            raise_error(lang_russian ? "Таблица dBase не может иметь больше 255 полей."
                                     : "A dBase table cannot have more than 255 fields.");
        names_ = table_field_names(table_kind::dbase, columns);
    }

    void append(const std::vector<table_value>& record) override {
        std::vector<table_value> row(columns_.size());
        for (std::size_t i = 0; i < columns_.size() && i < record.size(); ++i) {
            row[i] = record[i];
            // Texts are checked now, so that the error names the value
            // before anything is written.
            if (columns_[i].type == table_type::text && !row[i].null)
                row[i].text = table_detail::cp1251_text(
                    row[i].text, static_cast<std::size_t>(table_detail::text_size(columns_[i], dbase_max_text)));
        }
        rows_.push_back(std::move(row));
    }

    void finish() override {
        struct field {
            char type;
            int length;
            int decimals;
        };
        std::vector<field> fields;
        for (std::size_t c = 0; c < columns_.size(); ++c) {
            const table_column& col = columns_[c];
            switch (col.type) {
                case table_type::integer: fields.push_back({'N', kIntegerLength, 0}); break;
                case table_type::number: {
                    int d = 0;
                    for (const auto& row : rows_)
                        if (!row[c].null && std::isfinite(row[c].number)) d = std::max(d, decimals_of(row[c].number));
                    fields.push_back({'N', kNumberLength, d});
                    break;
                }
                case table_type::datetime: {
                    bool days = true;
                    for (const auto& row : rows_) days = days && (row[c].null || whole_day(row[c].number));
                    fields.push_back(days ? field{'D', 8, 0} : field{'C', 19, 0});
                    break;
                }
                case table_type::text:
                    fields.push_back({'C', table_detail::text_size(col, dbase_max_text), 0});
                    break;
            }
        }

        int record_length = 1;
        for (const field& f : fields) record_length += f.length;
        const int header_length = 32 + 32 * static_cast<int>(fields.size()) + 1;

        std::string out;
        out.reserve(static_cast<std::size_t>(header_length) + rows_.size() * static_cast<std::size_t>(record_length) + 1);
        const std::time_t now = std::time(nullptr);
        std::tm tm{};
        ::localtime_r(&now, &tm);
        out += '\x03';
        out += static_cast<char>(tm.tm_year % 256);
        out += static_cast<char>(tm.tm_mon + 1);
        out += static_cast<char>(tm.tm_mday);
        put32(out, static_cast<std::uint32_t>(rows_.size()));
        put16(out, static_cast<unsigned>(header_length));
        put16(out, static_cast<unsigned>(record_length));
        out.append(17, '\0');
        out += static_cast<char>(kLanguageDriver1251);
        out.append(2, '\0');
        for (std::size_t c = 0; c < fields.size(); ++c) {
            std::string name = names_[c];
            name.resize(11, '\0');
            out += name;
            out += fields[c].type;
            out.append(4, '\0');
            out += static_cast<char>(fields[c].length);
            out += static_cast<char>(fields[c].decimals);
            out.append(14, '\0');
        }
        out += '\x0D';

        for (const auto& row : rows_) {
            out += ' ';
            for (std::size_t c = 0; c < fields.size(); ++c) {
                const field& f = fields[c];
                const table_value& v = row[c];
                std::string cell;
                if (!v.null) {
                    switch (columns_[c].type) {
                        case table_type::integer: cell = std::to_string(v.integer); break;
                        case table_type::number: {
                            if (std::isfinite(v.number)) cell = fixed_text(v.number, f.decimals);
                            break;
                        }
                        case table_type::datetime:
                            cell = f.type == 'D' ? format_datetime("yyyymmdd", v.number)
                                                 : format_datetime("dd.mm.yyyy hh:nn:ss", v.number);
                            break;
                        case table_type::text: cell = v.text; break;
                    }
                }
                if (static_cast<int>(cell.size()) > f.length)
                    raise_error((lang_russian ? "Значение \"" : "The value \"") + cell +
                                (lang_russian ? "\" не помещается в поле " : "\" does not fit the field ") + names_[c] +
                                (lang_russian ? " таблицы dBase." : " of the dBase table."));
                // Numbers stand at the right of their field, texts and dates
                // at the left; the rest is blanks.
                const std::string pad(static_cast<std::size_t>(f.length) - cell.size(), ' ');
                out += f.type == 'N' ? pad + cell : cell + pad;
            }
        }
        out += '\x1A';

        FILE* fp = temp_.stream();
        if (std::fwrite(out.data(), 1, out.size(), fp) != out.size()) table_detail::raise_create_error(path_);
        temp_.commit();
    }

private:
    std::string path_;
    std::vector<table_column> columns_;
    std::vector<std::string> names_;
    std::vector<std::vector<table_value>> rows_;
    table_detail::temp_table_file temp_;
};

}  // namespace

std::unique_ptr<table_file> create_dbase_file(const std::string& path, const std::vector<table_column>& columns) {
    return std::make_unique<dbase_file>(path, columns);
}

}  // namespace tb
