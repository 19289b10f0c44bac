#pragma once
#include <ibase.h>

#include <string>
#include <vector>

namespace tbtest {

// Throws std::runtime_error with the interpreted status lines when the
// status vector holds an error.
void check_status(const ISC_STATUS* status, const std::string& what);

// A transaction of its own on an attachment: rolled back unless committed.
struct test_transaction {
    ISC_STATUS_ARRAY st{};
    isc_tr_handle tr = 0;
    explicit test_transaction(isc_db_handle* db);
    void commit();
    ~test_transaction();
    test_transaction(const test_transaction&) = delete;
    test_transaction& operator=(const test_transaction&) = delete;
};

// A fresh SQL dialect 1 database with default character set WIN1251, made
// through the embedded engine in the private engine root, attached with the
// UTF8 connection character set. The file is removed afterwards.
class test_database {
public:
    explicit test_database(const std::string& name = "test");
    ~test_database();
    test_database(const test_database&) = delete;
    test_database& operator=(const test_database&) = delete;

    const std::string& path() const { return path_; }
    isc_db_handle* handle() { return &db_; }
    bool attached() const { return db_ != 0; }

    // Runs one statement without result rows in a transaction of its own.
    void execute(const std::string& sql);
    // Runs a select in a transaction of its own; every value as text,
    // SQL NULL as "<null>".
    std::vector<std::vector<std::string>> query(const std::string& sql);

    void detach();
    void attach();

private:
    std::string path_;
    isc_db_handle db_ = 0;
};

}  // namespace tbtest
