#pragma once
#include <memory>
#include <string>

#include "core/db/ib_base.h"
#include "core/db/ib_info.h"
#include "core/db/ib_load.h"
#include "core/db/ib_service.h"
#include "core/db/ib_sql.h"
#include "core/db/isc_error.h"
#include "core/db/row_version.h"
#include "core/db/sql_builder.h"
#include "core/tables/memo_table.h"
#include "core/tables/tparam.h"

// The database facade: the one way the windows and data classes reach the
// database. Each call makes the loader or executor it needs for itself and
// frees it also on failure. Writes run in their own read-write snapshot
// level and reads in a read-only snapshot level, each nested in the
// caller's open transaction when there is one.
namespace tb {

// A new empty table: kind 0 TMemoTableX, 1 TMemoSystTableX, any other
// TMemoLinkTableX. The caller owns it.
std::unique_ptr<TMemoTableX> memo_create(int kind);
std::unique_ptr<TParam> param_create();

// Replaces the table's records and fields by the select's rows.
void memo_open(TMemoTableX* table, const std::string& select, bool show_progress);
// A long load that the user may stop, without the progress window at first:
// once it has run for the progress delay (set_progress_delay) the window
// shows the rows read against the statement's last count, the windows
// repaint and Esc ends the reading. False when Esc ended it: the table keeps
// the rows read so far.
bool memo_open_interruptible(TMemoTableX* table, const std::string& select);
// At most rowlimit rows (−1 all), without progress.
void memo_open_max(TMemoTableX* table, const std::string& select, int rowlimit);
// memo_open, then sorted by the order the table had, or by the order text
// when it had none.
void memo_open_order(TMemoTableX* table, const std::string& select, bool show_progress,
                     const std::string& order);
// The same with params bound to the markers of the select.
void memo_open(TMemoTableX* table, const std::string& select, const sql_params& params, bool show_progress);
void memo_open_max(TMemoTableX* table, const std::string& select, const sql_params& params, int rowlimit);
void memo_open_order(TMemoTableX* table, const std::string& select, const sql_params& params,
                     bool show_progress, const std::string& order);

// Statements without result rows; params are bound to the markers.
void memo_exec(const std::string& statement);
void memo_exec(const std::string& statement, const sql_params& params);
// memo_exec that gives the rows the statement inserted, updated or deleted.
int memo_exec_count(const std::string& statement, const sql_params& params);
void memo_insert(const std::string& table, const sql_pairs& pairs);
void memo_update(const std::string& table, const sql_pairs& set, const sql_pairs& keys);
void memo_delete(const std::string& table, const sql_pairs& keys);
// The same with every value bound to a marker of its own, so that any text
// travels as it is (an apostrophe too); "null" in any case stays SQL NULL.
void memo_insert_bound(const std::string& table, const sql_pairs& pairs);
void memo_update_bound(const std::string& table, const sql_pairs& set, const sql_pairs& keys);
// The statement memo_update_bound runs.
sql_statement build_update_all_bound(const std::string& table, const sql_pairs& set, const sql_pairs& keys);
// The block marker (sql_block()) among the pairs is bound to the block.
void memo_insert_blob(const std::string& table, const sql_pairs& pairs, t_block block);
void memo_update_blob(const std::string& table, const sql_pairs& set, const sql_pairs& keys, t_block block);

// True when the select gives a row (only one row is read).
bool memo_exists(const std::string& select);
bool memo_exists(const std::string& select, const sql_params& params);
bool memo_exists_keys(const std::string& table, const sql_pairs& keys);

}  // namespace tb
