#include "core/tables/memo_table.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <new>
#include <type_traits>
#include <typeinfo>

#include "core/base/messages.h"
#include "core/tables/memo_index.h"
#include "core/tables/memo_variants.h"
#include "core/tables/value_text.h"

namespace tb {

using namespace memo_detail;

namespace {

std::string_view trim_blanks(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

[[noreturn]] void record_index_error(int i) {
    raise_error("Индекс записи \"" + std::to_string(i) + "\" вне диапазона метод \"get_item\"");
}

}  // namespace

TMemoTableX::TMemoTableX() = default;

TMemoTableX::~TMemoTableX() { droprecords(); }

// ---- records ----

void TMemoTableX::checkrecord(int i, bool allow_end) const {
    const int n = count();
    if (i < 0 || i > n || (i == n && !allow_end)) record_index_error(i);
}

TMemoRecdX* TMemoTableX::get_item(int i) const {
    checkrecord(i);
    return records_[static_cast<std::size_t>(i)];
}

std::unique_ptr<TMemoRecdX> TMemoTableX::newrecord() { return std::make_unique<TMemoRecdX>(this); }

TMemoTableX::record_home TMemoTableX::home() {
    if (home_ == record_home::unknown) {
        // Only the records of our own table classes may be placed in the
        // arena: a class derived elsewhere may make others in newrecord.
        const std::type_info& me = typeid(*this);
        if (me == typeid(TMemoTableX)) home_ = record_home::plain;
        else if (me == typeid(TMemoLinkTableX)) home_ = record_home::link;
        else if (me == typeid(TMemoSystTableX)) home_ = record_home::own_heap;
        else home_ = record_home::other;
    }
    return home_;
}

TMemoRecdX* TMemoTableX::make_record() {
    const record_home where = home_ == record_home::unknown ? home() : home_;
    if (where == record_home::own_heap || where == record_home::other) {
        std::unique_ptr<TMemoRecdX> r = newrecord();
        r->rebuild();
        ++heap_records_;
        return r.release();
    }
    const int n = fieldcount();
    auto place = [&](auto* kind) -> TMemoRecdX* {
        using R = std::remove_pointer_t<decltype(kind)>;
        // The slots follow the record object, in the same cache lines.
        constexpr std::size_t head = (sizeof(R) + 7) & ~std::size_t{7};
        const std::size_t bytes = sizeof(std::uint64_t) * static_cast<std::size_t>(n > 0 ? n : 1);
        char* at = static_cast<char*>(arena_.alloc(head + bytes, alignof(R) > 8 ? alignof(R) : 8));
        R* r = new (at) R(this);
        r->slots_ = reinterpret_cast<std::uint64_t*>(at + head);
        std::memset(r->slots_, 0, bytes);
        r->count_ = n;
        r->in_arena_ = true;
        return r;
    };
    if (where == record_home::plain) return place(static_cast<TMemoRecdX*>(nullptr));
    return place(static_cast<TMemoLinkRecdX*>(nullptr));
}

void TMemoTableX::droprecord(TMemoRecdX* r) {
    if (!r) return;
    if (r->in_arena_) {
        r->~TMemoRecdX();
    } else {
        delete r;
        --heap_records_;
    }
}

void TMemoTableX::droprecords() {
    // Records in the arena whose values all live there need nothing done:
    // the arena goes as a whole.
    if (heap_records_ || heap_blocks_ || frees_texts_)
        for (TMemoRecdX* r : records_) droprecord(r);
    records_.clear();
    logged_.clear();
}

TMemoRecdX* TMemoTableX::append() {
    TMemoRecdX* r = make_record();
    try {
        records_.push_back(r);
    } catch (...) {
        droprecord(r);
        throw;
    }
    return r;
}

TMemoRecdX* TMemoTableX::insert(int i) {
    checkrecord(i, true);
    TMemoRecdX* r = make_record();
    try {
        records_.insert(records_.begin() + i, r);
    } catch (...) {
        droprecord(r);
        throw;
    }
    return r;
}

TMemoRecdX* TMemoTableX::appendvalues(const std::vector<std::string>& texts) {
    TMemoRecdX* r = append();
    r->setvalues(texts);
    return r;
}

TMemoRecdX* TMemoTableX::insertvalues(int i, const std::vector<std::string>& texts) {
    TMemoRecdX* r = insert(i);
    r->setvalues(texts);
    return r;
}

void TMemoTableX::putvalues(int i, const std::vector<std::string>& texts) {
    TMemoRecdX* r = get_item(i);
    if (!r) record_index_error(i);
    r->setvalues(texts);
}

void TMemoTableX::delete_(int i) {
    checkrecord(i);
    TMemoRecdX* r = records_[static_cast<std::size_t>(i)];
    records_.erase(records_.begin() + i);
    if (r) {
        logged_.erase(r);
        droprecord(r);
    }
}

void TMemoTableX::freerecord(int i) {
    checkrecord(i);
    TMemoRecdX*& r = records_[static_cast<std::size_t>(i)];
    if (r) {
        logged_.erase(r);
        droprecord(r);
        r = nullptr;
    }
}

void TMemoTableX::pack() {
    records_.erase(std::remove(records_.begin(), records_.end(), nullptr), records_.end());
}

void TMemoTableX::clear() {
    droprecords();
    shared_.clear();
    arena_.clear();
}

void TMemoTableX::exchange(int i, int j) {
    checkrecord(i);
    checkrecord(j);
    std::swap(records_[static_cast<std::size_t>(i)], records_[static_cast<std::size_t>(j)]);
}

int TMemoTableX::indexof(const t_record* record) const {
    auto it = std::find(records_.begin(), records_.end(), record);
    return it == records_.end() ? -1 : static_cast<int>(it - records_.begin());
}

void TMemoTableX::setcapacity(int n) {
    if (n > 0) records_.reserve(static_cast<std::size_t>(n));
}

void TMemoTableX::acceptchanges() {
    for (TMemoRecdX* r : records_)
        if (r) r->acceptchanges();
}

void TMemoTableX::showall() {
    for (TMemoRecdX* r : records_)
        if (r) r->visible = true;
}

// ---- fields ----

[[noreturn]] void TMemoTableX::fielderror(int i) const {
    raise_error("Индекс поля \"" + std::to_string(i) + "\" вне диапазона метод \"fields\"");
}

TMemoFieldX* TMemoTableX::fields(int i) const {
    if (i < 0 || i >= fieldcount()) fielderror(i);
    return fields_[static_cast<std::size_t>(i)].get();
}

void TMemoTableX::rebuildall() {
    has_blocks_ = false;
    for (t_fieldtype t : types_)
        if (t == ftMemo || t == ftBlob) has_blocks_ = true;
    for (TMemoRecdX* r : records_)
        if (r) r->rebuild();
}

TMemoFieldX* TMemoTableX::addfield(std::string_view name, t_fieldtype type, std::int32_t size) {
    if (!name.empty() && fieldcount() > 0 && fieldindex(name) >= 0)
        raise_error("Поле \"" + std::string(name) + "\" существует в таблице метод \"addfield\"");
    if (static_cast<unsigned>(type) > ftBlob) type = ftChar;
    fields_.push_back(std::make_unique<TMemoFieldX>(fieldname_store(name), type, size));
    types_.push_back(type);
    rebuildall();
    return fields_.back().get();
}

void TMemoTableX::newfields(int n) {
    fieldsall_clear();
    for (int i = 0; i < n; ++i) {
        fields_.push_back(std::make_unique<TMemoFieldX>("", ftChar, 16));
        types_.push_back(ftChar);
    }
    has_blocks_ = false;
}

void TMemoTableX::setfieldnames(const std::vector<std::string>& names) {
    newfields(static_cast<int>(names.size()));
    for (std::size_t i = 0; i < names.size(); ++i) fields_[i]->name = fieldname_store(names[i]);
}

void TMemoTableX::fieldsall_clear() {
    if (count() > 0) raise_error("В таблице существуют записи метод \"fieldsall_clear\"");
    fields_.clear();
    types_.clear();
    keyfields_.clear();
    order_.clear();
    has_blocks_ = false;
}

void TMemoTableX::setfield(int i, const TMemoFieldX& descriptor) {
    TMemoFieldX* f = fields(i);
    // The records' values are held by the field's type: it changes only
    // while the table is empty.
    if (descriptor.type() != f->type_ && count() > 0)
        raise_error("В таблице существуют записи метод \"setfield\"");
    if (f == &descriptor) return;
    f->name = descriptor.name;
    f->direction = descriptor.direction;
    f->size = descriptor.size;
    f->extra = descriptor.extra;
    f->type_ = descriptor.type();
    types_[static_cast<std::size_t>(i)] = f->type_;
    has_blocks_ = false;
    for (t_fieldtype t : types_)
        if (t == ftMemo || t == ftBlob) has_blocks_ = true;
}

int TMemoTableX::fieldindex(std::string_view name) const {
    const std::string lower = fieldname_lower(name);
    const int n = fieldcount();
    for (int i = 0; i < n; ++i)
        if (fields_[static_cast<std::size_t>(i)]->name == lower) return i;
    return -1;
}

int TMemoTableX::fieldindexof(const TMemoFieldX* descriptor) const {
    const int n = fieldcount();
    for (int i = 0; i < n; ++i)
        if (fields_[static_cast<std::size_t>(i)].get() == descriptor) return i;
    return -1;
}

TMemoFieldX* TMemoTableX::fieldbyname(std::string_view name) const { return fields(fieldindex(name)); }

void TMemoTableX::copyfields(const TMemoTableX& table) {
    std::vector<TMemoFieldX> copy;
    copy.reserve(table.fields_.size());
    for (const auto& f : table.fields_) copy.push_back(*f);
    clear();
    fieldsall_clear();
    newfields(static_cast<int>(copy.size()));
    for (std::size_t i = 0; i < copy.size(); ++i) setfield(static_cast<int>(i), copy[i]);
}

void TMemoTableX::add_fieldskey(const std::vector<std::string>& names) {
    keyfields_.clear();
    for (const std::string& name : names) {
        int i = fieldindex(name);
        if (i < 0) raise_error("Несуществующее поле метод \"add_fieldskey\"");
        keyfields_.push_back(i);
    }
}

// ---- sort keys ----

void TMemoTableX::clearorder() {
    order_.clear();
    for (auto& f : fields_) f->direction = 0;
}

void TMemoTableX::addorder(int i, bool ascending) {
    order_.push_back(i);
    fields(i)->direction = ascending ? 1 : -1;
}

void TMemoTableX::setorder(std::string_view text) {
    clearorder();
    std::size_t p = 0;
    while (p < text.size()) {
        std::size_t q = text.find(',', p);
        if (q == std::string_view::npos) q = text.size();
        std::string_view item = text.substr(p, q - p);
        p = q + 1;
        if (item.empty()) continue;   // commas at the ends and runs of commas
        item = trim_blanks(item);
        bool ascending = true;
        if (!item.empty() && (item.back() == '+' || item.back() == '-')) {
            ascending = item.back() == '+';
            item.remove_suffix(1);
        }
        item = trim_blanks(item);
        addorder(fieldindex(item), ascending);
    }
}

std::string TMemoTableX::getorder() const {
    std::string out;
    for (std::size_t k = 0; k < order_.size(); ++k) {
        const TMemoFieldX* f = fields(order_[k]);
        if (k) out += ',';
        out += f->name;
        if (f->direction < 0) out += '-';
    }
    return out;
}

int TMemoTableX::keyitem(int k) const {
    if (k < 0 || k >= keycount()) raise_error("List index out of bounds (" + std::to_string(k) + ")");
    return order_[static_cast<std::size_t>(k)];
}

void TMemoTableX::sortby(std::string_view text) {
    setorder(text);
    sort();
}

namespace {

// One sort key's values, read once per sort.
struct sort_column {
    int field = 0;
    int dir = 1;
    int kind = 0;   // 0 number, 1 text, 2 always equal
    std::vector<double> num;
    std::vector<std::uint8_t> nul;
    std::string keys;
    std::vector<std::size_t> off;
    std::vector<std::uint32_t> len;
    // Text keys: the cell the last key was made for, and that key.
    const char* last_cell = nullptr;
    std::size_t last_off = 0;
    std::uint32_t last_len = 0;

