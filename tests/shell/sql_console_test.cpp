// The SQL console against a real database made by the project's scripts:
// the administrator's right, statements run into the result page, the
// transaction kinds, the history journal, the history file and refreshing.
#include <QTabWidget>

#include <sys/stat.h>

#include "core/base/errors.h"
#include "core/base/lang.h"
#include "core/db/ib_base.h"
#include "core/db/ib_load.h"
#include "core/db/isc_error.h"
#include "core/params/app_params.h"
#include "shell/rights.h"
#include "shell/serv_sqls.h"
#include "tests/support/schema_database.h"
#include "tests/ui/windows/windows_fixture.h"
#include "ui/controls/memo_x.h"
#include "ui/controls/simple_controls.h"
#include "ui/grid/memo_grid.h"
#include "ui/vcl/application.h"

using namespace tb;

namespace wintest {
namespace {

class SqlConsole : public windows_test {
protected:
    void SetUp() override {
        windows_test::SetUp();
        set_lang_russian(true);
        saved_people = app_params().getvalue("people id");
        saved_program = app_params().getvalue("program_dir");
        set_param("program_dir", dir.path());
        set_param("people id", "1");
        db = std::make_unique<tbtest::schema_database>("console");
        // The seeded administrator's scheme leaves out action 1; this one
        // gets it.
        db->execute("update detailschema set dsh_flag='2' where ctrl_id=1 and sch_id=1");
        memo_setdir(dir.path());
        memo_connect(db->path(), "");
        LoadRights();
    }
    void TearDown() override {
        windows_test::TearDown();
        FreeRights();
        try {
            while (ib_counter() > 0) memo_rollback();
            memo_disconnect();
        } catch (...) {
        }
        memo_setdir("");
        db.reset();
        set_param("people id", saved_people);
        set_param("program_dir", saved_program);
    }

    QPointer<TV_ServSqlsM> open_console() {
        QPointer<TV_ServSqlsM> w = create_form<TV_ServSqlsM>();
        EXPECT_TRUE(w->ShowForm(0));
        vcl::process_messages();
        return w;
    }
    static void run(TV_ServSqlsM& w, const std::string& sql) {
        w.mm_main->setText(QString::fromStdString(sql));
        w.ShowDetail();
    }
    static std::vector<std::string> column(const t_grid& g, const std::string& field) {
        std::vector<std::string> out;
        for (int i = 0; i < g.rowcount(); ++i) out.push_back(g.getrecord(i)->gettextbyname(field));
        return out;
    }

