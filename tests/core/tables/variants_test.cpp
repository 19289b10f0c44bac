#include <gtest/gtest.h>

#include <string>

#include "core/tables/memo_index.h"
#include "core/tables/memo_variants.h"
#include "tests/core/tables/table_helpers.h"

namespace {

using namespace tb;
using tbtest_tables::column;

std::unique_ptr<TMemoTableX> city_table(int kind) {
    auto t = memo_newtable(kind);
    t->addfield("city", ftChar, 20);
    t->addfield("n", ftIntg, 0);
    return t;
}

TEST(memo_variants, kinds) {
    EXPECT_EQ(typeid(*memo_newtable(0)), typeid(TMemoTableX));
    EXPECT_EQ(typeid(*memo_newtable(1)), typeid(TMemoSystTableX));
    EXPECT_EQ(typeid(*memo_newtable(2)), typeid(TMemoLinkTableX));
    EXPECT_EQ(typeid(*memo_newtable(-1)), typeid(TMemoLinkTableX));
}

TEST(memo_variants, link_tables_share_one_copy_of_a_text) {
    auto a = city_table(2);
    auto b = city_table(2);
    a->appendvalues({"Москва", "1"});
    b->appendvalues({"Москва", "2"});
    b->appendvalues({"Тверь", "3"});
    EXPECT_EQ(a->get_item(0)->textview(0).data(), b->get_item(0)->textview(0).data());
    // A changed text gets another copy; the old one stays for others.
    b->get_item(0)->settext(0, "Тверь");
    EXPECT_EQ(b->get_item(0)->textview(0).data(), b->get_item(1)->textview(0).data());
    EXPECT_EQ(a->get_item(0)->gettext(0), "Москва");
    a->sortby("city");
    b->sortby("city-,n");
    EXPECT_EQ(column(*b, 1), (std::vector<std::string>{"2", "3"}));
}

TEST(memo_variants, dictionary_lives_with_the_last_link_table) {
    ASSERT_EQ(TMemoLinkTableX::living(), 0);
    auto a = city_table(2);
    auto b = city_table(2);
    a->appendvalues({"Казань", "1"});
    EXPECT_NE(text_dictionary(), nullptr);
    b.reset();
    EXPECT_EQ(a->get_item(0)->gettext(0), "Казань");
    const std::size_t before = text_dictionary()->size();
    a.reset();
    EXPECT_EQ(text_dictionary(), nullptr);
    auto c = city_table(2);
    EXPECT_LT(text_dictionary()->size(), before);
}

TEST(memo_variants, link_copy_shares_without_flags) {
    auto a = city_table(2);
    auto b = city_table(2);
    a->appendvalues({"Омск", "5"});
    TMemoRecdX* to = b->append();
    to->acceptchanges();
    to->copyvalue(0, *a->get_item(0), 0);
    EXPECT_EQ(to->textview(0).data(), a->get_item(0)->textview(0).data());
    EXPECT_FALSE(to->changed || to->modified);
    // From a plain record it is an ordinary write.
    auto plain = city_table(0);
    plain->appendvalues({"Омск", "5"});
    TMemoRecdX* to2 = b->append();
    to2->acceptchanges();
    to2->copyvalue(0, *plain->get_item(0), 0);
    EXPECT_TRUE(to2->changed && to2->modified);
    EXPECT_EQ(to2->textview(0).data(), a->get_item(0)->textview(0).data());
}

TEST(memo_variants, link_copy_from_a_number_field_converts) {
    // Only a text cell may be shared: an integer slot is no text.
    auto a = city_table(2);
    auto b = city_table(2);
    a->appendvalues({"Омск", "12345"});
    TMemoRecdX* to = b->append();
    to->copyvalue(0, *a->get_item(0), 1);
    EXPECT_EQ(to->gettext(0), "12345");
    to->copyvalue(1, *a->get_item(0), 1);
    EXPECT_EQ(to->getint(1), 12345);
}

TEST(memo_variants, syst_table_releases_and_reallocates) {
    auto t = city_table(1);
    TMemoRecdX* r = t->append();
    r->settext(0, "Самара");
    r->setnull(0, true);
    EXPECT_TRUE(r->isnull(0));
    r->settext(0, "Пенза");
    r->settext(0, "Нижний Новгород");
    EXPECT_EQ(r->gettext(0), "Нижний Новгород");
    t->addfield("extra", ftMemo, 8);
    r->settext(2, "длинный текст");
    TMemoTableX copy;
    copy.assign(*t);
    EXPECT_EQ(copy.get_item(0)->gettext(2), "длинный текст");
    t->delete_(0);
    EXPECT_EQ(t->count(), 0);
}

}  // namespace

namespace {

// A name that many rows share is stored once; changing one row's copy, or
// dropping it, leaves the others as they were, in every kind of table.
TEST(memo_shared_text, rows_share_one_cell_and_change_apart) {
    for (int kind : {0, 1, 2}) {
        SCOPED_TRACE(kind);
        auto t = city_table(kind);
        for (int n = 0; n < 3; ++n) t->appendvalues({"", std::to_string(n)});
        const char* cell = t->sharedtext("Москва  ");
        EXPECT_EQ(t->sharedtext("Москва"), cell);
        for (int n = 0; n < 3; ++n) t->get_item(n)->setsharedcell(0, cell);
        EXPECT_EQ(t->get_item(0)->textview(0).data(), t->get_item(2)->textview(0).data());
        EXPECT_EQ(column(*t, 0), (std::vector<std::string>{"Москва", "Москва", "Москва"}));
        EXPECT_TRUE(t->get_item(1)->changed);

        // A shorter text would fit the shared cell: it must get its own.
        t->get_item(0)->settext(0, "Орёл");
        t->get_item(1)->setnull(0, true);
        EXPECT_EQ(column(*t, 0), (std::vector<std::string>{"Орёл", "null", "Москва"}));
        t->get_item(1)->setsharedcell(0, cell);
        t->delete_(1);
        EXPECT_EQ(column(*t, 0), (std::vector<std::string>{"Орёл", "Москва"}));
        t->sortby("city");
        EXPECT_EQ(column(*t, 1), (std::vector<std::string>{"2", "0"}));

        // After a clear the table makes its cells anew.
        t->clear();
        t->appendvalues({"", "5"});
        t->get_item(0)->setsharedcell(0, t->sharedtext("Тверь"));
        EXPECT_EQ(t->get_item(0)->gettext(0), "Тверь");
    }
}

}  // namespace
