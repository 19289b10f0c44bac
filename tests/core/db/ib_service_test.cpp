#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "core/db/ib_base.h"
#include "core/db/ib_info.h"
#include "core/db/ib_service.h"
#include "core/db/ib_sql.h"
#include "core/db/isc_error.h"
#include "tests/core/db/db_fixture.h"
#include "tests/support/engine_root.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

class Service : public dbtest::db_test {
protected:
    // A copy of the test database that nothing has open.
    std::string detached_copy(const std::string& name) {
        dbtest::close_connection();
        db->detach();
        std::string copy = dir.file(name + ".fdb");
        fs::copy_file(db->path(), copy, fs::copy_options::overwrite_existing);
        return copy;
    }
    // gfix on a file through the private engine root.
    void gfix(const std::string& file, std::initializer_list<std::string> args) {
        std::vector<std::string> all(args);
        std::string cmd;
        int rc = -1;
        if (all.size() == 2)
            rc = tbtest::run_program("gfix", {all[0], all[1], file, "-user", "SYSDBA"});
        else if (all.size() == 4)
            rc = tbtest::run_program("gfix", {all[0], all[1], all[2], all[3], file, "-user", "SYSDBA"});
        ASSERT_EQ(rc, 0) << "gfix failed";
    }
    std::vector<std::string> rows_of(const std::string& path, const std::string& sql) {
        tb::memo_connect(path, "");
        tb::memo_start_read();
        tb::tibsql q;
        q.sql().add(sql);
        q.exec_query();
        std::vector<std::string> rows;
        for (; !q.eof(); q.next()) rows.push_back(q.get_text(0));
        q.close();
        tb::memo_commit();
        tb::memo_disconnect();
        return rows;
    }

    tbtest::temp_dir dir{"tbsvc"};
};

TEST_F(Service, DatabaseInformation) {
    tb::tibinfo info;
    const std::string version = info.version();
    EXPECT_EQ(version.rfind("LI-V", 0), 0u) << version;
    EXPECT_NE(version.find("Firebird 3.0"), std::string::npos) << version;
    EXPECT_EQ(info.dialect(), 1);
    EXPECT_EQ(info.pagesize(), 8192);
}

TEST_F(Service, HeaderStatisticsGiveTheStateFlags) {
    const std::string healthy = detached_copy("healthy");
    const std::string async = detached_copy("async");
    gfix(async, {"-write", "async"});
    const std::string full = detached_copy("full");
    gfix(full, {"-shut", "full", "-force", "0"});
    const std::string single = detached_copy("single");
    gfix(single, {"-shut", "single", "-force", "0"});
    const std::string multi = detached_copy("multi");
    gfix(multi, {"-shut", "multi", "-force", "0"});
    const std::string both = detached_copy("both");
    gfix(both, {"-write", "async"});
    gfix(both, {"-shut", "full", "-force", "0"});

    struct {
        std::string path;
        int flags;
    } cases[] = {
        {healthy, 0},
        {"localhost:" + healthy, 0},
        {async, tb::dbstate_noforce},
        {full, tb::dbstate_shutdown},
        {single, tb::dbstate_shutdown},
        {multi, tb::dbstate_shutdown},
        {both, tb::dbstate_shutdown | tb::dbstate_noforce},
        // The statistics of a missing file fail at the start: nothing is read.
        {dir.file("missing.fdb"), tb::dbstate_noforce | tb::dbstate_notfound},
    };
    for (const auto& c : cases) EXPECT_EQ(tb::memo_dbstate(c.path, ""), c.flags) << c.path;
}

TEST_F(Service, ReportChecksReadTheAttributesLine) {
    tb::tibstat s;
    s.output = "\rDatabase \"/data/force write shutdown.fdb\"\r\rDatabase header page information:\r"
               "\tFlags\t\t\t0\r\tDatabase dialect\t1\r\r    Variable header data:\r\t*END*\r";
    EXPECT_FALSE(s.stat_force());      // the file name says nothing about the database
    EXPECT_FALSE(s.stat_shutdown());
    EXPECT_TRUE(s.stat_checksum());
    EXPECT_FALSE(s.stat_error());
    s.output += "\tAttributes\t\tforce write, full shutdown\r";
    EXPECT_TRUE(s.stat_force());
    EXPECT_TRUE(s.stat_shutdown());
    s.output = "Ошибка чтения";
    EXPECT_TRUE(s.stat_error());
    EXPECT_FALSE(s.stat_checksum());
    s.output = "VENDOR: isc_service_attach ... Your user name and PASSWORD are not defined.";
    EXPECT_TRUE(s.stat_password());
    s.output = "VENDOR: isc_service_start ... Your user name and password are not defined.";
    EXPECT_FALSE(s.stat_password());
}

