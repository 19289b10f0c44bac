#include <gtest/gtest.h>

#include <string>

#include "books/book_contacts.h"
#include "core/base/errors.h"
#include "core/db/memo_facade.h"
#include "core/params/app_params.h"
#include "core/tables/memo_record.h"
#include "core/tables/memo_stream.h"
#include "core/tables/tparam.h"
#include "tests/books/books_fixture.h"

namespace {

using namespace tb;

class ContactData : public bookstest::books_test {
protected:
    void SetUp() override {
        books_test::SetUp();
        // 10 public, written by 1; 11 private of 12; 12 private, his own row.
        db->execute("insert into contacts (cont_id, cont_name, cont_flag, cont_writer) values (10, 'Иванов', 'N', 1)");
        db->execute("insert into contacts (cont_id, cont_name, cont_flag, cont_writer) values (11, 'Тайный', 'P', 12)");
        db->execute("insert into contacts (cont_id, cont_name, cont_flag, cont_writer) values (12, 'Петров', 'P', 12)");
        db->execute("insert into addrbook (cont_id, adtp_id, addr_name) values (10, 1, '111-11-11')");
        db->execute("insert into addrbook (cont_id, adtp_id, addr_name) values (10, 11, '')");
        db->execute("insert into addrbook (cont_id, adtp_id, addr_name) values (10, 19, 'iv@example.org')");
        db->set_password_hash(10, "s", "h");
        table = memo_create(0);
        data = t_custrept::create<t_bookcont>(table.get());
        data->params = &params;
        addresses = memo_create(0);
        memo_open(addresses.get(), "select a.* from addrbook a where a.cont_id=10", false);
        params.setobject("table_address", addresses.get());
        params.setobject("det_image_stream", &stream);
    }
    void TearDown() override {
        data.reset();
        table.reset();
        books_test::TearDown();
    }
    void contact_params(const std::string& id, const std::string& name) {
        for (const char* key : {"det_cont_nick", "det_cont_org", "det_cont_job", "det_cont_comment",
                                "det_cont_assistant"})
            params.setvalue(key, "");
        params.setvalue("det_cont_id", id);
        params.setvalue("det_cont_name", name);
        params.setvalue("det_cont_bday", "01.01.1900");
        params.setvalue("det_cont_flag", "N");
        params.setvalue("det_cont_active", "Y");
        params.setvalue("det_cont_writer", "1");
        params.setvalue("det_blob_link", "null");
        params.setvalue("det_blob_file", "null");
    }
    TMemoRecdX* find(const std::string& id) {
        for (int i = 0; i < table->count(); ++i)
            if (table->get_item(i)->gettextbyname("cont_id") == id) return table->get_item(i);
        return nullptr;
    }
    TMemoRecdX* address(const std::string& type) {
        for (int i = 0; i < addresses->count(); ++i)
            if (addresses->get_item(i)->gettextbyname("adtp_id") == type) return addresses->get_item(i);
        TMemoRecdX* r = addresses->append();
        r->settextbyname("adtp_id", type);
        return r;
    }
    TParam params;
    t_memstream stream;
    std::unique_ptr<TMemoTableX> table, addresses;
    t_custrept::ptr<t_bookcont> data;
};

TEST_F(ContactData, TheListShowsPrivateContactsOnlyToWriterAndSelfAndNoPasswordHash) {
    data->load();
    EXPECT_NE(find("10"), nullptr);
    EXPECT_EQ(find("11"), nullptr);
    EXPECT_EQ(find("12"), nullptr);
    EXPECT_EQ(find("2"), nullptr);   // the system contact
    EXPECT_LT(table->fieldindex("cont_hash"), 0);
    EXPECT_LT(table->fieldindex("cont_salt"), 0);
    TMemoRecdX* r = find("10");
    EXPECT_EQ(r->gettextbyname("addr_1"), "111-11-11");
    EXPECT_TRUE(r->isnullbyname("addr_11"));
    EXPECT_EQ(r->gettextbyname("addr_19"), "iv@example.org");
    EXPECT_EQ(r->gettextbyname("writer_name"), "Администратор");

    set_param("people id", "12");
    data->load();
    EXPECT_NE(find("11"), nullptr);
    EXPECT_NE(find("12"), nullptr);
}

TEST_F(ContactData, AddressesWriteOnlyWhatTheCardChanged) {
    data->load();
    contact_params("10", "Иванов");
    address("1")->visible = false;                          // cleared: deleted
    address("19")->settextbyname("addr_name", "new@example.org");   // changed: updated
    address("19")->modified = true;
    TMemoRecdX* added = address("25");                      // new type: inserted, comment empty
    added->settextbyname("addr_name", "ул. О'Коннора, 1");
    added->modified = true;
    TMemoRecdX* blank = address("5");                       // new and empty: nothing
    blank->settextbyname("addr_name", "");
    blank->modified = true;
    address("11")->settextbyname("addr_name", "untouched");  // not marked changed: nothing
    address("11")->modified = false;
    data->update(find("10"));
    EXPECT_EQ(rows("select adtp_id, addr_name, addr_comment from addrbook where cont_id=10 order by adtp_id"),
              (std::vector<std::vector<std::string>>{
                  {"11", "", "<null>"}, {"19", "new@example.org", ""}, {"25", "ул. О'Коннора, 1", ""}}));
    EXPECT_EQ(find("10")->gettextbyname("addr_19"), "new@example.org");
    EXPECT_TRUE(find("10")->isnullbyname("addr_1"));

    // An update to an empty value deletes.
    address("25")->settextbyname("addr_name", "");
    address("25")->modified = true;
    data->saveaddresses(addresses.get());
    EXPECT_EQ(value("select count(*) from addrbook where cont_id=10 and adtp_id=25"), "0");
}

TEST_F(ContactData, ANewContactKeepsTheCallersKeyAndStoresNamesWithApostrophes) {
    data->load();
    const int before = table->count();
    addresses->clear();
    contact_params("77", "Д'Артаньян");
    params.setvalue("det_cont_bday", "05.06.1970");
    TMemoRecdX* phone = address("11");
    phone->settextbyname("addr_name", "+7 (495) 123-45-67");
    phone->modified = true;
    data->insert();
    EXPECT_EQ(rows("select cont_name, extract(month from cont_bday), cont_writer from contacts where cont_id=77"),
              (std::vector<std::vector<std::string>>{{"Д'Артаньян", "6", "1"}}));
    EXPECT_EQ(table->count(), before + 1);
    EXPECT_EQ(find("77")->gettextbyname("addr_11"), "+7 (495) 123-45-67");

    // Without a key the generator gives one.
    addresses->clear();
    contact_params("null", "Новый");
    data->insert();
    const std::string id = params.getvalue("det_cont_id");
    EXPECT_EQ(value("select cont_name from contacts where cont_id=" + id), "Новый");
}

TEST_F(ContactData, AFailingSaveWritesNothingAndLeavesTheTable) {
    data->load();
    const int before = table->count();
    contact_params("78", "Сидоров");
    addresses->clear();
    TMemoRecdX* bad = address("999");   // no such address type
    bad->settextbyname("addr_name", "x");
    bad->modified = true;
    EXPECT_ANY_THROW(data->insert());
    EXPECT_EQ(value("select count(*) from contacts where cont_id=78"), "0");
    EXPECT_EQ(table->count(), before);

    contact_params("10", "Переименован");
    EXPECT_ANY_THROW(data->update(find("10")));
    EXPECT_EQ(value("select cont_name from contacts where cont_id=10"), "Иванов");
    EXPECT_EQ(find("10")->gettextbyname("cont_name"), "Иванов");
}

TEST_F(ContactData, DeleteTakesWhatHangsOnTheContactAndHandsOverWhatHeWrote) {
    db->execute("update contacts set blob_link=500, cont_writer=10 where cont_id=11");
    db->execute("update contacts set blob_link=501 where cont_id=10");
    db->execute("insert into blobs (blob_id, blob_link, blob_type, blob_file) values (1, 501, 1, 'a.png')");
    db->execute("insert into blobs (blob_id, blob_link, blob_type, blob_file) values (2, 500, 0, 'keep.txt')");
    db->execute("insert into rights (sch_id, cont_id, righ_until) values (1, 10, '01.01.3000')");
    db->execute("insert into moving (moving_id, moving_type, cont_writer) values (1, 1, 10)");
    db->execute("insert into notes (note_id, note_type, cont_writer) values (1, 1, 10)");
    set_param("people id", "12");
    data->load();
    contact_params("10", "Иванов");
    params.setvalue("det_blob_link", "501");
    data->delete_(find("10"));
    EXPECT_EQ(find("10"), nullptr);
    EXPECT_EQ(value("select count(*) from contacts where cont_id=10"), "0");
    EXPECT_EQ(value("select count(*) from addrbook where cont_id=10"), "0");
    EXPECT_EQ(value("select count(*) from rights where cont_id=10"), "0");
    EXPECT_EQ(value("select list(blob_id) from blobs"), "2");
    EXPECT_EQ(value("select cont_writer from contacts where cont_id=11"), "11");
    EXPECT_EQ(value("select cont_writer from moving where moving_id=1"), "12");
    EXPECT_EQ(value("select cont_writer from notes where note_id=1"), "12");
}

TEST_F(ContactData, DeleteRefusesOneselfAndAnOwnerOfAnAccount) {
    data->load();
    contact_params("1", "Администратор");
    try {
        data->delete_(find("1"));
        ADD_FAILURE() << "no error";
    } catch (const e_error& e) {
        EXPECT_STREQ(e.what(), "Вы не можете удалить себя из списка контактов.");
    }
    db->execute("insert into sklads (sklad_id, sklad_name, cont_id) values (100, 'Кошелёк', 10)");
    contact_params("10", "Иванов");
    try {
        data->delete_(find("10"));
        ADD_FAILURE() << "no error";
    } catch (const e_error& e) {
        EXPECT_STREQ(e.what(), record_in_use_text);
    }
    EXPECT_EQ(value("select count(*) from addrbook where cont_id=10"), "3");
    EXPECT_NE(find("10"), nullptr);
}

class AccountData : public bookstest::books_test {
protected:
    void SetUp() override {
        books_test::SetUp();
        db->execute("insert into contacts (cont_id, cont_name, cont_writer) values (10, 'Иванов', 10)");
        db->execute("insert into sklads (sklad_id, sklad_name, cont_id, sklad_flag) values (100, 'Мой', 1, 'P')");
        db->execute("insert into sklads (sklad_id, sklad_name, cont_id, sklad_flag) values (101, 'Чужой', 10, 'P')");
        db->execute("insert into sklads (sklad_id, sklad_name, cont_id, sklad_flag) values (102, 'Общий', 10, 'N')");
        table = memo_create(0);
        data = t_custrept::create<t_bookskld>(table.get());
        data->params = &params;
        params.setobject("det_image_stream", &stream);
    }
    void TearDown() override {
        data.reset();
        table.reset();
        books_test::TearDown();
    }
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (int i = 0; i < table->count(); ++i) out.push_back(table->get_item(i)->gettextbyname("sklad_name"));
        return out;
    }
    TParam params;
    t_memstream stream;
    std::unique_ptr<TMemoTableX> table;
    t_custrept::ptr<t_bookskld> data;
};

