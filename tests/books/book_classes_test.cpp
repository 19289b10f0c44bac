// The data classes of the books without files: what each lists, the rows
// it writes, deletes of rows still in use, the goods groups' refusals, the
// address types' sort and the exchange rates' period, filter and key rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "books/book_classes.h"
#include "books/book_goods.h"
#include "books/book_rates.h"
#include "core/base/errors.h"
#include "core/db/memo_facade.h"
#include "core/tables/memo_record.h"
#include "core/tables/tparam.h"
#include "shell/fixed_lists.h"
#include "tests/books/books_fixture.h"

namespace {

using namespace tb;

class BookClasses : public bookstest::books_test {
protected:
    // A data class over a new table of its own (the tables of earlier ones
    // stay for them).
    template <class T>
    t_custrept::ptr<T> make() {
        tables.push_back(std::move(table));
        table = memo_create(0);
        auto d = t_custrept::create<T>(table.get());
        d->params = &params;
        d->load();
        d->filter();
        return d;
    }
    std::set<std::string> listed(const char* field) const {
        std::set<std::string> out;
        for (int i = 0; i < table->count(); ++i)
            if (table->get_item(i)->visible) out.insert(table->get_item(i)->gettextbyname(field));
        return out;
    }
    std::vector<std::string> visible_in_order(const char* field) const {
        std::vector<std::string> out;
        for (int i = 0; i < table->count(); ++i)
            if (table->get_item(i)->visible) out.push_back(table->get_item(i)->gettextbyname(field));
        return out;
    }
    TMemoRecdX* find(const char* field, const std::string& text) const {
        for (int i = 0; i < table->count(); ++i)
            if (table->get_item(i)->gettextbyname(field) == text) return table->get_item(i);
        return nullptr;
    }
    void set(const std::vector<std::pair<std::string, std::string>>& values) {
        for (const auto& [k, v] : values) params.setvalue(k, v);
    }
    static std::string error_of(const std::function<void()>& f) {
        try {
            f();
        } catch (const e_abort&) {
            return "<abort>";
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    }

    TParam params;
    std::vector<std::unique_ptr<TMemoTableX>> tables;
    std::unique_ptr<TMemoTableX> table = memo_create(0);
};

TEST_F(BookClasses, EachGoodsBookListsOnlyItsClassType) {
    db->execute("insert into klasses (klass_id, klass_type, klass_name) values (10, 2, 'Еда')");
    db->execute("insert into tovars (tovar_id, klass_id, tovar_name, price_curr) values (10, 10, 'Хлеб', 1)");
    db->execute("insert into tovars (tovar_id, klass_id, tovar_name, price_curr) values (11, 1, 'Зарплата', 45)");
    db->execute("insert into tovars (tovar_id, klass_id, tovar_name, price_curr) values (12, 3, 'Машина', 45)");
    make<t_booktovr>();
    EXPECT_EQ(listed("tovar_name"), (std::set<std::string>{"Хлеб"}));
    EXPECT_EQ(table->get_item(0)->gettextbyname("klass_name"), "Еда");
    EXPECT_EQ(table->get_item(0)->gettextbyname("curr_sign"), "RUB");
    make<t_bookinto>();
    EXPECT_EQ(listed("tovar_name"), (std::set<std::string>{"Зарплата"}));
    make<t_bookcred>();
    EXPECT_EQ(listed("tovar_name"), (std::set<std::string>{"Машина"}));
    make<t_bookklas>();
    EXPECT_EQ(listed("klass_name"), (std::set<std::string>{"Еда"}));
}

TEST_F(BookClasses, SystemEventTypesAndCurrenciesAreNotListed) {
    db->execute("insert into evetypes (type_id, type_name, type_flag) values (50, 'Скрытый', 'S')");
    make<t_bookevtp>();
    EXPECT_EQ(listed("type_name").count("Скрытый"), 0u);
    EXPECT_EQ(listed("type_name").count("Встреча"), 1u);
    make<t_bookcurr>();
    EXPECT_EQ(listed("curr_flag"), (std::set<std::string>{"Y", "N"}));
    EXPECT_EQ(listed("curr_name").count("Без валюты"), 0u);
}

TEST_F(BookClasses, InsertAndUpdateWriteTheDetailValues) {
    struct book_case {
        const char* title;
        std::function<t_custrept::ptr<t_bookcust>()> make;
        std::vector<std::pair<std::string, std::string>> insert, update;
        const char* key;   // "det_" key the insert draws
        const char* read;  // the row's columns, ? for the key
        std::vector<std::string> inserted, updated;
    };
    auto as_base = [this](auto p) { return t_custrept::ptr<t_bookcust>(p.release()); };
    const book_case cases[] = {
        {"countries", [&] { return as_base(make<t_bookcntr>()); },
         {{"det_country_id", "null"}, {"det_country_name", "Атлантида"}, {"det_country_pcode", "0"},
          {"det_country_active", "Y"}},
         {{"det_country_name", "Лемурия"}, {"det_country_pcode", "99"}, {"det_country_active", "N"}},
         "det_country_id", "select country_name, country_pcode, country_active from country where country_id=?",
         {"Атлантида", "0", "Y"}, {"Лемурия", "99", "N"}},
        {"goods classes", [&] { return as_base(make<t_bookklas>()); },
         {{"det_klass_id", "null"}, {"det_klass_type", "2"}, {"det_klass_name", "Дом"}, {"det_klass_parent", "0"},
          {"det_klass_flag", "N"}, {"det_klass_color", "16777215"}},
         {{"det_klass_name", "Дача"}, {"det_klass_color", "255"}, {"det_klass_type", "1"}},
         "det_klass_id", "select klass_type, klass_name, klass_color from klasses where klass_id=?",
         {"2", "Дом", "16777215"}, {"2", "Дача", "255"}},
        {"event types", [&] { return as_base(make<t_bookevtp>()); },
         {{"det_type_id", "null"}, {"det_type_name", "Урок"}, {"det_type_flag", "N"}}, {{"det_type_name", "Занятие"}},
         "det_type_id", "select type_name, type_flag from evetypes where type_id=?", {"Урок", "N"}, {"Занятие", "N"}},
        {"currencies", [&] { return as_base(make<t_bookcurr>()); },
         {{"det_curr_id", "null"}, {"det_curr_name", "Тугрик"}, {"det_curr_sign", "MNT"}, {"det_curr_display", "тугр."},
          {"det_curr_flag", "N"}, {"det_curr_precision", "2"}},
         {{"det_curr_precision", "4"}}, "det_curr_id",
         "select curr_name, curr_sign, curr_display, curr_precision from currency where curr_id=?",
         {"Тугрик", "MNT", "тугр.", "2"}, {"Тугрик", "MNT", "тугр.", "4"}},
        {"schemes", [&] { return as_base(make<t_bookshem>()); }, {{"det_sch_id", "5"}, {"det_sch_name", "Гости"}},
         {{"det_sch_name", "Дети"}}, "det_sch_id", "select sch_name from schemes where sch_id=?", {"Гости"}, {"Дети"}},
        {"address types", [&] { return as_base(make<t_bookadtp>()); },
         {{"det_adtp_id", "null"}, {"det_adtp_name", "Телеграм"}, {"det_adtp_flag", "U"}, {"det_adtp_group", "M"},
          {"det_adtp_show", "Y"}, {"det_adtp_order", "500"}},
         {{"det_adtp_name", "Мессенджер"}, {"det_adtp_group", "P"}}, "det_adtp_id",
         "select adtp_name, adtp_group, adtp_order from addrtypes where adtp_id=?", {"Телеграм", "M", "500"},
         {"Мессенджер", "M", "500"}},
        {"goods", [&] { return as_base(make<t_booktovr>()); },
         {{"det_tovar_id", "null"}, {"det_klass_id", "10"}, {"det_tovar_name", "Сыр"}, {"det_tovar_price", "250"},
          {"det_price_curr", "1"}, {"det_tovar_group", "AB"}, {"det_tovar_active", "Y"}, {"det_tovar_flag", "N"}},
         {{"det_tovar_active", "N"}, {"det_tovar_price", "300"}}, "det_tovar_id",
         "select tovar_name, cast(tovar_price as integer), tovar_group, tovar_active from tovars where tovar_id=?",
         {"Сыр", "250", "AB", "Y"}, {"Сыр", "300", "AB", "N"}},
    };
    db->execute("insert into klasses (klass_id, klass_type, klass_name) values (10, 2, 'Еда')");
    for (const book_case& c : cases) {
        SCOPED_TRACE(c.title);
        auto book = c.make();
        const int before = table->count();
        set(c.insert);
        book->insert();
        const std::string id = params.getvalue(c.key);
        ASSERT_NE(id, "null");
        ASSERT_EQ(table->count(), before + 1);
        TMemoRecdX* added = table->get_item(before);
        EXPECT_EQ(added->gettextbyname(std::string(c.key).substr(4)), id);   // the record holds the row
        EXPECT_FALSE(added->modified);
        ASSERT_EQ(rows(c.read, {id}).size(), 1u);
        EXPECT_EQ(rows(c.read, {id})[0], c.inserted);
        set(c.update);
        book->update(added);
        EXPECT_EQ(rows(c.read, {id})[0], c.updated);
        for (std::size_t i = 0; i < c.updated.size(); ++i)
            if (c.updated[i] != c.inserted[i]) {
                bool seen = false;
                for (int f = 0; f < added->count(); ++f) seen = seen || added->gettext(f) == c.updated[i];
                EXPECT_TRUE(seen) << c.updated[i];   // the record was read again
            }
        book.reset();
    }
}

TEST_F(BookClasses, RowsStillInUseAreRefusedAndStay) {
    db->execute("insert into klasses (klass_id, klass_type, klass_name) values (10, 2, 'Еда')");
    db->execute("insert into tovars (tovar_id, klass_id, tovar_name, price_curr) values (10, 10, 'Хлеб', 1)");
    db->execute("insert into events (event_id, event_type) values (1, 2)");
    db->execute("insert into course (curr_in, curr_out, course_date, course_numb, course_price) values "
                "(2, 1, '01.02.2024', 1, 90)");
    db->execute("insert into addrbook (cont_id, adtp_id, addr_name) values (1, 5, '123')");
    struct {
        const char* title;
        std::function<t_custrept::ptr<t_bookcust>()> make;
        const char* field;
        const char* id;
        const char* still;
    } cases[] = {
        {"a class with goods", [&] { return t_custrept::ptr<t_bookcust>(make<t_bookklas>().release()); }, "klass_id",
         "10", "select count(*) from klasses where klass_id=10"},
        {"an event type of an event", [&] { return t_custrept::ptr<t_bookcust>(make<t_bookevtp>().release()); },
         "type_id", "2", "select count(*) from evetypes where type_id=2"},
        {"a currency with rates", [&] { return t_custrept::ptr<t_bookcust>(make<t_bookcurr>().release()); }, "curr_id",
         "2", "select count(*) from currency where curr_id=2"},
        {"an address type with addresses", [&] { return t_custrept::ptr<t_bookcust>(make<t_bookadtp>().release()); },
         "adtp_id", "5", "select count(*) from addrtypes where adtp_id=5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        auto book = c.make();
        TMemoRecdX* r = find(c.field, c.id);
        ASSERT_NE(r, nullptr);
        params.setvalue(std::string("det_") + c.field, c.id);
        EXPECT_EQ(error_of([&] { book->delete_(r); }), record_in_use_text);
        EXPECT_EQ(value(c.still), "1");
        EXPECT_EQ(find(c.field, c.id), r);
    }
}

TEST_F(BookClasses, ASchemeGoesWithItsActionsAndUsersOrNotAtAll) {
    db->execute("insert into schemes (sch_id, sch_name) values (50, 'Гости')");
    db->execute("insert into detailschema (sch_id, ctrl_id, dsh_flag) values (50, 4, '2')");
    db->execute("insert into rights (sch_id, cont_id, righ_until) values (50, 1, '31.12.2999')");
    auto book = make<t_bookshem>();
    params.setvalue("det_sch_id", "50");
    db->execute("create exception e_test_sch 'kept'");
    db->execute("create trigger t_test_sch for schemes before delete as begin exception e_test_sch; end");
    EXPECT_EQ(error_of([&] { book->delete_(find("sch_id", "50")); }), record_in_use_text);
    EXPECT_EQ(value("select count(*) from detailschema where sch_id=50"), "1");
    EXPECT_EQ(value("select count(*) from rights where sch_id=50"), "1");
    db->execute("drop trigger t_test_sch");
    book->delete_(find("sch_id", "50"));
    EXPECT_EQ(value("select count(*) from detailschema where sch_id=50") + value("select count(*) from rights where "
                                                                                 "sch_id=50") +
                  value("select count(*) from schemes where sch_id=50"),
              "000");
    EXPECT_EQ(find("sch_id", "50"), nullptr);
}

TEST_F(BookClasses, GoodsGroupsAreRenamedButNeverAddedOrDeleted) {
    auto book = make<t_bookgrop>();
    ASSERT_EQ(table->count(), 26);
    EXPECT_EQ(error_of([&] { book->insert(); }), "<abort>");
    params.setvalue("det_group_char", "B");
    EXPECT_EQ(error_of([&] { book->delete_(find("group_char", "B")); }), "<abort>");
    EXPECT_EQ(box_texts(), (std::vector<std::string>{"Нельзя добавить запись в справочник групп товаров.  ",
                                                     "Нельзя удалить запись из справочника групп товаров.  "}));
    EXPECT_EQ(screen->boxes[0].caption, " Правило");
    EXPECT_EQ(value("select count(*) from groups"), "26");
    params.setvalue("det_group_name", "Продукты");
    book->update(find("group_char", "B"));
    EXPECT_EQ(value("select group_name from groups where group_char='B'"), "Продукты");
    EXPECT_EQ(find("group_char", "B")->gettextbyname("group_name"), "Продукты");
}

TEST_F(BookClasses, AddressTypesKeepTheUsersSortAndShowTheirGroup) {
    auto book = make<t_bookadtp>();
    EXPECT_EQ(table->getorder(), "adtp_order");
    EXPECT_EQ(table->get_item(0)->gettextbyname("adtp_name"), "Мобильный телефон");   // order 10
    EXPECT_EQ(find("adtp_id", "19")->gettextbyname("group_name"), GetAddrGroupName("M"));
    EXPECT_FALSE(find("adtp_id", "19")->gettextbyname("group_name").empty());
    table->sortby("adtp_name-");
    book->load();
    EXPECT_EQ(table->getorder(), "adtp_name-");
    EXPECT_EQ(table->get_item(0)->gettextbyname("adtp_name"), "Электронная почта 3");
}

TEST_F(BookClasses, ARowAnotherConnectionDeletedCannotBeRefreshed) {
    db->execute("insert into klasses (klass_id, klass_type, klass_name) values (10, 2, 'Еда')");
    auto book = make<t_bookklas>();
    TMemoRecdX* r = find("klass_id", "10");
    db->execute("delete from klasses where klass_id=10");
    set({{"det_klass_id", "10"}, {"det_klass_name", "x"}, {"det_klass_parent", "0"}, {"det_klass_flag", "N"},
         {"det_klass_color", "0"}});
    book->update(r);
    EXPECT_EQ(box_texts(), (std::vector<std::string>{"Невозможно обновить запись.  "}));
    EXPECT_EQ(r->gettextbyname("klass_name"), "Еда");
}

class Rates : public BookClasses {
protected:
    void SetUp() override {
        BookClasses::SetUp();
        for (const char* row : {"2, 1, '01.02.2024', 1, 90", "2, 1, '05.02.2024', 1, 91", "2, 1, '10.02.2024', 1, 92",
                                "3, 1, '03.02.2024', 1, 99", "3, 1, '04.02.2024', 1, 100",
                                "1, 3, '04.02.2024 15:00', 1, 0.01", "3, 2, '04.02.2024', 1, 1.1",
                                "2, 1, '11.02.2024', 1, 93"})
            db->execute(std::string("insert into course (curr_in, curr_out, course_date, course_numb, course_price) "
                                    "values (") + row + ")");
        set({{"date_1", "01.02.2024"}, {"date_2", "10.02.2024"}, {"curr_id", "null"}, {"show_type", "0"}});
    }
};

TEST_F(Rates, TheBookHoldsTheBaseCurrencysRatesOfThePeriod) {
    make<t_bookcour>();
    // The last day counts whole; a pair without the base currency does not.
    EXPECT_EQ(visible_in_order("course_price"),
              (std::vector<std::string>{"90", "99", "100", "0.01", "91", "92"}));
    EXPECT_EQ(table->get_item(0)->gettextbyname("curr_sign"), "USD");
    // The period travels as statement values.
    set({{"date_1", "01.02.2024' or 1=1 or '"}});
    EXPECT_THROW(make<t_bookcour>(), e_error);
}

TEST_F(Rates, TheFilterShowsTheNewestRatesAndOneCurrencyInTheUsersSort) {
    struct {
        const char* curr;
        const char* show;
        std::vector<std::string> prices;
    } cases[] = {
        {"null", "1", {"0.01", "100", "92"}},
        {"2", "1", {"92"}},
        {"3", "0", {"99", "100"}},
        {"null", "0", {"92", "91", "90", "100", "99", "0.01"}},
    };
    auto book = make<t_bookcour>();
    table->sortby("course_price-");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.curr) + "/" + c.show);
        set({{"curr_id", c.curr}, {"show_type", c.show}});
        book->filter();
        std::vector<std::string> expected = c.prices;
        std::vector<std::string> got = visible_in_order("course_price");
        std::sort(expected.begin(), expected.end());
        std::vector<std::string> sorted = got;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, expected);
        EXPECT_EQ(table->getorder(), "course_price-");   // the user's sort survived
    }
}

