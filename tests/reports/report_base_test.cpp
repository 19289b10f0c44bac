// The names of document kinds and the keyed merge of two sorted tables.
#include <gtest/gtest.h>

#include "core/db/memo_facade.h"
#include "core/tables/memo_record.h"
#include "reports/report_base.h"

namespace {

using namespace tb;

TEST(MovingTypeName, NamesEveryKind) {
    struct name_case {
        int kind;
        bool outgoing, payment;
        const char* name;
    } cases[] = {
        {1, false, false, "Приход"},         {1, true, true, "Приход"},
        {2, true, false, "Покупка"},         {2, false, false, "Продажа"},
        {3, true, false, "Перемещение"},     {4, false, true, "Обмен валюты"},
        {5, true, true, "Выплата по кредиту"}, {5, false, false, "Кредит"},
        {20, true, false, "null"},           {0, false, false, "null"},
    };
    for (const name_case& c : cases)
        EXPECT_EQ(MovingTypeName(c.kind, c.outgoing, c.payment), c.name) << c.kind << c.outgoing << c.payment;
}

std::unique_ptr<TMemoTableX> keyed(const char* key, std::vector<std::pair<int, int>> rows) {
    auto t = memo_create(0);
    t->addfield(key, ftIntg, 0);
    t->addfield("n", ftIntg, 0);
    for (auto [k, n] : rows) {
        TMemoRecdX* r = t->append();
        r->setint(0, k);
        r->setint(1, n);
    }
    t->sortby(key);
    return t;
}

TEST(KeyedMerge, MeetsEqualPairsByTheStepTheActionNames) {
    auto report = keyed("id", {{3, 0}, {1, 0}, {2, 0}, {5, 0}});
    auto other = keyed("key", {{2, 10}, {1, 1}, {2, 20}, {4, 40}, {5, 50}, {5, 50}, {7, 70}});
    struct step_case {
        merge_step step;
        const char* sums;   // n of ids 1, 2, 3, 5 after the merge
    } cases[] = {
        {merge_step::other, "1 30 0 100"},    // every row of a key is met
        {merge_step::report, "1 10 0 50"},    // with 2 and 20 met by one id: the lower sort first
        {merge_step::both, "1 10 0 50"},
    };
    for (const step_case& c : cases) {
        for (int i = 0; i < report->count(); ++i) report->get_item(i)->setint(1, 0);
        other->sortby("key,n");
        keyed_merge(*report, *other, [&](TMemoRecdX& r, TMemoRecdX& o) {
            r.setint(1, r.getint(1) + o.getint(1));
            return c.step;
        });
        std::string sums;
        for (int i = 0; i < report->count(); ++i) sums += (i ? " " : "") + report->get_item(i)->gettext(1);
        EXPECT_EQ(sums, c.sums) << static_cast<int>(c.step);
    }
    // A skip test passes over rows before they are compared.
    for (int i = 0; i < report->count(); ++i) report->get_item(i)->setint(1, 0);
    keyed_merge(
        *report, *other,
        [](TMemoRecdX& r, TMemoRecdX& o) {
            r.setint(1, r.getint(1) + o.getint(1));
            return merge_step::other;
        },
        [](const TMemoRecdX& o) { return o.getint(1) == 10 || o.getint(1) == 1; });
    EXPECT_EQ(report->get_item(0)->getint(1), 0);
    EXPECT_EQ(report->get_item(1)->getint(1), 20);
    EXPECT_EQ(report->get_item(3)->getint(1), 100);
}

TEST(KeyedMerge, IdsCompareAsNumbersAndDescendingKeysWalkDownwards) {
    auto report = keyed("id", {{9, 0}, {10, 0}, {100, 0}});
    auto other = keyed("key", {{100, 1}, {9, 2}, {10, 3}});
    report->sortby("id-");
    other->sortby("key-");
    std::vector<int> met;
    keyed_merge(*report, *other, [&](TMemoRecdX& r, TMemoRecdX&) {
        met.push_back(r.getint(0));
        return merge_step::both;
    });
    EXPECT_EQ(met, (std::vector<int>{100, 10, 9}));
}

}  // namespace
