#pragma once
#include <vector>

#include "core/tables/memo_table.h"

// Values that lists and reports show beside the ids of their rows (names of
// contacts, accounts and currencies; name, group and class of goods), taken
// from the small books once per load rather than joined to every row by the
// server. A text is stored once per table and shared by its rows.
namespace tb {

enum class t_namebook { contacts, accounts, currencies, goods };

struct t_namecolumn {
    const char* id_field;      // "v_cont_out"
    const char* value_field;   // "v_cont_outname"
    t_namebook book;
    // Which value of the book: contacts cont_name; accounts sklad_name;
    // currencies curr_display; goods 0 tovar_name, 1 tovar_group, 2 klass_id.
    int value = 0;
};

// Fills the columns of every record from the books, each book read once. A
// null id, or one that names no row of its book, leaves the value null, as
// an outer join does.
void fill_names(TMemoTableX& table, const std::vector<t_namecolumn>& columns);

}  // namespace tb
