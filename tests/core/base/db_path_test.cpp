#include "core/base/db_path.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace {

using namespace tb;

TEST(DbPath, ServerAndFileParts) {
    struct {
        const char* path;
        bool server;
        const char* host;
        const char* file;
    } cases[] = {
        {"/home/u/Данные/tbdata.fdb", false, "", "/home/u/Данные/tbdata.fdb"},
        {"srv:/data/TbData.fdb", true, "srv", "/data/TbData.fdb"},
        {"localhost:/var/lib/tb.fdb", true, "localhost", "/var/lib/tb.fdb"},
        {"db.example.org/3051:/data/x.fdb", true, "db.example.org/3051", "/data/x.fdb"},
        {"srv/gds_db:/data/x.fdb", true, "srv/gds_db", "/data/x.fdb"},
        {"192.168.0.5:/data/x.fdb", true, "192.168.0.5", "/data/x.fdb"},
        {"srv:C:\\db\\base.fdb", true, "srv", "C:\\db\\base.fdb"},       // a Windows server's path
        {"/data/a:b.fdb", false, "", "/data/a:b.fdb"},                   // a colon inside a local path
        {"dir/sub:x.fdb", true, "dir/sub", "x.fdb"},                     // host/service, as the client reads it
        {"a b:/x.fdb", false, "", "a b:/x.fdb"},
        {":/x.fdb", false, "", ":/x.fdb"},
        {"srv/:x", false, "", "srv/:x"},
        {"", false, "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(db_names_server(c.path), c.server) << c.path;
        EXPECT_EQ(db_server(c.path), c.host) << c.path;
        EXPECT_EQ(db_file(c.path), c.file) << c.path;
    }
}

TEST(DbPath, ConnectPath) {
    // A string naming a server stays exactly as it is; paths keep their case.
    for (const char* s : {"srv:/Data/TbData.FDB", "Srv/3050:/data/x.fdb", "localhost:/x.fdb", "srv:C:\\db\\base.fdb"})
        EXPECT_EQ(db_connectpath(s), s);
    EXPECT_EQ(db_connectpath("/home/U/TbData.fdb"), "/home/U/TbData.fdb");
    EXPECT_EQ(db_connectpath(""), "");
    char cwd[4096];
    ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
    std::string dir = cwd;
    if (dir.back() != '/') dir += '/';
    EXPECT_EQ(db_connectpath("data/TbData.fdb"), dir + "data/TbData.fdb");
}

}  // namespace
