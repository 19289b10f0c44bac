#pragma once
#include <string>

#include "core/db/sql_builder.h"

// Several users share one database: a user's change or delete of a row
// applies only when the row is still as that user read it. The version of a
// row is the engine's record version (the number of the transaction that
// wrote the row's current state), read with the row into a column of the
// window's table; every write gives it a new one. A refused write raises
// e_write_conflict and writes nothing.
namespace tb {

// The engine's version of a row of a table (not of a view over several).
inline constexpr const char* kRecordVersion = "rdb$record_version";

// The select column that reads the version of the row of the table with
// the alias: "alias.rdb$record_version as name".
std::string version_column(const std::string& alias, const std::string& name);

// The update or delete of the one row of the keys, only while its version
// is the one read; otherwise raises e_write_conflict: "changed" while the
// row is there, "deleted" when it is not. A version "null" or empty (a row
// read without its version) writes unchecked. With bound, every value is
// bound to a marker of its own (memo_update_bound).
void memo_update_checked(const std::string& table, const sql_pairs& set, const sql_pairs& keys,
                         const std::string& version, bool bound = false);
void memo_delete_checked(const std::string& table, const sql_pairs& keys, const std::string& version);

// Claims the row of the keys for this transaction while its version is the
// one read (its column set to itself, so that the row stays locked until
// the end of the transaction); otherwise raises the conflict as above. For
// a write of several statements whose own steps touch the row first.
void memo_claim_checked(const std::string& table, const std::string& column, const sql_pairs& keys,
                        const std::string& version);

// Raises the conflict of the row of the keys: changed while it is there,
// deleted when it is not.
[[noreturn]] void raise_row_conflict(const std::string& table, const sql_pairs& keys);

}  // namespace tb