    std::unique_ptr<tbtest::schema_database> db;
    std::string saved_people, saved_program;
};

TEST_F(SqlConsole, StatementsAreReadingOrChangingByTheirFirstWord) {
    const std::pair<const char*, bool> cases[] = {
        {"  SELECT * from contacts", false}, {"\n\twith x as (select 1 a from rdb$database) select * from x", false},
        {"ALTER TABLE x add y integer", true}, {"update contacts set cont_name='a'", true},
        {"delete from x", true}, {"insert into x values (1)", true}, {"drop table x", true},
        {"create table x (a integer)", true}, {"execute procedure p", true}};
    for (const auto& [sql, changing] : cases) EXPECT_EQ(TV_ServSqlsM::changing_statement(sql), changing) << sql;
    EXPECT_TRUE(TV_ServSqlsM::holds_password("select ibpassword('x') from rdb$database"));
    EXPECT_TRUE(TV_ServSqlsM::holds_password("update contacts set cont_hash='00'"));
    EXPECT_TRUE(TV_ServSqlsM::holds_password("ALTER USER bob PASSWORD 'x'"));
    EXPECT_FALSE(TV_ServSqlsM::holds_password("select cont_name from contacts"));
}

TEST_F(SqlConsole, OnlyTheAdministratorsRightOpensIt) {
    db->execute("update detailschema set dsh_flag='0' where ctrl_id=1");
    LoadRights();
    QPointer<TV_ServSqlsM> w = create_form<TV_ServSqlsM>();
    EXPECT_THROW(w->ShowForm(0), e_abort);
    vcl::process_messages();
    EXPECT_TRUE(w.isNull());
    ASSERT_FALSE(screen->boxes.empty());
    EXPECT_EQ(screen->boxes.back().caption, " Права");
    EXPECT_EQ(screen->boxes.back().text, "Вы не можете выполнять запросы SQL.  ");
}

TEST_F(SqlConsole, ASelectFillsTheResultPageAndTheHistory) {
    QPointer<TV_ServSqlsM> w = open_console();
    EXPECT_EQ(w->Caption().toStdString(), "Запрос SQL");
    EXPECT_EQ(w->pc_main->currentWidget(), w->ts_sqls);
    EXPECT_EQ(w->pc_main->tabText(2).toStdString(), " История ");
    EXPECT_EQ(w->mg_main->table(), nullptr);   // nothing runs by itself
    EXPECT_EQ(w->ma_main->findatom("transaction")->getvalue(), "rd");

    w->mm_main->setText(QStringLiteral("  SELECT cont_id, cont_name FROM contacts WHERE cont_id = 1"));
    press(w, Qt::Key_F6);   // F6 names no control here
    EXPECT_TRUE(w->history->count() == 0);
    press(w, Qt::Key_F9);
    ASSERT_NE(w->table, nullptr);
    EXPECT_EQ(w->mg_main->table(), w->table.get());
    EXPECT_EQ(w->pc_main->currentWidget(), w->ts_resl);
    EXPECT_EQ(column(*w->mg_main, "cont_name"), (std::vector<std::string>{"Администратор"}));
    ASSERT_EQ(w->mg_main->Columns().count(), 2);   // one column per result field
    EXPECT_TRUE(w->SB_Main->text(3).startsWith(QStringLiteral(" Время выполнения: ")));

    ASSERT_EQ(w->history->count(), 1);
    const TMemoRecdX* h = w->history->get_item(0);
    EXPECT_EQ(h->gettextbyname("sql_text"), "  SELECT cont_id, cont_name FROM contacts WHERE cont_id = 1");
    EXPECT_EQ(h->gettextbyname("sql_reccount"), "1");
    EXPECT_FALSE(h->gettextbyname("sql_date").empty());
    EXPECT_FALSE(h->gettextbyname("sql_exec").empty());
    EXPECT_EQ(w->last_statement(), h->gettextbyname("sql_text"));

    // Newest first.
    run(*w, "select cont_id from contacts");
    EXPECT_EQ(w->history->get_item(0)->gettextbyname("sql_text"), "select cont_id from contacts");
    EXPECT_EQ(w->mg_sqlt->rowcount(), 2);
}

TEST_F(SqlConsole, AChangeIsRefusedUnderTheReadOnlyKindAndJournaledUnderAnother) {
    QPointer<TV_ServSqlsM> w = open_console();
    const std::string update = "UPDATE contacts SET cont_comment = 'через консоль' WHERE cont_id = 1";
    EXPECT_THROW(run(*w, update), std::exception);
    EXPECT_EQ(w->SB_Main->text(3).toStdString(), " Ошибка");
    EXPECT_EQ(w->history->count(), 0);
    EXPECT_EQ(ib_counter(), 0);
    EXPECT_EQ(db->query("select cont_comment from contacts where cont_id = 1")[0][0] == "через консоль", false);

    w->ma_main->findatom("transaction")->setvalue("rw");
    run(*w, update);
    EXPECT_EQ(ib_counter(), 0);
    EXPECT_EQ(db->query("select cont_comment from contacts where cont_id = 1")[0][0], "через консоль");
    ASSERT_EQ(w->history->count(), 1);
    EXPECT_TRUE(w->history->get_item(0)->isnullbyname("sql_reccount"));
    const auto journal = db->query("select history_code, cont_id, history_comment from history where history_comment "
                                   "containing 'через консоль'");
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0][0], "2");
    EXPECT_EQ(journal[0][1], "1");
    EXPECT_EQ(journal[0][2], "Запрос SQL: " + update);

    // A read is not journaled.
    run(*w, "select count(*) from contacts");
    EXPECT_EQ(db->query("select count(*) from history where history_comment starting 'Запрос SQL'")[0][0], "1");
}

TEST_F(SqlConsole, TheHistoryFileIsTheOwnersAndKeepsNoPassword) {
    {
        QPointer<TV_ServSqlsM> w = open_console();
        run(*w, "select cont_id from contacts where cont_id = 1");
        run(*w, "select 'secret' as password from rdb$database");
        run(*w, "select * from contact_enter('admin', 'secret-hash')");
        run(*w, "SELECT * FROM CONTACT_ENTER('admin', 'secret-hash')");
        w->close();
        vcl::process_messages();
        EXPECT_TRUE(w.isNull());
    }
    const std::string file = dir.file("sqlexec.tbl");
    EXPECT_EQ(sql_history_path(), file);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    const std::string bytes = tbtest::read_file(file);
    EXPECT_EQ(bytes.rfind("MT1.1", 0), 0u);
    EXPECT_EQ(bytes.find("secret"), std::string::npos);
    EXPECT_NE(bytes.find("select cont_id from contacts where cont_id = 1"), std::string::npos);

    QPointer<TV_ServSqlsM> again = open_console();
    ASSERT_EQ(again->history->count(), 4);
    EXPECT_EQ(again->history->get_item(3)->gettextbyname("sql_text"), "select cont_id from contacts where cont_id = 1");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(again->history->get_item(i)->gettextbyname("sql_text").find("secret"), std::string::npos) << i;

    // Double-clicking a history entry's text puts it into the editor; its
    // date does nothing.
    t_grid& h = *again->mg_sqlt;
    again->mm_main->setText(QStringLiteral("typed"));
    h.movecell(h.itemcol(0), h.recordrow(3));
    again->mg_sqltDblClick(h);
    EXPECT_EQ(again->mm_main->Text().toStdString(), "typed");
    h.movecell(h.itemcol(1), h.recordrow(3));
    again->pc_main->setCurrentWidget(again->ts_hist);
    again->mg_sqltDblClick(h);
    EXPECT_EQ(again->mm_main->Text().toStdString(), "select cont_id from contacts where cont_id = 1");
    EXPECT_EQ(again->pc_main->currentWidget(), again->ts_sqls);
}

