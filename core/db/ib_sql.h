#pragma once
#include <ibase.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/formats.h"
#include "core/base/string_list.h"

// One dynamic SQL statement: prepared and run in the process-wide counted
// transaction, its result columns described, rows fetched and read through
// typed getters, blobs read and written. The caller holds a transaction level.
namespace tb {

// One value bound to a parameter marker "?" of a statement: SQL NULL, a text
// (which the server converts to the parameter's type; a blob parameter gets a
// new blob holding the text) or a binary block (a new blob holding the bytes;
// not copied, so it must outlive the run).
struct sql_param {
    enum class kind { null, text, block };
    kind type = kind::null;
    std::string text;
    const void* data = nullptr;
    std::size_t size = 0;

    static sql_param null_value() { return {}; }
    static sql_param of_text(std::string value) {
        sql_param p;
        p.type = kind::text;
        p.text = std::move(value);
        return p;
    }
    static sql_param of_block(const void* bytes, std::size_t count) {
        sql_param p;
        p.type = kind::block;
        p.data = bytes;
        p.size = count;
        return p;
    }
};
using sql_params = std::vector<sql_param>;

struct sql_column_info {
    std::string alias;   // the column's alias name
    int type = 0;        // type code, odd when the column may be null
    int length = 0;      // declared length in bytes
    int subtype = 0;     // blob subtype, or the text's character set
    int scale = 0;       // decimal scale of an exact numeric (0 or negative)
};

class tibsql {
public:
    // Statement types of the server that return rows.
    static constexpr int kSelect = isc_info_sql_stmt_select;
    static constexpr int kSelectForUpdate = isc_info_sql_stmt_select_for_upd;
    static constexpr int kExecProcedure = isc_info_sql_stmt_exec_procedure;

    tibsql();
    ~tibsql();
    tibsql(const tibsql&) = delete;
    tibsql& operator=(const tibsql&) = delete;

    // The statement's lines; each is sent followed by CR LF.
    tslst& sql() { return sql_; }

    // Prepares and runs the statement with the values bound to its markers
    // in order (there must be exactly as many as the statement has). A select
    // has its first row in the buffers afterwards, a procedure call its one
    // row. On failure the statement is dropped and the error passes on.
    void exec_query(const sql_params& params = {});
    // Runs the statement with its one marker bound to a new blob of the bytes.
    void execute_with_blob(const void* data, std::size_t size);

    void next();
    bool eof() const { return eof_; }
    // Releases the buffers and drops the statement; it may then run again.
    void close();

    // The rows the last statement without result rows inserted, updated or
    // deleted.
    int affected() const { return affected_; }

    const std::string& plan() const { return plan_; }
    int statement_type() const { return type_; }
    const std::string& relations() const { return relations_; }

    int column_count() const { return allocated_ ? out_->sqld : 0; }
    sql_column_info column_info(int index) const;
    bool is_null(int index) const;
    int get_int(int index) const;
    double get_float(int index) const;
    tdatetime get_dttm(int index) const;
    std::string get_text(int index) const;
    // get_text without a copy for text columns: a view into the row buffer
    // (valid until the next fetch); other types are written into scratch.
    std::string_view get_textview(int index, std::string& scratch) const;
    // The whole blob of a blob column (empty for a null value).
    std::string read_blob(int index);
    // The descriptor of a column, unchecked: for the loader's row loop,
    // which checks its column numbers once per statement.
    const XSQLVAR& column(int index) const { return out_->sqlvar[index]; }

    ISC_STATUS_ARRAY status{};
    ISC_STATUS result = 0;

private:
    struct area_deleter {
        void operator()(XSQLDA* p) const;
    };
    using area_ptr = std::unique_ptr<XSQLDA, area_deleter>;
    static area_ptr make_area(int capacity);

    void prepare();
    void read_plan();
    void read_type();
    void describe();
    void bind_params(const sql_params& params);
    void allocate_buffers();
    void release_buffers();
    void fetch();
    void read_relations();
    void read_affected();
    void create_blob(const void* data, std::size_t size, const std::string& bpb, ISC_QUAD& id);
    const XSQLVAR& var(int index) const;
    [[noreturn]] void fail(const char* function);

    tslst sql_;
    std::string text_;
    isc_stmt_handle handle_ = 0;
    area_ptr out_;         // result columns, grown to the statement's count
    area_ptr in_;          // parameters
    std::vector<char> data_;       // one block for every column's value
    std::vector<short> nulls_;     // null indicators of the columns
    std::vector<char> in_data_;    // values of the parameters
    std::vector<short> in_nulls_;
    std::vector<ISC_QUAD> in_blobs_;
    bool eof_ = true;
    bool allocated_ = false;
    std::string plan_;
    int type_ = 0;
    int affected_ = 0;
    std::string relations_;
};

}  // namespace tb
