// The mail client's contacts read from real address-book files that the
// test makes in a home folder of its own: Thunderbird's default profile,
// Evolution's books, locked, empty, broken and unreadable books.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/base/errors.h"
#include "core/tables/memo_record.h"
#include "core/tables/memo_table.h"
#include "platform/automation/address_books.h"
#include "platform/automation/mail_contacts.h"
#include "tests/support/mail_books.h"
#include "tests/support/recording_display.h"

namespace {

using rows_t = std::vector<std::vector<std::string>>;

const char* const kCannotStart = "Невозможно запустить MS Outlook.  ";
const char* const kNoAccess = "Нет доступа к адресной книге MS Outlook.  ";

std::string card(const std::string& lines, const char* version = "3.0") {
    return std::string("BEGIN:VCARD\r\nVERSION:") + version + "\r\n" + lines + "END:VCARD\r\n";
}

class MailContacts : public ::testing::Test {
protected:
    // The error of the read, "" when it passed.
    std::string read() {
        try {
            tb::outlook_read_contacts(table);
            return "";
        } catch (const tb::e_error& e) {
            return e.what();
        }
    }
    rows_t shown(const std::vector<std::string>& fields) const {
        rows_t out;
        for (int i = 0; i < table.count(); ++i) {
            std::vector<std::string>& row = out.emplace_back();
            for (const std::string& f : fields) {
                const tb::TMemoRecdX* r = table.get_item(i);
                row.push_back(r->isnullbyname(f) ? "" : r->gettextbyname(f));
            }
        }
        return out;
    }
    std::vector<std::string> warnings() const {
        std::vector<std::string> out;
        for (const auto& box : screen.boxes) out.push_back(box.text);
        return out;
    }

