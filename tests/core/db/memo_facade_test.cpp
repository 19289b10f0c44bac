#include <gtest/gtest.h>

#include "core/db/memo_facade.h"
#include "core/tables/memo_record.h"
#include "core/tables/memo_variants.h"
#include "tests/core/db/db_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

class Facade : public dbtest::db_test {
protected:
    void SetUp() override {
        db_test::SetUp();
        tb::memo_setdir(dir.path());
        db->execute("create table people (id integer not null primary key, name varchar(30), born date)");
        db->execute("create table blobs (blob_id integer not null primary key, blob_name varchar(30), "
                    "blob_data blob sub_type 0, blob_text blob sub_type 1)");
        db->execute("create generator gen_blid");
    }
    void TearDown() override {
        tb::memo_setdir("");
        db_test::TearDown();
    }
    tbtest::temp_dir dir{"tbfacade"};
};

TEST(FacadeTables, MemoCreateKindsAndParamCreate) {
    auto plain = tb::memo_create(0);
    auto syst = tb::memo_create(1);
    auto link = tb::memo_create(7);
    EXPECT_EQ(typeid(*plain), typeid(tb::TMemoTableX));
    EXPECT_EQ(typeid(*syst), typeid(tb::TMemoSystTableX));
    EXPECT_EQ(typeid(*link), typeid(tb::TMemoLinkTableX));
    auto params = tb::param_create();
    ASSERT_NE(params, nullptr);
    params->setvalue("mode", "append");
    EXPECT_EQ(params->getvalue("MODE"), "append");
}

TEST_F(Facade, InsertUpdateDeleteAndExists) {
    tb::memo_insert("people", {"id", "1", "name", "Иван", "born", "31.12.1990"});
    tb::memo_insert("people", {"id", tb::sql_gen_id("gen_blid", 10), "name", "null", "born", "null"});
    EXPECT_EQ(tb::memo_value("select name from people where id = 10"), "null");
    EXPECT_TRUE(tb::memo_exists_keys("people", {"id", "1"}));
    EXPECT_TRUE(tb::memo_exists_keys("people", {"id", "1", "name", "Иван"}));
    EXPECT_FALSE(tb::memo_exists_keys("people", {"id", "1", "name", "Пётр"}));
    EXPECT_EQ(tb::memo_value("select name from people where id = 1"), "Иван");
    EXPECT_EQ(tb::memo_value("select born from people where id = 1"), "31.12.1990");
    tb::memo_update("people", {"name", "Пётр", "born", "null"}, {"id", "1"});
    EXPECT_EQ(tb::memo_value("select name from people where id = 1"), "Пётр");
    EXPECT_EQ(tb::memo_value("select born from people where id = 1"), "null");
    tb::memo_delete("people", {"id", "1"});
    EXPECT_FALSE(tb::memo_exists("select * from people where id = 1"));
    EXPECT_TRUE(tb::memo_exists("select * from people"));
    EXPECT_EQ(tbtest::read_file(dir.file("ibxlast.sql")), "select * from people\r\n");
    EXPECT_EQ(tb::ib_counter(), 0);
}

TEST_F(Facade, AQuotedValueStopsTheStatementBeforeTheServer) {
    tb::memo_exec("insert into people (id, name) values (5, 'five')");
    EXPECT_THROW(tb::memo_insert("people", {"id", "6", "name", "d'Artagnan"}), tb::e_error);
    EXPECT_THROW(tb::memo_update("people", {"name", "x"}, {"id", "5' or '1'='1"}), tb::e_error);
    // Nothing was sent: the last statement is still the one before.
    EXPECT_EQ(tbtest::read_file(dir.file("ibxlast.sql")), "insert into people (id, name) values (5, 'five')\r\n");
    EXPECT_EQ(scalar("select name from people where id = 5"), "five");
}

TEST_F(Facade, InsertInsideTheCallersLevelWaitsForItsCommit) {
    tb::memo_start();
    tb::memo_insert("people", {"id", "1", "name", "a"});
    tb::memo_insert("people", {"id", "2", "name", "b"});
    EXPECT_EQ(scalar("select count(*) from people"), "0");
    tb::memo_commit();
    EXPECT_EQ(scalar("select count(*) from people"), "2");

    // The writing pattern: an error anywhere undoes the whole group.
    tb::memo_start();
    try {
        tb::memo_insert("people", {"id", "3", "name", "c"});
        tb::memo_insert("people", {"id", "1", "name", "duplicate"});
        tb::memo_commit();
        FAIL() << "duplicate key passed";
    } catch (const tb::e_isc_error&) {
        tb::memo_rollback();
    }
    EXPECT_EQ(tb::ib_counter(), 0);
    EXPECT_EQ(scalar("select count(*) from people"), "2");
}

