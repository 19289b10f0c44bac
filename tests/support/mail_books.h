#pragma once
#include <string>
#include <utility>
#include <vector>

#include "tests/support/temp_dir.h"

struct sqlite3;

// Address books as the desktop's mail clients keep them, made by the test:
// Thunderbird's SQLite book (its schema, write-ahead log, cards as
// properties with a vCard or with the older named properties) in a profile
// that profiles.ini marks, and Evolution's contacts.db (its schema, one
// vCard per contact), in a home folder of the test's own.
namespace tbtest {

// HOME, XDG_DATA_HOME and TMPDIR point into a fresh folder (whose name holds
// an apostrophe) while the object lives; the old values come back after.
class mail_home {
public:
    mail_home();
    ~mail_home();
    mail_home(const mail_home&) = delete;
    mail_home& operator=(const mail_home&) = delete;

    const std::string& home() const { return home_; }   // ends with "/"
    std::string data_home() const { return home_ + "data/"; }
    std::string temp() const { return home_ + "tmp/"; }

    // A profile folder under ~/.thunderbird/ and a profiles.ini whose
    // install section names it as the default; its folder.
    std::string thunderbird_profile(const std::string& name = "x1y2.default-release");
    // The path of the named Evolution book's contacts.db (its folder made).
    std::string evolution_book(const std::string& book = "system");

private:
    temp_dir dir_{"tbmail'home"};
    std::string home_;
    std::vector<std::pair<std::string, std::string>> saved_;   // name, value ("\1" for unset)
};

struct card_properties {
    std::string id;
    std::vector<std::pair<std::string, std::string>> properties;
};

// Thunderbird's book: properties(card, name, value), lists, list_cards,
// user_version 4, write-ahead log; one mailing list "Семья" besides.
void make_thunderbird_book(const std::string& file, const std::vector<card_properties>& cards);
// A Thunderbird card of the vCard alone, with the properties it caches.
card_properties thunderbird_card(const std::string& id, const std::string& vcard, const std::string& display_name);

// Evolution's book: folders, keys and the contacts table "folder_id" with
// one vCard per row.
void make_evolution_book(const std::string& file, const std::vector<std::string>& vcards);

// An SQLite file made new with the statements.
void make_sqlite_file(const std::string& file, const std::string& statements);

// A connection that holds a write transaction on the book open, as the mail
// client does while it saves: the statement runs inside the transaction and
// is neither committed nor rolled back until the object goes. With
// `exclusive` the connection takes the file for itself (as a client in
// exclusive locking mode does), so no other connection can read it.
class book_writer {
public:
    book_writer(const std::string& file, const std::string& statement, bool exclusive);
    ~book_writer();
    book_writer(const book_writer&) = delete;
    book_writer& operator=(const book_writer&) = delete;

private:
    sqlite3* db_ = nullptr;
};

// The names in the folder (no "." and ".."), sorted.
std::vector<std::string> folder_names(const std::string& folder);

}  // namespace tbtest
