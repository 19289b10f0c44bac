// The money-document data classes over a fresh database: every kind's
// insert, update and delete read back from moving, detailmoving and blobs,
// the income's kind line, a failing income insert, the kinds each loads.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/base/errors.h"
#include "core/db/memo_facade.h"
#include "core/tables/memo_record.h"
#include "core/tables/memo_table.h"
#include "core/tables/tparam.h"
#include "journals/money_docs.h"
#include "tests/journals/journal_test_move.h"

namespace {

using namespace tb;

class MoneyData : public journaltest::journal_test {
protected:
    void SetUp() override {
        journal_test::SetUp();
        db->execute("insert into tovars (tovar_id, klass_id, tovar_name, tovar_price, price_curr, tovar_group, "
                    "tovar_active, tovar_flag) values (10, 1, 'Зарплата', 0, 1, '', 'Y', 'N')");
        db->execute("insert into tovars (tovar_id, klass_id, tovar_name, tovar_price, price_curr, tovar_group, "
                    "tovar_active, tovar_flag) values (11, 1, 'Премия', 0, 1, '', 'Y', 'N')");
        params->setvalue("date_1", "01.01.2026");
        params->setvalue("date_2", "31.12.2026");
        params->setvalue("outs_other", "1");
    }
    // A data object of the class over the test's table, loaded once.
    template <class T>
    t_custrept::ptr<t_nacdouts> make() {
        t_custrept::ptr<t_nacdouts> d = t_custrept::create<T>(table.get());
        d->params = params.get();
        d->load();
        return d;
    }
    // The values of a new document of the type.
    void document(const std::string& type) {
        const std::pair<const char*, const char*> values[] = {
            {"det_v_moving_id", "null"},      {"det_v_moving_type", nullptr},     {"det_v_moving_num", "7"},
            {"det_v_moving_date", "05.06.2026 10:30"}, {"det_v_moving_dopl", "0"}, {"det_v_moving_odate", "null"},
            {"det_v_cont_out", "1"},          {"det_v_sklad_out", "1"},           {"det_v_cont_in", "2"},
            {"det_v_sklad_in", "2"},          {"det_v_curr_id", "1"},             {"det_v_moving_sum", "150.25"},
            {"det_v_moving_discount", "0"},   {"det_v_moving_comment", "Хлеб"},   {"det_v_moving_docum", ""},
            {"det_v_moving_iw", "0"},         {"det_v_moving_fix", "Y"},          {"det_v_moving_flag", "N"},
            {"det_v_moving_state", "Y"},      {"det_v_cont_writer", "1"},         {"det_v_tovar_id", "null"}};
        for (const auto& [key, v] : values) params->setvalue(key, v ? v : type);
    }
    std::string row_of(const std::string& id, const std::string& columns) {
        const auto r = rows("select " + columns + " from moving where moving_id=" + id);
        if (r.empty()) return "<none>";
        std::string text;
        for (const std::string& v : r[0]) text += (text.empty() ? "" : "|") + v;
        return text;
    }

