#include "shell/fixed_lists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/errors.h"
#include "core/db/isc_error.h"
#include "tests/shell/shell_fixture.h"

namespace {

// The rows of a list, each as its field texts joined by "|".
std::vector<std::string> rows_of(const tb::TMemoTableX& t) {
    std::vector<std::string> rows;
    for (int i = 0; i < t.count(); ++i) {
        std::string row;
        for (int f = 0; f < t.fieldcount(); ++f) row += (f ? "|" : "") + t.get_item(i)->gettext(f);
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> fields_of(const tb::TMemoTableX& t) {
    std::vector<std::string> names;
    for (int f = 0; f < t.fieldcount(); ++f) names.push_back(t.fields(f)->name);
    return names;
}

using strings = std::vector<std::string>;

TEST(FixedLists, HoldTheirRowsInOrder) {
    tb::create_fixed_lists();
    EXPECT_EQ(fields_of(tb::event_levels()), (strings{"event_level", "level_name"}));
    EXPECT_EQ(tb::event_levels().fields(0)->type(), tb::ftIntg);
    EXPECT_EQ(rows_of(tb::event_levels()), (strings{"0|Низкая", "1|Средняя", "2|Высокая"}));
    EXPECT_EQ(tb::event_level_names().getvalue("2"), "Высокая");
    EXPECT_EQ(rows_of(tb::nominals()), (strings{"1", "10", "100", "1000", "10000"}));
    EXPECT_EQ(tb::nominals().fields(0)->type(), tb::ftIntg);
    EXPECT_EQ(rows_of(tb::precisions()), (strings{"Два знака|2", "Четыре знака|4"}));
    EXPECT_EQ(rows_of(tb::note_colours()),
              (strings{"Белый|W|note_attr_w", "Красный|R|note_attr_r", "Зеленый|G|note_attr_g", "Синий|B|note_attr_b",
                       "Желтый|Y|note_attr_y"}));
    EXPECT_EQ(rows_of(tb::address_groups()), (strings{"Телефон|P", "Адрес|A", "Эл.почта|M", "Документы|D"}));
    EXPECT_EQ(fields_of(tb::rate_sources()), (strings{"course_name", "server_sign", "server_info"}));
    EXPECT_EQ(tb::rate_sources().get_item(1)->gettext(2),
              "Сервер Центрального Банка России (ЦБР).\rДает возможность получать курсы валют в базовой валюте RUB.");
    EXPECT_EQ(tb::rate_sources().get_item(0)->gettext(1), "null");
    EXPECT_EQ(rows_of(tb::start_lists()),
              (strings{"Ничего|", "Приход|into", "Расход|outs", "Кредиты|cred", "Обмен валюты|exch", "Контакты|cont",
                       "События|even", "Заметки|note", "Коллекции|file"}));
    EXPECT_EQ(rows_of(tb::calc_choices()), (strings{"Спросить|ask", "Всегда|always", "Никогда|never"}));
    EXPECT_FALSE(tb::start_lists().get_item(0)->isnull(1));   // "Ничего" stores an empty code
}

TEST(FixedLists, AddressGroupsAreNamedByTheirCode) {
    EXPECT_EQ(tb::GetAddrGroupName("M"), "Эл.почта");
    EXPECT_EQ(tb::GetAddrGroupName("D"), "Документы");
    try {
        tb::GetAddrGroupName("X");
        FAIL() << "no error";
    } catch (const tb::e_error& e) {
        EXPECT_NE(std::string(e.what()).find("get_item"), std::string::npos) << e.what();
    }
}

// A filter atom as the list windows have them.
struct test_atom {
    std::string ValueDef = "old";
    std::vector<std::pair<std::string, std::string>> choices;
    void addchoice(const std::string& caption, const std::string& key) { choices.emplace_back(caption, key); }
};

using pairs = std::vector<std::pair<std::string, std::string>>;

class FillersTest : public shelltest::db_test {
protected:
    void SetUp() override {
        db_test::SetUp();
        db->execute("update groups set group_name='Еда' where group_char='B'");
        db->execute("update groups set group_name='Дом' where group_char='A'");
        db->execute("insert into klasses(klass_id,klass_type,klass_name) values(10,2,'Овощи')");
        db->execute("insert into klasses(klass_id,klass_type,klass_name) values(11,2,'Бытовая химия')");
        db->execute("insert into klasses(klass_id,klass_type,klass_name) values(12,1,'Зарплата')");
        // 10 is the user, inactive; 11 private to the user; 12 private to
        // someone else; 13 plain and owning an account; 14 inactive.
        const char* contacts[] = {
            "insert into contacts(cont_id,cont_name,cont_flag,cont_active,cont_writer) values(10,'Я сам','N','N',10)",
            "insert into contacts(cont_id,cont_name,cont_flag,cont_active,cont_writer) values(11,'Мой секрет','P','Y',10)",
            "insert into contacts(cont_id,cont_name,cont_flag,cont_active,cont_writer) values(12,'Чужой секрет','P','Y',1)",
            "insert into contacts(cont_id,cont_name,cont_flag,cont_active,cont_writer) values(13,'Банк','N','Y',1)",
            "insert into contacts(cont_id,cont_name,cont_flag,cont_active,cont_writer) values(14,'Бывший','N','N',1)",
        };
        for (const char* c : contacts) db->execute(c);
        db->execute("insert into sklads(sklad_id,sklad_name,cont_id) values(10,'Счет',13)");
        db->execute("insert into sklads(sklad_id,sklad_name,cont_id) values(11,'Счет 2',12)");
        login_as(10, "me");
    }
};

TEST_F(FillersTest, EveryFillerOffersAllFirstThenItsRows) {
    test_atom groups, classes, contacts, owners;
    tb::FillGroupAtoms(groups);
    tb::FillClassAtoms(classes);
    tb::FillContactAtoms(contacts);
    tb::FillAccountOwnerAtoms(owners);
    for (const test_atom* a : {&groups, &classes, &contacts, &owners}) {
        EXPECT_EQ(a->ValueDef, "null");
        ASSERT_FALSE(a->choices.empty());
        EXPECT_EQ(a->choices[0], (std::pair<std::string, std::string>{"Все", "null"}));
    }
    // Unnamed groups are never offered.
    EXPECT_EQ(groups.choices, (pairs{{"Все", "null"}, {"A Дом", "A"}, {"B Еда", "B"}}));
    EXPECT_EQ(classes.choices, (pairs{{"Все", "null"}, {"Бытовая химия", "11"}, {"Овощи", "10"}}));
    // Another user's private contact is missing; the user is always there.
    EXPECT_EQ(contacts.choices, (pairs{{"Все", "null"},
                                       {"Администратор", "1"},
                                       {"Банк", "13"},
                                       {"Мой секрет", "11"},
                                       {"Я сам", "10"}}));
    EXPECT_EQ(owners.choices, (pairs{{"Все", "null"}, {"Банк", "13"}, {"Я сам", "10"}}));
}

TEST_F(FillersTest, AFailedSelectLeavesTheAtomAlone) {
    db->execute("drop table groups");
    test_atom atom;
    EXPECT_THROW(tb::FillGroupAtoms(atom), tb::e_isc_error);
    EXPECT_EQ(atom.ValueDef, "old");
    EXPECT_TRUE(atom.choices.empty());
}

}  // namespace