TEST_F(Facade, ARefusedCommitOfAStatementRollsItBack) {
    db->execute("create exception e_no_commit 'commit refused'");
    db->execute(
        "create trigger t_no_commit on transaction commit as begin "
        "if (exists (select * from people where name = 'refuse')) then exception e_no_commit; end");
    tb::memo_reconnect();
    EXPECT_THROW(tb::memo_insert("people", {"id", "1", "name", "refuse"}), tb::e_isc_error);
    ASSERT_EQ(screen->boxes.size(), 1u);
    EXPECT_EQ(screen->boxes[0].caption, "ISC ERROR");
    // The executor's rollback reached the server: nothing stays, nothing is open.
    EXPECT_EQ(tb::ib_counter(), 0);
    EXPECT_EQ(scalar("select count(*) from people"), "0");
    tb::memo_insert("people", {"id", "2", "name", "kept"});
    EXPECT_EQ(scalar("select name from people"), "kept");
}

TEST_F(Facade, OpenOrderKeepsTheTablesSortOrder) {
    for (auto [id, name] : {std::pair{1, "в"}, {2, "а"}, {3, "б"}})
        tb::memo_insert("people", {"id", std::to_string(id), "name", name});
    auto t = tb::memo_create(0);
    tb::memo_open_order(t.get(), "select id, name from people", false, "id-");
    EXPECT_EQ(t->getorder(), "id-");
    EXPECT_EQ(t->get_item(0)->getint(0), 3);
    t->sortby("name");
    tb::memo_open_order(t.get(), "select id, name from people order by id", false, "id-");
    ASSERT_EQ(t->count(), 3);
    EXPECT_EQ(t->get_item(0)->gettext(1), "а");
    EXPECT_EQ(t->get_item(2)->gettext(1), "в");

    tb::memo_open_max(t.get(), "select id from people order by id", 2);
    EXPECT_EQ(t->count(), 2);
    tb::memo_open(t.get(), "select id from people", true);
    EXPECT_EQ(t->count(), 3);
}

TEST_F(Facade, BlobsAndLongTexts) {
    std::string bytes(50000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    tb::memo_insert_blob("blobs", {"blob_id", tb::sql_gen_id("gen_blid", 1), "blob_name", "файл.bin", "blob_data", tb::sql_block()},
                         tb::t_block(bytes));
    auto t = tb::memo_create(0);
    tb::memo_open(t.get(), "select blob_id, blob_name, blob_data from blobs", false);
    ASSERT_EQ(t->count(), 1);
    EXPECT_EQ(t->get_item(0)->getint(0), 1);
    EXPECT_EQ(t->get_item(0)->gettext(1), "файл.bin");
    EXPECT_TRUE(t->get_item(0)->getblock(2).view() == bytes);

    const std::string changed = "short now";
    tb::memo_update_blob("blobs", {"blob_data", tb::sql_block()}, {"blob_id", "1"}, tb::t_block(changed));
    tb::memo_open(t.get(), "select blob_data from blobs", false);
    EXPECT_EQ(t->get_item(0)->getblock(0).view(), changed);

    // A text longer than a statement can carry is bound: a long note.
    std::string note;
    while (note.size() < 200000) note += "Длинная заметка, строка за строкой. ";
    tb::memo_insert("blobs", {"blob_id", "2", "blob_text", note});
    tb::memo_update("blobs", {"blob_name", "note"}, {"blob_id", "2"});
    tb::memo_open(t.get(), "select blob_text from blobs where blob_id = 2", false);
    const std::string_view loaded = t->get_item(0)->getblock(0).view();
    EXPECT_EQ(loaded.size(), note.size());
    EXPECT_TRUE(loaded == note) << "the long note changed on its way";
    EXPECT_EQ(tbtest::read_file(dir.file("ibxlast.sql")), "select blob_text from blobs where blob_id = 2\r\n");
}

TEST_F(Facade, ExecWithBoundValues) {
    db->execute(
        "create procedure set_name (id integer, name varchar(30)) as begin "
        "update people set name = :name where id = :id; end");
    tb::memo_insert("people", {"id", "1", "name", "x"});
    tb::memo_exec("execute procedure set_name(?, ?)", {tb::sql_param::of_text("1"), tb::sql_param::of_text("O'Neil")});
    EXPECT_EQ(tb::memo_value("select name from people where id = ?", {tb::sql_param::of_text("1")}), "O'Neil");
    EXPECT_EQ(tb::memo_recd_value("select name from people where name = ?", {tb::sql_param::of_text("O'Neil")}),
              "O'Neil");
    tb::memo_exec("update people set born = ? where id = 1", {tb::sql_param::of_text("01.02.2003")});
    EXPECT_EQ(tb::memo_value("select born from people"), "01.02.2003");
    tb::memo_exec("update people set born = ? where id = 1", {tb::sql_param::null_value()});
    EXPECT_EQ(tb::memo_value("select born from people"), "null");
    EXPECT_EQ(tbtest::read_file(dir.file("ibxlast.sql")).find("O'Neil"), std::string::npos);
}

TEST_F(Facade, ExistsReadsOneRowOfAMillion) {
    const std::string million =
        "with recursive n (i) as (select 1 from rdb$database union all select i + 1 from n where i < 1000) "
        "select a.i from n a cross join n b";
    EXPECT_TRUE(tb::memo_exists(million));
    EXPECT_FALSE(tb::memo_exists("select 1 from rdb$database where 1 = 0"));
}

}  // namespace