    // The table's comparison of two records' values.
    int compare(std::uint32_t a, std::uint32_t b) const {
        bool an = nul[a], bn = nul[b];
        if (an || bn) return an == bn ? 0 : an ? -1 : 1;
        if (kind == 0) {
            if (std::fabs(num[a] - num[b]) < 1e-11) return 0;
            return num[a] < num[b] ? -1 : 1;
        }
        if (kind == 2) return 0;
        return compare_keys(a, b);
    }
    // The same without the tolerance.
    int exact(std::uint32_t a, std::uint32_t b) const {
        bool an = nul[a], bn = nul[b];
        if (an || bn) return an == bn ? 0 : an ? -1 : 1;
        if (kind == 0) return num[a] < num[b] ? -1 : num[b] < num[a] ? 1 : 0;
        if (kind == 2) return 0;
        return compare_keys(a, b);
    }
    // 1 when the two values differ by more than the tolerance (or one is
    // null and the other not), 0 when they are exactly equal, −1 when they
    // differ within the tolerance.
    int apart(std::uint32_t a, std::uint32_t b) const {
        bool an = nul[a], bn = nul[b];
        if (an || bn) return an == bn ? 0 : 1;
        if (kind == 0) return num[a] == num[b] ? 0 : std::fabs(num[a] - num[b]) < 1e-11 ? -1 : 1;
        if (kind == 2) return 0;
        return compare_keys(a, b) != 0;
    }
    int compare_keys(std::uint32_t a, std::uint32_t b) const { return compare_at(off[a], len[a], off[b], len[b]); }
    int compare_at(std::size_t oa, std::uint32_t la, std::size_t ob, std::uint32_t lb) const {
        int c = std::memcmp(keys.data() + oa, keys.data() + ob, la < lb ? la : lb);
        if (c) return c < 0 ? -1 : 1;
        return la == lb ? 0 : la < lb ? -1 : 1;
    }
};

// What the sorts move: the record's position and its first key, a number.
struct sort_entry {
    union {
        double num;
        std::uint64_t key;   // order_bits of num, for std::sort
    };
    std::uint32_t idx;
    std::uint8_t nul;
};

// The same for a text key: the first 16 bytes of its collation key, which
// tell most pairs apart in the entry itself, and where the whole key lies.
struct text_entry {
    std::uint64_t prefix;
    std::uint64_t prefix2;
    std::size_t off;
    std::uint32_t len;
    std::uint32_t idx;
    std::uint8_t nul;
};

inline int float_order(double x, double y) {
    if (std::fabs(x - y) < 1e-11) return 0;
    return x < y ? -1 : 1;
}

// The first key of two entries: Kind is its kind (0 number, 1 text, 2
// always equal), fixed at compile time so that the inner loops carry no
// dispatch; Exact leaves out the tolerance.
template <int Kind, bool Exact, class Entry>
inline int first_key(const Entry& a, const Entry& b, const sort_column& c0) {
    if (a.nul | b.nul) return a.nul == b.nul ? 0 : a.nul ? -1 : 1;
    if constexpr (Kind == 0) {
        if constexpr (Exact) return a.num < b.num ? -1 : b.num < a.num ? 1 : 0;
        else return float_order(a.num, b.num);
    } else if constexpr (Kind == 2) {
        return 0;
    } else {
        if (a.prefix != b.prefix) return a.prefix < b.prefix ? -1 : 1;
        if (a.prefix2 != b.prefix2) return a.prefix2 < b.prefix2 ? -1 : 1;
        return c0.compare_at(a.off, a.len, b.off, b.len);
    }
}

// The table's comparison of two entries.
template <int Kind>
struct sort_compare {
    const std::vector<sort_column>& cols;
    int dir0;

