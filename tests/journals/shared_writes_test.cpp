// Two users on one database: the program's connection is one user, the
// test's own attachment the other. A write from a stale copy of a row is
// refused with the plain sentence and writes nothing; the row is re-read,
// and saving again writes the user's values over the other's. A row held by
// the other user's open write waits the lock wait, then is refused too. A
// goods line and its document's sum go in one transaction.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "books/book_classes.h"
#include "books/book_contacts.h"
#include "books/book_goods.h"
#include "core/db/isc_error.h"
#include "core/db/memo_facade.h"
#include "core/tables/memo_record.h"
#include "core/tables/memo_table.h"
#include "core/tables/table_contracts.h"
#include "core/tables/tparam.h"
#include "journals/credit_data.h"
#include "journals/exchange_data.h"
#include "journals/goods_list.h"
#include "journals/money_docs.h"
#include "journals/note_data.h"
#include "shell/app_settings.h"
#include "tests/journals/journal_test_move.h"
#include "tests/journals/money_window_fixture.h"
#include "tests/support/test_database.h"

namespace {

using namespace tb;

// The other user's write, open until committed or rolled back (at the end).
class open_write {
public:
    open_write(isc_db_handle* db, const std::string& sql) : tr_(db) {
        isc_dsql_execute_immediate(tr_.st, db, &tr_.tr, 0, sql.c_str(), 1, nullptr);
        tbtest::check_status(tr_.st, sql);
    }
    void commit() { tr_.commit(); }

private:
    tbtest::test_transaction tr_;
};

struct write_case {
    const char* name;
    std::function<t_custrept::ptr<t_custrept>(TMemoTableX*)> make;
    const char* setup;    // the row (and what it needs), by the other user
    const char* key;      // the record's key field and its value
    const char* id;
    const char* field;    // the field the user changes in the dialog
    const char* table;    // where the other user changes it
    const char* where;
    const char* column;
    const char* remove;   // the other user's delete of the row
};

class SharedWrites : public journaltest::journal_test {
protected:
    void SetUp() override {
        journal_test::SetUp();
        journaltest::add_money_parties(*db);
        db->execute("insert into klasses (klass_id, klass_type, klass_name) values (900, 2, 'Еда')");
        for (const auto& [k, v] : {std::pair<const char*, const char*>{"outs_other", "1"},
                                   {"note_other", "1"},
                                   {"date_1", "01.01.2000"},
                                   {"date_2", "31.12.2100"},
                                   {"det_blob_file", "null"},
                                   {"note_attr", "null"}})
            params->setvalue(k, v);
    }
    // The data object over a fresh table, loaded, and its record of the key
    // copied into the parameter list as a window does before the dialog.
    TMemoRecdX* open(const write_case& c) {
        table = memo_create(0);
        data = c.make(table.get());
        data->params = params.get();
        data->load();
        TMemoRecdX* found = nullptr;
        for (int i = 0; i < table->count(); ++i)
            if (table->get_item(i)->gettextbyname(c.key) == c.id) found = table->get_item(i);
        if (found) record_toparams(*found, *params, "det_");
        // A money journal's list holds fewer columns than its page: the
        // window reads the rest of the document as it opens the page.
        if (auto* money = dynamic_cast<t_nacdouts*>(data.get()); found && money) money->detailparams(*found, *params);
        return found;
    }
    std::string stored(const write_case& c) {
        const auto r = rows(std::string("select ") + c.column + " from " + c.table + " where " + c.where);
        return r.empty() ? "<none>" : r[0][0];
    }