    std::unique_ptr<TMemoTableX> table = memo_create(0);
    std::unique_ptr<TParam> params = param_create();
};

TEST_F(MoneyData, EveryKindWritesUpdatesAndDeletesItsDocument) {
    struct kind {
        const char* name;
        std::function<t_custrept::ptr<t_nacdouts>()> make;
        const char* type;
        const char* state;   // moving_state after the insert
    };
    const kind kinds[] = {
        {"expense", [this] { return make<t_nacdouts>(); }, "2", "Y"},
        {"income", [this] { return make<t_nacdinto>(); }, "1", "N"},
        {"transfer", [this] { return make<t_nacdmove>(); }, "3", "Y"},
        {"balance", [this] { return make<t_nacdrems>(); }, "20", "Y"},
    };
    for (const kind& k : kinds) {
        SCOPED_TRACE(k.name);
        table = memo_create(0);
        auto d = k.make();
        document(k.type);
        params->setvalue("det_v_moving_iw", "3");
        ASSERT_TRUE(d->insert());
        const std::string id = params->getvalue("det_v_moving_id");
        ASSERT_EQ(table->count(), 1);
        TMemoRecdX* r = table->get_item(0);
        EXPECT_EQ(r->gettextbyname("v_moving_id"), id);
        EXPECT_EQ(r->gettextbyname("v_moving_comment"), "Хлеб");
        EXPECT_EQ(r->gettextbyname("v_blob_count"), "0");
        EXPECT_EQ(row_of(id, "moving_type, moving_num, cast(moving_sum * 100 as integer), cont_out, sklad_in, moving_state, cont_writer"),
                  std::string(k.type) + "|7|15025|1|2|" + k.state + "|1");
        // The income never writes moving_iw: it keeps the database's value.
        const std::string iw = row_of(id, "moving_iw");
        EXPECT_EQ(iw, std::string(k.type) == "1" ? row_of(id, "coalesce(moving_iw, 0)") : "3");

        // A goods line and a file of the document; the update leaves the line
        // and moving_iw and takes the server's time.
        db->execute("insert into tovars (tovar_id, klass_id, tovar_name, tovar_price, price_curr, tovar_group, "
                    "tovar_active, tovar_flag) values (5" + id + ", 1, 'Товар " + id + "', 0, 1, '', 'Y', 'N')");
        db->execute("insert into detailmoving (moving_id, tovar_id, detail_total, detail_price, detail_sum) values (" +
                    id + ", 5" + id + ", 2, 3, 6)");
        db->execute("update moving set blob_link=9" + id + " where moving_id=" + id);
        db->execute("insert into blobs (blob_id, blob_link, blob_type, blob_file, blob_name) values (9" + id + ", 9" +
                    id + ", 0, 'a.txt', 'a')");
        d->refreshrecord(r);
        EXPECT_EQ(r->gettextbyname("v_blob_count"), "1");
        document(k.type);
        params->setvalue("det_v_moving_id", id);
        params->setvalue("det_v_moving_sum", "99.5");
        params->setvalue("det_v_moving_iw", "8");
        if (std::string(k.type) == "1") params->setvalue("det_v_tovar_id", "5" + id);
        ASSERT_TRUE(d->update(r));
        EXPECT_EQ(row_of(id, "cast(moving_sum * 10 as integer), moving_iw"), "995|" + iw);
        EXPECT_EQ(r->gettextbyname("v_moving_sum"), "99.5");
        EXPECT_EQ(value("select count(*) from detailmoving where moving_id=" + id + " and detail_sum=6"), "1");
        EXPECT_EQ(value("select count(*) from moving where moving_id=" + id +
                        " and data_change between current_timestamp - 0.01 and current_timestamp + 0.01"),
                  "1");

        // The delete takes the files and lines with the document.
        params->setvalue("det_v_blob_link", "9" + id);
        ASSERT_TRUE(d->delete_(r));
        EXPECT_EQ(table->count(), 0);
        EXPECT_EQ(row_of(id, "moving_id"), "<none>");
        EXPECT_EQ(value("select count(*) from detailmoving where moving_id=" + id), "0");
        EXPECT_EQ(value("select count(*) from blobs where blob_link=9" + id), "0");
    }
}

TEST_F(MoneyData, TheIncomeKindIsItsOnlyLine) {
    auto d = make<t_nacdinto>();
    auto* income = static_cast<t_nacdinto*>(d.get());
    (void)income;
    document("1");
    ASSERT_TRUE(d->insert());
    const std::string id = params->getvalue("det_v_moving_id");
    TMemoRecdX* r = table->get_item(0);
    auto lines = [&] {
        std::string text;
        for (const auto& row : rows("select tovar_id, cast(detail_sum as integer) from detailmoving where moving_id=" + id +
                                    " order by tovar_id"))
            text += row[0] + "=" + row[1] + ";";
        return text;
    };
    EXPECT_EQ(lines(), "");
    EXPECT_EQ(r->gettextbyname("v_tovar_name"), "(Нет)");
    const struct {
        const char* kind;
        const char* lines;
        const char* name;
    } steps[] = {{"10", "10=0;", "Зарплата"}, {"10", "10=0;", "Зарплата"}, {"11", "11=0;", "Премия"},
                 {"null", "", "(Нет)"}};
    for (const auto& s : steps) {
        params->setvalue("det_v_tovar_id", s.kind);
        d->update(r);
        EXPECT_EQ(lines(), s.lines) << s.kind;
        EXPECT_EQ(r->gettextbyname("v_tovar_name"), s.name) << s.kind;
    }
    // A line of the chosen kind is left as it is.
    db->execute("insert into detailmoving (moving_id, tovar_id, detail_total, detail_price, detail_sum) values (" + id +
                ", 10, 1, 5, 5)");
    params->setvalue("det_v_tovar_id", "10");
    d->update(r);
    EXPECT_EQ(lines(), "10=5;");

    // A kind no goods row has: the foreign key refuses the line and the
    // document goes with it.
    const std::string count = value("select count(*) from moving");
    document("1");
    params->setvalue("det_v_tovar_id", "999");
    EXPECT_THROW(d->insert(), std::exception);
    EXPECT_EQ(value("select count(*) from moving"), count);
    EXPECT_EQ(value("select count(*) from detailmoving where moving_id=" + params->getvalue("det_v_moving_id")), "0");
    EXPECT_EQ(table->count(), 1);
}

TEST_F(MoneyData, EachClassLoadsOnlyItsKindAndTheRowsTheUserMaySee) {
    auto add = [&](int id, int type, int writer, const char* flag) {
        db->execute("insert into moving (moving_id, moving_type, moving_num, moving_date, cont_writer, moving_flag) "
                    "values (" +
                    std::to_string(id) + ", " + std::to_string(type) + ", " + std::to_string(id) +
                    ", '01.06.2026', " + std::to_string(writer) + ", '" + flag + "')");
    };
    add(1, 2, 1, "N");
    add(2, 1, 1, "N");
    add(3, 3, 1, "N");
    add(4, 20, 1, "N");
    add(5, 2, 40, "N");
    add(6, 2, 40, "P");
    add(7, 1, 40, "N");
    const struct {
        std::function<void()> load;
        const char* other;
        std::vector<std::string> ids;
    } cases[] = {
        {[&] { make<t_nacdouts>(); }, "1", {"1", "5"}},
        {[&] { make<t_nacdouts>(); }, "null", {"1"}},
        {[&] { make<t_nacdinto>(); }, "1", {"2", "7"}},
        {[&] { make<t_nacdmove>(); }, "1", {"3"}},
        {[&] { make<t_nacdrems>(); }, "1", {"4"}},
    };
    for (const auto& c : cases) {
        table = memo_create(0);
        params->setvalue("outs_other", c.other);
        c.load();
        table->sortby("v_moving_id");
        EXPECT_EQ(ids(*table, "v_moving_id"), c.ids);
    }
}

}  // namespace

