#pragma once
#include <string>
#include <vector>

#include "core/db/ib_sql.h"
#include "core/tables/table_contracts.h"

// Statement texts built from a table name and lists of field names and
// values, and the single-value queries. Values are texts; one rule quotes
// them (sql_quote). Table and field names go in as they are: the program
// passes only its own names there.
namespace tb {

// One entry of a pair list: a field name or a value text, or one of the two
// markers only program code can make (a value text never turns into one).
struct sql_item {
    enum class kind { text, block, generator };
    kind type = kind::text;
    std::string text;   // the text; the generator's name
    std::string step;   // the generator's step

    sql_item(std::string t) : text(std::move(t)) {}
    sql_item(const char* t) : text(t) {}

private:
    sql_item(kind k, std::string t, std::string s) : type(k), text(std::move(t)), step(std::move(s)) {}
    friend sql_item sql_block();
    friend sql_item sql_gen_id(const std::string& generator, long long step);
};

// The marker bound to the block of memo_insert_blob/memo_update_blob.
sql_item sql_block();
// A call of the generator by step, made inside the statement; the name is
// letters, digits and underscores.
sql_item sql_gen_id(const std::string& generator, long long step);

// Field name, value, field name, value, ...
using sql_pairs = std::vector<sql_item>;

// "null" (any case) stays bare (SQL NULL); any other value goes between
// single quotes; a value holding a single quote is refused.
std::string sql_quote(const std::string& value);

std::string build_insert(const std::string& table, const sql_pairs& pairs);
std::string build_update(const std::string& table, const sql_pairs& set, const sql_pairs& keys);
std::string build_delete(const std::string& table, const sql_pairs& keys);
std::string build_exists(const std::string& table, const sql_pairs& keys);
std::string build_procedure(const std::string& procedure);
std::string build_gen_id(const std::string& generator, const std::string& step);

// A statement and the values bound to its markers, in order.
struct sql_statement {
    std::string text;
    sql_params params;
};
// The builders as the facade runs them: the same texts, except that a value
// too long to travel inside the text is bound to a marker of its own, and
// the block marker is bound to the block when one is given.
sql_statement build_insert_bound(const std::string& table, const sql_pairs& pairs, const t_block* block);
sql_statement build_update_bound(const std::string& table, const sql_pairs& set, const sql_pairs& keys,
                                 const t_block* block);
sql_statement build_delete_bound(const std::string& table, const sql_pairs& keys);

// Values longer than this many bytes are bound rather than written into the text.
inline constexpr std::size_t kBindLength = 4096;

// The display text of the first field of the first row; "null" without one.
std::string memo_value(const std::string& select);
std::string memo_value(const std::string& select, const sql_params& params);
// The same of the one row the select must give.
std::string memo_recd_value(const std::string& select);
std::string memo_recd_value(const std::string& select, const sql_params& params);
// The first value of the procedure's one row, in a read-committed level of
// its own; params are bound to the markers of the call.
std::string memo_proc_value(const std::string& procedure);
std::string memo_proc_value(const std::string& procedure, const sql_params& params);
// The generator's new value.
std::string memo_gen_id(const std::string& generator, const std::string& step);

}  // namespace tb