    std::unique_ptr<TMemoTableX> table = memo_create(0);
    std::unique_ptr<TParam> params = param_create();
    t_custrept::ptr<t_custrept> data;
};

template <class T>
std::function<t_custrept::ptr<t_custrept>(TMemoTableX*)> maker() {
    return [](TMemoTableX* t) -> t_custrept::ptr<t_custrept> { return t_custrept::create<T>(t); };
}

const write_case kCases[] = {
    {"country", maker<t_bookcntr>(),
     "insert into country (country_id, country_name, country_pcode, country_active) values (900, 'Остров', '1', 'Y')",
     "country_id", "900", "country_name", "country", "country_id=900", "country_name",
     "delete from country where country_id=900"},
    {"currency", maker<t_bookcurr>(),
     "insert into currency (curr_id, curr_name, curr_sign, curr_display, curr_precision, curr_flag) values "
     "(900, 'Талер', 'TLR', 'T', 2, 'N')",
     "curr_id", "900", "curr_name", "currency", "curr_id=900", "curr_name", "delete from currency where curr_id=900"},
    {"goods", maker<t_booktovr>(),
     "insert into tovars (tovar_id, klass_id, tovar_name, tovar_price, price_curr, tovar_group, tovar_active, "
     "tovar_flag) values (900, 900, 'Хлеб', 0, 1, '', 'Y', 'N')",
     "tovar_id", "900", "tovar_name", "tovars", "tovar_id=900", "tovar_name", "delete from tovars where tovar_id=900"},
    {"contact", maker<t_bookcont>(), "insert into contacts (cont_id, cont_name) values (900, 'Сосед')", "cont_id",
     "900", "cont_name", "contacts", "cont_id=900", "cont_name", "delete from contacts where cont_id=900"},
    {"account", maker<t_bookskld>(),
     "insert into sklads (sklad_id, sklad_name, cont_id, sklad_flag) values (900, 'Копилка', 1, 'N')", "sklad_id",
     "900", "sklad_name", "sklads", "sklad_id=900", "sklad_name", "delete from sklads where sklad_id=900"},
    {"expense", maker<t_nacdouts>(),
     "insert into moving (moving_id, moving_type, moving_num, moving_date, cont_out, sklad_out, cont_in, sklad_in, "
     "curr_id, moving_sum, moving_comment, cont_writer, moving_flag) values (900, 2, 1, '05.06.2026', 1, 10, 40, 11, "
     "1, 100, 'Хлеб', 1, 'N')",
     "v_moving_id", "900", "v_moving_comment", "moving", "moving_id=900", "moving_comment",
     "delete from moving where moving_id=900"},
    {"credit", maker<t_nacdcred>(),
     "insert into moving (moving_id, moving_type, moving_num, moving_date, moving_odate, cont_out, sklad_out, "
     "cont_in, sklad_in, curr_id, moving_sum, moving_comment, cont_writer, moving_flag, moving_iw, moving_state) "
     "values (900, 5, 1, '05.06.2026', '05.06.2027', 1, 10, 40, 11, 1, 100, 'Заём', 1, 'N', 0, 'N')",
     "v_moving_id", "900", "v_moving_comment", "moving", "moving_id=900", "moving_comment",
     "delete from moving where moving_id=900"},
    {"note", [](TMemoTableX* t) -> t_custrept::ptr<t_custrept> { return t_custrept::create<t_nacdnote>(t, "0"); },
     "insert into notes (note_id, note_type, note_num, note_date, note_comment, note_text, note_attr, note_flag, "
     "cont_writer) values (900, 0, 1, '05.06.2026', 'Купить', 'молоко', 'A', 'N', 1)",
     "note_id", "900", "note_comment", "notes", "note_id=900", "note_comment", "delete from notes where note_id=900"},
};

TEST_F(SharedWrites, AStaleCopyIsRefusedReReadAndThenWrittenOnPurpose) {
    int pairs = 0, lost = 0;
    for (const write_case& c : kCases) {
        SCOPED_TRACE(c.name);
        db->execute(c.setup);
        TMemoRecdX* record = open(c);
        ASSERT_NE(record, nullptr);
        // The row's version came with it.
        ASSERT_FALSE(record->isnullbyname(table->fieldindex("v_rec_version") >= 0 ? "v_rec_version" : "rec_version"));

        // The other user saves first; this user's save from the old copy.
        db->execute(std::string("update ") + c.table + " set " + c.column + "='Чужое' where " + c.where);
        params->setvalue(std::string("det_") + c.field, "Моё");
        ++pairs;
        try {
            data->update(record);
            ADD_FAILURE() << "the stale save was written";
        } catch (const e_write_conflict& e) {
            EXPECT_EQ(std::string(e.what()), row_changed_text);
        }
        if (stored(c) != "Чужое") ++lost;
        EXPECT_EQ(record->gettextbyname(c.field), "Чужое");   // re-read
        EXPECT_EQ(params->getvalue(std::string("det_") + c.field), "Моё");   // what the user typed stays

        // Saved again on purpose: written over the other user's value.
        data->update(record);
        EXPECT_EQ(stored(c), "Моё");

        // A delete from a stale copy is refused as well, nothing goes.
        db->execute(std::string("update ") + c.table + " set " + c.column + "='Снова' where " + c.where);
        record_toparams(*record, *params, "det_");
        db->execute(std::string("update ") + c.table + " set " + c.column + "='Опять' where " + c.where);
        ++pairs;
        EXPECT_THROW(data->delete_(record), e_write_conflict);
        if (stored(c) != "Опять") ++lost;

        // The row the other user deleted: the save says so and writes nothing.
        record = open(c);
        ASSERT_NE(record, nullptr);
        db->execute(c.remove);
        params->setvalue(std::string("det_") + c.field, "Третье");
        ++pairs;
        try {
            data->update(record);
            ADD_FAILURE() << "the save of a deleted row reported success";
        } catch (const e_write_conflict& e) {
            EXPECT_EQ(std::string(e.what()), row_deleted_text);
        }
        if (stored(c) != "<none>") ++lost;
    }
    EXPECT_EQ(lost, 0);
    std::cout << "[ figures ] conflicting pairs tried: " << pairs << ", writes lost: " << lost << "\n";
}

TEST_F(SharedWrites, AnOpenWriteOfTheOtherUserIsWaitedForThenRefused) {
    memo_set_lock_wait(1);
    const write_case& c = kCases[0];
    db->execute(c.setup);
    TMemoRecdX* record = open(c);
    ASSERT_NE(record, nullptr);
    {
        open_write other(db->handle(), "update country set country_pcode='2' where country_id=900");
        params->setvalue("det_country_name", "Моё");
        try {
            data->update(record);
            ADD_FAILURE() << "written past the other user's lock";
        } catch (const e_write_conflict& e) {
            EXPECT_EQ(std::string(e.what()), row_locked_text);
            EXPECT_EQ(e.kind(), isc_failure::row_locked);
        }
    }   // the other user's write is rolled back here
    EXPECT_EQ(stored(c), "Остров");
    // The user's values are still there: saving again goes through.
    data->update(record);
    EXPECT_EQ(stored(c), "Моё");

    // The other user commits while this save waits: the save is refused
    // as a change by another user, not written over it.
    record_toparams(*record, *params, "det_");
    memo_set_lock_wait(10);
    auto other = std::make_unique<open_write>(db->handle(), "update country set country_name='Чужое' where country_id=900");
    std::thread committer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        other->commit();
    });
    params->setvalue("det_country_name", "Второе");
    try {
        data->update(record);
        ADD_FAILURE() << "written over a change committed during the wait";
    } catch (const e_write_conflict& e) {
        EXPECT_EQ(e.kind(), isc_failure::row_changed) << e.what();
    }
    committer.join();
    EXPECT_EQ(stored(c), "Чужое");
    memo_set_lock_wait(kDefaultLockWait);
}