    template <class Entry>
    int operator()(const Entry& a, const Entry& b) const {
        int c = first_key<Kind, false>(a, b, cols[0]);
        if (c) return c * dir0;
        for (std::size_t k = 1; k < cols.size(); ++k) {
            c = cols[k].compare(a.idx, b.idx);
            if (c) return c * cols[k].dir;
        }
        return 0;
    }
};

// The same order without the tolerance, as std::sort wants it.
template <int Kind>
struct exact_less {
    const std::vector<sort_column>& cols;
    int dir0;

    template <class Entry>
    bool operator()(const Entry& a, const Entry& b) const {
        int c = first_key<Kind, true>(a, b, cols[0]);
        if (c) return c * dir0 < 0;
        for (std::size_t k = 1; k < cols.size(); ++k) {
            c = cols[k].exact(a.idx, b.idx);
            if (c) return c * cols[k].dir < 0;
        }
        return false;
    }
};

// The table's quicksort: the middle element as the pivot, Hoare partition.
// The two sub-ranges are independent, so taking the smaller one first (to
// bound the depth) leaves the same order as taking the left one first.
template <class Entry, class Compare>
void quicksort(Entry* a, int L, int R, const Compare& cmp) {
    while (L < R) {
        int I = L, J = R;
        const Entry P = a[(L + R) >> 1];
        do {
            while (I < R && cmp(a[I], P) < 0) ++I;
            while (J > L && cmp(a[J], P) > 0) --J;
            if (I <= J) {
                std::swap(a[I], a[J]);
                ++I;
                --J;
            }
        } while (I <= J);
        if (J - L < R - I) {
            if (L < J) quicksort(a, L, J, cmp);
            L = I;
        } else {
            if (I < R) quicksort(a, I, R, cmp);
            R = J;
        }
    }
}

// True when, in the exactly sorted entries, every neighbour pair is told
// apart by the first key on which the two differ at all, by more than the
// tolerance. The table's comparison is then a strict total order on these
// records (values between two neighbours lie between them, so no pair of
// records ties or is ordered by the tolerance), and the quicksort, like
// any correct sort, can only leave this one order.
template <class Entry>
bool neighbours_apart(const std::vector<Entry>& e, const std::vector<sort_column>& cols) {
    const sort_column& c0 = cols[0];
    for (std::size_t r = 1; r < e.size(); ++r) {
        const Entry& a = e[r - 1];
        const Entry& b = e[r];
        int d;
        if (a.nul | b.nul) d = a.nul == b.nul ? 0 : 1;
        else if constexpr (std::is_same_v<Entry, text_entry>) d = c0.compare_keys(a.idx, b.idx) != 0 ? 1 : 0;
        else if (c0.kind == 0) d = a.num == b.num ? 0 : std::fabs(a.num - b.num) < 1e-11 ? -1 : 1;
        else d = 0;
        for (std::size_t k = 1; d == 0 && k < cols.size(); ++k) d = cols[k].apart(a.idx, b.idx);
        if (d <= 0) return false;
    }
    return true;
}

// True when the integer key holds a different value in every record (one
// null at most), so that no two records can tie on all the keys.
bool tells_apart(const sort_column& c, std::size_t n) {
    if (c.kind != 0) return false;
    std::size_t nulls = 0;
    double lo = 0, hi = 0;
    bool any = false;
    for (std::size_t r = 0; r < n; ++r) {
        if (c.nul[r]) {
            if (++nulls > 1) return false;
            continue;
        }
        const double v = c.num[r];
        if (!any || v < lo) lo = v;
        if (!any || v > hi) hi = v;
        any = true;
    }
    if (!any) return true;
    // Checked with one bit per value when the values lie close together,
    // as generated ids do.
    const double span = hi - lo + 1;
    if (span > 8.0 * static_cast<double>(n) + 4096) return false;
    std::vector<std::uint64_t> seen(static_cast<std::size_t>(span) / 64 + 1);
    for (std::size_t r = 0; r < n; ++r) {
        if (c.nul[r]) continue;
        const auto v = static_cast<std::size_t>(c.num[r] - lo);
        std::uint64_t& word = seen[v / 64];
        const std::uint64_t bit = std::uint64_t{1} << (v % 64);
        if (word & bit) return false;
        word |= bit;
    }
    return true;
}

// Bytes from..from+7 of a key, big-endian, zeros past its end.
std::uint64_t key_prefix(const char* p, std::size_t n, std::size_t from) {
    std::uint64_t v = 0;
    for (std::size_t k = from; k < from + 8; ++k) v = (v << 8) | (k < n ? static_cast<unsigned char>(p[k]) : 0u);
    return v;
}

// A finite number as an unsigned integer of the same order (−0 as 0),
// above 0, which stands for null; all turned round for a descending key.
inline std::uint64_t order_bits(double x, bool null, int dir) {
    std::uint64_t b = 0;
    if (!null) {
        if (x == 0) x = 0;
        std::memcpy(&b, &x, sizeof b);
        b = (b >> 63) ? ~b : b | (std::uint64_t{1} << 63);
    }
    return dir < 0 ? ~b : b;
}

inline double from_order_bits(std::uint64_t b, int dir) {
    if (dir < 0) b = ~b;
    b = (b >> 63) ? b & ~(std::uint64_t{1} << 63) : ~b;
    double x;
    std::memcpy(&x, &b, sizeof x);
    return x;
}

// exact_less of a number key on its order_bits: one integer comparison
// decides unless the first values are equal.
struct bits_less {
    const std::vector<sort_column>& cols;

