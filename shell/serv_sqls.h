#pragma once
#include <memory>
#include <string>

#include "ui/windows/cust_baza_memo.h"

class QTabWidget;

// The SQL console: the user types a statement, runs it against the
// connected database in a transaction of a chosen kind (read-only by
// default), sees the result rows in the main grid, and keeps a history of
// the statements run in "sqlexec.tbl". Opening it needs the
// administrator's right (action 1); every changing statement is written to
// the history journal.
namespace tb {

class TMemoX;
class TMemoGridX;

class TV_ServSqlsM : public TV_CustBazaMemoX {
public:
    explicit TV_ServSqlsM(QWidget* owner = nullptr);
    ~TV_ServSqlsM() override;

    QTabWidget* pc_main = nullptr;
    QWidget* ts_sqls = nullptr;
    TMemoX* mm_main = nullptr;
    QWidget* ts_resl = nullptr;
    QWidget* ts_hist = nullptr;
    TMemoGridX* mg_sqlt = nullptr;

    // The history file and the history table (sql_date, sql_text, sql_exec,
    // sql_reccount, newest first).
    std::string history_file;
    std::unique_ptr<TMemoTableX> history;

    void InitForm() override;
    // Empty: the console loads nothing by itself.
    void StartForm() override;
    void AfterLoadLayout() override;
    void BeforeSaveLayout() override;
    void ShortcutControl(int key, unsigned shift, QWidget*& control) override;
    // Runs the typed statement (the run button and F9).
    void ShowDetail() override;
    // Level 1 shows every loaded row again; level 3 runs the last executed
    // statement once more, without a new history entry, keeping the sort
    // order of the result as far as its fields remain.
    void Refresh(int level) override;

    // A double click on the text of a history entry puts it into the editor.
    void mg_sqltDblClick(t_grid& sender);

    // Runs a statement: with is_new the editor's text, recorded in the
    // history; otherwise the last executed statement again.
    void execute_sql(bool is_new);
    void load_sql(bool is_new, const std::string& text);

    // The statement that execute_sql (true) ran last; empty before.
    const std::string& last_statement() const { return last_sql_; }

    // A statement that is not a select (or a "with" select) counts as
    // changing: it is journaled and its duration is the time it took.
    static bool changing_statement(const std::string& text);
    // A statement that names a password (or the password hashes): it is
    // kept in neither the history file nor the journal.
    static bool holds_password(const std::string& text);

private:
    std::string last_sql_;
};

// The history file: "sqlexec.tbl" in the program folder, or in its twin
// under the user's data folder when the program folder is read-only.
std::string sql_history_path();

// Opens the console (one per process) as an MDI child, or brings the open
// one forward.
void open_sql_console();

}  // namespace tb