namespace {

// A list read from moving names its parties from the books: a party left
// out keeps a null name, as the view's outer joins give; a re-read row is
// named by the server and sorts with the others.
TEST_F(MoneyData, TheListNamesItsPartiesFromTheBooks) {
    db->execute("insert into moving (moving_id, moving_type, moving_num, moving_date, cont_out, sklad_out, cont_in, "
                "curr_id, cont_writer, moving_flag) values (1, 3, 1, '01.06.2026', 1, 1, 40, 1, 40, 'N')");
    db->execute("insert into moving (moving_id, moving_type, moving_num, moving_date, cont_out, cont_writer, "
                "moving_flag) values (2, 3, 2, '02.06.2026', 40, 1, 'N')");
    auto d = make<t_nacdmove>();
    table->sortby("v_moving_id");
    auto names = [&](int row) {
        const TMemoRecdX* r = table->get_item(row);
        std::string out;
        for (const char* f : {"v_cont_outname", "v_sklad_outname", "v_cont_inname", "v_sklad_inname",
                              "v_curr_display", "v_writer_name"})
            out += r->gettextbyname(f) + "|";
        return out;
    };
    const std::string cash = value("select sklad_name from sklads where sklad_id=1");
    EXPECT_EQ(names(0), "Администратор|" + cash + "|Другой|null|руб.|Другой|");
    EXPECT_EQ(names(1), "Другой|null|null|null|null|Администратор|");

    db->execute("update contacts set cont_name='Третий' where cont_id=40");
    d->refreshrecord(table->get_item(1));
    EXPECT_EQ(names(1), "Третий|null|null|null|null|Администратор|");
    table->sortby("v_cont_outname");
    EXPECT_EQ(ids(*table, "v_moving_id"), (std::vector<std::string>{"1", "2"}));
}

}  // namespace
