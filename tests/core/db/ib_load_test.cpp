#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "core/base/progress.h"
#include "core/db/ib_base.h"
#include "core/db/ib_load.h"
#include "core/db/isc_error.h"
#include "core/tables/memo_record.h"
#include "core/tables/memo_table.h"
#include "tests/core/db/db_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

unsigned mode_of(const std::string& file) {
    struct stat st{};
    if (stat(file.c_str(), &st) != 0) return 0;
    return st.st_mode & 0777;
}

class Loader : public dbtest::db_test {
protected:
    void SetUp() override {
        db_test::SetUp();
        tb::memo_setdir(dir.path());
        tb::stats_save();   // every test starts from an empty statistics table
        db->execute(
            "create table ft (id integer not null primary key, vc varchar(20), ch char(10), d double precision, "
            "n numeric(9,2), ts date, mt blob sub_type 1, mb blob sub_type 0)");
        db->execute("create table ten (id integer)");
        for (int i = 1; i <= 10; ++i) db->execute("insert into ten values (" + std::to_string(i) + ")");
    }
    void TearDown() override {
        tb::stats_save();
        tb::memo_setdir("");
        db_test::TearDown();
    }
    void load(tb::TMemoTableX& table, const std::string& sql, bool progress = false, int limit = -1,
              bool append = false) {
        tb::TIBLoadX loader(&table);
        loader.sql().add(sql);
        loader.showprogress = progress;
        loader.rowlimit = limit;
        loader.appendmode = append;
        loader.run();
    }
    tbtest::temp_dir dir{"tbload"};
};

TEST_F(Loader, FieldsComeFromTheColumns) {
    tb::TMemoTableX t;
    load(t, "select id, vc, ch, d, n, ts, mt, mb, id + 1 as id_Plus from ft");
    struct {
        const char* name;
        tb::t_fieldtype type;
        int size;
    } fields[] = {
        {"id", tb::ftIntg, 16}, {"vc", tb::ftChar, 20}, {"ch", tb::ftChar, 10},  {"d", tb::ftPres, 16},
        {"n", tb::ftPres, 16},  {"ts", tb::ftDttm, 16}, {"mt", tb::ftMemo, 8},   {"mb", tb::ftBlob, 8},
        {"id_plus", tb::ftIntg, 16},
    };
    ASSERT_EQ(t.fieldcount(), 9);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(t.fields(i)->name, fields[i].name);
        EXPECT_EQ(t.fields(i)->type(), fields[i].type) << fields[i].name;
        EXPECT_EQ(t.fields(i)->size, fields[i].size) << fields[i].name;
    }
    EXPECT_EQ(t.count(), 0);
    EXPECT_EQ(t.relations, "FT");
    EXPECT_NE(t.plan.find("FT"), std::string::npos);
    ASSERT_EQ(t.sqltext().count(), 1u);
    EXPECT_EQ(t.sqltext()[0], "select id, vc, ch, d, n, ts, mt, mb, id + 1 as id_Plus from ft");
    EXPECT_EQ(tb::ib_counter(), 0);
}

