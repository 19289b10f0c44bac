#include "core/tables/memo_record.h"

#include <cmath>
#include <cstring>

#include "core/base/messages.h"
#include "core/tables/memo_index.h"
#include "core/tables/memo_table.h"
#include "core/tables/value_text.h"

namespace tb {

using namespace memo_detail;

namespace {

std::string_view trim_right_blanks(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

inline const char* cell_of(std::uint64_t slot) { return reinterpret_cast<const char*>(slot); }

// How each kind of number is read from a float and from a text, and written
// as a text.
template <t_fieldtype Kind>
struct number_kind;

template <>
struct number_kind<ftIntg> {
    using type = std::int32_t;
    static type from_float(double x) { return round_int(x); }
    static type from_text(std::string_view t) { return str_to_int(t); }
    static std::string text(type x) { return std::to_string(x); }
};

template <>
struct number_kind<ftPres> {
    using type = double;
    static type from_float(double x) { return x; }
    static type from_text(std::string_view t) { return parse_float(t); }
    static std::string text(type x) {
        std::string t;
        append_float(t, x);
        return t;
    }
};

template <>
struct number_kind<ftDttm> {
    using type = tdatetime;
    static type from_float(double x) { return x; }
    static type from_text(std::string_view t) { return str_to_datetime(t); }
    static std::string text(type x) { return datetime_to_str(x); }
};

}  // namespace

TMemoRecdX::TMemoRecdX(TMemoTableX* table) : owner_(table) {}

TMemoRecdX::~TMemoRecdX() { dropvalues(); }

t_table* TMemoRecdX::table() const { return owner_; }

void TMemoRecdX::checkindex(int i) const {
    if (i < 0 || i >= count_ || i >= owner_->fieldcount())
        raise_error("Индекс поля \"" + std::to_string(i) + "\" вне диапазона метод \"fields\"");
}

t_fieldtype TMemoRecdX::typeat(int i) const { return owner_->fieldtype_at(i); }

t_fieldtype TMemoRecdX::fieldtype(int i) const {
    checkindex(i);
    return typeat(i);
}

int TMemoRecdX::nameindex(std::string_view name) const {
    int i = owner_->fieldindex(name);
    checkindex(i);
    return i;
}

int TMemoRecdX::fieldindex(std::string_view name) const { return owner_->fieldindex(name); }

// ---- reads ----

void TMemoRecdX::appendtext(int i, std::string& out) const {
    checkindex(i);
    const std::uint64_t s = slots_[i];
    if (!s) {
        out += "null";
        return;
    }
    switch (typeat(i)) {
        case ftIntg: append_int(out, decode_int(s)); break;
        case ftDttm: append_dttm(out, decode_float(s)); break;
        case ftPres: append_float(out, decode_float(s)); break;
        case ftChar: out += cell_view(cell_of(s)); break;
        case ftMemo: out += block_view(cell_of(s)); break;
        case ftBlob: out += "(BLOB)"; break;
    }
}

std::string TMemoRecdX::gettext(int i) const {
    checkindex(i);
    const std::uint64_t s = slots_[i];
    if (s) {
        t_fieldtype t = typeat(i);
        if (t == ftChar) return std::string(cell_view(cell_of(s)));
        if (t == ftMemo) return std::string(block_view(cell_of(s)));
    }
    std::string out;
    appendtext(i, out);
    return out;
}

std::string_view TMemoRecdX::textview(int i) const {
    checkindex(i);
    const std::uint64_t s = slots_[i];
    if (!s || typeat(i) != ftChar) return {};
    return cell_view(cell_of(s));
}

template <t_fieldtype Kind>
auto TMemoRecdX::readnumber(int i) const {
    using number = typename number_kind<Kind>::type;
    checkindex(i);
    const std::uint64_t s = slots_[i];
    if (!s) return number(0);
    switch (typeat(i)) {
        case ftIntg: return number(decode_int(s));
        case ftDttm:
        case ftPres: return number_kind<Kind>::from_float(decode_float(s));
        case ftChar: return number_kind<Kind>::from_text(cell_view(cell_of(s)));
        default: return number(0);
    }
}

std::int32_t TMemoRecdX::getint(int i) const { return readnumber<ftIntg>(i); }
double TMemoRecdX::getfloat(int i) const { return readnumber<ftPres>(i); }
tdatetime TMemoRecdX::getdttm(int i) const { return readnumber<ftDttm>(i); }

bool TMemoRecdX::isnull(int i) const {
    checkindex(i);
    return slots_[i] == 0;
}

t_block TMemoRecdX::getblock(int i) const {
    checkindex(i);
    const std::uint64_t s = slots_[i];
    t_fieldtype t = typeat(i);
    if (!s || (t != ftMemo && t != ftBlob)) return {};
    const char* cell = cell_of(s);
    return t_block(cell_data(cell), static_cast<std::int32_t>(block_size(cell)));
}

// ---- storing ----

void TMemoRecdX::logedit() {
    if (owner_->edittable_) owner_->logedit(this);
}

void TMemoRecdX::store_int(int i, std::int32_t x) {
    logedit();
    // −2147483648 has no slot form: storing it leaves the value null.
    if (x == static_cast<std::int32_t>(0x80000000u)) {
        slots_[i] = 0;
        return;
    }
    slots_[i] = encode_int(x);
}

void TMemoRecdX::store_double(int i, double x) {
    logedit();
    slots_[i] = encode_float(x);
}

void TMemoRecdX::store_text(int i, std::string_view text) {
    logedit();
    // A text value ends at a zero byte, as stored texts are zero-terminated.
    std::size_t zero = text.find('\0');
    if (zero != std::string_view::npos) text = text.substr(0, zero);
    const char* old = slots_[i] ? cell_of(slots_[i]) : nullptr;
    slots_[i] = reinterpret_cast<std::uint64_t>(owner_->storetext(old, text));
}

void TMemoRecdX::store_block(int i, std::string_view bytes) {
    logedit();
    char* old = slots_[i] ? const_cast<char*>(cell_of(slots_[i])) : nullptr;
    slots_[i] = reinterpret_cast<std::uint64_t>(owner_->storeblock(old, bytes));
}

void TMemoRecdX::freecell(int i, std::uint64_t s, bool texts) {
    switch (typeat(i)) {
        case ftChar:
            if (texts && !text_shared(cell_of(s))) owner_->freemem(const_cast<char*>(cell_of(s)));
            break;
        case ftMemo:
        case ftBlob: owner_->freeblock(const_cast<char*>(cell_of(s))); break;
        default: break;
    }
}

void TMemoRecdX::release(int i) {
    logedit();
    const std::uint64_t s = slots_[i];
    if (!s) return;
    freecell(i, s, true);
    slots_[i] = 0;
}

void TMemoRecdX::dropvalues() {
    if (!slots_) {
        count_ = 0;
        return;
    }
    if (owner_->frees_texts_ || owner_->has_blocks_) {
        const int n = count_ < owner_->fieldcount() ? count_ : owner_->fieldcount();
        for (int i = 0; i < n; ++i)
            if (slots_[i]) freecell(i, slots_[i], owner_->frees_texts_);
    }
    owner_->freemem(slots_);
    slots_ = nullptr;
    count_ = 0;
}

// ---- writes ----

template <t_fieldtype Kind, typename T>
void TMemoRecdX::writenumber(int i, T x) {
    checkindex(i);
    const std::uint64_t s = slots_[i];
    // Each case first asks whether the field holds x already, compared in
    // the field's own type: an integer read of 2.4 is 2, and that must not
    // swallow the write of 2.
    switch (typeat(i)) {
        case ftIntg:
            if (s && decode_int(s) == x) return;
            mark_changed();
            if constexpr (Kind == ftIntg)
                store_int(i, x);
            else
                setint(i, round_int(x));   // which may find the rounded value there
            return;
        case ftDttm:
        case ftPres:
            if (s && decode_float(s) == static_cast<double>(x)) return;
            mark_changed();
            store_double(i, x);
            return;
        case ftChar:
            if (s && readnumber<Kind>(i) == x) return;
            mark_changed();
            settext(i, number_kind<Kind>::text(x));
            return;
        default:
            if (s && x == 0) return;
            mark_changed();
            return;
    }
}

void TMemoRecdX::setint(int i, std::int32_t x) { writenumber<ftIntg>(i, x); }
void TMemoRecdX::setfloat(int i, double x) { writenumber<ftPres>(i, x); }
void TMemoRecdX::setdttm(int i, tdatetime x) { writenumber<ftDttm>(i, x); }

void TMemoRecdX::setsharedcell(int i, const char* cell) {
    checkindex(i);
    if (typeat(i) != ftChar || !text_shared(cell)) {
        settext(i, cell_view(cell));
        return;
    }
    if (slots_[i] == reinterpret_cast<std::uint64_t>(cell)) return;
    if (cell_view(cell) == "null") {   // as settext reads it
        if (slots_[i]) {
            mark_changed();
            release(i);
        }
        return;
    }
    mark_changed();
    release(i);
    slots_[i] = reinterpret_cast<std::uint64_t>(cell);
}

void TMemoRecdX::settext(int i, std::string_view text) {
    checkindex(i);
    text = trim_right_blanks(text);
    const std::uint64_t s = slots_[i];
    const t_fieldtype type = typeat(i);
    if (s) {
        if (type == ftChar || type == ftMemo) {
            if ((type == ftChar ? cell_view(cell_of(s)) : block_view(cell_of(s))) == text) return;
        } else {
            std::string cur;
            appendtext(i, cur);
            if (cur == text) return;
        }
    }
    mark_changed();
    const bool numeric = type == ftIntg || type == ftDttm || type == ftPres;
    if (text == "null" || (text.empty() && numeric)) {
        setnull(i, true);
        return;
    }
    switch (type) {
        case ftIntg: store_int(i, str_to_int(text)); return;
        case ftDttm: store_double(i, str_to_datetime(text)); return;
        case ftPres: store_double(i, parse_float(text)); return;
        case ftChar: store_text(i, text); return;
        case ftMemo: setblock(i, text.empty() ? t_block("", 0) : t_block(text)); return;
        case ftBlob: return;
    }
}

void TMemoRecdX::setblock(int i, t_block block) {
    checkindex(i);
    const t_fieldtype type = typeat(i);
    if (type != ftMemo && type != ftBlob) return;
    mark_changed();
    if (!block.data) {
        if (slots_[i]) release(i);
        else store_block(i, std::string_view());
        return;
    }
    std::size_t n = block.size > 0 ? static_cast<std::size_t>(block.size) : 0;
    store_block(i, std::string_view(block.data, n));
}

void TMemoRecdX::setnull(int i, bool flag) {
    checkindex(i);
    if ((slots_[i] == 0) == flag) return;
    mark_changed();
    if (flag) {
        release(i);
        return;
    }
    switch (typeat(i)) {
        case ftIntg: setint(i, 0); return;
        case ftDttm: setdttm(i, 0.0); return;
        case ftPres: setfloat(i, 0.0); return;
        case ftChar: settext(i, std::string_view()); return;
        default: return;
    }
}

// ---- by name ----

void TMemoRecdX::settextbyname(std::string_view name, std::string_view text) { settext(nameindex(name), text); }
std::string TMemoRecdX::gettextbyname(std::string_view name) const { return gettext(nameindex(name)); }
void TMemoRecdX::setintbyname(std::string_view name, std::int32_t x) { setint(nameindex(name), x); }
std::int32_t TMemoRecdX::getintbyname(std::string_view name) const { return getint(nameindex(name)); }
void TMemoRecdX::setfloatbyname(std::string_view name, double x) { setfloat(nameindex(name), x); }
double TMemoRecdX::getfloatbyname(std::string_view name) const { return getfloat(nameindex(name)); }
void TMemoRecdX::setdttmbyname(std::string_view name, tdatetime x) { setdttm(nameindex(name), x); }
tdatetime TMemoRecdX::getdttmbyname(std::string_view name) const { return getdttm(nameindex(name)); }
void TMemoRecdX::setnullbyname(std::string_view name, bool flag) { setnull(nameindex(name), flag); }
bool TMemoRecdX::isnullbyname(std::string_view name) const { return isnull(nameindex(name)); }
void TMemoRecdX::setblockbyname(std::string_view name, t_block block) { setblock(nameindex(name), block); }
t_block TMemoRecdX::getblockbyname(std::string_view name) const { return getblock(nameindex(name)); }
void TMemoRecdX::addfloatbyname(std::string_view name, double x) { addfloat(nameindex(name), x); }

// ---- other operations ----

void TMemoRecdX::copyvalue(int i, const t_record& record, int j) {
    checkindex(i);
    if (record.isnull(j)) {
        setnull(i, true);
        return;
    }
    switch (typeat(i)) {
        case ftIntg: setint(i, record.getint(j)); return;
        case ftDttm: setdttm(i, record.getdttm(j)); return;
        case ftPres: setfloat(i, record.getfloat(j)); return;
        case ftChar: {
            auto* other = dynamic_cast<const TMemoRecdX*>(&record);
            if (other && other->typeat(j) == ftChar) {
                // The other cell stays put while this slot changes: a text
                // cell is never shared between two slots of plain tables.
                settext(i, other->textview(j));
                return;
            }
            settext(i, record.gettext(j));
            return;
        }
        default: setblock(i, record.getblock(j)); return;
    }
}

void TMemoRecdX::assignvalues(const t_record& record) {
    const int n = record.count();
    for (int j = 0; j < n; ++j) copyvalue(j, record, j);
    modified = false;
}

void TMemoRecdX::assign(const t_record& record) { assignvalues(record); }

void TMemoRecdX::setvalues(const std::vector<std::string>& texts) {
    if (static_cast<int>(texts.size()) != count_)
        raise_error("Несовпадение количества полей и значений метод \"setvalues\"");
    for (int i = 0; i < count_; ++i) settext(i, texts[static_cast<std::size_t>(i)]);
    modified = false;
}

void TMemoRecdX::setvaluerec(std::string_view name, const t_record& record, std::string_view other_name) {
    int i = fieldindex(name);
    if (i < 0) raise_error("Несуществующее поле \"" + std::string(name) + "\" метод \"setvaluerec\"");
    int j = record.fieldindex(other_name);
    if (j < 0) raise_error("Несуществующее поле \"" + std::string(other_name) + "\" метод \"setvaluerec\"");
    copyvalue(i, record, j);
}

bool TMemoRecdX::compareval(int mode, const std::vector<std::string>& names,
                            const std::vector<std::string>& texts) const {
    if (names.size() != texts.size())
        raise_error("Несовпадение количества полей и значений метод \"compareval\"");
    if (mode != 0 && mode != 1) return true;
    for (std::size_t k = 0; k < names.size(); ++k) {
        std::string v = gettextbyname(names[k]);
        if (mode == 0) {
            if (v != texts[k]) return false;
        } else if (fold_text(v) != fold_text(texts[k])) {
            return false;
        }
    }
    return true;
}

void TMemoRecdX::addfloat(int i, double x) { setfloat(i, getfloat(i) + x); }

void TMemoRecdX::acceptchanges() {
    changed = false;
    modified = false;
}

void TMemoRecdX::rebuild() {
    const int n = owner_->fieldcount();
    if (count_ > n) raise_error("Количество значений больше количества полей таблицы метод \"rebuild\"");
    if (count_ == n && (slots_ || n == 0)) return;
    auto* fresh = static_cast<std::uint64_t*>(owner_->allocmem(sizeof(std::uint64_t) * static_cast<std::size_t>(n > 0 ? n : 1)));
    if (count_ > 0) std::memcpy(fresh, slots_, sizeof(std::uint64_t) * static_cast<std::size_t>(count_));
    std::memset(fresh + count_, 0, sizeof(std::uint64_t) * static_cast<std::size_t>(n - count_));
    if (slots_) owner_->freemem(slots_);
    slots_ = fresh;
    count_ = n;
}

void TMemoRecdX::freevalues() { dropvalues(); }

void TMemoRecdX::reset() {
    freevalues();
    rebuild();
}

}  // namespace tb
