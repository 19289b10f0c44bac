#include "core/tables/memo_stream.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/base/messages.h"
#include "core/tables/memo_table.h"
#include "core/tables/value_text.h"

namespace tb {

using namespace memo_detail;

void t_memstream::write(std::string_view bytes) {
    if (pos_ == data_.size()) {
        data_.append(bytes);
    } else {
        std::size_t over = std::min(bytes.size(), data_.size() - pos_);
        data_.replace(pos_, over, bytes.substr(0, over));
        data_.append(bytes.substr(over));
    }
    pos_ += bytes.size();
}

std::string_view t_memstream::read(std::size_t n) {
    std::string_view r = remaining().substr(0, n);
    pos_ += r.size();
    return r;
}

namespace {

constexpr std::string_view kHeader = "MT1.1           ";
// A table without fields has records that take no bytes in the stream; a
// count above this in a stream is taken for damage, not for data.
constexpr long long kMaxEmptyRecords = 1 << 20;

inline void put_item(std::string& out, std::string_view text) {
    std::size_t zero = text.find('\0');
    if (zero != std::string_view::npos) text = text.substr(0, zero);
    out.append(text);
    out.push_back('\0');
}

inline void put_number(std::string& out, long long v) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
    out.push_back('\0');
}

[[noreturn]] void bad_stream() { raise_error("Неправильный формат потока метод \"loadfromstream\""); }

std::string_view trim_blanks(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Reads items and raw blocks from the bytes; the end of the bytes inside an
// item or a block is damage.
class item_reader {
public:
    explicit item_reader(std::string_view bytes) : s_(bytes) {}

    std::string_view item() {
        const void* z = std::memchr(s_.data() + p_, 0, s_.size() - p_);
        if (!z) bad_stream();
        std::size_t e = static_cast<std::size_t>(static_cast<const char*>(z) - s_.data());
        std::string_view r = s_.substr(p_, e - p_);
        p_ = e + 1;
        return r;
    }
    std::int32_t number() { return str_to_int(item()); }
    std::string_view raw(std::int32_t n) {
        if (n < 0 || static_cast<std::size_t>(n) > left()) bad_stream();
        std::string_view r = s_.substr(p_, static_cast<std::size_t>(n));
        p_ += static_cast<std::size_t>(n);
        return r;
    }
    std::size_t left() const { return s_.size() - p_; }
    std::size_t used() const { return p_; }

private:
    std::string_view s_;
    std::size_t p_ = 0;
};

}  // namespace

void TMemoTableX::savetostream(t_memstream& stream) const {
    std::string local;
    const bool at_end = stream.position() == stream.size();
    std::string& out = at_end ? stream.data() : local;
    const std::size_t start = out.size();
    out.reserve(start + estimate_bytes());

    put_item(out, kHeader);
    put_item(out, tablename);
    const int n = fieldcount();
    put_number(out, n);
    for (const auto& f : fields_) {
        put_item(out, fieldname_cut(f->name));
        put_item(out, fieldtype_name(f->type()));
        put_number(out, f->direction);
        put_number(out, f->size);
        put_number(out, f->extra);
    }
    long long m = 0;
    for (const TMemoRecdX* r : records_)
        if (r) ++m;
    put_number(out, m);
    for (const TMemoRecdX* r : records_) {
        if (!r) continue;
        for (int i = 0; i < n; ++i) {
            const std::uint64_t s = r->slots_[i];
            const t_fieldtype t = types_[static_cast<std::size_t>(i)];
            if (t == ftMemo || t == ftBlob) {
                if (!s) {
                    out.append("0", 2);
                    continue;
                }
                const char* cell = reinterpret_cast<const char*>(s);
                put_number(out, cell_size(cell));
                out.append(cell_data(cell), cell_size(cell));
                continue;
            }
            if (!s) {
                out.append("null", 5);
                continue;
            }
            switch (t) {
                case ftIntg: append_int(out, decode_int(s)); break;
                case ftDttm: append_dttm(out, decode_float(s)); break;
                case ftPres: append_float(out, decode_float(s)); break;
                default: out.append(cell_view(reinterpret_cast<const char*>(s))); break;
            }
            out.push_back('\0');
        }
    }
    if (at_end) stream.setposition(out.size());
    else stream.write(std::string_view(local).substr(start));
}

std::size_t TMemoTableX::estimate_bytes() const {
    // An upper bound for numbers and dates, the exact size of texts: the
    // stream then grows once instead of copying itself as it doubles.
    std::size_t fixed = 0;
    std::vector<int> cells;
    for (int i = 0; i < fieldcount(); ++i) {
        switch (types_[static_cast<std::size_t>(i)]) {
            case ftIntg: fixed += 12; break;
            case ftDttm: fixed += 24; break;
            case ftPres: fixed += 26; break;
            default: cells.push_back(i); fixed += 12; break;
        }
    }
    std::size_t total = 64 + tablename.size() + 80 * fields_.size();
    for (const TMemoRecdX* r : records_) {
        if (!r) continue;
        total += fixed;
        for (int i : cells)
            if (const std::uint64_t s = r->slots_[i]) total += cell_size(reinterpret_cast<const char*>(s));
    }
    return total;
}

void TMemoTableX::loadfromstream(t_memstream& stream) {
    item_reader in(stream.remaining());

    std::string_view header = in.item();
    if (header.substr(0, 2) != "MT") bad_stream();
    std::string_view version = trim_blanks(header.substr(2));
    if (version == "1.2") raise_error("Формат версии \"1.2\" не реализован.");
    if (version != "1.1")
        raise_error("Неправильная версия потока \"" + std::string(version) + "\"метод \"loadfromstream\"");

    const std::size_t start = stream.position();
    clear();
    fieldsall_clear();
    tablename = std::string(in.item());

    const std::int32_t n = in.number();
    // Each field takes five items, each at least its zero byte.
    if (n < 0 || static_cast<std::size_t>(n) > in.left() / 5) bad_stream();
    newfields(n);
    std::size_t min_record = 0;
    for (int i = 0; i < n; ++i) {
        TMemoFieldX* f = fields_[static_cast<std::size_t>(i)].get();
        f->name = fieldname_cut(in.item());
        f->type_ = fieldtype_value(in.item());
        types_[static_cast<std::size_t>(i)] = f->type_;
        f->direction = static_cast<std::int16_t>(in.number());
        f->size = in.number();
        f->extra = in.number();
        const bool block = f->type_ == ftMemo || f->type_ == ftBlob;
        if (block) has_blocks_ = true;
        min_record += block ? 2 : 1;
    }

    const std::int32_t m = in.number();
    if (m < 0) bad_stream();
    if (min_record ? static_cast<std::size_t>(m) > in.left() / min_record : m > kMaxEmptyRecords) bad_stream();
    setcapacity(m);
    for (std::int32_t r = 0; r < m; ++r) {
        TMemoRecdX* rec = append();
        for (int i = 0; i < n; ++i) {
            const t_fieldtype t = types_[static_cast<std::size_t>(i)];
            if (t == ftMemo || t == ftBlob) {
                std::string_view bytes = in.raw(in.number());
                rec->setblock(i, t_block(bytes.empty() ? "" : bytes.data(), static_cast<std::int32_t>(bytes.size())));
            } else {
                rec->settext(i, in.item());
            }
        }
    }
    acceptchanges();
    stream.setposition(start + in.used());
}

void TMemoTableX::savetofile(const std::string& file) const {
    t_memstream stream;
    savetostream(stream);
    save_block_tofile(file, t_block(stream.data()));
}

void TMemoTableX::loadfromfile(const std::string& file) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) throw e_error("Cannot open file \"" + file + "\". " + std::strerror(errno));
    std::string bytes;
    if (std::fseek(f, 0, SEEK_END) == 0) {
        long size = std::ftell(f);
        if (size > 0) bytes.reserve(static_cast<std::size_t>(size));
        std::fseek(f, 0, SEEK_SET);
    }
    char buf[65536];
    std::size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, got);
    bool failed = std::ferror(f) != 0;
    int err = errno;
    std::fclose(f);
    if (failed) throw e_error("Cannot read file \"" + file + "\". " + std::strerror(err));
    t_memstream stream(std::move(bytes));
    loadfromstream(stream);
}

}  // namespace tb