    tbtest::recording_display screen;
    tbtest::mail_home home;
    tb::TMemoTableX table;
};

TEST_F(MailContacts, WithoutAnAddressBookTheClientCannotStart) {
    // A profiles.ini whose default profile has no book yet, and an
    // Evolution folder without a book.
    home.thunderbird_profile();
    std::filesystem::create_directories(home.data_home() + "evolution/addressbook/system");
    EXPECT_EQ(read(), kCannotStart);
    EXPECT_EQ(table.fieldcount(), 48);
    EXPECT_EQ(table.count(), 0);
}

TEST_F(MailContacts, TheDefaultProfileIsTheOneProfilesIniMarks) {
    const std::string root = home.home() + ".thunderbird/";
    for (const char* name : {"a.default", "b.default-release", "c.only"}) std::filesystem::create_directories(root + name);
    const std::string elsewhere = home.home() + "elsewhere";
    std::filesystem::create_directories(elsewhere);
    struct {
        const char* name;
        std::string ini;
        std::string expected;
    } cases[] = {
        {"an install's default wins over Default=1",
         "[Profile1]\nName=old\nIsRelative=1\nPath=a.default\nDefault=1\n\n[Profile0]\nName=new\nIsRelative=1\n"
         "Path=b.default-release\n\n[Install4F96D1932A9F858E]\nDefault=b.default-release\nLocked=1\n",
         root + "b.default-release"},
        {"an install whose profile is gone", "[Install1]\nDefault=gone.default\n\n[Profile0]\nPath=a.default\nIsRelative=1\nDefault=1\n",
         root + "a.default"},
        {"an absolute path", "[Profile0]\r\nName=x\r\nIsRelative=0\r\nPath=" + elsewhere + "\r\nDefault=1\r\n", elsewhere},
        {"the only profile", "[General]\nStartWithLastProfile=1\n\n[Profile0]\nName=c\nIsRelative=1\nPath=c.only\n",
         root + "c.only"},
        {"two profiles, none marked", "[Profile0]\nIsRelative=1\nPath=a.default\n[Profile1]\nIsRelative=1\nPath=c.only\n", ""},
    };
    for (const auto& c : cases) {
        tbtest::write_file(root + "profiles.ini", c.ini);
        EXPECT_EQ(tb::thunderbird_default_profile(root), c.expected) << c.name;
    }
    std::filesystem::remove(root + "profiles.ini");
    EXPECT_EQ(tb::thunderbird_default_profile(root), "");
}

TEST_F(MailContacts, BothClientsBooksAreReadInOrder) {
    const std::string profile = home.thunderbird_profile();
    tbtest::make_thunderbird_book(
        profile + "abook.sqlite",
        {tbtest::thunderbird_card("c1",
                                  card("EMAIL;PREF=1:mary@example.org\r\nFN:Мэри О'Брайен\r\nN:О'Брайен;Мэри;;;\r\n"
                                       "TEL;TYPE=cell;VALUE=TEXT:+7 916 000-00-01\r\nBDAY;VALUE=DATE:19800312\r\nUID:c1\r\n",
                                       "4.0"),
                                  "Мэри О'Брайен"),
         // An older card without a vCard.
         {"c2", {{"DisplayName", "Жан Д'Арк"}, {"PrimaryEmail", "jeanne@example.org"}, {"WorkPhone", "+33 1"}}}});
    tbtest::make_thunderbird_book(profile + "history.sqlite", {tbtest::thunderbird_card(
                                                                   "h1", card("FN:Сбор Адресов\r\nEMAIL:col@example.org\r\n", "4.0"),
                                                                   "Сбор Адресов")});
    tbtest::make_evolution_book(
        home.evolution_book(),
        {card("N:Петров;Иван;;;\r\nFN;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:=D0=98=D0=B2=D0=B0=D0=BD =D0=9F=D0=B5=\r\n"
              "=D1=82=D1=80=D0=BE=D0=B2\r\nEMAIL;TYPE=WORK:ivan@example.org\r\nTEL;TYPE=HOME,VOICE:+7 495 1\r\n"
              "NOTE:длинная замет\r\n ка\r\n"),
         card("FN:Семья\r\nX-EVOLUTION-LIST:TRUE\r\nEMAIL:ivan@example.org\r\n"),
         "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Оборванный\r\n",   // cut short
         card("FN:Ли Д'Анна\r\nORG:Банк;\r\nTITLE:Кассир\r\n")});
    tbtest::make_evolution_book(home.evolution_book("1700000000.1234.5@host"), {card("FN:Вторая Книга\r\n")});
    const std::vector<std::string> profile_files = tbtest::folder_names(profile);

    EXPECT_EQ(read(), "");
    EXPECT_EQ(shown({"fullname", "email1address", "mobiletelephonenumber", "businesstelephonenumber",
                     "hometelephonenumber", "birthday", "companyname", "jobtitle"}),
              (rows_t{{"Мэри О'Брайен", "mary@example.org", "+7 916 000-00-01", "", "", "12.03.1980", "", ""},
                      {"Жан Д'Арк", "jeanne@example.org", "", "+33 1", "", "", "", ""},
                      {"Сбор Адресов", "col@example.org", "", "", "", "", "", ""},
                      {"Иван Петров", "ivan@example.org", "", "", "+7 495 1", "", "", ""},
                      {"Ли Д'Анна", "", "", "", "", "", "Банк", "Кассир"},
                      {"Вторая Книга", "", "", "", "", "", "", ""}}));
    EXPECT_EQ(warnings(), (std::vector<std::string>{
                              "Некоторые контакты адресной книги повреждены и не будут импортированы (пропущено: 1).  "}));
    // Read only: nothing was added beside the books, and no copy was left.
    EXPECT_EQ(tbtest::folder_names(profile), profile_files);
    EXPECT_EQ(tbtest::folder_names(home.temp()), std::vector<std::string>{});
}

TEST_F(MailContacts, ABookTheClientHoldsLockedIsReadFromACopy) {
    struct {
        const char* name;
        bool thunderbird;
        bool exclusive;
    } cases[] = {
        {"Thunderbird writing in log mode", true, false},
        {"Thunderbird holding the file for itself", true, true},
        {"Evolution in the middle of a save", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(home.home() + ".thunderbird");
        std::filesystem::remove_all(home.data_home() + "evolution");
        std::string file;
        std::string pending;
        if (c.thunderbird) {
            file = home.thunderbird_profile() + "abook.sqlite";
            tbtest::make_thunderbird_book(file, {tbtest::thunderbird_card("c1", card("FN:Сохранённый\r\n", "4.0"), "")});
            pending = "INSERT INTO properties VALUES ('c2', '_vCard', 'BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Несохранённый\r\nEND:VCARD\r\n')";
        } else {
            file = home.evolution_book();
            tbtest::make_evolution_book(file, {card("FN:Сохранённый\r\n")});
            pending = "INSERT INTO folder_id (uid, vcard) VALUES ('x', 'BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Несохранённый\r\nEND:VCARD\r\n')";
        }
        tbtest::book_writer client(file, pending, c.exclusive);
        const std::vector<std::string> book_files = tbtest::folder_names(file.substr(0, file.rfind('/') + 1));
        EXPECT_EQ(read(), "");
        EXPECT_EQ(shown({"fullname"}), (rows_t{{"Сохранённый"}}));
        EXPECT_EQ(tbtest::folder_names(file.substr(0, file.rfind('/') + 1)), book_files);
        EXPECT_EQ(tbtest::folder_names(home.temp()), std::vector<std::string>{});
    }
}

TEST_F(MailContacts, AnEmptyBookGivesNoContacts) {
    const std::string profile = home.thunderbird_profile();
    tbtest::make_thunderbird_book(profile + "abook.sqlite", {});
    tbtest::write_file(profile + "history.sqlite", "");   // made, never opened
    tbtest::make_evolution_book(home.evolution_book(), {});
    EXPECT_EQ(read(), "");
    EXPECT_EQ(table.fieldcount(), 48);
    EXPECT_EQ(table.count(), 0);
    EXPECT_TRUE(screen.boxes.empty());
}

TEST_F(MailContacts, ABookThatCannotBeReadIsNoAccess) {
    const std::string profile = home.thunderbird_profile();
    const std::string evolution = home.evolution_book();
    struct {
        const char* name;
        std::string file;
        std::string bytes;
    } cases[] = {
        {"a file that is no database", evolution, std::string(4096, 'x')},
        // An address book of an older client, without the properties table.
        {"a database of another schema", profile + "history.sqlite", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tbtest::make_thunderbird_book(profile + "abook.sqlite", {tbtest::thunderbird_card("c1", card("FN:A\r\n", "4.0"), "A")});
        tbtest::make_evolution_book(evolution, {card("FN:B\r\n")});
        std::filesystem::remove(profile + "history.sqlite");
        if (c.bytes.empty()) tbtest::make_sqlite_file(c.file, "CREATE TABLE cards (uid TEXT PRIMARY KEY, localId INTEGER)");
        else tbtest::write_file(c.file, c.bytes);
        EXPECT_EQ(read(), kNoAccess);
        EXPECT_EQ(table.count(), 0);
    }
    EXPECT_EQ(tbtest::folder_names(home.temp()), std::vector<std::string>{});
}

}  // namespace
