#include "core/tables/memo_index.h"

#include <unicode/ucol.h>
#include <unicode/ustring.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "core/base/messages.h"
#include "core/base/utf8.h"
#include "core/tables/field_filter.h"
#include "core/tables/memo_field.h"
#include "core/tables/memo_record.h"
#include "core/tables/memo_table.h"

namespace tb {

namespace {

// The Russian collation, case-sensitive (tertiary strength), made once.
UCollator* collator() {
    static UCollator* coll = [] {
        UErrorCode status = U_ZERO_ERROR;
        UCollator* c = ucol_open("ru", &status);
        if (U_FAILURE(status)) {
            status = U_ZERO_ERROR;
            c = ucol_open("", &status);
        }
        return c;
    }();
    return coll;
}

inline int sign(int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

std::string_view trim_blanks(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

}  // namespace

int compare_float(double x, double y) {
    if (std::fabs(x - y) < 1e-11) return 0;
    return x < y ? -1 : 1;
}

int compare_text(std::string_view a, std::string_view b) {
    UErrorCode status = U_ZERO_ERROR;
    UCollationResult r = ucol_strcollUTF8(collator(), a.data(), static_cast<int32_t>(a.size()), b.data(),
                                          static_cast<int32_t>(b.size()), &status);
    if (U_FAILURE(status)) return sign(a.compare(b));
    return r == UCOL_LESS ? -1 : r == UCOL_GREATER ? 1 : 0;
}

void append_sortkey(std::string_view text, std::string& out) {
    thread_local std::vector<UChar> wide;
    if (wide.size() < text.size() + 1) wide.resize(text.size() + 16);
    UErrorCode status = U_ZERO_ERROR;
    int32_t wlen = 0;
    u_strFromUTF8WithSub(wide.data(), static_cast<int32_t>(wide.size()), &wlen, text.data(),
                         static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &status);
    if (U_FAILURE(status)) wlen = 0;
    std::size_t at = out.size();
    std::size_t room = static_cast<std::size_t>(wlen) * 4 + 16;
    out.resize(at + room);
    int32_t n = ucol_getSortKey(collator(), wide.data(), wlen, reinterpret_cast<uint8_t*>(&out[at]),
                                static_cast<int32_t>(room));
    if (n > static_cast<int32_t>(room)) {
        out.resize(at + static_cast<std::size_t>(n));
        n = ucol_getSortKey(collator(), wide.data(), wlen, reinterpret_cast<uint8_t*>(&out[at]), n);
    }
    out.resize(at + static_cast<std::size_t>(n));
}

std::string fold_text(std::string_view text) {
    std::string out;
    fold_text_into(text, out);
    return out;
}

int compare_fields(const TMemoRecdX& a, int i, const TMemoRecdX& b, int j) {
    bool an = a.isnull(i), bn = b.isnull(j);
    if (an && bn) return 0;
    if (an) return -1;
    if (bn) return 1;
    try {
        switch (a.fieldtype(i)) {
            case ftIntg: return compare_float(a.getint(i), b.getint(j));
            case ftDttm: return compare_float(a.getdttm(i), b.getdttm(j));
            case ftPres: return compare_float(a.getfloat(i), b.getfloat(j));
            case ftChar:
                if (b.fieldtype(j) == ftChar) return compare_text(a.textview(i), b.textview(j));
                return compare_text(a.textview(i), b.gettext(j));
            default: return 0;
        }
    } catch (const e_error&) {
        return compare_text(a.gettext(i), b.gettext(j));
    }
}

int compare_value(const TMemoRecdX& record, int i, std::string_view text) {
    if (record.isnull(i)) return text == "null" ? 0 : -1;
    switch (record.fieldtype(i)) {
        case ftIntg: {
            int v;
            if (try_str_to_int(text, v)) return compare_float(record.getint(i), v);
            return compare_text(record.gettext(i), text);
        }
        case ftDttm: {
            tdatetime v;
            if (try_str_to_datetime(text, v)) return compare_float(record.getdttm(i), v);
            return compare_text(record.gettext(i), text);
        }
        case ftPres: {
            double v;
            if (try_str_to_float(text, v)) return compare_float(record.getfloat(i), v);
            return compare_text(record.gettext(i), text);
        }
        case ftChar: return compare_text(record.textview(i), text);
        default: return 0;
    }
}

int in_itemlist(std::string_view list, std::string_view value, bool whole) {
    std::size_t p = 0;
    while (p <= list.size()) {
        std::size_t q = list.find_first_of(",;", p);
        if (q == std::string_view::npos) q = list.size();
        std::string_view item = trim_blanks(list.substr(p, q - p));
        if (whole) {
            if (item == value) return 1;
        } else if (!item.empty()) {
            std::size_t at = value.find(item);
            if (at != std::string_view::npos) return static_cast<int>(utf8::length(value.substr(0, at))) + 1;
        }
        p = q + 1;
    }
    return 0;
}

bool filter_field(const TMemoRecdX& record, const TMemoFieldX& descriptor, std::string_view text, int op,
                  bool casesens, bool whole) {
    t_fieldfilter filter(*record.owner(), descriptor, text, op, casesens, whole);
    return filter.pass(record);
}

// ---- text index and dictionary ----

t_charindex::t_charindex() { add(std::string_view()); }

const char* t_charindex::add(std::string_view key) {
    auto it = keys_.find(key);
    if (it != keys_.end()) return it->data() - sizeof(std::uint32_t);
    auto n = static_cast<std::uint32_t>(key.size());
    char* cell = static_cast<char*>(arena_.alloc(sizeof n + key.size() + 1, alignof(std::uint32_t)));
    std::memcpy(cell, &n, sizeof n);
    if (!key.empty()) std::memcpy(cell + sizeof n, key.data(), key.size());
    cell[sizeof n + key.size()] = 0;
    keys_.insert(std::string_view(cell + sizeof n, key.size()));
    return cell;
}

void t_charindex::clear() {
    keys_.clear();
    arena_.clear();
    add(std::string_view());
}

namespace {
t_charindex* g_dictionary = nullptr;
int g_dictionary_users = 0;
}  // namespace

t_charindex* text_dictionary() { return g_dictionary; }

const char* intern_string(std::string_view text) {
    if (!g_dictionary) g_dictionary = new t_charindex;
    return g_dictionary->add(text);
}

namespace memo_detail {

void dictionary_acquire() {
    if (++g_dictionary_users == 1 && !g_dictionary) g_dictionary = new t_charindex;
}

void dictionary_release() {
    if (--g_dictionary_users == 0) {
        delete g_dictionary;
        g_dictionary = nullptr;
    }
}

}  // namespace memo_detail

}  // namespace tb
