#pragma once
#include <gtest/gtest.h>

#include <QStringList>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/recording_display.h"
#include "tests/support/schema_database.h"
#include "tests/support/temp_dir.h"

class QWidget;

// Shared pieces of the start-up tests. The test process keeps its registry
// and lock files in one temporary folder, set up before the first test;
// every test gets a fresh database from db/, a program folder of its own
// (errors/, temp/, the update script), settings at their defaults pointing
// at the database, and a recording display.
namespace maintest {

const std::string& process_folder();

class start_test : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The program's arguments with "/ns" (no splash) and the extra ones.
    static QStringList arguments(const std::vector<std::string>& extra = {});
    // A copy of the fresh database that nothing has attached (for gfix).
    std::string detached_copy(const std::string& name);
    // gfix on a detached file; fails the test when it fails.
    static void gfix(const std::string& file, const std::vector<std::string>& args);
    // Connects the program's one connection to the test's database and logs
    // the administrator in as far as services care (id, name, rights).
    void connect_and_login();
    // Writes the update script into the program folder.
    void write_script(const std::string& text);
    // The first value of the select on the test's database (own handle).
    std::string value(const std::string& sql);

    std::unique_ptr<tbtest::temp_dir> program;   // the program folder
    std::unique_ptr<tbtest::recording_display> screen;
    std::unique_ptr<tbtest::schema_database> db;
};

// Answers modal windows as they open: each handler gets the window and
// returns true when it dealt with it. Windows nobody handles are cancelled.
class modal_driver {
public:
    using handler = std::function<bool(QWidget* window)>;
    explicit modal_driver(std::vector<handler> handlers);
    ~modal_driver();
    modal_driver(const modal_driver&) = delete;
    modal_driver& operator=(const modal_driver&) = delete;

    // Class names of the modal windows seen, in order.
    std::vector<std::string> seen;

private:
    std::vector<handler> handlers_;
};

// Types text into an edit as the user would (replacing what it holds).
void type_text(QWidget* edit, const std::string& text);

}  // namespace maintest
