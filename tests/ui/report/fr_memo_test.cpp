// The report data set over in-memory tables: which records a band walks,
// the row numbers "mn" shows, and the values the names give.
#include <gtest/gtest.h>

#include "core/base/formats.h"
#include "core/tables/memo_record.h"
#include "platform/report/report_value.h"
#include "tests/ui/report/report_ui_fixture.h"
#include "ui/report/fr_memo.h"

namespace {

using rtest::add_row;

// The names and row numbers of one walk.
std::vector<std::pair<std::string, int>> walk(tb::t_frmemo& ds) {
    std::vector<std::pair<std::string, int>> out;
    for (ds.first(); !ds.eof(); ds.next()) out.emplace_back(ds.fieldvalue("v_name").toString().toStdString(), ds.rowno);
    return out;
}

TEST(FrMemo, HiddenRecordsAreSkippedAndNotCounted) {
    auto t = rtest::sample_table();
    for (const char* n : {"r1", "r2", "r3", "r4", "r5"}) add_row(*t, n);
    t->get_item(1)->visible = false;
    t->get_item(4)->visible = false;
    tb::TfrMemoDataset ds;
    ds.set_table(t.get());
    EXPECT_EQ(walk(ds), (std::vector<std::pair<std::string, int>>{{"r1", 1}, {"r3", 2}, {"r4", 3}}));
    // The walk ended on the hidden last record; once the engine clears the
    // current record, nothing of it shows.
    ds.clearCurrent();
    EXPECT_TRUE(ds.fieldvalue("v_name").isNull());
}

TEST(FrMemo, NoRowsWhenAllHiddenOrNoTable) {
    tb::TfrMemoDataset ds;
    ds.first();
    EXPECT_TRUE(ds.eof());
    EXPECT_EQ(ds.current(), nullptr);
    EXPECT_TRUE(ds.fieldvalue("v_name").isNull());

    auto t = rtest::sample_table();
    add_row(*t, "a")->visible = false;
    add_row(*t, "b")->visible = false;
    ds.set_table(t.get());
    ds.first();
    EXPECT_TRUE(ds.eof());
}

TEST(FrMemo, FieldValuesByType) {
    auto t = rtest::sample_table();
    const double day = tb::encode_date(2024, 2, 1) + tb::encode_time(10, 30, 0, 0);
    add_row(*t, "Имя", 12.5, 7, day);
    add_row(*t, nullptr);   // every value null
    tb::TfrMemoDataset ds;
    ds.set_table(t.get());
    ds.first();
    EXPECT_EQ(ds.fieldvalue("V_NAME").toString(), QStringLiteral("Имя"));   // names without regard to case
    EXPECT_EQ(ds.fieldvalue("v_sum").toDouble(), 12.5);
    EXPECT_EQ(ds.fieldvalue("v_int").typeId(), QMetaType::Int);
    EXPECT_EQ(ds.fieldvalue("v_int").toInt(), 7);
    EXPECT_EQ(tb::report::toDateTime(ds.fieldvalue("v_date")).value_or(0), day);
    EXPECT_TRUE(ds.fieldvalue("no_such_field").isNull());
    ds.next();
    EXPECT_EQ(ds.fieldvalue("v_int"), QVariant(0));
    EXPECT_EQ(ds.fieldvalue("v_sum"), QVariant(0.0));
    EXPECT_EQ(ds.fieldvalue("v_name"), QVariant(QStringLiteral("-")));
    EXPECT_EQ(ds.fieldvalue("v_date"), QVariant(QStringLiteral("-")));
}

TEST(FrMemo, DetailFollowsTheMasterRecordAndCountsTheMaster) {
    auto masters = rtest::sample_table();
    add_row(*masters, "m1");
    add_row(*masters, "m2");
    add_row(*masters, "m3");
    auto details = rtest::sample_table();
    auto detail_of = [&](const char* name, int master) {
        add_row(*details, name)->source = masters->get_item(master);
    };
    detail_of("d1a", 0);
    detail_of("d1b", 0);
    detail_of("d3a", 2);

    tb::TfrMemoDataset master, detail;
    master.set_table(masters.get());
    detail.set_table(details.get());
    detail.master = &master;

    // As the engine walks a master band with a detail band under it.
    std::vector<std::string> lines;
    for (master.first(); !master.eof(); master.next()) {
        lines.push_back(master.fieldvalue("v_name").toString().toStdString() + ":" + std::to_string(master.rowno));
        for (detail.first(); !detail.eof(); detail.next())
            lines.push_back("  " + detail.fieldvalue("v_name").toString().toStdString() + ":" + std::to_string(detail.rowno));
        detail.clearCurrent();
    }
    // A master whose detail had no record does not advance the master's
    // number: m2 keeps 2 and m3 shows 2 as well.
    EXPECT_EQ(lines, (std::vector<std::string>{"m1:1", "  d1a:1", "  d1b:2", "m2:2", "m3:2", "  d3a:1"}));
}

}  // namespace