TEST_F(Rates, OneRatePerPairAndDayWhateverTheTime) {
    auto book = make<t_bookcour>();
    const int before = table->count();
    set({{"det_curr_in", "2"}, {"det_curr_out", "1"}, {"det_course_date", "05.02.2024 12:30:00"},
         {"det_course_numb", "1"}, {"det_course_price", "95"}});
    EXPECT_EQ(error_of([&] { book->insert(); }), "Курс валюты на указанную дату уже существует в базе данных.  ");
    EXPECT_EQ(value("select count(*) from course where curr_in=2 and course_price=95"), "0");

    set({{"det_curr_in", "3"}, {"det_course_date", "05.02.2024 12:30:00"}});   // another currency, the same day
    book->insert();
    // Stored at midnight of the day.
    EXPECT_EQ(value("select count(*) from course where curr_in=3 and course_price=95 and "
                    "course_date=cast('05.02.2024' as timestamp)"),
              "1");
    ASSERT_EQ(table->count(), before + 1);
    EXPECT_EQ(table->get_item(before)->gettextbyname("curr_sign"), "EUR");

    set({{"det_course_date", "05.02.2024"}, {"det_course_price", "96"}});
    book->update(table->get_item(before));
    EXPECT_EQ(value("select count(*) from course where curr_in=3 and course_date='05.02.2024' and course_price=96"),
              "1");
    EXPECT_EQ(table->get_item(before)->gettextbyname("course_price"), "96");
    book->delete_(table->get_item(before));
    EXPECT_EQ(value("select count(*) from course where curr_in=3 and course_date='05.02.2024'"), "0");
}

}  // namespace