TEST_F(SharedWrites, TheExchangeLegsAreOneUnit) {
    db->execute("insert into moving (moving_id, moving_type, moving_num, moving_date, cont_out, sklad_out, cont_in, "
                "sklad_in, curr_id, moving_sum, cont_writer, moving_flag) values (900, 4, 1, '05.06.2026', 1, 10, 40, "
                "11, 2, 100, 1, 'N')");
    db->execute("insert into moving (moving_id, moving_type, moving_num, moving_date, cont_out, sklad_out, cont_in, "
                "sklad_in, curr_id, moving_sum, cont_writer, moving_flag, moving_iw) values (901, 4, 1, '05.06.2026', "
                "40, 11, 2, 1, 1, 3000, 1, 'N', 900)");
    const write_case c{"exchange", maker<t_nacdexch>(), "", "v_moving_id", "900", "v_moving_comment", "moving",
                       "moving_id=900", "moving_comment", ""};
    TMemoRecdX* record = open(c);
    ASSERT_NE(record, nullptr);
    // The other user changed only the in leg: the whole exchange is refused.
    db->execute("update moving set moving_sum=2900 where moving_id=901");
    params->setvalue("det_v_moving_comment", "Моё");
    EXPECT_THROW(data->update(record), e_write_conflict);
    EXPECT_EQ(value("select moving_comment from moving where moving_id=900"), "<null>");
    EXPECT_EQ(value("select cast(moving_sum as integer) from moving where moving_id=901"), "2900");
    data->update(record);
    EXPECT_EQ(value("select moving_comment from moving where moving_id=900"), "Моё");
}