TEST_F(Loader, ValuesLoadByFieldType) {
    db->execute(
        "insert into ft values (1, 'Ёлка  ', 'абв', 2.5, 12.34, '31.12.2024 18:00', 'Длинный текст', null)");
    db->execute("insert into ft (id, mt) values (2, '')");
    tb::memo_start();
    {
        tb::TIBExecSQL exec;
        exec.sql().add("update ft set mb = ? where id = 1");
        const std::string bytes("\x00\x01\xFF binary", 10);
        exec.exec_blob(tb::t_block(bytes));
    }
    tb::memo_commit();
    tb::TMemoTableX t;
    load(t, "select * from ft order by id");
    ASSERT_EQ(t.count(), 2);
    const tb::TMemoRecdX* r = t.get_item(0);
    EXPECT_EQ(r->getint(0), 1);
    EXPECT_EQ(r->gettext(1), "Ёлка");   // the record keeps no trailing blanks
    EXPECT_EQ(r->gettext(2), "абв");
    EXPECT_DOUBLE_EQ(r->getfloat(3), 2.5);
    EXPECT_DOUBLE_EQ(r->getfloat(4), 12.34);
    EXPECT_DOUBLE_EQ(r->getdttm(5), 45657.75);
    EXPECT_EQ(r->getblock(6).view(), "Длинный текст");
    EXPECT_EQ(r->getblock(7).view(), std::string("\x00\x01\xFF binary", 10));
    for (int i = 0; i < t.count(); ++i) {
        EXPECT_FALSE(t.get_item(i)->modified);
        EXPECT_FALSE(t.get_item(i)->changed);
    }
    const tb::TMemoRecdX* empty = t.get_item(1);
    EXPECT_TRUE(empty->isnull(1));
    EXPECT_TRUE(empty->isnull(6)) << "a blob of length 0 stays null";
    EXPECT_TRUE(empty->isnull(7));
}

TEST_F(Loader, RowLimitCountsTheTablesRecords) {
    tb::TMemoTableX t;
    load(t, "select id from ten order by id", false, 1);
    EXPECT_EQ(t.count(), 1);
    load(t, "select id from ten order by id");
    EXPECT_EQ(t.count(), 10);
    tb::TMemoTableX five;
    load(five, "select id from ten where id <= 5");
    ASSERT_EQ(five.count(), 5);
    load(five, "select id from ten", false, 5, true);
    EXPECT_EQ(five.count(), 5) << "append with limit 5 over 5 records reads none";
    load(five, "select id from ten where id > 8", false, -1, true);
    EXPECT_EQ(five.count(), 7);
}

TEST_F(Loader, AppendKeepsPreparedFieldsAndConvertsByPosition) {
    tb::TMemoTableX t;
    t.addfield("text_of_id", tb::ftChar, 10);
    t.addfield("float_of_id", tb::ftPres, 16);
    load(t, "select id, id * 2 from ten where id <= 2 order by id", false, -1, true);
    ASSERT_EQ(t.fieldcount(), 2);
    EXPECT_EQ(t.fields(0)->name, "text_of_id");
    ASSERT_EQ(t.count(), 2);
    EXPECT_EQ(t.get_item(1)->gettext(0), "2");
    EXPECT_DOUBLE_EQ(t.get_item(1)->getfloat(1), 4.0);

    // Without append the prepared fields are made anew from the columns.
    tb::TMemoTableX u;
    u.addfield("other", tb::ftChar, 10);
    load(u, "select id from ten where id = 3");
    ASSERT_EQ(u.fieldcount(), 1);
    EXPECT_EQ(u.fields(0)->name, "id");
    EXPECT_EQ(u.fields(0)->type(), tb::ftIntg);
    EXPECT_EQ(u.get_item(0)->getint(0), 3);
}

TEST_F(Loader, ProgressAndStatisticsSizeTheNextRun) {
    const std::string sql = "select id from ten";
    tb::TMemoTableX t;
    load(t, sql, true);
    EXPECT_EQ(screen->progress_title, " Чтение данных...");
    EXPECT_FALSE(tb::progress_active());
    ASSERT_FALSE(screen->progress.empty());
    int first_range = -1;
    for (const auto& c : screen->progress)
        if (c.kind == tbtest::recording_display::call::range && first_range < 0) first_range = c.value;
    EXPECT_EQ(first_range, 100000) << "an unknown statement is sized with 100000";
    bool asked = false;
    for (const auto& c : screen->progress)
        asked = asked || (c.kind == tbtest::recording_display::call::caption && c.text == " Запрос данных...");
    EXPECT_TRUE(asked);

    tb::TMemoTableX& stats = tb::stats_table();
    ASSERT_EQ(stats.count(), 1);
    EXPECT_EQ(stats.get_item(0)->gettextbyname("sql"), sql);
    EXPECT_EQ(stats.get_item(0)->getintbyname("count"), 10);
    EXPECT_EQ(tb::stats_expected(t.sqltext()), 10);

    // The same statement again, written differently: the same entry, now
    // sized by the last run's count.
    screen->clear();
    load(t, "select   id\nfrom ten where id < 4", true);
    load(t, "select id   from\nten", true);
    EXPECT_EQ(stats.count(), 2);
    EXPECT_EQ(stats.get_item(0)->gettextbyname("sql"), "select id from ten where id < 4");
    EXPECT_EQ(stats.get_item(1)->getintbyname("count"), 10);

    // Without the flag nothing is read or written.
    load(t, "select id from ten where id = 1");
    EXPECT_EQ(stats.count(), 2);
}