TEST_F(SqlConsole, ADamagedHistoryFileStartsAnEmptyHistory) {
    tbtest::write_file(dir.file("sqlexec.tbl"), "not a table");
    QPointer<TV_ServSqlsM> w = open_console();
    EXPECT_EQ(w->history->count(), 0);
    EXPECT_GE(w->history->fieldindex("sql_text"), 0);
    run(*w, "select 1 from rdb$database");
    EXPECT_EQ(w->history->count(), 1);
}

TEST_F(SqlConsole, RefreshRunsTheLastExecutedStatementKeepingTheSortOrder) {
    QPointer<TV_ServSqlsM> w = open_console();
    run(*w, "select cont_id, cont_name from contacts where cont_id <= 3");
    ASSERT_GE(w->mg_main->rowcount(), 2);
    w->mg_main->sortby("cont_id-");
    const std::vector<std::string> sorted = column(*w->mg_main, "cont_id");
    ASSERT_TRUE(std::is_sorted(sorted.rbegin(), sorted.rend()));

    db->execute("update contacts set cont_name = 'Новое имя' where cont_id = 1");
    w->mm_main->setText(QStringLiteral("select cont_id from sklads"));   // edited, not run
    press(w, Qt::Key_A, Qt::ControlModifier);                         // refresh
    EXPECT_EQ(w->history->count(), 1);                                  // no new entry
    EXPECT_GE(w->table->fieldindex("cont_name"), 0);                    // the last executed statement ran
    EXPECT_EQ(column(*w->mg_main, "cont_id"), sorted);                  // in the user's order
    EXPECT_EQ(w->table->getorder(), "cont_id-");
    EXPECT_EQ(w->table->get_item(w->table->count() - 1)->gettextbyname("cont_name"), "Новое имя");

    // A remembered key whose field is gone is dropped instead of failing.
    w->load_sql(false, "select cont_name from contacts where cont_id <= 3");
    EXPECT_EQ(w->table->getorder(), "");
    EXPECT_EQ(w->mg_main->rowcount(), w->table->count());
}

TEST_F(SqlConsole, TheQueryEditorHasTheFocusWhenTheWindowOpens) {
    QPointer<TV_ServSqlsM> w = open_console();
    EXPECT_EQ(w->pc_main->currentWidget(), w->ts_sqls);
    EXPECT_EQ(w->focusWidget(), w->mm_main);
}

TEST_F(SqlConsole, CtrlAInTheEditorSelectsItsTextInsteadOfRefreshing) {
    QPointer<TV_ServSqlsM> w = open_console();
    run(*w, "select cont_id from contacts where cont_id <= 3");
    const int rows = w->table->count();
    w->mm_main->setText(QStringLiteral("select country_id from country"));   // edited, not run
    w->mm_main->setFocus();
    press(w->mm_main, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(w->mm_main->textCursor().selectedText(), QStringLiteral("select country_id from country"));
    EXPECT_EQ(w->table->count(), rows);   // nothing ran
    EXPECT_GE(w->table->fieldindex("cont_id"), 0);
    EXPECT_EQ(w->history->count(), 1);
}

TEST_F(SqlConsole, AStatementWithoutColumnsLeavesThePageShown) {
    QPointer<TV_ServSqlsM> w = open_console();
    w->ma_main->findatom("transaction")->setvalue("wr");
    w->pc_main->setCurrentWidget(w->ts_sqls);
    run(*w, "update contacts set cont_comment = 'x' where cont_id = -1");
    EXPECT_EQ(w->pc_main->currentWidget(), w->ts_sqls);
    EXPECT_EQ(w->table->fieldcount(), 0);
}

}  // namespace
}  // namespace wintest
