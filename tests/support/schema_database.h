#pragma once
#include <ibase.h>

#include <optional>
#include <string>
#include <vector>

namespace tbtest {

// A statement parameter: text the server converts to the parameter's type,
// or SQL NULL. A binary (blob) parameter takes the text's bytes.
using sql_param = std::optional<std::string>;

// A fresh Tallybrook database made by the project's own scripts in db/
// (tools/mkdb), in the private engine root, attached with the UTF8
// connection character set as the program attaches. The scripts run once
// per test process into a template file; every instance is a copy of it.
// The file is removed afterwards.
//
//   tbtest::schema_database db;
//   auto rows = db.query("select cons_value from constants where cons_sign=?", {"LAST_BALANCE"});
class schema_database {
public:
    explicit schema_database(const std::string& name = "schema");
    // A copy of another database file made by tools/mkdb.
    schema_database(const std::string& name, const std::string& from);
    ~schema_database();
    schema_database(const schema_database&) = delete;
    schema_database& operator=(const schema_database&) = delete;

    const std::string& path() const { return path_; }
    isc_db_handle* handle() { return &db_; }
    bool attached() const { return db_ != 0; }

    // Runs one statement without result rows in a transaction of its own.
    // Throws std::runtime_error with the server's status text on failure.
    void execute(const std::string& sql, const std::vector<sql_param>& params = {});
    // Runs a select, or an "execute procedure" (one row of its outputs), in
    // a transaction of its own; every value as text (blobs as their bytes),
    // SQL NULL as "<null>".
    std::vector<std::vector<std::string>> query(const std::string& sql,
                                                const std::vector<sql_param>& params = {});

    void detach();
    void attach();

    // Stores the salt and hash of a contact's password (as the server's
    // administrator would, past the login procedures).
    void set_password_hash(int cont_id, const std::string& salt, const std::string& hash);
    // The stored salt and hash of the contact, "<null>" each without them.
    std::vector<std::string> password_hash_of(int cont_id);

    // The template database of this process, made by tools/mkdb on first use.
    static const std::string& template_path();

private:
    std::string path_;
    isc_db_handle db_ = 0;
};

}  // namespace tbtest
