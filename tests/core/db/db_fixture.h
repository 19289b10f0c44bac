#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/recording_display.h"
#include "tests/support/test_database.h"

namespace dbtest {

// A fresh database per test, attached through the program's one connection
// (memo_connect); the harness's own attachment (db) checks from outside.
class db_test : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Counts the server transactions of the program's connection: generators
    // g_start, g_commit and g_rollback, moved by database triggers only for
    // the session that asked for counting.
    void count_server_transactions();
    int server_count(const std::string& generator);

    // The first column of the first row of a harness query.
    std::string scalar(const std::string& sql);

    std::unique_ptr<tbtest::test_database> db;
    std::unique_ptr<tbtest::recording_display> screen;
};

// Balances an unbalanced counter and closes the program's connection.
void close_connection();

}  // namespace dbtest