    bool operator()(const sort_entry& a, const sort_entry& b) const {
        if (a.key != b.key) return a.key < b.key;
        for (std::size_t k = 1; k < cols.size(); ++k) {
            const int c = cols[k].exact(a.idx, b.idx);
            if (c) return c * cols[k].dir < 0;
        }
        return false;
    }
};

// Fills the entries from the first key, sorts them as the table orders
// (see sort) and returns them.
template <int Kind, class Entry>
std::vector<Entry> sort_entries(const std::vector<sort_column>& cols, std::size_t n, bool apart) {
    std::vector<Entry> entries(n);
    const sort_column& k0 = cols[0];
    auto fill = [&] {
        for (std::size_t r = 0; r < n; ++r) {
            Entry& e = entries[r];
            e = Entry{};
            e.idx = static_cast<std::uint32_t>(r);
            e.nul = k0.nul[r];
            if (e.nul) continue;
            if constexpr (std::is_same_v<Entry, text_entry>) {
                const char* key = k0.keys.data() + k0.off[r];
                e.off = k0.off[r];
                e.len = k0.len[r];
                e.prefix = key_prefix(key, e.len, 0);
                e.prefix2 = key_prefix(key, e.len, 8);
            } else if constexpr (Kind == 0) {
                e.num = k0.num[r];
            }
        }
    };
    fill();
    if (apart) {
        if constexpr (Kind == 0) {
            for (Entry& e : entries) e.key = order_bits(e.num, e.nul, k0.dir);
            std::sort(entries.begin(), entries.end(), bits_less{cols});
            for (Entry& e : entries) e.num = e.nul ? 0 : from_order_bits(e.key, k0.dir);
        } else {
            std::sort(entries.begin(), entries.end(), exact_less<Kind>{cols, k0.dir});
        }
        if (neighbours_apart(entries, cols)) return entries;
        fill();
    }
    if (n > 0) quicksort(entries.data(), 0, static_cast<int>(n) - 1, sort_compare<Kind>{cols, k0.dir});
    return entries;
}

template <class Entry>
void place_sorted(const std::vector<Entry>& entries, const std::vector<TMemoRecdX*>& live,
                  std::vector<TMemoRecdX*>& records) {
    for (std::size_t r = 0; r < entries.size(); ++r) records[r] = live[entries[r].idx];
}

}  // namespace

void TMemoTableX::sort() {
    if (order_.empty()) return;
    for (int f : order_)
        if (f < 0 || f >= fieldcount()) fielderror(f);

    std::vector<TMemoRecdX*> live;
    live.reserve(records_.size());
    std::size_t holes = 0;
    for (TMemoRecdX* r : records_) {
        if (r) live.push_back(r);
        else ++holes;
    }
    const std::size_t n = live.size();
    if (n < 2) return;

    // Every key's values, read in one walk over the records.
    std::vector<sort_column> cols(order_.size());
    std::vector<char> intg(order_.size());
    bool finite = true;
    for (std::size_t k = 0; k < order_.size(); ++k) {
        sort_column& c = cols[k];
        c.field = order_[k];
        c.dir = fields_[static_cast<std::size_t>(c.field)]->direction < 0 ? -1 : 1;
        const t_fieldtype t = types_[static_cast<std::size_t>(c.field)];
        c.kind = (t == ftChar) ? 1 : (t == ftMemo || t == ftBlob) ? 2 : 0;
        intg[k] = t == ftIntg;
        c.nul.resize(n);
        if (c.kind == 0) c.num.resize(n);
        if (c.kind == 1) {
            c.off.resize(n);
            c.len.resize(n);
            c.keys.reserve(n * 24);
        }
    }
    for (std::size_t r = 0; r < n; ++r) {
        const std::uint64_t* slots = live[r]->slots_;
        for (std::size_t k = 0; k < cols.size(); ++k) {
            sort_column& c = cols[k];
            const std::uint64_t s = slots[c.field];
            c.nul[r] = s == 0;
            if (!s) continue;
            if (c.kind == 0) {
                const double v = intg[k] ? static_cast<double>(decode_int(s)) : decode_float(s);
                c.num[r] = v;
                finite &= std::isfinite(v);
            } else if (c.kind == 1) {
                const char* cell = reinterpret_cast<const char*>(s);
                // Shared cells (link tables) and repeated texts in a row
                // reuse the key made for the previous record.
                if (c.last_cell && (cell == c.last_cell || cell_view(cell) == cell_view(c.last_cell))) {
                    c.off[r] = c.last_off;
                    c.len[r] = c.last_len;
                    continue;
                }
                std::size_t at = c.keys.size();
                append_sortkey(cell_view(cell), c.keys);
                c.off[r] = c.last_off = at;
                c.len[r] = c.last_len = static_cast<std::uint32_t>(c.keys.size() - at);
                c.last_cell = cell;
            }
        }
    }

    // When a key tells every record apart, no two records tie, and unless
    // the tolerance decides somewhere the quicksort's order is simply the
    // sorted order, which std::sort finds faster. That is checked on the
    // result; when it does not hold, the quicksort runs as always.
    bool apart = false;
    for (std::size_t k = 0; finite && !apart && k < cols.size(); ++k) apart = intg[k] && tells_apart(cols[k], n);
    const int kind0 = cols[0].kind;
    if (kind0 == 1) place_sorted(sort_entries<1, text_entry>(cols, n, apart), live, records_);
    else if (kind0 == 0) place_sorted(sort_entries<0, sort_entry>(cols, n, apart), live, records_);
    else place_sorted(sort_entries<2, sort_entry>(cols, n, apart), live, records_);
    for (std::size_t h = 0; h < holes; ++h) records_[n + h] = nullptr;
}

int TMemoTableX::comparerecord(int i, const TMemoRecdX& record) const {
    const TMemoRecdX* a = get_item(i);
    if (!a) record_index_error(i);
    const TMemoTableX* other = record.owner();
    for (std::size_t k = 0; k < order_.size(); ++k) {
        const int fi = order_[k];
        const int fj = (other != this && k < other->order_.size()) ? other->order_[k] : fi;
        int c = compare_fields(*a, fi, record, fj);
        if (c) return c * (fields(fi)->direction < 0 ? -1 : 1);
    }
    return 0;
}

int TMemoTableX::find(const std::vector<std::string>& names, const std::vector<std::string>& texts) const {
    if (names.size() != texts.size())
        raise_error("Несовпадение количества полей и значений метод \"find\"");
    if (records_.empty()) return -1;
    std::vector<int> idx(names.size());
    for (std::size_t k = 0; k < names.size(); ++k) {
        idx[k] = fieldindex(names[k]);
        if (idx[k] < 0) fielderror(idx[k]);
    }
    std::string buf;
    const int n = count();
    for (int r = 0; r < n; ++r) {
        const TMemoRecdX* rec = records_[static_cast<std::size_t>(r)];
        if (!rec) continue;
        bool all = true;
        for (std::size_t k = 0; k < idx.size() && all; ++k) {
            const int f = idx[k];
            const std::uint64_t s = rec->slots_[f];
            if (s && types_[static_cast<std::size_t>(f)] == ftChar) {
                all = cell_view(reinterpret_cast<const char*>(s)) == texts[k];
            } else {
                buf.clear();
                rec->appendtext(f, buf);
                all = buf == texts[k];
            }
        }
        if (all) return r;
    }
    return -1;
}

bool TMemoTableX::findorder(const std::vector<std::string>& texts, int& index) const {
    if (texts.empty() || texts.size() != order_.size())
        raise_error("Неверная сортировка таблицы метод \"findorder\"");
    struct key {
        int field;
        int dir;
        t_fieldtype type;
        bool numeric;
        double value;
        std::string_view text;
    };
    std::vector<key> keys(texts.size());
    for (std::size_t k = 0; k < texts.size(); ++k) {
        key& c = keys[k];
        c.field = order_[k];
        const TMemoFieldX* f = fields(c.field);
        c.dir = f->direction < 0 ? -1 : 1;
        c.type = f->type();
        c.text = texts[k];
        c.numeric = false;
        c.value = 0;
        if (c.type == ftIntg) {
            int v;
            c.numeric = try_str_to_int(c.text, v);
            c.value = v;
        } else if (c.type == ftDttm) {
            c.numeric = try_str_to_datetime(c.text, c.value);
        } else if (c.type == ftPres) {
            c.numeric = try_str_to_float(c.text, c.value);
        }
    }
    auto compare = [&](const TMemoRecdX& rec) {
        for (const key& c : keys) {
            int r;
            const std::uint64_t s = rec.slots_[c.field];
            if (!s) {
                r = c.text == "null" ? 0 : -1;
            } else if (c.type == ftChar) {
                r = compare_text(cell_view(reinterpret_cast<const char*>(s)), c.text);
            } else if (c.type == ftMemo || c.type == ftBlob) {
                r = 0;
            } else if (c.numeric) {
                double v = c.type == ftIntg ? static_cast<double>(decode_int(s)) : decode_float(s);
                r = compare_float(v, c.value);
            } else {
                r = compare_text(rec.gettext(c.field), c.text);
            }
            if (r) return r * c.dir;
        }
        return 0;
    };
    const int n = count();
    int lo = index + 1, hi = n - 1;
    if (lo < 0) lo = 0;
    if (lo > n - 1) return false;
    bool found = false;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const TMemoRecdX* rec = records_[static_cast<std::size_t>(mid)];
        const int c = rec ? compare(*rec) : -1;
        found = c == 0;
        if (c < 0) lo = mid + 1;
        else if (c > 0) hi = mid - 1;
        else hi = mid;
        if (lo == hi && found) break;
    }
    index = lo < 0 ? 0 : lo > n - 1 ? n - 1 : lo;
    return found;
}

// ---- copying ----

void TMemoTableX::assign(const TMemoTableX& table) {
    if (&table == this) return;
    clear();
    fieldsall_clear();
    copyfields(table);
    setcapacity(table.count());
    for (const TMemoRecdX* src : table.records_) {
        if (!src) continue;
        TMemoRecdX* r = append();
        r->assignvalues(*src);
        r->visible = src->visible;
        r->checked = src->checked;
    }
    acceptchanges();
}

void TMemoTableX::addfrom(const TMemoTableX& table, const t_recordtest& test) {
    const int n = table.count();
    for (int i = 0; i < n; ++i) {
        const TMemoRecdX* src = table.records_[static_cast<std::size_t>(i)];
        if (!src || (test && !test(*src))) continue;
        TMemoRecdX* r = append();
        r->assignvalues(*src);
        r->source = const_cast<TMemoRecdX*>(src);
    }
}

void TMemoTableX::copyfrom(const TMemoTableX& table, const t_recordtest& test) {
    clear();
    addfrom(table, test);
}

void TMemoTableX::setedittable(TMemoTableX* table) {
    logged_.clear();
    logged_count_ = 0;
    if (!table) {
        edittable_ = nullptr;
        return;
    }
    if (table->count() > 0) raise_error("Таблица для редактирования не пуста.");
    if (table == this) {
        edittable_ = nullptr;
        return;
    }
    table->fieldsall_clear();
    table->copyfields(*this);
    edittable_ = table;
}

void TMemoTableX::logedit(TMemoRecdX* record) {
    TMemoTableX* e = edittable_;
    if (!e || e == this) return;
    if (e->count() != logged_count_) {
        // The edit table was changed by its user: learn its copies again.
        logged_.clear();
        for (const TMemoRecdX* r : e->records_)
            if (r && r->source) logged_.insert(r->source);
    }
    if (!logged_.insert(record).second) {
        logged_count_ = e->count();
        return;
    }
    TMemoRecdX* copy = e->append();
    copy->assignvalues(*record);
    copy->source = record;
    logged_count_ = e->count();
}

// ---- storage ----

void* TMemoTableX::allocmem(std::size_t size, std::size_t align) { return arena_.alloc(size, align); }

void TMemoTableX::freemem(void*) {}

const char* TMemoTableX::storetext(const char* old, std::string_view text) {
    const auto n = static_cast<std::uint32_t>(text.size());
    const bool shared = old && text_shared(old);
    if (old && !shared && cell_size(old) >= n) {
        char* cell = const_cast<char*>(old);
        std::memcpy(cell, &n, sizeof n);
        if (n) std::memmove(cell + sizeof n, text.data(), n);
        cell[sizeof n + n] = 0;
        return cell;
    }
    char* cell = static_cast<char*>(allocmem(sizeof n + n + 1, alignof(std::uint32_t)));
    std::memcpy(cell, &n, sizeof n);
    if (n) std::memcpy(cell + sizeof n, text.data(), n);
    cell[sizeof n + n] = 0;
    if (old && !shared) freemem(const_cast<char*>(old));
    return cell;
}

const char* TMemoTableX::sharedtext(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (const std::size_t zero = text.find('\0'); zero != std::string_view::npos) text = text.substr(0, zero);
    auto [at, made] = shared_.try_emplace(std::string(text), nullptr);
    if (made) {
        char* cell = const_cast<char*>(newtext(text));
        const std::uint32_t marked = static_cast<std::uint32_t>(text.size()) | kSharedText;
        std::memcpy(cell, &marked, sizeof marked);
        at->second = cell;
    }
    return at->second;
}

const char* TMemoTableX::newtext(std::string_view text) {
    const auto n = static_cast<std::uint32_t>(text.size());
    char* cell = static_cast<char*>(arena_.alloc(sizeof n + n + 1, alignof(std::uint32_t)));
    std::memcpy(cell, &n, sizeof n);
    if (n) std::memcpy(cell + sizeof n, text.data(), n);
    cell[sizeof n + n] = 0;
    return cell;
}

char* TMemoTableX::storeblock(char* old, std::string_view bytes) {
    const auto n = static_cast<std::uint32_t>(bytes.size());
    if (old && block_size(old) >= n) {
        const std::uint32_t head = n | (cell_size(old) & kArenaBlock);
        std::memcpy(old, &head, sizeof head);
        if (n) std::memmove(old + sizeof n, bytes.data(), n);
        return old;
    }
    auto* block = static_cast<char*>(std::malloc(sizeof n + (n ? n : 1)));
    if (!block) throw std::bad_alloc();
    ++heap_blocks_;
    std::memcpy(block, &n, sizeof n);
    if (n) std::memcpy(block + sizeof n, bytes.data(), n);
    if (old) freeblock(old);
    return block;
}

char* TMemoTableX::arenablock(std::string_view bytes) {
    const auto n = static_cast<std::uint32_t>(bytes.size());
    auto* block = static_cast<char*>(arena_.alloc(sizeof n + n, alignof(std::uint32_t)));
    const std::uint32_t head = n | kArenaBlock;
    std::memcpy(block, &head, sizeof head);
    if (n) std::memcpy(block + sizeof n, bytes.data(), n);
    return block;
}

void TMemoTableX::freeblock(char* block) {
    if (!block || block_in_arena(block)) return;
    std::free(block);
    --heap_blocks_;
}

}  // namespace tb
