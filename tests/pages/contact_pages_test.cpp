// The contact-part pages (full name, address, telephone): what they open
// with, what they write back, the blanks they trim and the apostrophes they
// refuse; the import source and the mail-client review pages.
#include <QLineEdit>

#include "core/base/errors.h"
#include "core/tables/memo_table.h"
#include "tests/pages/page_fixture.h"
#include "tests/support/engine_root.h"
#include "tests/support/mail_books.h"
#include "ui/grid/memo_grid.h"

namespace {

using pagetest::key_values;

class ContactPages : public pagetest::PageTest {
protected:
    std::string text_of(tb::TV_FormUpdtN& d, const char* name) {
        auto* e = d.findChild<QLineEdit*>(QString::fromUtf8(name));
        return e ? e->text().toStdString() : "<none>";
    }
};

TEST_F(ContactPages, PagesOpenWithTheirPartsAndWriteTheComposedText) {
    struct {
        const char* page;
        const char* key;
        std::string stored;
        key_values opened;   // control, text at load
        key_values typed;    // control, text typed before OK
        std::string written;
    } cases[] = {
        {"param fnam", "det_cont_name", "Иван",
         {{"ED_FirstName", "Иван"}, {"ED_Surname", ""}, {"ED_Patronymic", ""}}, {}, "Иван"},
        {"param fnam", "det_cont_name", "Иван Петров Ильич",
         {{"ED_FirstName", "Иван"}, {"ED_Surname", "Петров"}, {"ED_Patronymic", "Ильич"}},
         {{"ED_Surname", "  Сидоров "}}, "Иван Сидоров Ильич"},
        {"param fnam", "det_cont_name", "Иван", {}, {{"ED_FirstName", " "}}, ""},
        {"param addr", "det_addr_name", "ул. Ленина, 1\r\n123456 Москва\r\nРоссия",
         {{"ED_Street", "ул. Ленина, 1"}, {"ED_Postcode", "123456"}, {"ED_City", "Москва"}, {"CB_Country", "Россия"}},
         {{"ED_Region", " Московская обл. "}}, "ул. Ленина, 1\r\n123456, Москва, Московская обл.\r\nРоссия"},
        {"param phon", "det_addr_name", "+380 (44) 1234567",
         {{"CB_Country", "Украина"}, {"ED_CityCode", "44"}, {"ED_Number", "1234567"}}, {}, "+380 (44) 1234567"},
        {"param phon", "det_addr_name", "+7 (495) 1234567", {}, {{"CB_Country", "(Нет)"}, {"ED_Number", " 765 "}},
         "(495) 765"},
        {"param phon", "det_addr_name", "+999 (1) 2", {{"CB_Country", "(Нет)"}}, {}, "(1) 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " " + c.stored);
        tb::TParam list;
        list.setvalue(c.key, c.stored);
        auto d = open(c.page, list);
        for (const auto& [name, text] : c.opened) EXPECT_EQ(text_of(*d, name.c_str()), text) << name;
        for (const auto& [name, text] : c.typed) set_text(*d, name, text);
        EXPECT_EQ(save(*d), "");
        EXPECT_EQ(list.getvalue(c.key), c.written);
        // The trimmed texts are shown.
        for (const auto& [name, text] : c.typed)
            EXPECT_EQ(text_of(*d, name.c_str()), QString::fromStdString(text).trimmed().toStdString());
    }
}

TEST_F(ContactPages, AnApostropheIsRefusedAtTheFirstField) {
    const std::string bad = "|Недопустимый символ в строке.|";
    struct {
        const char* page;
        key_values typed;
        std::string note;
    } cases[] = {
        {"param fnam", {{"ED_Surname", "Л'Ив"}, {"ED_FirstName", "Д'Арк"}}, "ED_Surname" + bad},
        {"param fnam", {{"ED_Patronymic", "О'Нил"}}, "ED_Patronymic" + bad},
        {"param addr", {{"ED_Region", "a'"}, {"ED_Postcode", "1'"}}, "ED_Region" + bad},
        {"param addr", {{"CB_Country", "Кот д'Ивуар"}}, "CB_Country" + bad},
        {"param phon", {{"ED_Number", "1'2"}}, "ED_Number" + bad},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        EXPECT_EQ(save_with(c.page, {{"det_cont_name", ""}, {"det_addr_name", ""}}, c.typed), c.note);
    }
}

TEST_F(ContactPages, ImportSourceGivesItsSign) {
    tb::TParam list;
    auto d = open("param abls", list);
    EXPECT_EQ(d->windowTitle().toStdString(), " Источник импорта");
    auto* grid = d->findChild<tb::TMemoGridX*>(QStringLiteral("mg_main"));
    ASSERT_NE(grid, nullptr);
    grid->golast();
    EXPECT_EQ(save(*d), "");
    EXPECT_EQ(list.getvalue("addr_sign"), "CSV");
    grid->gofirst();
    EXPECT_EQ(save(*d), "");
    EXPECT_EQ(list.getvalue("addr_sign"), "MS_OUTLOOK");
}

TEST_F(ContactPages, TheReviewPageOffersEveryContactOfTheMailClient) {
    tbtest::mail_home home;
    tb::TParam list;
    tb::TMemoTableX contacts;
    list.setobject("table_import", &contacts);
    try {
        open("param imab", list);
        ADD_FAILURE() << "the page opened without an address book";
    } catch (const tb::e_error& e) {
        EXPECT_STREQ(e.what(), "Невозможно запустить MS Outlook.  ");
    }

    auto card = [](const std::string& name) { return "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:" + name + "\r\nEND:VCARD\r\n"; };
    tbtest::make_evolution_book(home.evolution_book(), {card("Анна"), card("Кофе ☕ Бар"), card("Д'Артаньян")});
    auto d = open("param imab", list);
    EXPECT_EQ(d->windowTitle().toStdString(), " Импорт из адресной книги MS Outlook");
    auto* grid = d->findChild<tb::TMemoGridX*>(QStringLiteral("mg_main"));
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->rowcount(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(contacts.get_item(i)->checked) << i;
    EXPECT_EQ(grid->displaytext(grid->itemcol(0), grid->recordrow(2)), "Д'Артаньян");
    d->grab().save(QString::fromStdString(tbtest::engine_root::binary_dir() + "imab_page.png"));

    // A name the database cannot hold keeps the page open at its row.
    grid->gofirst();
    EXPECT_EQ(save(*d), "mg_main|Контакт \"Кофе ☕ Бар\": символ «☕» (U+2615) нельзя сохранить в базе данных.|");
    EXPECT_EQ(grid->currecord(), contacts.get_item(1));
    // Edited in place, it passes and the edit is kept for the import.
    grid->setcelltext(grid->itemcol(0), grid->recordrow(1), "Кофе Бар");
    EXPECT_EQ(save(*d), "");
    EXPECT_EQ(contacts.get_item(1)->gettextbyname("fullname"), "Кофе Бар");
}

}  // namespace