TEST_F(Facade, BoundSelectsTakeValuesThatWouldBreakTheText) {
    tb::memo_insert("people", {"id", "1", "name", "Иван", "born", "31.12.1990"});
    tb::memo_insert("people", {"id", "2", "name", "Пётр", "born", "01.01.2000"});
    const std::string odd = "x' or '1'='1";
    tb::sql_params by_name{tb::sql_param::of_text(odd)};
    EXPECT_FALSE(tb::memo_exists("select 0 from people where name=?", by_name));
    EXPECT_TRUE(tb::memo_exists("select 0 from people where name=?", {tb::sql_param::of_text("Пётр")}));

    auto table = tb::memo_create(0);
    tb::memo_open(table.get(), "select id from people where born>=?", {tb::sql_param::of_text("01.01.1995")}, false);
    ASSERT_EQ(table->count(), 1);
    EXPECT_EQ(table->get_item(0)->gettextbyname("id"), "2");
    tb::memo_open_max(table.get(), "select id from people where id>?", {tb::sql_param::of_text("0")}, 1);
    EXPECT_EQ(table->count(), 1);
    table->sortby("id-");
    tb::memo_open_order(table.get(), "select id from people where id>?", {tb::sql_param::of_text("0")}, false, "id");
    ASSERT_EQ(table->count(), 2);
    EXPECT_EQ(table->get_item(0)->gettextbyname("id"), "2");   // the table's own order held
    EXPECT_EQ(tb::ib_counter(), 0);
}

namespace {

TEST_F(Facade, BoundWritesTakeAnyTextAndKeepNullsNull) {
    tb::memo_insert_bound("people", {"id", "1", "name", "d'Artagnan", "born", "NULL"});
    EXPECT_EQ(tb::memo_value("select name from people where id = 1"), "d'Artagnan");
    EXPECT_EQ(tb::memo_value("select born from people where id = 1"), "null");
    tb::memo_update_bound("people", {"name", "x' or '1'='1", "born", "31.12.1990"}, {"id", "1", "name", "d'Artagnan"});
    EXPECT_EQ(tb::memo_value("select name from people where id = 1"), "x' or '1'='1");
    EXPECT_EQ(tb::memo_value("select born from people where id = 1"), "31.12.1990");
}

}  // namespace

// A date-time goes to the engine as text, comes back as a day number, is
// shown as text and written again: around 30.12.1899, where the day number
// turns negative and the time of day counts away from zero, each step keeps
// the same instant, through quoted and bound statements alike.
TEST_F(Facade, DatesBeforeAndAround1900KeepTheirInstantThroughTheEngine) {
    const std::string h = tb::formats().long_time_format.rfind("hh", 0) == 0 ? "0" : "";
    const std::string texts[] = {"01.01.1800 18:00:00",   "01.01.1800",         "29.12.1899 " + h + "6:00:00",
                                 "30.12.1899 " + h + "6:00:00", "31.12.1899 18:30:15", "01.01.1900 12:00:00",
                                 "01.01.1900",           "28.02.1700 23:59:59"};
    int id = 0;
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        ++id;
        const std::string key = std::to_string(id);
        const bool bound = id % 2 == 0;
        if (bound)
            tb::memo_insert_bound("people", {"id", key, "born", text});
        else
            tb::memo_insert("people", {"id", key, "born", text});
        // The engine holds the instant that was typed.
        int y, m, d, hh, mi, sec, ms;
        tb::decode_date(tb::str_to_datetime(text), y, m, d);
        tb::decode_time(tb::str_to_datetime(text), hh, mi, sec, ms);
        const std::string held = std::to_string(d) + "." + std::to_string(m) + "." + std::to_string(y) + " " +
                                 std::to_string(hh) + ":" + std::to_string(mi);
        EXPECT_EQ(scalar("select extract(day from born) || '.' || extract(month from born) || '.' || "
                         "extract(year from born) || ' ' || extract(hour from born) || ':' || "
                         "extract(minute from born) from people where id = " + key),
                  held);
        // Read through the loader and shown as the date fields show it.
        auto table = tb::memo_create(0);
        tb::memo_open(table.get(), "select born from people where id = " + key, false);
        ASSERT_EQ(table->count(), 1);
        EXPECT_DOUBLE_EQ(table->get_item(0)->getdttm(0), tb::str_to_datetime(text));
        const std::string shown = tb::datetime_to_str(table->get_item(0)->getdttm(0));
        EXPECT_EQ(shown, text);
        // Written back as shown, nothing moves.
        if (bound)
            tb::memo_update_bound("people", {"born", shown}, {"id", key});
        else
            tb::memo_update("people", {"born", shown}, {"id", key});
        tb::memo_open(table.get(), "select born from people where id = " + key, false);
        EXPECT_EQ(tb::datetime_to_str(table->get_item(0)->getdttm(0)), text);
    }
}
