#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/shell/contact_import.h"
#include "core/base/errors.h"
#include "core/db/memo_facade.h"
#include "core/tables/memo_record.h"
#include "core/tables/memo_table.h"
#include "platform/automation/mail_contacts.h"
#include "tests/app/shell/shell_fixture.h"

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

TEST_F(ContactImport, MailClientContactsMapTheirAddressesByTheClientsProperties) {
    db->execute("update addrtypes set adtp_msoutlook='EMAIL2ADDRESS' where adtp_id=20");   // other case
    TMemoTableX table;
    try {
        outlook_read_contacts(table);
        ADD_FAILURE() << "a client was reached";
    } catch (const e_error& e) {
        EXPECT_STREQ(e.what(), "Невозможно запустить MS Outlook.  ");
    }
    EXPECT_EQ(table.fieldcount(), 48);
    auto set = [&](TMemoRecdX* r, const char* field, const std::string& text) { r->settextbyname(field, text); };
    TMemoRecdX* r = table.append();
    set(r, "fullname", "Д'Арк Жанна");
    set(r, "nickname", "Жанна");
    set(r, "companyname", "Орлеан");
    set(r, "jobtitle", "Дева");
    set(r, "assistantname", "Пьер");
    set(r, "email2address", "jd@example.org");
    set(r, "mobiletelephonenumber", "+33 1");
    r->checked = true;
    table.append()->checked = false;
    ImportOutlookContacts(table);
    EXPECT_EQ(imported(), (rows_t{{"Д'Арк Жанна", "Жанна", "Орлеан", "Дева", "Пьер",
                                   "получен из адресной книги MS Outlook", "1900", "1"}}));
    EXPECT_EQ(addresses(), (rows_t{{"Д'Арк Жанна", "11", "+33 1", ""}, {"Д'Арк Жанна", "20", "jd@example.org", ""}}));
}

}  // namespace