// The goods list of one expense, with the line of goods 900 read.
class SharedGoods : public SharedWrites {
protected:
    void SetUp() override {
        SharedWrites::SetUp();
        db->execute(kCases[5].setup);   // expense 900
        db->execute("insert into tovars (tovar_id, klass_id, tovar_name, tovar_price, price_curr, tovar_group, "
                    "tovar_active, tovar_flag) values (900, 900, 'Хлеб', 0, 1, '', 'Y', 'N')");
        params->setvalue("det_v_moving_id", "900");
        params->setvalue("det_v_moving_type", "2");
        app_settings().CalcOuts = "always";
        goods = t_custrept::create<t_nacdtovr>(table.get());
        goods->params = params.get();
        goods->load();
        for (int i = 0; i < table->count(); ++i)
            if (table->get_item(i)->gettextbyname("tovar_id") == "900") line = table->get_item(i);
        ASSERT_NE(line, nullptr);
    }
    void TearDown() override {
        app_settings().CalcOuts = "ask";
        SharedWrites::TearDown();
    }
    void type(const char* total, const char* price, const char* sum) {
        line->settextbyname("detail_total", total);
        line->settextbyname("detail_price", price);
        line->settextbyname("detail_sum", sum);
    }

    t_custrept::ptr<t_nacdtovr> goods;
    TMemoRecdX* line = nullptr;
};

TEST_F(SharedGoods, ALineAndTheDocumentsSumAreWrittenTogetherOrNotAtAll) {
    type("2", "30", "60");
    goods->saveline(line);
    EXPECT_EQ(value("select cast(detail_sum as integer) from detailmoving where moving_id=900 and tovar_id=900"), "60");
    EXPECT_EQ(value("select cast(moving_sum as integer) from moving where moving_id=900"), "60");

    // The document held by the other user's open write: neither the line
    // nor the sum is written.
    memo_set_lock_wait(1);
    {
        open_write other(db->handle(), "update moving set moving_comment='Чужое' where moving_id=900");
        type("3", "30", "90");
        EXPECT_THROW(goods->saveline(line), e_write_conflict);
    }
    memo_set_lock_wait(kDefaultLockWait);
    EXPECT_EQ(value("select cast(detail_sum as integer) from detailmoving where moving_id=900 and tovar_id=900"), "60");
    EXPECT_EQ(value("select cast(moving_sum as integer) from moving where moving_id=900"), "60");
    EXPECT_EQ(line->gettextbyname("detail_sum"), "90");   // the typed values stay
    goods->saveline(line);
    EXPECT_EQ(value("select cast(moving_sum as integer) from moving where moving_id=900"), "90");
}

TEST_F(SharedGoods, AStaleLineOrADeletedDocumentIsRefused) {
    // The other user wrote the same line first.
    db->execute("insert into detailmoving (moving_id, tovar_id, detail_total, detail_price, detail_sum) values "
                "(900, 900, 5, 10, 50)");
    type("1", "20", "20");
    EXPECT_THROW(goods->saveline(line), e_write_conflict);
    EXPECT_EQ(value("select cast(detail_sum as integer) from detailmoving where moving_id=900 and tovar_id=900"), "50");
    EXPECT_EQ(line->gettextbyname("detail_sum"), "20");
    goods->saveline(line);   // posted again on purpose
    EXPECT_EQ(value("select cast(detail_sum as integer) from detailmoving where moving_id=900 and tovar_id=900"), "20");

    // The document is gone: no line is written for it.
    db->execute("delete from detailmoving where moving_id=900");
    db->execute("delete from moving where moving_id=900");
    type("4", "5", "20");
    try {
        goods->saveline(line);
        ADD_FAILURE() << "a line for a deleted document";
    } catch (const e_write_conflict& e) {
        EXPECT_EQ(std::string(e.what()), row_deleted_text);
    }
    EXPECT_EQ(value("select count(*) from detailmoving where moving_id=900"), "0");
}

}  // namespace
