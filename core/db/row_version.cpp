#include "core/db/row_version.h"

#include "core/base/messages.h"
#include "core/db/isc_error.h"
#include "core/db/memo_facade.h"

namespace tb {

namespace {

bool unknown(const std::string& version) {
    return version.empty() || version == "null" || version == "NULL";
}

// The version as the statement binds it: digits only.
sql_param version_param(const std::string& version) {
    for (char c : version)
        if (c < '0' || c > '9') raise_error("Неверная версия записи \"" + version + "\".  ");
    return sql_param::of_text(version);
}

// The row's version now, as this transaction sees the committed rows;
// "null" when the row is gone.
std::string current_version(const std::string& table, const sql_pairs& keys) {
    std::string select = build_exists(table, keys);
    select.replace(0, std::string("select *").size(), std::string("select ") + kRecordVersion);
    return memo_value(select);
}

// The statement with the version condition; 0 when the row is not as read.
// A row another user is writing is locked while its version is still the
// one read, changed or deleted otherwise.
int run_checked(sql_statement s, const std::string& table, const sql_pairs& keys, const std::string& version) {
    s.text += std::string(" and ") + kRecordVersion + "=?";
    s.params.push_back(version_param(version));
    try {
        return memo_exec_count(s.text, s.params);
    } catch (const e_write_conflict&) {
        const std::string now = current_version(table, keys);
        if (now == "null") throw e_write_conflict(row_deleted_text, isc_failure::row_deleted);
        if (now != version) throw e_write_conflict(row_changed_text, isc_failure::row_changed);
        throw;
    }
}

}  // namespace

std::string version_column(const std::string& alias, const std::string& name) {
    return alias + "." + kRecordVersion + " as " + name;
}

void raise_row_conflict(const std::string& table, const sql_pairs& keys) {
    if (memo_exists_keys(table, keys)) throw e_write_conflict(row_changed_text, isc_failure::row_changed);
    throw e_write_conflict(row_deleted_text, isc_failure::row_deleted);
}

void memo_update_checked(const std::string& table, const sql_pairs& set, const sql_pairs& keys,
                         const std::string& version, bool bound) {
    if (unknown(version)) {
        bound ? memo_update_bound(table, set, keys) : memo_update(table, set, keys);
        return;
    }
    sql_statement s = bound ? build_update_all_bound(table, set, keys) : build_update_bound(table, set, keys, nullptr);
    if (run_checked(std::move(s), table, keys, version) == 0) raise_row_conflict(table, keys);
}

void memo_claim_checked(const std::string& table, const std::string& column, const sql_pairs& keys,
                        const std::string& version) {
    if (unknown(version)) return;
    sql_statement s = build_delete_bound(table, keys);
    s.text = "update " + table + " set " + column + "=" + column + s.text.substr(s.text.find(" where "));
    if (run_checked(std::move(s), table, keys, version) == 0) raise_row_conflict(table, keys);
}

void memo_delete_checked(const std::string& table, const sql_pairs& keys, const std::string& version) {
    if (unknown(version)) {
        memo_delete(table, keys);
        return;
    }
    if (run_checked(build_delete_bound(table, keys), table, keys, version) == 0) raise_row_conflict(table, keys);
}

}  // namespace tb
