#include "core/db/memo_facade.h"

#include "core/base/messages.h"
#include "core/tables/memo_variants.h"

namespace tb {

namespace {

int exec_statement(const std::string& text, const sql_params& params) {
    TIBExecSQL exec;
    exec.sql().add(text);
    exec.params = params;
    exec.run();
    return exec.affected();
}

void load(TMemoTableX* table, const std::string& select, const sql_params& params, bool show_progress,
          int rowlimit) {
    TIBLoadX loader(table);
    loader.sql().add(select);
    loader.params = params;
    loader.showprogress = show_progress;
    loader.rowlimit = rowlimit;
    loader.run();
}

}  // namespace

std::unique_ptr<TMemoTableX> memo_create(int kind) { return memo_newtable(kind); }

std::unique_ptr<TParam> param_create() { return std::make_unique<TParam>(); }

void memo_open(TMemoTableX* table, const std::string& select, bool show_progress) {
    load(table, select, {}, show_progress, -1);
}

bool memo_open_interruptible(TMemoTableX* table, const std::string& select) {
    TIBLoadX loader(table);
    loader.sql().add(select);
    loader.interruptible = true;
    loader.run();
    return !loader.stopped();
}

void memo_open_max(TMemoTableX* table, const std::string& select, int rowlimit) {
    load(table, select, {}, false, rowlimit);
}

void memo_open_order(TMemoTableX* table, const std::string& select, bool show_progress,
                     const std::string& order) {
    memo_open_order(table, select, {}, show_progress, order);
}

void memo_open(TMemoTableX* table, const std::string& select, const sql_params& params, bool show_progress) {
    load(table, select, params, show_progress, -1);
}

void memo_open_max(TMemoTableX* table, const std::string& select, const sql_params& params, int rowlimit) {
    load(table, select, params, false, rowlimit);
}

void memo_open_order(TMemoTableX* table, const std::string& select, const sql_params& params,
                     bool show_progress, const std::string& order) {
    const std::string had = table->getorder();
    load(table, select, params, show_progress, -1);
    table->sortby(had.empty() ? order : had);
}

void memo_exec(const std::string& statement) { exec_statement(statement, {}); }

void memo_exec(const std::string& statement, const sql_params& params) { exec_statement(statement, params); }

int memo_exec_count(const std::string& statement, const sql_params& params) {
    return exec_statement(statement, params);
}

void memo_insert(const std::string& table, const sql_pairs& pairs) {
    sql_statement s = build_insert_bound(table, pairs, nullptr);
    exec_statement(s.text, s.params);
}

void memo_update(const std::string& table, const sql_pairs& set, const sql_pairs& keys) {
    sql_statement s = build_update_bound(table, set, keys, nullptr);
    exec_statement(s.text, s.params);
}

void memo_delete(const std::string& table, const sql_pairs& keys) {
    sql_statement s = build_delete_bound(table, keys);
    exec_statement(s.text, s.params);
}

namespace {

sql_param bound_value(const std::string& value) {
    const bool null = value.size() == 4 && (value[0] | 0x20) == 'n' && (value[1] | 0x20) == 'u' &&
                      (value[2] | 0x20) == 'l' && (value[3] | 0x20) == 'l';
    return null ? sql_param::null_value() : sql_param::of_text(value);
}

// The marker of one value, its value appended to params; a generator call
// made by program code stays a call inside the statement.
std::string bound_marker(const sql_item& value, sql_params& params) {
    if (value.type == sql_item::kind::generator) return "gen_id(" + value.text + "," + value.step + ")";
    if (value.type == sql_item::kind::block) raise_error("Недопустимое значение поля: блок данных без данных.");
    params.push_back(bound_value(value.text));
    return "?";
}

// name=? sep name=? ..., the values appended to params.
std::string bound_pairs(const sql_pairs& pairs, const char* sep, sql_params& params) {
    std::string out;
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
        if (i > 0) out += sep;
        out += pairs[i].text + "=" + bound_marker(pairs[i + 1], params);
    }
    return out;
}

}  // namespace

void memo_insert_bound(const std::string& table, const sql_pairs& pairs) {
    std::string names, markers;
    sql_params params;
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
        names += (i > 0 ? "," : "") + pairs[i].text;
        markers += (i > 0 ? "," : "") + bound_marker(pairs[i + 1], params);
    }
    exec_statement("insert into " + table + "(" + names + ")values(" + markers + ")", params);
}

sql_statement build_update_all_bound(const std::string& table, const sql_pairs& set, const sql_pairs& keys) {
    sql_statement s;
    s.text = "update " + table + " set " + bound_pairs(set, ",", s.params);
    s.text += " where " + bound_pairs(keys, " and ", s.params);
    return s;
}

void memo_update_bound(const std::string& table, const sql_pairs& set, const sql_pairs& keys) {
    sql_statement s = build_update_all_bound(table, set, keys);
    exec_statement(s.text, s.params);
}

void memo_insert_blob(const std::string& table, const sql_pairs& pairs, t_block block) {
    sql_statement s = build_insert_bound(table, pairs, &block);
    exec_statement(s.text, s.params);
}

void memo_update_blob(const std::string& table, const sql_pairs& set, const sql_pairs& keys, t_block block) {
    sql_statement s = build_update_bound(table, set, keys, &block);
    exec_statement(s.text, s.params);
}

bool memo_exists(const std::string& select) { return memo_exists(select, {}); }

bool memo_exists(const std::string& select, const sql_params& params) {
    auto table = memo_create(0);
    load(table.get(), select, params, false, 1);
    return table->count() > 0;
}

bool memo_exists_keys(const std::string& table, const sql_pairs& keys) {
    return memo_exists(build_exists(table, keys));
}

}  // namespace tb