TEST_F(AccountData, ListsOwnAndPublicAccountsAndWritesThroughTheGenerator) {
    data->load();
    EXPECT_EQ(names(), (std::vector<std::string>{"Мой", "Общий"}));   // by owner's name, then name
    params.setvalue("det_sklad_id", "100");   // ignored: a new account always gets a fresh key
    params.setvalue("det_sklad_name", "Счёт 'Б'");
    params.setvalue("det_sklad_comment", "");
    params.setvalue("det_sklad_addr", "");
    params.setvalue("det_cont_id", "1");
    params.setvalue("det_sklad_flag", "N");
    params.setvalue("det_sklad_active", "Y");
    params.setvalue("det_blob_link", "null");
    params.setvalue("det_blob_file", "pic.png");
    stream.write("PNGDATA");
    data->insert();
    const std::string id = params.getvalue("det_sklad_id");
    EXPECT_NE(id, "100");
    EXPECT_EQ(value("select sklad_name from sklads where sklad_id=" + id), "Счёт 'Б'");
    EXPECT_EQ(value("select b.blob_file from blobs b join sklads s on s.blob_link=b.blob_link where s.sklad_id=" + id),
              "pic.png");
    EXPECT_EQ(table->get_item(table->count() - 1)->gettextbyname("blob_count"), "1");

    // Delete takes the picture along.
    params.setvalue("det_blob_link", value("select blob_link from sklads where sklad_id=" + id));
    data->delete_(table->get_item(table->count() - 1));
    EXPECT_EQ(value("select count(*) from blobs"), "0");
    EXPECT_EQ(value("select count(*) from sklads where sklad_id=" + id), "0");
}

}  // namespace