TEST_F(Service, BackupAndRestoreRoundTrip) {
    db->execute("create table names (id integer, name varchar(30))");
    db->execute("insert into names values (1, 'Ёлка')");
    db->execute("insert into names values (2, 'Мёд и №5')");
    const std::string source = detached_copy("source");
    const std::string backup = dir.file("tbdata.gbk");
    tb::memo_backup(source, "", backup);
    ASSERT_TRUE(fs::exists(backup));
    EXPECT_GT(fs::file_size(backup), 0u);

    const std::string restored = dir.file("restored.fdb");
    tb::memo_restore("localhost", "", backup, restored);
    EXPECT_EQ(rows_of(restored, "select name from names order by id"),
              (std::vector<std::string>{"Ёлка", "Мёд и №5"}));
    EXPECT_EQ(rows_of(restored, "select mon$page_size from mon$database"), (std::vector<std::string>{"8192"}));

    // A second restore replaces the existing file.
    db->attach();
    db->execute("delete from names where id = 1");
    const std::string smaller = detached_copy("smaller");
    tb::memo_backup(smaller, "", backup);
    tb::memo_restore("", "", backup, restored);
    EXPECT_EQ(rows_of(restored, "select name from names"), (std::vector<std::string>{"Мёд и №5"}));

    // A restore that must make its file refuses an existing one, and a link:
    // neither the file nor the link's target is touched.
    const std::string victim = dir.file("victim");
    tbtest::write_file(victim, "victim");
    const std::string link = dir.file("link.fdb");
    ASSERT_EQ(::symlink(victim.c_str(), link.c_str()), 0);
    EXPECT_THROW(tb::memo_restore("", "", backup, restored, false), tb::e_isc_error);
    EXPECT_THROW(tb::memo_restore("", "", backup, link, false), tb::e_isc_error);
    EXPECT_EQ(rows_of(restored, "select name from names"), (std::vector<std::string>{"Мёд и №5"}));
    EXPECT_EQ(tbtest::read_file(victim), "victim");
    EXPECT_TRUE(fs::is_symlink(link));
    tb::memo_restore("", "", backup, dir.file("fresh.fdb"), false);
    EXPECT_EQ(rows_of(dir.file("fresh.fdb"), "select name from names"), (std::vector<std::string>{"Мёд и №5"}));
}

TEST_F(Service, BackupAndRestoreFailuresRaise) {
    const std::string backup = dir.file("x.gbk");
    try {
        tb::memo_backup(dir.file("missing.fdb"), "", backup);
        FAIL() << "backup of a missing database passed";
    } catch (const tb::e_isc_error& e) {
        EXPECT_NE(std::string(e.what()).find("missing.fdb"), std::string::npos) << e.what();
    }
    try {
        tb::memo_restore("", "", dir.file("missing.gbk"), dir.file("new.fdb"));
        FAIL() << "restore of a missing backup passed";
    } catch (const tb::e_isc_error& e) {
        EXPECT_NE(std::string(e.what()).find("missing.gbk"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(fs::exists(dir.file("new.fdb")));
}

TEST_F(Service, PathsLongerThan255BytesWork) {
    std::string folder = dir.path();
    while (folder.size() < 300) folder += "long_folder_name_part/";
    fs::create_directories(folder);
    const std::string copy = detached_copy("short");
    const std::string file = folder + "database.fdb";
    fs::copy_file(copy, file);
    ASSERT_GT(file.size(), 255u);
    EXPECT_EQ(tb::memo_dbstate(file, ""), 0);
    const std::string backup = folder + "backup.gbk";
    tb::memo_backup(copy, "", backup);
    EXPECT_TRUE(fs::exists(backup));
    const std::string restored = folder + "restored.fdb";
    tb::memo_restore("", "", backup, restored);
    EXPECT_EQ(rows_of(restored, "select 1 from rdb$database"), (std::vector<std::string>{"1"}));
    // The backup format keeps the database's own name in 255 bytes; the
    // service says so, and a backup it cuts short is reported, not kept quiet.
    try {
        tb::memo_backup(file, "", dir.file("cut.gbk"));
        FAIL() << "no report";
    } catch (const tb::e_isc_error& e) {
        EXPECT_NE(std::string(e.what()).find("too large"), std::string::npos) << e.what();
    }
}

}  // namespace
