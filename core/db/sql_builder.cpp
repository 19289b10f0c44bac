#include "core/db/sql_builder.h"

#include <memory>

#include "core/base/messages.h"
#include "core/db/ib_base.h"
#include "core/db/ib_load.h"
#include "core/tables/memo_record.h"
#include "core/tables/memo_table.h"

namespace tb {

namespace {

bool ascii_iequals(const std::string& a, const char* b) {
    std::size_t n = 0;
    for (; b[n]; ++n) {
        if (n >= a.size()) return false;
        char x = a[n], y = b[n];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return n == a.size();
}

bool is_word_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Quotes a value, or binds it when a list of bound values is kept: a long
// value gets a marker of its own, the block marker takes the block.
class value_writer {
public:
    value_writer(sql_params* bound, const t_block* block) : bound_(bound), block_(block) {}

    std::string operator()(const sql_item& item) {
        if (item.type == sql_item::kind::generator) return "gen_id(" + item.text + "," + item.step + ")";
        if (item.type == sql_item::kind::block) {
            if (bound_ && block_)
                bound_->push_back(sql_param::of_block(
                    block_->data, block_->size > 0 ? static_cast<std::size_t>(block_->size) : 0));
            return "?";
        }
        const std::string& value = item.text;
        std::string quoted = sql_quote(value);
        if (!bound_) return quoted;
        if (value.size() > kBindLength && quoted != value) {
            bound_->push_back(sql_param::of_text(value));
            return "?";
        }
        return quoted;
    }

private:
    sql_params* bound_;
    const t_block* block_;
};

// name1 op value1 sep name2 op value2 ...
std::string join_pairs(const sql_pairs& pairs, const char* op, const char* sep, value_writer& write) {
    std::string out;
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
        if (i > 0) out += sep;
        out += pairs[i].text;
        out += op;
        out += write(pairs[i + 1]);
    }
    return out;
}

std::string insert_text(const std::string& table, const sql_pairs& pairs, value_writer& write) {
    std::string names, values;
    for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
        if (i > 0) {
            names += ",";
            values += ",";
        }
        names += pairs[i].text;
        values += write(pairs[i + 1]);
    }
    return "insert into " + table + "(" + names + ")values(" + values + ")";
}

std::string update_text(const std::string& table, const sql_pairs& set, const sql_pairs& keys,
                        value_writer& write) {
    std::string s = "update " + table + " set " + join_pairs(set, "=", ",", write);
    return s + " where " + join_pairs(keys, "=", " and ", write);
}

std::string delete_text(const std::string& table, const sql_pairs& keys, value_writer& write) {
    return "delete from " + table + " where " + join_pairs(keys, "=", " and ", write);
}

// Loads a select into a fresh plain table.
std::unique_ptr<TMemoTableX> load(const std::string& select, const sql_params& params, int rowlimit) {
    auto table = std::make_unique<TMemoTableX>();
    TIBLoadX loader(table.get());
    loader.sql().add(select);
    loader.rowlimit = rowlimit;
    loader.params = params;
    loader.run();
    return table;
}

std::string one_value(const TMemoTableX& table, const std::string& text, const char* function) {
    if (table.count() != 1)
        raise_error("Ошибка получения значения для " + text + " функция \"" + function + "\"");
    return table.get_item(0)->gettext(0);
}

}  // namespace

sql_item sql_block() { return sql_item(sql_item::kind::block, "", ""); }

sql_item sql_gen_id(const std::string& generator, long long step) {
    bool ok = !generator.empty();
    for (char c : generator) ok = ok && is_word_char(c);
    if (!ok) raise_error("Недопустимое имя генератора: " + generator);
    return sql_item(sql_item::kind::generator, generator, std::to_string(step));
}

std::string sql_quote(const std::string& value) {
    if (value.find('\'') != std::string::npos) raise_error("Недопустимый символ \"кавычка\" в значении поля.");
    if (ascii_iequals(value, "null")) return value;
    return "'" + value + "'";
}

std::string build_insert(const std::string& table, const sql_pairs& pairs) {
    value_writer write(nullptr, nullptr);
    return insert_text(table, pairs, write);
}

std::string build_update(const std::string& table, const sql_pairs& set, const sql_pairs& keys) {
    value_writer write(nullptr, nullptr);
    return update_text(table, set, keys, write);
}

std::string build_delete(const std::string& table, const sql_pairs& keys) {
    value_writer write(nullptr, nullptr);
    return delete_text(table, keys, write);
}

std::string build_exists(const std::string& table, const sql_pairs& keys) {
    value_writer write(nullptr, nullptr);
    return "select * from " + table + " where " + join_pairs(keys, "=", " and ", write);
}

std::string build_procedure(const std::string& procedure) { return "execute procedure " + procedure; }

std::string build_gen_id(const std::string& generator, const std::string& step) {
    return "select gen_id(" + generator + "," + step + ") from rdb$database";
}

sql_statement build_insert_bound(const std::string& table, const sql_pairs& pairs, const t_block* block) {
    sql_statement s;
    value_writer write(&s.params, block);
    s.text = insert_text(table, pairs, write);
    return s;
}

sql_statement build_update_bound(const std::string& table, const sql_pairs& set, const sql_pairs& keys,
                                 const t_block* block) {
    sql_statement s;
    value_writer write(&s.params, block);
    s.text = update_text(table, set, keys, write);
    return s;
}

sql_statement build_delete_bound(const std::string& table, const sql_pairs& keys) {
    sql_statement s;
    value_writer write(&s.params, nullptr);
    s.text = delete_text(table, keys, write);
    return s;
}

std::string memo_value(const std::string& select) { return memo_value(select, {}); }

std::string memo_value(const std::string& select, const sql_params& params) {
    auto table = load(select, params, 1);
    if (table->count() == 0) return "null";
    return table->get_item(0)->gettext(0);
}

std::string memo_recd_value(const std::string& select) { return memo_recd_value(select, {}); }

std::string memo_recd_value(const std::string& select, const sql_params& params) {
    auto table = load(select, params, -1);
    return one_value(*table, select, "memo_recd_value");
}

std::string memo_proc_value(const std::string& procedure) { return memo_proc_value(procedure, {}); }

std::string memo_proc_value(const std::string& procedure, const sql_params& params) {
    std::unique_ptr<TMemoTableX> table;
    memo_start();
    try {
        table = load(build_procedure(procedure), params, -1);
        memo_commit();
    } catch (...) {
        memo_rollback();
        throw;
    }
    return one_value(*table, procedure, "memo_proc_value");
}

std::string memo_gen_id(const std::string& generator, const std::string& step) {
    return memo_value(build_gen_id(generator, step));
}

}  // namespace tb
