#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/base/errors.h"
#include "core/db/memo_facade.h"
#include "core/tables/memo_record.h"
#include "core/tables/memo_table.h"
#include "platform/automation/mail_contacts.h"
#include "shell/contact_import.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/mail_books.h"

namespace {

using namespace tb;
using rows_t = std::vector<std::vector<std::string>>;

std::vector<std::string> record_texts(const TMemoTableX& t, int i) {
    std::vector<std::string> out;
    for (int f = 0; f < t.fieldcount(); ++f) out.push_back(t.get_item(i)->gettext(f));
    return out;
}

class CsvReader : public ::testing::Test {
protected:
    std::string write(const std::string& bytes) {
        const std::string path = dir.file("contacts.csv");
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    tbtest::temp_dir dir{"tbcsv"};
    TMemoTableX columns, rows;
};

TEST_F(CsvReader, CellsAndLinesOfAnyLineEnd) {
    struct line_case {
        const char* name;
        std::string bytes;
        std::vector<std::string> headers;
        rows_t lines;
    };
    // "Имя" and "Тел" in windows-1251.
    const std::string name = "\xC8\xEC\xFF", phone = "\xD2\xE5\xEB";
    const std::vector<line_case> cases = {
        {"CR LF, trailing semicolon on the header", name + ";" + phone + ";\r\nA;1\r\n", {"Имя", "Тел"}, {{"A", "1"}}},
        {"LF, a short and a long line", name + ";" + phone + "\nA\nB;2;3;4\n", {"Имя", "Тел"}, {{"A", ""}, {"B", "2"}}},
        {"CR alone, no last line end", name + ";" + phone + "\rA;1\rB;2", {"Имя", "Тел"}, {{"A", "1"}, {"B", "2"}}},
        {"an empty line is an empty record", name + "\r\n\r\nC\r\n", {"Имя"}, {{""}, {"C"}}},
        {"a semicolon always splits", name + ";" + phone + "\r\n;x;\r\n", {"Имя", "Тел"}, {{"", "x"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        csv_read_file(columns, rows, write(c.bytes));
        std::vector<std::string> headers;
        for (int i = 0; i < columns.count(); ++i) {
            headers.push_back(columns.get_item(i)->gettextbyname("csv_name"));
            EXPECT_EQ(columns.get_item(i)->gettextbyname("csv_field"), "csv_" + std::to_string(i));
        }
        EXPECT_EQ(headers, c.headers);
        rows_t lines;
        for (int i = 0; i < rows.count(); ++i) lines.push_back(record_texts(rows, i));
        EXPECT_EQ(lines, c.lines);
    }
}

TEST_F(CsvReader, AMissingFileRaisesAndReadsNothing) {
    columns.addfield("keep", ftChar, 8);
    EXPECT_THROW(csv_read_file(columns, rows, dir.file("none.csv")), e_error);
    EXPECT_GE(columns.fieldindex("keep"), 0);
}

class ContactImport : public shelltest::db_test {
protected:
    void SetUp() override {
        db_test::SetUp();
        login_as(1, "admin");
    }
    rows_t imported() {
        return db->query("select cont_name, cont_nick, cont_org, cont_job, cont_assistant, cont_comment, "
                         "extract(year from cont_bday), cont_writer from contacts where cont_id>2 order by cont_id");
    }
    rows_t addresses() {
        return db->query("select c.cont_name, a.adtp_id, a.addr_name, a.addr_comment from addrbook a "
                         "join contacts c on c.cont_id=a.cont_id order by a.cont_id, a.adtp_id");
    }
};

TEST_F(ContactImport, CsvImportWritesTheCheckedLinesAndTargets) {
    TMemoTableX rows, map;
    rows.setfieldnames({"csv_0", "csv_1", "csv_2", "csv_3"});
    const std::string long_name(90, 'N');
    rows.appendvalues({"О'Брайен", "ob@example.org", "12.03.1980", "Ник"})->checked = true;
    rows.appendvalues({"Пропущен", "x@example.org", "", ""})->checked = false;
    rows.appendvalues({long_name, "", "", ""})->checked = true;
    map.setfieldnames({"adtp_id", "adtp_csv", "impt_csv", "csv_field"});
    map.appendvalues({"-1", "Полное имя", "", "csv_0"})->checked = true;
    map.appendvalues({"-2", "Псевдоним", "", "csv_3"})->checked = false;   // unchecked: empty
    map.appendvalues({"-6", "День рождения", "", "csv_2"})->checked = true;
    map.appendvalues({"19", "Электронная почта", "", "csv_1"})->checked = true;
    map.appendvalues({"11", "Мобильный телефон", "", ""})->checked = false;
    ImportCsvContacts(rows, map);
    EXPECT_EQ(imported(), (rows_t{{"О'Брайен", "", "", "", "", "получен из CSV-файла", "1980", "1"},
                                  {std::string(80, 'N'), "", "", "", "", "получен из CSV-файла", "1900", "1"}}));
    EXPECT_EQ(addresses(), (rows_t{{"О'Брайен", "19", "ob@example.org", ""}}));
}

TEST_F(ContactImport, ABirthdayThatIsNoDateRollsBackTheWholeImport) {
    TMemoTableX rows, map;
    rows.setfieldnames({"csv_0", "csv_1"});
    rows.appendvalues({"Первый", "01.02.1990"})->checked = true;
    rows.appendvalues({"Второй", "вчера"})->checked = true;
    map.setfieldnames({"adtp_id", "adtp_csv", "impt_csv", "csv_field"});
    map.appendvalues({"-1", "Полное имя", "", "csv_0"})->checked = true;
    map.appendvalues({"-6", "День рождения", "", "csv_1"})->checked = true;
    EXPECT_ANY_THROW(ImportCsvContacts(rows, map));
    EXPECT_TRUE(imported().empty());
}

// Lines holding a character the database cannot store are named together
// and nothing is imported: no contact comes in without part of its values.
TEST_F(ContactImport, LinesWithCharactersTheDatabaseCannotStoreAreReportedAndNothingIsWritten) {
    TMemoTableX rows, map;
    rows.setfieldnames({"csv_0", "csv_1"});
    rows.appendvalues({"Первый", "p@example.org"})->checked = true;
    rows.appendvalues({"Второй ☕", "v@example.org"})->checked = true;
    rows.appendvalues({"Третий", "t@例え.jp"})->checked = true;
    rows.appendvalues({"Пропущен 😀", ""})->checked = false;   // not marked: not looked at
    map.setfieldnames({"adtp_id", "adtp_csv", "impt_csv", "csv_field"});
    map.appendvalues({"-1", "Полное имя", "", "csv_0"})->checked = true;
    map.appendvalues({"19", "Электронная почта", "", "csv_1"})->checked = true;
    try {
        ImportCsvContacts(rows, map);
        ADD_FAILURE() << "imported";
    } catch (const e_error& e) {
        EXPECT_STREQ(e.what(),
                     "Контакты не импортированы: в отмеченных контактах есть символы, которые нельзя сохранить в "
                     "базе данных.\r\r«Второй ☕»: символ «☕» (U+2615)\r«Третий»: символ «例» (U+4F8B)\r\r"
                     "Исправьте эти контакты или снимите с них отметку.  ");
    }
    EXPECT_TRUE(imported().empty());
    EXPECT_TRUE(addresses().empty());
    // Unmarked, the other lines come in.
    rows.get_item(1)->checked = rows.get_item(2)->checked = false;
    ImportCsvContacts(rows, map);
    EXPECT_EQ(imported().size(), 1u);
}

TEST_F(ContactImport, MailClientContactsGoFromTheBookIntoTheDatabase) {
    tbtest::mail_home home;
    db->execute("update addrtypes set adtp_msoutlook='EMAIL2ADDRESS' where adtp_id=20");   // other case
    const std::string long_name(90, 'N');
    tbtest::make_evolution_book(
        home.evolution_book(),
        {"BEGIN:VCARD\r\nVERSION:3.0\r\nN:Д'Арк;Жанна;;;\r\nFN:Д'Арк Жанна\r\nNICKNAME:Жанна\r\nORG:Орлеан;Штаб\r\n"
         "TITLE:Дева\r\nX-EVOLUTION-ASSISTANT:Пьер\r\nBDAY:2999-01-06\r\n"
         "EMAIL;TYPE=WORK:/o=Orleans/cn=Jeanne\r\nEMAIL:jd@example.org\r\nTEL;TYPE=CELL:+33 1\r\n"
         "ADR;TYPE=WORK:;;Rue 1;Orleans;;45000;France\r\nEND:VCARD\r\n",
         "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Пропущен\r\nEMAIL:skip@example.org\r\nEND:VCARD\r\n",
         "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:" + long_name + "\r\nBDAY:1950-03-04\r\nEND:VCARD\r\n"});
    TMemoTableX table;
    outlook_read_contacts(table);
    ASSERT_EQ(table.count(), 3);
    for (int i = 0; i < table.count(); ++i) table.get_item(i)->checked = i != 1;
    ImportOutlookContacts(table);
    EXPECT_EQ(imported(), (rows_t{{"Д'Арк Жанна", "Жанна", "Орлеан", "Дева", "Пьер",
                                   "получен из адресной книги MS Outlook", "1900", "1"},
                                  {std::string(80, 'N'), "", "", "", "", "получен из адресной книги MS Outlook", "1950", "1"}}));
    // The first address has no at sign and stays out; the second goes in
    // as the client's second address.
    EXPECT_EQ(addresses(), (rows_t{{"Д'Арк Жанна", "11", "+33 1", ""},
                                   {"Д'Арк Жанна", "20", "jd@example.org", ""},
                                   {"Д'Арк Жанна", "24", "Rue 1\r\n45000, Orleans\r\nFrance", ""}}));
}

TEST_F(ContactImport, AContactTheDatabaseCannotStoreStopsTheImportBeforeAnyWrite) {
    TMemoTableX table;
    for (const std::string& f : outlook_contact_fields()) table.addfield(f, ftChar, 1024);
    auto add = [&](const std::string& name, const char* field, const std::string& text) {
        TMemoRecdX* r = table.append();
        r->settextbyname("fullname", name);
        if (field) r->settextbyname(field, text);
        r->checked = true;
        return r;
    };
    add("Первый", "email1address", "a@example.org");
    add("Второй", "nickname", "Кофе ☕");
    add("Третий", "department", "部");                         // not imported
    add(std::string(80, 'N') + "日", nullptr, "");             // beyond the name's 80 characters
    const std::string note = "Контакт \"Второй\": символ «☕» (U+2615) нельзя сохранить в базе данных.";
    const contact_fault fault = FindUnstorableOutlookContact(table);
    EXPECT_EQ(fault.record, 1);
    EXPECT_EQ(fault.note, note);
    try {
        ImportOutlookContacts(table);
        ADD_FAILURE() << "imported";
    } catch (const e_error& e) {
        EXPECT_EQ(std::string(e.what()), note);
    }
    EXPECT_TRUE(imported().empty());

    table.get_item(1)->checked = false;
    EXPECT_EQ(FindUnstorableOutlookContact(table).record, -1);
    ImportOutlookContacts(table);
    EXPECT_EQ(imported().size(), 3u);
    // A character outside windows-1251 in an address is found too.
    table.get_item(1)->checked = true;
    table.get_item(1)->settextbyname("nickname", "");
    table.get_item(1)->settextbyname("mobiletelephonenumber", "+7 ₽");
    EXPECT_EQ(FindUnstorableOutlookContact(table).note,
              "Контакт \"Второй\": символ «₽» (U+20BD) нельзя сохранить в базе данных.");
}

}  // namespace
