#include "core/base/private_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "tests/support/temp_dir.h"

namespace {

using tbtest::read_file;
using tbtest::temp_dir;
using tbtest::write_file;

struct entry {
    bool regular;
    unsigned mode;
};

entry entry_of(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return {false, 0};
    return {S_ISREG(st.st_mode), static_cast<unsigned>(st.st_mode & 07777)};
}

// Under a usual umask, a new file, an old one of mode 0644 and a link
// planted under the name all end as a private file of the new bytes; the
// link's target is never written.
TEST(PrivateFile, ReplacesWithoutFollowingLinks) {
    temp_dir dir, elsewhere;
    const mode_t was = ::umask(022);
    const std::string victim = elsewhere.file("victim");
    write_file(victim, "victim");
    write_file(dir.file("old"), "old bytes");
    ::chmod(dir.file("old").c_str(), 0644);
    ASSERT_EQ(::symlink(victim.c_str(), dir.file("link").c_str()), 0);
    for (const char* name : {"new", "old", "link"}) {
        EXPECT_TRUE(tb::replace_private_file(dir.file(name), std::string("data\0more", 9))) << name;
        EXPECT_EQ(read_file(dir.file(name)), std::string("data\0more", 9)) << name;
        const entry e = entry_of(dir.file(name));
        EXPECT_TRUE(e.regular) << name;
        EXPECT_EQ(e.mode, 0600u) << name;
    }
    ::umask(was);
    EXPECT_EQ(read_file(victim), "victim");
    EXPECT_EQ(entry_of(victim).mode, 0644u);
}

TEST(PrivateFile, AFailedWriteLeavesNoTrace) {
    temp_dir dir;
    EXPECT_FALSE(tb::replace_private_file(dir.file("missing/file"), "x"));
    EXPECT_TRUE(tb::write_private_temp(dir.file("missing/file"), "x").empty());
    const std::string temp = tb::write_private_temp(dir.file("target"), "bytes");
    ASSERT_FALSE(temp.empty());
    EXPECT_EQ(temp.rfind(dir.file(".target."), 0), 0u) << temp;
    EXPECT_EQ(read_file(temp), "bytes");
    EXPECT_EQ(entry_of(temp).mode, 0600u);
}

}  // namespace
