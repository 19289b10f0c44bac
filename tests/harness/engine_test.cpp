#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/support/engine_root.h"
#include "tests/support/test_database.h"

namespace {

TEST(EngineHarness, CreatesDialect1Win1251DatabaseAndKeepsCyrillic) {
    tbtest::test_database db("harness");
    ASSERT_TRUE(std::filesystem::exists(db.path()));

    auto info = db.query(
        "select mon$sql_dialect, rdb$character_set_name from mon$database, rdb$database");
    ASSERT_EQ(info.size(), 1u);
    EXPECT_EQ(info[0][0], "1");
    EXPECT_EQ(info[0][1].substr(0, 7), "WIN1251");

    db.execute("create table t (id integer, name varchar(40))");
    db.execute("insert into t values (1, 'Ёлка и №5 — Ъъ')");
    auto rows = db.query("select id, name, char_length(name), octet_length(name) from t");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][1], "Ёлка и №5 — Ъъ");
    EXPECT_EQ(rows[0][2], "14");
    EXPECT_EQ(rows[0][3], "14");
}

TEST(EngineHarness, EngineRootIsPrivate) {
    auto& root = tbtest::engine_root::get();
    const char* fb = std::getenv("FIREBIRD");
    ASSERT_NE(fb, nullptr);
    EXPECT_EQ(std::string(fb), root.path());
    EXPECT_TRUE(std::filesystem::exists(root.path() + "firebird.conf"));
    EXPECT_TRUE(std::filesystem::is_regular_file(root.path() + "intl/libfbintl.so"));
}

TEST(EngineHarness, ErrorsCarryServerText) {
    tbtest::test_database db("harness_err");
    try {
        db.execute("select * from no_such_table");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("NO_SUCH_TABLE"), std::string::npos) << e.what();
    }
}

}  // namespace
