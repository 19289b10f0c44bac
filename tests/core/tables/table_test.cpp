#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/base/formats.h"
#include "core/tables/memo_table.h"
#include "tests/core/tables/table_helpers.h"

namespace {

using namespace tb;
using tbtest_tables::column;
using tbtest_tables::error_of;

std::unique_ptr<TMemoTableX> people() {
    auto t = std::make_unique<TMemoTableX>();
    t->addfield("id", ftIntg, 16);
    t->addfield("Name", ftChar, 40);
    t->addfield("date", ftDttm, 16);
    t->appendvalues({"1", "Петров", "05.03.2004"});
    t->appendvalues({"2", "иванов", "01.01.2004"});
    t->appendvalues({"3", "Иванов", "05.03.2004"});
    t->appendvalues({"4", "null", "10.03.2004"});
    t->appendvalues({"5", "Абрамов", "null"});
    t->appendvalues({"6", "Петров", "01.01.2004"});
    return t;
}

TEST(table_fields, add_find_and_refuse) {
    TMemoTableX t;
    t.addfield("Name", ftChar, 10);
    EXPECT_EQ(t.fields(0)->name, "name");
    EXPECT_EQ(t.fieldindex("NAME"), 0);
    EXPECT_EQ(t.fieldindex("nam"), -1);
    EXPECT_EQ(error_of([&] { t.addfield("name", ftIntg, 0); }), "Поле \"name\" существует в таблице метод \"addfield\"");
    t.addfield("", ftChar, 1);
    t.addfield("", ftChar, 1);   // unnamed fields are never refused
    t.addfield("Город", ftChar, 10);
    EXPECT_EQ(t.fieldindex("ГОРОД"), 3);
    t.addfield(std::string(40, 'x'), ftChar, 1);
    EXPECT_EQ(t.fields(4)->name.size(), 32u);
    EXPECT_EQ(error_of([&] { t.fields(5); }), "Индекс поля \"5\" вне диапазона метод \"fields\"");
    EXPECT_EQ(error_of([&] { t.fieldbyname("zz"); }), "Индекс поля \"-1\" вне диапазона метод \"fields\"");
    EXPECT_EQ(t.fieldindexof(t.fields(3)), 3);
}

TEST(table_fields, clearing_needs_an_empty_table) {
    TMemoTableX t;
    t.setfieldnames({"sql", "Count"});
    EXPECT_EQ(t.fieldcount(), 2);
    EXPECT_EQ(t.fields(1)->name, "count");
    EXPECT_EQ(t.fields(1)->size, 16);
    EXPECT_EQ(t.fields(1)->type(), ftChar);
    t.append();
    EXPECT_EQ(error_of([&] { t.fieldsall_clear(); }), "В таблице существуют записи метод \"fieldsall_clear\"");
    EXPECT_EQ(t.fieldcount(), 2);
    // The type of a field holding values does not change under them.
    TMemoFieldX d = *t.fields(0);
    TMemoFieldX intg("x", ftIntg, 4);
    EXPECT_EQ(error_of([&] { t.setfield(0, intg); }), "В таблице существуют записи метод \"setfield\"");
    d.size = 99;
    t.setfield(0, d);
    EXPECT_EQ(t.fields(0)->size, 99);
    t.clear();
    EXPECT_EQ(t.count(), 0);
    EXPECT_EQ(t.fieldcount(), 2);
    t.setfield(0, intg);
    EXPECT_EQ(t.fields(0)->type(), ftIntg);
}

TEST(table_records, index_errors_and_list_operations) {
    auto t = people();
    const std::string get_error = "Индекс записи \"6\" вне диапазона метод \"get_item\"";
    EXPECT_EQ(error_of([&] { t->get_item(6); }), get_error);
    EXPECT_EQ(error_of([&] { t->delete_(6); }), get_error);
    EXPECT_EQ(error_of([&] { t->exchange(0, 6); }), get_error);
    EXPECT_EQ(error_of([&] { t->get_item(-1); }), "Индекс записи \"-1\" вне диапазона метод \"get_item\"");
    EXPECT_EQ(error_of([&] { t->insert(7); }), "Индекс записи \"7\" вне диапазона метод \"get_item\"");
    t->insert(6);   // at the end
    EXPECT_EQ(t->count(), 7);
    t->delete_(6);
    t->exchange(0, 1);
    EXPECT_EQ(column(*t, 0)[0], "2");
    TMemoRecdX* r3 = t->get_item(3);
    EXPECT_EQ(t->indexof(r3), 3);
    t->freerecord(0);
    t->freerecord(2);
    EXPECT_EQ(t->count(), 6);
    EXPECT_EQ(t->get_item(0), nullptr);
    t->pack();
    EXPECT_EQ(column(*t, 0), (std::vector<std::string>{"1", "4", "5", "6"}));
    // A failed putvalues leaves the new record in the table.
    EXPECT_NE(error_of([&] { t->appendvalues({"1"}); }), "");
    EXPECT_EQ(t->count(), 5);
    EXPECT_TRUE(t->get_item(4)->isnull(0));
    TMemoRecdX* in = t->insertvalues(0, {"9", "Я", "null"});
    EXPECT_EQ(t->get_item(0), in);
}

TEST(table_order, setorder_and_getorder) {
    auto t = people();
    t->setorder("name, date-");
    EXPECT_EQ(t->getorder(), "name,date-");
    EXPECT_EQ(t->keycount(), 2);
    EXPECT_EQ(t->keyitem(1), 2);
    EXPECT_EQ(t->fields(2)->direction, -1);
    t->setorder("Name +");
    EXPECT_EQ(t->getorder(), "name");
    t->setorder(",,id-,,");
    EXPECT_EQ(t->getorder(), "id-");
    t->setorder("");
    EXPECT_EQ(t->getorder(), "");
    EXPECT_EQ(t->fields(0)->direction, 0);
    t->sort();   // nothing to sort by
    EXPECT_EQ(column(*t, 0), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(error_of([&] { t->setorder("id,nope"); }), "Индекс поля \"-1\" вне диапазона метод \"fields\"");
}

TEST(table_order, sorts_by_several_keys_with_nulls_first_ascending) {
    auto t = people();
    t->sortby("name, date-");
    // Russian collation: lower case before upper case of the same letters;
    // null first.
    EXPECT_EQ(column(*t, 0), (std::vector<std::string>{"4", "5", "2", "3", "1", "6"}));
    t->sortby("date-,id");
    // Null last in descending order.
    EXPECT_EQ(column(*t, 0), (std::vector<std::string>{"4", "1", "3", "2", "6", "5"}));
    t->sortby("date,id-");
    EXPECT_EQ(column(*t, 0), (std::vector<std::string>{"5", "6", "2", "3", "1", "4"}));
}

// The table's quicksort on plain integers with a comparison that says
// which pairs tie: the same procedure, run on the values directly.
void reference_quicksort(std::vector<std::pair<int, int>>& a, int L, int R) {
    int I;
    do {
        I = L;
        int J = R;
        auto P = a[static_cast<std::size_t>((L + R) / 2)];
        do {
            while (a[static_cast<std::size_t>(I)].first < P.first) ++I;
            while (a[static_cast<std::size_t>(J)].first > P.first) --J;
            if (I <= J) {
                std::swap(a[static_cast<std::size_t>(I)], a[static_cast<std::size_t>(J)]);
                ++I;
                --J;
            }
        } while (I <= J);
        if (L < J) reference_quicksort(a, L, J);
        L = I;
    } while (I < R);
}

TEST(table_order, equal_keys_end_where_the_quicksort_leaves_them) {
    std::mt19937 rng(7);
    TMemoTableX t;
    t.addfield("k", ftIntg, 0);
    t.addfield("pos", ftIntg, 0);
    std::vector<std::pair<int, int>> ref;
    for (int i = 0; i < 2000; ++i) {
        int k = static_cast<int>(rng() % 20) + 1;
        TMemoRecdX* r = t.append();
        r->setint(0, k);
        r->setint(1, i);
        ref.push_back({k, i});
    }
    t.sortby("k");
    reference_quicksort(ref, 0, static_cast<int>(ref.size()) - 1);
    for (int i = 0; i < t.count(); ++i) ASSERT_EQ(t.get_item(i)->getint(1), ref[static_cast<std::size_t>(i)].second);
}

TEST(table_order, floats_tie_within_the_tolerance) {
    TMemoTableX t;
    t.addfield("x", ftPres, 0);
    t.addfield("n", ftIntg, 0);
    t.appendvalues({"1", "2"});
    t.appendvalues({"1.000000000000001", "1"});
    t.sortby("x,n");
    EXPECT_EQ(column(t, 1), (std::vector<std::string>{"1", "2"}));
}

TEST(table_search, find_compares_display_texts) {
    auto t = people();
    EXPECT_EQ(t->find({"id"}, {"5"}), 4);
    EXPECT_EQ(t->find({"id"}, {"05"}), -1);
    EXPECT_EQ(t->find({"name", "date"}, {"Петров", "01.01.2004"}), 5);
    EXPECT_EQ(t->find({"name"}, {"null"}), 3);
    EXPECT_EQ(error_of([&] { t->find({"id"}, {}); }), "Несовпадение количества полей и значений метод \"find\"");
}

TEST(table_search, findorder_ascending_and_descending) {
    auto t = people();
    t->sortby("date");
    // 5(null) 2 6 (01.01) 1 3 (05.03) 4 (10.03)
    int index = -1;
    EXPECT_TRUE(t->findorder({"05.03.2004"}, index));
    EXPECT_EQ(index, 3);
    index = -1;
    EXPECT_FALSE(t->findorder({"06.03.2004"}, index));
    EXPECT_EQ(index, 5);
    index = -1;
    EXPECT_FALSE(t->findorder({"11.03.2004"}, index));
    EXPECT_EQ(index, 5);   // every record is earlier: the last one
    index = 3;   // the search begins after the given index
    EXPECT_TRUE(t->findorder({"05.03.2004"}, index));
    EXPECT_EQ(index, 4);

    t->sortby("date-");
    // 4 (10.03) 1 3 (05.03) 2 6 (01.01) 5(null)
    index = -1;
    EXPECT_TRUE(t->findorder({"05.03.2004"}, index));
    EXPECT_EQ(index, 1);
    index = -1;
    EXPECT_FALSE(t->findorder({"02.01.2004"}, index));
    EXPECT_EQ(index, 3);

    EXPECT_EQ(error_of([&] { t->findorder({"a", "b"}, index); }), "Неверная сортировка таблицы метод \"findorder\"");
    t->setorder("");
    EXPECT_EQ(error_of([&] { t->findorder({}, index); }), "Неверная сортировка таблицы метод \"findorder\"");
}

TEST(table_search, findorder_on_two_keys_and_an_empty_table) {
    auto t = people();
    t->sortby("name,id");
    int index = -1;
    EXPECT_TRUE(t->findorder({"Петров", "6"}, index));
    EXPECT_EQ(t->get_item(index)->getint(0), 6);
    TMemoTableX empty;
    empty.addfield("a", ftIntg, 0);
    empty.setorder("a");
    index = -1;
    EXPECT_FALSE(empty.findorder({"1"}, index));
    EXPECT_EQ(index, -1);
}

TEST(table_search, comparerecord_across_tables_by_key_position) {
    auto a = people();
    TMemoTableX b;
    b.addfield("other", ftChar, 10);
    b.addfield("key", ftIntg, 10);
    b.appendvalues({"x", "3"});
    b.appendvalues({"y", "10"});
    a->sortby("id");
    b.sortby("key");
    EXPECT_LT(a->comparerecord(0, *b.get_item(0)), 0);   // 1 < 3
    EXPECT_EQ(a->comparerecord(2, *b.get_item(0)), 0);   // 3 = 3
    EXPECT_LT(a->comparerecord(5, *b.get_item(1)), 0);   // 6 < 10, as numbers
    a->sortby("id-");
    EXPECT_GT(a->comparerecord(0, *b.get_item(1)), 0);   // 6 vs 10, descending
    // Within one table it is the sort comparison.
    a->sortby("name");
    EXPECT_EQ(a->comparerecord(4, *a->get_item(5)), 0);
}

TEST(table_copy, assign_addfrom_copyfrom) {
    auto src = people();
    src->get_item(1)->visible = false;
    src->get_item(2)->checked = true;
    TMemoTableX t;
    t.assign(*src);
    EXPECT_EQ(t.fieldcount(), 3);
    EXPECT_EQ(column(t, 1), column(*src, 1));
    EXPECT_FALSE(t.get_item(1)->visible);
    EXPECT_TRUE(t.get_item(2)->checked);
    EXPECT_FALSE(t.get_item(0)->changed);
    EXPECT_EQ(t.get_item(0)->source, nullptr);

    TMemoTableX f;
    f.copyfields(*src);
    f.addfrom(*src, [](const TMemoRecdX& r) { return r.getint(0) % 2 == 0; });
    EXPECT_EQ(column(f, 0), (std::vector<std::string>{"2", "4", "6"}));
    EXPECT_EQ(f.get_item(0)->source, src->get_item(1));
    f.copyfrom(*src);
    EXPECT_EQ(f.count(), 6);
}

TEST(table_edit, edit_table_keeps_the_first_state_once) {
    auto t = people();
    TMemoTableX log;
    log.addfield("junk", ftChar, 1);
    TMemoTableX full;
    full.append();
    EXPECT_EQ(error_of([&] { t->setedittable(&full); }), "Таблица для редактирования не пуста.");
    t->setedittable(&log);
    EXPECT_EQ(log.fieldcount(), 3);
    TMemoRecdX* r = t->get_item(1);
    r->settext(1, "иванов");   // unchanged: no copy
    EXPECT_EQ(log.count(), 0);
    r->settext(1, "Сидоров");
    r->setint(0, 20);
    ASSERT_EQ(log.count(), 1);
    EXPECT_EQ(log.get_item(0)->source, r);
    EXPECT_EQ(log.get_item(0)->gettext(1), "иванов");
    EXPECT_EQ(log.get_item(0)->getint(0), 2);
    t->get_item(4)->setnull(1, true);
    ASSERT_EQ(log.count(), 2);
    EXPECT_EQ(log.get_item(1)->gettext(1), "Абрамов");
    // The user of the edit table may empty it: records are logged again.
    log.clear();
    r->settext(1, "Смирнов");
    ASSERT_EQ(log.count(), 1);
    EXPECT_EQ(log.get_item(0)->gettext(1), "Сидоров");
    t->setedittable(nullptr);
    r->settext(1, "Кузнецов");
    EXPECT_EQ(log.count(), 1);
}

TEST(table_edit, flags_and_visibility) {
    auto t = people();
    EXPECT_TRUE(t->get_item(0)->changed);
    t->acceptchanges();
    EXPECT_FALSE(t->get_item(0)->changed);
    t->get_item(2)->visible = false;
    t->showall();
    EXPECT_TRUE(t->get_item(2)->visible);
}

TEST(table_fields, key_fields_are_kept_for_callers) {
    auto t = people();
    t->add_fieldskey({"ID", "date"});
    EXPECT_EQ(t->keyfieldlist(), (std::vector<int>{0, 2}));
    EXPECT_EQ(error_of([&] { t->add_fieldskey({"name", "zz"}); }), "Несуществующее поле метод \"add_fieldskey\"");
    EXPECT_EQ(t->keyfieldlist(), (std::vector<int>{1}));
}

}  // namespace
