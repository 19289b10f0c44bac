#include "core/tables/memo_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstring>
#include <functional>
#include <memory>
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

[[noreturn]] void bad_stream() { raise_error("Неправильный формат потока метод \"loadfromstream\""); }

std::string_view trim_blanks(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

std::string_view trim_right_blanks(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// The first zero byte in p..e, or null.
inline const char* find_zero(const char* p, const char* e) {
    return static_cast<const char*>(std::memchr(p, 0, static_cast<std::size_t>(e - p)));
}

[[noreturn]] void file_error(const char* what, const std::string& file, int err) {
    throw e_error(std::string(what) + " file \"" + file + "\". " + std::strerror(err));
}

// Closes a descriptor on every way out.
struct fd_closer {
    int fd;
    ~fd_closer() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

namespace memo_detail {

// Reads the items and raw blocks of a stream: from bytes in memory, or from
// a regular file in pieces through a buffer of its own, so that a big file
// never needs a copy of itself in memory. What item and raw return is valid
// until the next call. The end of the bytes inside an item or a block is
// damage.
class stream_reader {
public:
    explicit stream_reader(std::string_view bytes)
        : begin_(bytes.data()), p_(begin_), scan_(begin_), end_(begin_ + bytes.size()), size_(bytes.size()) {}
    stream_reader(int fd, std::uint64_t size, const std::string& file)
        : fd_(fd), size_(size), file_(&file), buf_(new char[kPiece]), cap_(kPiece) {
        begin_ = p_ = scan_ = end_ = buf_.get();
    }

    std::string_view item() {
        if (const char* z = find_zero(scan_, end_)) return take_item(z);
        return item_across();
    }
    std::int32_t number() {
        std::int32_t v;
        if (whole_item([&v](const char* p, const char* e) { return scan_int(p, e, v); })) return v;
        std::string_view t = item();
        return quick_int(t, v) ? v : str_to_int(t);
    }
    // A value read where it stands, when scan reads the whole item (up to
    // its zero) from the bytes at hand; false, with nothing read, otherwise.
    template <class Scan>
    bool whole_item(Scan scan) {
        const char* stop = scan(p_, end_);
        if (!stop || stop == end_ || *stop) return false;
        p_ = scan_ = stop + 1;
        return true;
    }
    std::string_view raw(std::int32_t n) {
        if (n < 0 || static_cast<std::uint64_t>(n) > left()) bad_stream();
        const auto k = static_cast<std::size_t>(n);
        while (static_cast<std::size_t>(end_ - p_) < k)
            if (!refill(k)) bad_stream();
        std::string_view r(p_, k);
        p_ = scan_ = p_ + k;
        return r;
    }
    // Bytes not yet read (for a file, as its size said when it was opened).
    std::uint64_t left() const {
        const std::uint64_t at = used();
        return size_ > at ? size_ - at : 0;
    }
    std::uint64_t used() const { return base_ + static_cast<std::uint64_t>(p_ - begin_); }

private:
    static constexpr std::size_t kPiece = 256 * 1024;

    std::string_view take_item(const char* zero) {
        std::string_view r(p_, static_cast<std::size_t>(zero - p_));
        p_ = scan_ = zero + 1;
        return r;
    }
    // An item that goes on past the bytes at hand.
    [[gnu::noinline]] std::string_view item_across() {
        for (;;) {
            scan_ = end_;
            if (!refill(static_cast<std::size_t>(end_ - p_) + 1)) bad_stream();
            if (const char* z = find_zero(scan_, end_)) return take_item(z);
        }
    }

    // Brings more of the file in, keeping the unread bytes, so that at least
    // need bytes can stand unread in the buffer; false at the file's end.
    [[gnu::noinline]] bool refill(std::size_t need) {
        if (fd_ < 0) return false;
        char* b = buf_.get();
        const auto keep = static_cast<std::size_t>(end_ - p_);
        const auto scanned = static_cast<std::size_t>(scan_ - p_);
        if (need > cap_ || keep > cap_ / 2) {
            std::size_t grown = cap_ * 2;
            while (grown < need) grown *= 2;
            std::unique_ptr<char[]> bigger(new char[grown]);
            std::memcpy(bigger.get(), p_, keep);
            buf_ = std::move(bigger);
            cap_ = grown;
            b = buf_.get();
        } else if (p_ != b) {
            std::memmove(b, p_, keep);
        }
        base_ += static_cast<std::uint64_t>(p_ - begin_);
        std::size_t have = keep;
        while (have < cap_) {
            const ssize_t got = ::read(fd_, b + have, cap_ - have);
            if (got < 0) {
                if (errno == EINTR) continue;
                file_error("Cannot read", *file_, errno);
            }
            if (got == 0) break;
            have += static_cast<std::size_t>(got);
        }
        begin_ = p_ = b;
        scan_ = b + scanned;
        end_ = b + have;
        // A file that grew since it was opened is read to its new end.
        if (base_ + have > size_) size_ = base_ + have;
        return have > keep;
    }

    const char* begin_ = nullptr;   // the bytes at hand: begin_ .. end_
    const char* p_ = nullptr;       // the next unread byte
    const char* scan_ = nullptr;    // where the search for an item's zero goes on
    const char* end_ = nullptr;
    int fd_ = -1;
    std::uint64_t size_ = 0;
    std::uint64_t base_ = 0;   // bytes read before begin_
    const std::string* file_ = nullptr;
    std::unique_ptr<char[]> buf_;
    std::size_t cap_ = 0;
};

// Builds a stream in a buffer that is handed to a sink (a file, a memory
// stream) each time it fills. The buffer stays with the thread from one
// save to the next: a big stream then costs no fresh memory, and the bytes
// go out while they are still in the cache.
class stream_writer {
public:
    using sink = std::function<void(const char*, std::size_t)>;

    explicit stream_writer(sink to) : sink_(std::move(to)) {
        buffer_ = std::move(spare_buffer());
        if (!buffer_.data) buffer_ = buffer(kBuffer);
        p_ = buffer_.data.get();
        end_ = p_ + buffer_.size;
    }
    ~stream_writer() {
        // Kept for the next save, unless a larger one is already kept.
        if (buffer_.size >= spare_buffer().size) spare_buffer() = std::move(buffer_);
    }
    stream_writer(const stream_writer&) = delete;
    stream_writer& operator=(const stream_writer&) = delete;

    // At least n bytes to write at; done(end) keeps what was written.
    char* room(std::size_t n) {
        if (static_cast<std::size_t>(end_ - p_) < n) next(n);
        return p_;
    }
    void done(char* end) { p_ = end; }

    void bytes(std::string_view b) {
        // Large blocks go to the sink as they are.
        if (b.size() > buffer_.size / 2) {
            flush();
            sink_(b.data(), b.size());
            return;
        }
        char* p = room(b.size());
        if (!b.empty()) std::memcpy(p, b.data(), b.size());
        p_ = p + b.size();
    }
    // A text as an item, cut at a zero of its own so that the stream stays
    // readable.
    void item(std::string_view text) {
        const std::size_t zero = text.find('\0');
        if (zero != std::string_view::npos) text = text.substr(0, zero);
        char* p = room(text.size() + 1);
        if (!text.empty()) std::memcpy(p, text.data(), text.size());
        p[text.size()] = 0;
        p_ = p + text.size() + 1;
    }
    void number(long long v) {
        char* p = room(24);
        p = std::to_chars(p, p + 23, v).ptr;
        *p++ = 0;
        p_ = p;
    }
    // Hands what was written to the sink.
    void flush() {
        char* start = buffer_.data.get();
        if (p_ > start) sink_(start, static_cast<std::size_t>(p_ - start));
        p_ = start;
    }

private:
    // Large enough that the sink is called rarely, small enough to stay in
    // the cache between the writes into it and the sink's copy.
    static constexpr std::size_t kBuffer = std::size_t{256} << 10;
    struct buffer {
        std::unique_ptr<char[]> data;
        std::size_t size = 0;
        buffer() = default;
        explicit buffer(std::size_t n) : data(new char[n]), size(n) {}
    };
    static buffer& spare_buffer() {
        thread_local buffer spare;
        return spare;
    }

    void next(std::size_t n) {
        flush();
        if (n > buffer_.size) {
            buffer_ = buffer(std::max(n, 2 * buffer_.size));
            p_ = buffer_.data.get();
        }
        end_ = p_ + buffer_.size;
    }

    sink sink_;
    buffer buffer_;
    char* p_ = nullptr;
    char* end_ = nullptr;
};

}  // namespace memo_detail

// ---- writing ----

void TMemoTableX::saveitems(stream_writer& out) const {
    out.item(kHeader);
    out.item(tablename);
    const int n = fieldcount();
    out.number(n);
    for (const auto& f : fields_) {
        out.item(fieldname_cut(f->name));
        out.item(fieldtype_name(f->type()));
        out.number(f->direction);
        out.number(f->size);
        out.number(f->extra);
    }
    long long m = 0;
    for (const TMemoRecdX* r : records_)
        if (r) ++m;
    out.number(m);

    const t_fieldtype* types = types_.data();
    const dttm_writer dttm;
    struct last_dttm {
        std::uint64_t slot = 0;
        std::size_t len = 0;
        char text[kValueRoom];
    };
    std::vector<last_dttm> dates(static_cast<std::size_t>(n));
    const char dec = formats().decimal_separator;
    std::string slow;
    for (const TMemoRecdX* r : records_) {
        if (!r) continue;
        const std::uint64_t* slots = r->slots_;
        for (int i = 0; i < n; ++i) {
            const std::uint64_t s = slots[i];
            const t_fieldtype t = types[i];
            if (t == ftMemo || t == ftBlob) {
                if (!s) {
                    out.bytes(std::string_view("0", 2));
                    continue;
                }
                const std::string_view b = block_view(reinterpret_cast<const char*>(s));
                out.number(static_cast<long long>(b.size()));
                out.bytes(b);
                continue;
            }
            if (!s) {
                out.bytes(std::string_view("null", 5));
                continue;
            }
            if (t == ftChar) {
                // Stored texts hold no zero byte.
                const std::string_view text = cell_view(reinterpret_cast<const char*>(s));
                char* p = out.room(text.size() + 1);
                std::memcpy(p, text.data(), text.size());
                p[text.size()] = 0;
                out.done(p + text.size() + 1);
                continue;
            }
            char* p = out.room(kValueRoom + 1);
            char* e = nullptr;
            switch (t) {
                case ftIntg: e = put_int(p, decode_int(s)); break;
                case ftDttm: {
                    // A date repeated down a column is written out once.
                    last_dttm& last = dates[static_cast<std::size_t>(i)];
                    if (last.len && last.slot == s) {
                        std::memcpy(p, last.text, last.len);
                        e = p + last.len;
                        break;
                    }
                    e = dttm.put(p, decode_float(s));
                    if (e) {
                        last.slot = s;
                        last.len = static_cast<std::size_t>(e - p);
                        std::memcpy(last.text, p, last.len);
                    }
                    break;
                }
                default: e = put_float(p, decode_float(s), dec); break;
            }
            if (e) {
                *e = 0;
                out.done(e + 1);
                continue;
            }
            // Values beyond the fast forms: the general texts.
            slow.clear();
            if (t == ftDttm) append_dttm(slow, decode_float(s));
            else append_float(slow, decode_float(s));
            out.item(slow);
        }
    }
}

void TMemoTableX::savetostream(t_memstream& stream) const {
    // Built apart first, so that a failure leaves the stream as it was.
    std::string bytes;
    if (stream.position() == stream.size()) bytes.reserve(estimate_bytes());
    {
        stream_writer out([&bytes](const char* p, std::size_t n) { bytes.append(p, n); });
        saveitems(out);
        out.flush();
    }
    if (stream.position() == stream.size() && stream.size() == 0) {
        stream.data() = std::move(bytes);
        stream.setposition(stream.data().size());
        return;
    }
    stream.write(bytes);
}

std::size_t TMemoTableX::estimate_bytes() const {
    // An upper bound for numbers and dates, the exact size of texts.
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
            if (const std::uint64_t s = r->slots_[i]) total += block_size(reinterpret_cast<const char*>(s));
    }
    return total;
}

void TMemoTableX::savetofile(const std::string& file) const {
    // The stream goes into a new file beside the old one, which it replaces
    // only when it is complete.
    int fd = -1;
    std::string temp;
    for (int attempt = 0; fd < 0; ++attempt) {
        temp = file + "." + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".tmp";
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && (errno != EEXIST || attempt >= 100)) file_error("Cannot create", file, errno);
    }
    fd_closer closer{fd};
    struct temp_remover {
        const std::string& name;
        bool keep = false;
        ~temp_remover() {
            if (!keep) ::unlink(name.c_str());
        }
    } remover{temp};
    stream_writer out([&](const char* p, std::size_t n) {
        while (n) {
            const ssize_t put = ::write(fd, p, n);
            if (put < 0) {
                if (errno == EINTR) continue;
                file_error("Cannot write", file, errno);
            }
            // A short write: go on after the bytes written.
            p += put;
            n -= static_cast<std::size_t>(put);
        }
    });
    saveitems(out);
    out.flush();
    closer.fd = -1;
    if (::close(fd) != 0) file_error("Cannot write", file, errno);
    if (::rename(temp.c_str(), file.c_str()) != 0) file_error("Cannot create", file, errno);
    remover.keep = true;
}

// ---- reading ----

void TMemoTableX::loaditems(stream_reader& in) {
    std::string_view header = in.item();
    if (header.substr(0, 2) != "MT") bad_stream();
    std::string_view version = trim_blanks(header.substr(2));
    if (version == "1.2") raise_error("Формат версии \"1.2\" не реализован.");
    if (version != "1.1")
        raise_error("Неправильная версия потока \"" + std::string(version) + "\"метод \"loadfromstream\"");

    // The old records go; the arena keeps its blocks for the new ones (the
    // blocks not used again are released at the end, whatever happens).
    droprecords();
    arena_.rewind();
    struct arena_trim {
        memo_arena& arena;
        ~arena_trim() { arena.trim(); }
    } trim_at_end{arena_};
    fieldsall_clear();
    tablename = std::string(in.item());

    const std::int32_t n = in.number();
    // Each field takes five items, each at least its zero byte.
    if (n < 0 || static_cast<std::uint64_t>(n) > in.left() / 5) bad_stream();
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
    if (min_record ? static_cast<std::uint64_t>(m) > in.left() / min_record : m > kMaxEmptyRecords) bad_stream();
    setcapacity(m);

    if (edittable_ || home() == record_home::other) {
        // Every value goes through the record's writes: they log the
        // records into the edit table, and a record class derived
        // elsewhere may have writes of its own.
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
        return;
    }

    // The same values as settext and setblock give on a new record, without
    // their checks: the slots are null, no edit table listens, and the field
    // types are fixed for the whole run. The changed flags they would set
    // and the final acceptchanges would clear are left alone, unless the
    // load fails (below).
    const bool blocks_in_arena = !frees_texts_;
    // A plain table's texts are new cells in its arena: what its storetext
    // makes, without the call through the table's class.
    const bool plain = home() == record_home::plain;
    const char dec = formats().decimal_separator;
    const t_fieldtype* types = types_.data();
    std::vector<date_memo> dates(static_cast<std::size_t>(n));
    std::int32_t r = 0;
    bool touched = false;   // a write of record r got as far as its flags
    try {
        for (; r < m; ++r) {
            touched = false;
            TMemoRecdX* rec = append();
            std::uint64_t* slots = rec->slots_;
            for (int i = 0; i < n; ++i) {
                const t_fieldtype t = types[i];
                if (t == ftMemo || t == ftBlob) {
                    const std::string_view bytes = in.raw(in.number());
                    touched = true;
                    slots[i] = reinterpret_cast<std::uint64_t>(blocks_in_arena ? arenablock(bytes)
                                                                              : storeblock(nullptr, bytes));
                    continue;
                }
                // Numbers in their plain forms are read where they stand.
                switch (t) {
                    case ftIntg: {
                        std::int32_t v;
                        if (!in.whole_item([&v](const char* p, const char* e) { return scan_int(p, e, v); })) break;
                        touched = true;
                        if (v != INT_MIN) slots[i] = encode_int(v);
                        continue;
                    }
                    case ftDttm: {
                        tdatetime v;
                        date_memo& memo = dates[static_cast<std::size_t>(i)];
                        if (!in.whole_item([&](const char* p, const char* e) { return scan_datetime(p, e, v, memo); }))
                            break;
                        touched = true;
                        slots[i] = encode_float(v);
                        continue;
                    }
                    case ftPres: {
                        double v;
                        if (!in.whole_item([&v, dec](const char* p, const char* e) { return scan_float(p, e, dec, v); }))
                            break;
                        touched = true;
                        slots[i] = encode_float(v);
                        continue;
                    }
                    default: break;
                }
                const std::string_view text = trim_right_blanks(in.item());
                touched = true;
                if (text == "null") continue;
                switch (t) {
                    case ftIntg: {
                        if (text.empty()) break;
                        std::int32_t v;
                        if (!quick_int(text, v)) v = str_to_int(text);
                        // −2147483648 has no slot form: it leaves the value null.
                        if (v != INT_MIN) slots[i] = encode_int(v);
                        break;
                    }
                    case ftDttm: {
                        if (text.empty()) break;
                        tdatetime v;
                        if (!quick_datetime(text, v)) v = str_to_datetime(text);
                        slots[i] = encode_float(v);
                        break;
                    }
                    case ftPres:
                        if (text.empty()) break;
                        slots[i] = encode_float(parse_float(text));
                        break;
                    default:
                        slots[i] = reinterpret_cast<std::uint64_t>(plain ? newtext(text) : storetext(nullptr, text));
                        break;
                }
            }
        }
    } catch (...) {
        // A failed load leaves the records read so far changed, as their
        // writes left them, and the last one as far as its writes got.
        for (std::int32_t k = 0; k < r && n > 0; ++k) records_[static_cast<std::size_t>(k)]->mark_changed();
        if (touched) records_[static_cast<std::size_t>(r)]->mark_changed();
        throw;
    }
}

void TMemoTableX::loadfromstream(t_memstream& stream) {
    const std::size_t start = stream.position();
    stream_reader in(stream.remaining());
    loaditems(in);
    stream.setposition(start + in.used());
}

void TMemoTableX::loadfromfile(const std::string& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) file_error("Cannot open", file, errno);
    fd_closer closer{fd};
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        // A regular file is parsed as it is read, through a small buffer.
        stream_reader in(fd, static_cast<std::uint64_t>(st.st_size), file);
        loaditems(in);
        return;
    }
    // Anything else (a pipe, a device) is read to its end first.
    std::string bytes;
    char buf[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buf, sizeof buf);
        if (got < 0) {
            if (errno == EINTR) continue;
            file_error("Cannot read", file, errno);
        }
        if (got == 0) break;
        bytes.append(buf, static_cast<std::size_t>(got));
    }
    t_memstream stream(std::move(bytes));
    loadfromstream(stream);
}

}  // namespace tb
