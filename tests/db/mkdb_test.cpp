// The create tool: it makes a database from db/ and never overwrites a file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/engine_root.h"
#include "tests/support/schema_database.h"
#include "tests/support/temp_dir.h"

namespace {

std::string mkdb() { return tbtest::engine_root::source_dir() + "tools/mkdb"; }

TEST(Mkdb, RefusesToOverwriteAnExistingFile) {
    tbtest::engine_root::get();
    tbtest::temp_dir dir("tbmkdb");
    const std::string file = dir.file("tbdata.fdb");
    tbtest::write_file(file, "not a database");
    EXPECT_NE(tbtest::run_program(mkdb(), {file}), 0);
    EXPECT_EQ(tbtest::read_file(file), "not a database");
}

TEST(Mkdb, RefusesBadArguments) {
    tbtest::engine_root::get();
    tbtest::temp_dir dir("tbmkdb");
    EXPECT_NE(tbtest::run_program(mkdb(), {}), 0);
    EXPECT_NE(tbtest::run_program(mkdb(), {dir.file("no/such/folder/tbdata.fdb")}), 0);
    EXPECT_NE(tbtest::run_program(mkdb(), {dir.file("it's.fdb")}), 0);
    EXPECT_FALSE(std::filesystem::exists(dir.file("it's.fdb")));
}

TEST(Mkdb, MakesADatabaseTheProgramCanOpen) {
    // The template of this process is made by the tool.
    const std::string& file = tbtest::schema_database::template_path();
    EXPECT_GT(std::filesystem::file_size(file), 0u);
    // Copies of it attach side by side.
    tbtest::schema_database a, b;
    a.execute("insert into country(country_id,country_name)values('99','Тест')");
    EXPECT_EQ(a.query("select count(*) from country where country_id=99").at(0).at(0), "1");
    EXPECT_EQ(b.query("select count(*) from country where country_id=99").at(0).at(0), "0");
}

TEST(Mkdb, EveryDatabaseGetsItsOwnAdministratorSaltAndHash) {
    tbtest::temp_dir dir("tbmkdb");
    const std::string first = dir.file("first.fdb");
    ASSERT_EQ(tbtest::run_program(mkdb(), {first}), 0);
    const std::string select =
        "select c.cont_code, p.cont_salt, p.cont_hash from contacts c join passwords p on p.cont_id = c.cont_id "
        "where c.cont_id=1";
    tbtest::schema_database a("mkdb_a", first);
    tbtest::schema_database b;   // the process's template, made by the tool too
    const auto one = a.query(select).at(0);
    const auto other = b.query(select).at(0);
    EXPECT_EQ(one[0], "admin");
    ASSERT_EQ(one[1].size(), 32u);
    ASSERT_EQ(one[2].size(), 64u);
    EXPECT_NE(one[1], other[1]);
    EXPECT_NE(one[2], other[2]);
}

}  // namespace
