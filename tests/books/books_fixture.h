#pragma once
#include <gtest/gtest.h>

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/recording_display.h"
#include "tests/support/schema_database.h"
#include "tests/support/temp_dir.h"

class QMdiArea;

// Every books test: a fresh database made from db/ with the program's one
// connection attached to it and the administrator (contact 1) logged in as
// far as rights care, a recording display, a private temporary and error
// folder, an INI profile of its own and the MDI area of a stand-in main
// window.
namespace bookstest {

class books_test : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The rows of the select on the test's database (its own handle).
    std::vector<std::vector<std::string>> rows(const std::string& sql, const std::vector<tbtest::sql_param>& params = {}) {
        return db->query(sql, params);
    }
    std::string value(const std::string& sql);
    // Gives contact 1 only the scheme with these actions (rights reloaded).
    void grant_only(const std::vector<int>& actions);
    // The texts of the boxes shown so far.
    std::vector<std::string> box_texts() const;

    // Runs the action inside the next modal loop; a window still modal some
    // seconds later fails the test and is closed.
    void on_modal(std::function<void(QWidget* window)> action);

    std::unique_ptr<tbtest::temp_dir> folder;
    std::unique_ptr<tbtest::recording_display> screen;
    std::unique_ptr<tbtest::schema_database> db;
    std::unique_ptr<QWidget> main_window;
    QMdiArea* mdi = nullptr;
};

// Files of the test in a folder: name and bytes.
std::string write_test_file(const std::string& folder, const std::string& name, const std::string& bytes);

}  // namespace bookstest
