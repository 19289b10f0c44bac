// A database file that cannot take what is written, or is not there: the
// error starts with a plain sentence of what happened before the engine's
// report. The full disk and the read-only file are on a small file system
// of their own (tmpfs), where the machine lets the test mount one (a file's
// mode would not stop the tests, which may run as root).
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <filesystem>
#include <string>

#include "core/db/ib_base.h"
#include "core/db/isc_error.h"
#include "core/db/memo_facade.h"
#include "tests/core/db/db_fixture.h"
#include "tests/support/engine_root.h"

namespace {

class FileFailure : public ::testing::Test {
protected:
    void SetUp() override {
        tbtest::engine_root::get();
        folder = tbtest::engine_root::get().data_dir() + "small_disk";
        std::filesystem::create_directories(folder);
        if (mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=4m") != 0)
            GTEST_SKIP() << "no tmpfs can be mounted here; the full disk is not tried";
        mounted = true;
    }
    void TearDown() override {
        dbtest::close_connection();
        if (mounted) umount2(folder.c_str(), MNT_DETACH);
    }

    std::string folder;
    bool mounted = false;
    tbtest::recording_display screen;
};

TEST_F(FileFailure, AFullDiskIsSaidPlainlyAndTheWriteIsUndone) {
    const std::string path = folder + "/full.fdb";
    ISC_STATUS_ARRAY st{};
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    const std::string create = "create database '" + path + "' page_size 4096 default character set win1251";
    isc_dsql_execute_immediate(st, &db, &tr, 0, create.c_str(), 1, nullptr);
    ASSERT_FALSE(tb::isc_failed(st)) << "the database cannot be made on the small file system";
    isc_detach_database(st, &db);

    tb::memo_connect(path, "");
    tb::memo_exec("create table big (id integer, txt varchar(4000))");
    std::string text;
    int written = 0;
    try {
        // Far more than the file system holds; each statement commits.
        // Letters without runs, so that the engine cannot pack them.
        unsigned seed = 1;
        for (; written < 5000; ++written) {
            std::string filler(3900, ' ');
            for (char& c : filler) c = static_cast<char>('a' + (seed = seed * 1103515245u + 12345u) % 26);
            tb::memo_exec("insert into big values (" + std::to_string(written) + ", '" + filler + "')");
        }
    } catch (const tb::e_isc_error& e) {
        EXPECT_EQ(e.kind(), tb::isc_failure::disk_full) << e.what();
        text = e.what();
    }
    ASSERT_FALSE(text.empty()) << "the file system never filled";
    EXPECT_EQ(text.rfind(tb::isc_failure_lead(tb::isc_failure::disk_full), 0), 0u) << text;
    EXPECT_NE(text.find("ISC STATUS:"), std::string::npos);
    EXPECT_EQ(tb::ib_counter(), 0);
}

// The database's file system turns read-only: the start says so plainly.
TEST_F(FileFailure, AReadOnlyFileIsSaidPlainly) {
    const std::string path = folder + "/locked.fdb";
    ISC_STATUS_ARRAY st{};
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    const std::string create = "create database '" + path + "' page_size 4096 default character set win1251";
    isc_dsql_execute_immediate(st, &db, &tr, 0, create.c_str(), 1, nullptr);
    ASSERT_FALSE(tb::isc_failed(st)) << "the database cannot be made on the small file system";
    isc_detach_database(st, &db);
    ASSERT_EQ(mount("tmpfs", folder.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=4m"), 0);

    std::string text;
    tb::isc_failure kind = tb::isc_failure::other;
    try {
        tb::memo_connect(path, "");
        tb::memo_exec("create table t (id integer)");
    } catch (const tb::e_isc_error& e) {
        kind = e.kind();
        text = e.what();
    }
    EXPECT_EQ(kind, tb::isc_failure::read_only) << text;
    EXPECT_EQ(text.rfind(tb::isc_failure_lead(tb::isc_failure::read_only), 0), 0u) << text;
}

TEST(MissingFile, AnAbsentDatabaseIsSaidPlainly) {
    tbtest::engine_root::get();
    const std::string path = tbtest::engine_root::get().data_dir() + "no_such_folder/tbdata.fdb";
    std::string text;
    tb::isc_failure kind = tb::isc_failure::other;
    try {
        tb::memo_connect(path, "");
    } catch (const tb::e_isc_error& e) {
        kind = e.kind();
        text = e.what();
    }
    EXPECT_EQ(kind, tb::isc_failure::missing) << text;
    EXPECT_EQ(text.rfind(tb::isc_failure_lead(tb::isc_failure::missing), 0), 0u) << text;
    dbtest::close_connection();
}

}  // namespace