TEST_F(Loader, StatementFilesAreWrittenForTheOwnerOnlyAndHoldNoBoundValue) {
    const std::string secret = "hash-of-a-secret-3f9a";
    tb::TMemoTableX t;
    {
        tb::TIBLoadX loader(&t);
        loader.sql().add("select id from ten");
        loader.sql().add("where cast(id as varchar(30)) <> ?");
        loader.params = {tb::sql_param::of_text(secret)};
        loader.showprogress = true;
        loader.run();
    }
    EXPECT_EQ(t.count(), 10);
    const std::string last = dir.file("ibxlast.sql");
    EXPECT_EQ(tbtest::read_file(last), "select id from ten\r\nwhere cast(id as varchar(30)) <> ?\r\n");
    EXPECT_EQ(mode_of(last), 0600u);
    tb::stats_save();
    const std::string stats = dir.file("ibxsql.sql");
    ASSERT_TRUE(std::filesystem::exists(stats));
    EXPECT_EQ(mode_of(stats), 0600u);
    EXPECT_EQ(tbtest::read_file(stats).find(secret), std::string::npos);
    EXPECT_EQ(tbtest::read_file(last).find(secret), std::string::npos);
    // The saved statistics are read back on first use.
    EXPECT_EQ(tb::stats_expected(t.sqltext()), 10);
}

// Links planted under the statement files' names are replaced, and what
// they point to stays as it was.
TEST_F(Loader, PlantedLinksUnderTheStatementFilesAreNotFollowed) {
    tbtest::temp_dir elsewhere;
    const mode_t was = ::umask(022);
    for (const char* name : {"ibxlast.sql", "ibxsql.sql"}) {
        tbtest::write_file(elsewhere.file(name), "victim");
        ASSERT_EQ(::symlink(elsewhere.file(name).c_str(), dir.file(name).c_str()), 0);
    }
    tb::TMemoTableX t;
    {
        tb::TIBLoadX loader(&t);
        loader.sql().add("select id from ten");
        loader.showprogress = true;
        loader.run();
    }
    tb::stats_save();
    ::umask(was);
    for (const char* name : {"ibxlast.sql", "ibxsql.sql"}) {
        EXPECT_EQ(tbtest::read_file(elsewhere.file(name)), "victim") << name;
        struct stat st {};
        ASSERT_EQ(::lstat(dir.file(name).c_str(), &st), 0) << name;
        EXPECT_TRUE(S_ISREG(st.st_mode)) << name;
        EXPECT_EQ(st.st_mode & 0777, 0600u) << name;
    }
}

TEST_F(Loader, StatementsNamingAPasswordAreNotWrittenDown) {
    tb::TMemoTableX t;
    {
        tb::TIBLoadX loader(&t);
        loader.sql().add("select 'Secret1' as password from ten");
        loader.run();
    }
    EXPECT_EQ(t.count(), 10);
    const std::string last = tbtest::read_file(dir.file("ibxlast.sql"));
    EXPECT_EQ(last.find("Secret1"), std::string::npos) << last;
    EXPECT_EQ(last.rfind("-- ", 0), 0u) << last;
    tb::stats_save();
    const std::string stats = dir.file("ibxsql.sql");
    if (std::filesystem::exists(stats)) {
        EXPECT_EQ(tbtest::read_file(stats).find("Secret1"), std::string::npos);
    }
}

