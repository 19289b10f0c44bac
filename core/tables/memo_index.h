#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>

#include "core/tables/memo_arena.h"
#include "core/tables/table_contracts.h"

// Comparisons of field values (sorting, binary search, the list windows'
// filters) and the text index behind the link tables' shared dictionary.
namespace tb {

class TMemoRecdX;
class TMemoFieldX;

// 0 when |x − y| < 1e-11, −1 when x < y, else 1.
int compare_float(double x, double y);
// Sign of the Russian-locale, case-sensitive comparison (ICU collation "ru").
int compare_text(std::string_view a, std::string_view b);
// Appends the collation sort key of the text (for sorting many values: two
// keys compare with memcmp as compare_text compares the texts).
void append_sortkey(std::string_view text, std::string& out);
// Case folding for case-insensitive matches (fast for Latin and Cyrillic).
std::string fold_text(std::string_view text);

// Value i of A against value j of B, by the type of A's field: nulls first,
// numbers with compare_float, texts with compare_text, long texts and binary
// values equal. When B's value does not read in A's type, the display texts
// are compared.
int compare_fields(const TMemoRecdX& a, int i, const TMemoRecdX& b, int j);
// A record's value against a text (binary search over the sort order).
int compare_value(const TMemoRecdX& record, int i, std::string_view text);
// The list split at "," and ";" into trimmed items: with whole, 1 when an
// item equals the value; without, the position (from 1) in the value of the
// first item found inside it; 0 when none.
int in_itemlist(std::string_view list, std::string_view value, bool whole);

// Operators of filter_field.
enum t_filterop { foEqual = 0, foNotEqual = 1, foGreaterEq = 2, foLessEq = 3, foGreater = 4, foLess = 5, foInList = 6 };

// True when the record's value passes the filter text under the operator;
// case: compare with case; whole: whole values (else "contains"). A walk
// over many records of one table prepares the condition once in a
// t_fieldfilter.
bool filter_field(const TMemoRecdX& record, const TMemoFieldX& descriptor, std::string_view text,
                  int op, bool casesens, bool whole);

// An index of distinct keys: add returns the one stored copy of a key, the
// same for every equal key, valid until clear or destruction. Hashed, so it
// does not degrade on sorted input.
class t_index {
public:
    t_index() = default;
    virtual ~t_index() = default;
    t_index(const t_index&) = delete;
    t_index& operator=(const t_index&) = delete;

    virtual void clear() = 0;
};

// Texts: add gives a text cell (32-bit length, the bytes, a zero) that
// equal texts share; compared byte by byte.
class t_charindex : public t_index {
public:
    t_charindex();
    const char* add(std::string_view key);
    void clear() override;
    std::size_t size() const { return keys_.size(); }

private:
    memo_arena arena_;
    std::unordered_set<std::string_view> keys_;
};

// The process-wide text dictionary of the link tables (null while no link
// table exists), and its cell for a text.
t_charindex* text_dictionary();
const char* intern_string(std::string_view text);

namespace memo_detail {
void dictionary_acquire();
void dictionary_release();
}  // namespace memo_detail

}  // namespace tb
