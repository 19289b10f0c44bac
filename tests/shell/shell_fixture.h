#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/recording_display.h"
#include "tests/support/schema_database.h"
#include "tests/support/temp_dir.h"

// Shared pieces of the shell's tests. The whole test process keeps its
// registry, lock files and error log in one temporary folder
// (shelltest::process_folder), set up before the first test.
namespace shelltest {

// The process's folder: "registry/", "runtime/" and "errors/" under it.
const std::string& process_folder();
std::string registry_dir();
std::string errors_dir();

// Puts back parameter-store values when the test ends.
class params_guard {
public:
    explicit params_guard(std::vector<std::string> ids);
    ~params_guard();
    params_guard(const params_guard&) = delete;
    params_guard& operator=(const params_guard&) = delete;

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

// A fresh database from db/ per test, attached through the program's one
// connection, a recording display, and "people id" put back afterwards.
class db_test : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Logs in as far as the services care: "people id" and "people_name".
    void login_as(int id, const std::string& name);

    std::unique_ptr<tbtest::recording_display> screen;
    std::unique_ptr<tbtest::schema_database> db;
    std::unique_ptr<params_guard> params;
};

// A registry value as another program reads it ("<missing>" without it),
// and one written as another program writes it.
std::string registry_value(const std::string& key, const std::string& name);
void put_registry_value(const std::string& key, const std::string& name, const std::string& value);

// The file's whole text, "" when it is missing.
std::string file_text(const std::string& path);
// The file's permission bits.
unsigned file_mode(const std::string& path);

}  // namespace shelltest