TEST_F(Loader, AFailureRollsBackClosesProgressAndCountsTheRowsRead) {
    tb::TMemoTableX t;
    const std::string sql = "select 100 / (id - 3) from ten order by id";
    EXPECT_THROW(load(t, sql, true), tb::e_isc_error);
    EXPECT_EQ(tb::ib_counter(), 0);
    EXPECT_FALSE(tb::progress_active());
    EXPECT_EQ(t.count(), 2);
    EXPECT_EQ(tb::stats_table().get_item(0)->getintbyname("count"), 2);
    // An outer level survives the inner rollback only as a count.
    tb::memo_start();
    EXPECT_THROW(load(t, sql), tb::e_isc_error);
    EXPECT_EQ(tb::ib_counter(), 1);
    tb::memo_rollback();
}

TEST_F(Loader, EmptyStatementsAndRefusedColumns) {
    tb::TMemoTableX t;
    try {
        tb::TIBLoadX loader(&t);
        loader.run();
        FAIL() << "ran without a text";
    } catch (const tb::e_isc_error&) {
        FAIL() << "reached the server";
    } catch (const tb::e_error& e) {
        EXPECT_STREQ(e.what(), "Не определен текст запроса.  \r");
    }
    EXPECT_EQ(tb::ib_counter(), 0);
    // Blanks and line breaks are a text: it reaches the server.
    {
        tb::TIBLoadX loader(&t);
        loader.sql().add("");
        loader.sql().add("  ");
        EXPECT_THROW(loader.run(), tb::e_isc_error);
    }
    EXPECT_EQ(tb::sql_normalize("\r\n  \n"), "");
    // Two columns of one alias: the table refuses the second field.
    EXPECT_THROW(load(t, "select id as a, id as a from ten"), tb::e_error);
    EXPECT_EQ(tb::ib_counter(), 0);
}

TEST_F(Loader, UnhandledColumnTypesBecomeTextAfterAMessage) {
    tb::TMemoTableX t;
    load(t, "select cast(1.5 as float) as f from rdb$database");
    ASSERT_EQ(screen->boxes.size(), 1u);
    EXPECT_EQ(screen->boxes[0].text, "Необрабатываемый тип данных 482 метод \"load_fields\"");
    EXPECT_EQ(t.fields(0)->type(), tb::ftChar);
    EXPECT_EQ(t.get_item(0)->gettext(0), "");
}

TEST(LoaderNormalize, KeysOfStatementTexts) {
    struct {
        const char* text;
        const char* key;
    } cases[] = {
        {"select *\r\nfrom t", "select * from t"},
        {"  select   *    from t  ", "select * from t"},
        {"select 'a   b' from t", "select 'a   b' from t"},
        {"select \"A   B\"   from t", "select \"A   B\" from t"},
        {"select 'it''s  x'  ,  2", "select 'it''s  x' , 2"},
        {"select\t\t1", "select\t\t1"},
        {"\n\n", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(tb::sql_normalize(c.text), c.key) << c.text;
}

class Executor : public Loader {};

TEST_F(Executor, RunsInItsOwnWriteLevelAndRollsBackOnFailure) {
    {
        tb::TIBExecSQL exec;
        exec.sql().add("insert into ft (id, vc) values (?, ?)");
        exec.params = {tb::sql_param::of_text("1"), tb::sql_param::of_text("O'Hara")};
        exec.run();
    }
    EXPECT_EQ(scalar("select vc from ft"), "O'Hara");
    EXPECT_EQ(tbtest::read_file(dir.file("ibxlast.sql")), "insert into ft (id, vc) values (?, ?)\r\n");
    {
        tb::TIBExecSQL exec;
        exec.sql().add("insert into ft (id) values (1)");
        EXPECT_THROW(exec.run(), tb::e_isc_error);
    }
    EXPECT_EQ(tb::ib_counter(), 0);
    EXPECT_EQ(scalar("select count(*) from ft"), "1");
}

}  // namespace
