#pragma once
#include <string>
#include <vector>

#include "core/base/string_list.h"
#include "core/db/ib_sql.h"
#include "core/tables/memo_table.h"
#include "core/tables/table_contracts.h"

// Every query of the program ends here: TIBLoadX runs one select (or one
// procedure call) into an in-memory table, TIBExecSQL one statement without
// result rows. Both write the statement's text to "ibxlast.sql"; a loader
// that shows progress keeps per-statement row counts in "ibxsql.sql" so the
// next run of the statement can size the progress bar. Neither file holds a
// bound value: values travel apart from the text.
namespace tb {

class TIBLoadX : public t_load {
public:
    explicit TIBLoadX(TMemoTableX* table);
    ~TIBLoadX() override;

    tslst& sql() override { return statement_.sql(); }
    // Loads the rows into the table in its own read-only snapshot level (or
    // nested in the open transaction).
    void run() override;
    // Reads rows until the end of data or the row limit (which counts the
    // table's records, so in append mode those already there count too).
    virtual void fetch();

    // Values bound to the statement's "?" markers, in order.
    sql_params params;
    // With showprogress the windows repaint while the rows load. A long load
    // the user may stop (without showprogress): once it has run
    // for the progress delay the progress window shows the rows read against
    // the statement's last count, the windows repaint, and Esc ends the
    // reading; the rows read so far stay in the table.
    bool interruptible = false;
    // True when Esc ended the last run.
    bool stopped() const { return stopped_; }

protected:
    // How one column reaches its field, chosen once per statement.
    struct column_reader {
        enum class kind { int16, int32, int64_low, float64, stamp, varying, other };
        kind how = kind::other;
        t_fieldtype field = ftChar;
        const XSQLVAR* var = nullptr;
    };

    void load_fields();
    void plan_readers();
    void read_row();
    // fetch of an interruptible load.
    void fetch_watched();
    bool stopped_ = false;

    std::vector<column_reader> readers_;

    TMemoTableX* table_;
    tibsql statement_;
};

class TIBExecSQL : public t_exec {
public:
    TIBExecSQL();
    ~TIBExecSQL() override;

    tslst& sql() override { return statement_.sql(); }
    // Runs the statement in its own read-write snapshot level (or nested).
    void run() override;
    // run with the statement's one marker bound to a new blob of the bytes.
    void exec_blob(t_block block);
    // The rows the last run inserted, updated or deleted.
    int affected() const { return statement_.affected(); }

    sql_params params;

private:
    tibsql statement_;
};

// The folder of "ibxsql.sql" and "ibxlast.sql" (ends with "/"); nothing is
// written while it is empty.
void memo_setdir(const std::string& folder);
const std::string& memo_getdir();

// The key of a statement: line breaks become blanks, runs of blanks outside
// quotes shrink to one, leading and trailing blanks and controls go.
std::string sql_normalize(const std::string& text);
// The statistics table (sql, count, time, date), read from "ibxsql.sql" on
// first use.
TMemoTableX& stats_table();
// The row count of the statement's last run, 100000 when unknown.
int stats_expected(const tslst& sql);
void stats_update(const tslst& sql, int count);
// Writes the statistics to "ibxsql.sql" and forgets them.
void stats_save();
// Writes the statement's lines to "ibxlast.sql"; failures are ignored.
void save_lastsql(const tslst& sql);

}  // namespace tb
