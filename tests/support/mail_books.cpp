#include "tests/support/mail_books.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace tbtest {

namespace {

void exec(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string why = error ? error : "?";
        sqlite3_free(error);
        throw std::runtime_error(sql + ": " + why);
    }
}

sqlite3* open_new(const std::string& file) {
    std::filesystem::remove(file);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot make " + file);
    }
    return db;
}

// A new file, filled by the function; the connection is closed after it.
template <class Fill>
void with_new_file(const std::string& file, Fill fill) {
    sqlite3* db = open_new(file);
    try {
        fill(db);
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    sqlite3_close(db);
}

void insert(sqlite3* db, const char* sql, const std::vector<std::string>& values) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) throw std::runtime_error(sql);
    for (std::size_t i = 0; i < values.size(); ++i)
        sqlite3_bind_text(stmt, static_cast<int>(i + 1), values[i].data(), static_cast<int>(values[i].size()),
                          SQLITE_TRANSIENT);
    const int rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) throw std::runtime_error(sql);
}

void set_env(const char* name, const std::string& value) { ::setenv(name, value.c_str(), 1); }

}  // namespace

mail_home::mail_home() : home_(dir_.path()) {
    std::filesystem::create_directories(data_home());
    std::filesystem::create_directories(temp());
    for (const char* name : {"HOME", "XDG_DATA_HOME", "TMPDIR"}) {
        const char* v = std::getenv(name);
        saved_.emplace_back(name, v ? v : "\1");
    }
    set_env("HOME", home_);
    set_env("XDG_DATA_HOME", data_home());
    set_env("TMPDIR", temp());
}

mail_home::~mail_home() {
    for (const auto& [name, value] : saved_) {
        if (value == "\1") ::unsetenv(name.c_str());
        else set_env(name.c_str(), value);
    }
}

std::string mail_home::thunderbird_profile(const std::string& name) {
    const std::string root = home_ + ".thunderbird/";
    std::filesystem::create_directories(root + name);
    write_file(root + "profiles.ini", "[Install4F96D1932A9F858E]\nDefault=" + name + "\nLocked=1\n\n[Profile0]\nName=default-release\n"
                                      "IsRelative=1\nPath=" + name + "\n\n[General]\nStartWithLastProfile=1\nVersion=2\n");
    return root + name + "/";
}

std::string mail_home::evolution_book(const std::string& book) {
    const std::string folder = data_home() + "evolution/addressbook/" + book + "/";
    std::filesystem::create_directories(folder);
    return folder + "contacts.db";
}

void make_thunderbird_book(const std::string& file, const std::vector<card_properties>& cards) {
    with_new_file(file, [&](sqlite3* db) {
        exec(db, "PRAGMA journal_mode=WAL");
        exec(db, "CREATE TABLE properties (card TEXT, name TEXT, value TEXT)");
        exec(db, "CREATE TABLE lists (uid TEXT PRIMARY KEY, name TEXT, nickName TEXT, description TEXT)");
        exec(db, "CREATE TABLE list_cards (list TEXT, card TEXT, PRIMARY KEY(list, card))");
        exec(db, "CREATE INDEX properties_card ON properties(card)");
        exec(db, "CREATE INDEX properties_name ON properties(name)");
        exec(db, "PRAGMA user_version = 4");
        exec(db, "BEGIN");
        insert(db, "INSERT INTO lists VALUES (?, ?, ?, ?)", {"list-1", "Семья", "", ""});
        for (const card_properties& card : cards) {
            for (const auto& [name, value] : card.properties)
                insert(db, "INSERT INTO properties VALUES (?, ?, ?)", {card.id, name, value});
            insert(db, "INSERT INTO list_cards VALUES (?, ?)", {"list-1", card.id});
        }
        exec(db, "COMMIT");
    });
}

card_properties thunderbird_card(const std::string& id, const std::string& vcard, const std::string& display_name) {
    return {id, {{"_vCard", vcard}, {"DisplayName", display_name}, {"PopularityIndex", "0"}, {"LastModifiedDate", "1700000000"}}};
}

void make_evolution_book(const std::string& file, const std::vector<std::string>& vcards) {
    with_new_file(file, [&](sqlite3* db) {
        exec(db, "CREATE TABLE folders (folder_id TEXT PRIMARY KEY, version INTEGER, multivalues TEXT, "
                 "lc_collate TEXT, countrycode VARCHAR(2))");
        exec(db, "CREATE TABLE keys (key TEXT PRIMARY KEY, value TEXT, folder_id TEXT REFERENCES folders)");
        exec(db, "CREATE TABLE folder_id (uid TEXT PRIMARY KEY, Rev TEXT, file_as TEXT, file_as_localized TEXT, "
                 "nickname TEXT, full_name TEXT, given_name TEXT, given_name_localized TEXT, family_name TEXT, "
                 "family_name_localized TEXT, is_list INTEGER, list_show_addresses INTEGER, wants_html INTEGER, "
                 "x509Cert INTEGER, pgpCert INTEGER, vcard TEXT, bdata TEXT)");
        exec(db, "CREATE TABLE folder_id_email_list (uid TEXT NOT NULL REFERENCES folder_id(uid) ON DELETE CASCADE, "
                 "value TEXT)");
        exec(db, "INSERT INTO folders VALUES ('folder_id', 12, 'email', 'ru_RU.UTF-8', 'RU')");
        exec(db, "INSERT INTO keys VALUES ('revision', '2024-01-01T00:00:00Z(1)', 'folder_id')");
        exec(db, "BEGIN");
        int n = 0;
        for (const std::string& vcard : vcards)
            insert(db, "INSERT INTO folder_id (uid, Rev, vcard) VALUES (?, ?, ?)",
                   {"pas-id-" + std::to_string(++n), "2024-01-01T00:00:00Z", vcard});
        exec(db, "COMMIT");
    });
}

void make_sqlite_file(const std::string& file, const std::string& statements) {
    with_new_file(file, [&](sqlite3* db) { exec(db, statements); });
}

book_writer::book_writer(const std::string& file, const std::string& statement, bool exclusive) {
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db_);
        throw std::runtime_error("cannot open " + file);
    }
    if (exclusive) exec(db_, "PRAGMA locking_mode=EXCLUSIVE");
    exec(db_, exclusive ? "BEGIN EXCLUSIVE" : "BEGIN IMMEDIATE");
    exec(db_, statement);
}

book_writer::~book_writer() { sqlite3_close(db_); }

std::vector<std::string> folder_names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace tbtest
