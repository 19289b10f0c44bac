#include "core/base/file_helpers.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/base/special_folders.h"
#include "core/base/string_list.h"
#include "core/base/utf8.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace tb;
using tbtest::read_file;
using tbtest::temp_dir;
using tbtest::write_file;

bool exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

bool is_folder(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::vector<std::string> listed(const std::string& folder, const std::string& mask) {
    tslst list;
    list.add("stale");
    list_files(folder, mask, list);
    std::vector<std::string> out;
    for (const auto& line : list) out.push_back(line.text);
    return out;
}

// Sets an environment variable for one test and puts the old value back.
class env_override {
public:
    env_override(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~env_override() {
        if (had_) ::setenv(name_.c_str(), old_.c_str(), 1);
        else ::unsetenv(name_.c_str());
    }

private:
    std::string name_, old_;
    bool had_ = false;
};

TEST(FileHelpers, NameParts) {
    EXPECT_EQ(extract_path("/home/u/отчёт.2024.txt"), "/home/u/");
    EXPECT_EQ(extract_name("/home/u/отчёт.2024.txt"), "отчёт.2024.txt");
    EXPECT_EQ(extract_ext("/home/u/отчёт.2024.txt"), ".txt");
    EXPECT_EQ(extract_ext("/home/u.d/file"), "");
    EXPECT_EQ(extract_ext("file."), ".");
    EXPECT_EQ(extract_path("file"), "");
    EXPECT_EQ(extract_name("/dir/"), "");
}

TEST(FileHelpers, Masks) {
    struct {
        const char* name;
        const char* mask;
        bool match;
    } cases[] = {
        {"a.txt", "*.*", true},     {"noext", "*.*", true},     {".hidden", "*.*", true},
        {"a.txt", "*.txt", true},   {"a.txt.bak", "*.txt", false}, {"a.TXT", "*.txt", false},
        {"отчёт.txt", "?????.txt", true}, {"отчёт.txt", "????.txt", false}, {"a[1].txt", "a[1].txt", true},
        {"a1.txt", "a[1].txt", false}, {"report", "rep*", true}, {"report", "report.*", true},
        {"abc", "a*c", true},       {"ac", "a*c", true},        {"ab", "a*c", false},
        {"*.txt", "*.txt", true},   {"x.txt", "x.txt", true},   {"x.txt", "X.txt", false},
    };
    for (const auto& c : cases) EXPECT_EQ(mask_match(c.name, c.mask), c.match) << c.name << " " << c.mask;
}

TEST(FileHelpers, MakePathCreatesEveryMissingFolder) {
    temp_dir tmp;
    EXPECT_TRUE(make_path(tmp.path() + "a/б/c"));
    EXPECT_TRUE(is_folder(tmp.path() + "a/б/c"));
    EXPECT_TRUE(make_path(tmp.path() + "a/б/c/"));   // all there already
    EXPECT_TRUE(make_path(tmp.path() + "a//d/"));
    EXPECT_TRUE(is_folder(tmp.path() + "a/d"));
    EXPECT_TRUE(make_path(""));
    write_file(tmp.file("file"), "x");
    EXPECT_FALSE(make_path(tmp.path() + "file/sub"));   // a file stands in the way
    EXPECT_FALSE(exists(tmp.path() + "file/sub"));
}

TEST(FileHelpers, ExistsSizeAndList) {
    temp_dir tmp;
    write_file(tmp.file("a.txt"), "12345");
    write_file(tmp.file("b.txt"), "");
    write_file(tmp.file(".hidden.txt"), "x");
    write_file(tmp.file("c.dat"), "xy");
    ASSERT_TRUE(make_path(tmp.path() + "sub.txt"));
    EXPECT_TRUE(file_exists(tmp.file("a.txt")));
    EXPECT_TRUE(file_exists(tmp.file("*.dat")));
    EXPECT_FALSE(file_exists(tmp.file("*.none")));
    EXPECT_FALSE(file_exists(tmp.file("sub.txt")));   // a folder
    EXPECT_FALSE(file_exists(tmp.file(".hidden.txt")));
    EXPECT_FALSE(file_exists(tmp.file("missing")));
    EXPECT_EQ(get_filesize(tmp.file("a.txt")), 5);
    EXPECT_EQ(get_filesize(tmp.file("c.*")), 2);
    EXPECT_EQ(get_filesize(tmp.file("missing")), 0);
    EXPECT_EQ(get_filesize(tmp.file("sub.txt")), 0);
    EXPECT_EQ(listed(tmp.path(), "*.txt"), (std::vector<std::string>{".hidden.txt", "a.txt", "b.txt"}));
    EXPECT_EQ(listed(tmp.path(), "*.*"), (std::vector<std::string>{".hidden.txt", "a.txt", "b.txt", "c.dat"}));
    EXPECT_EQ(listed(tmp.path().substr(0, tmp.path().size() - 1), "c.dat"), (std::vector<std::string>{"c.dat"}));
    EXPECT_EQ(listed(tmp.path() + "missing/", "*.*"), (std::vector<std::string>{}));
}

TEST(FileHelpers, DeleteFilesKeepsFoldersAndOtherFiles) {
    temp_dir tmp;
    write_file(tmp.file("a.txt"), "1");
    write_file(tmp.file(".b.txt"), "1");
    write_file(tmp.file("keep.dat"), "1");
    ASSERT_TRUE(make_path(tmp.path() + "folder.txt"));
    EXPECT_TRUE(delete_files(tmp.path(), "*.txt"));
    EXPECT_FALSE(exists(tmp.file("a.txt")));
    EXPECT_FALSE(exists(tmp.file(".b.txt")));
    EXPECT_TRUE(exists(tmp.file("keep.dat")));
    EXPECT_TRUE(is_folder(tmp.path() + "folder.txt"));
    // Nothing to delete is success too.
    EXPECT_TRUE(delete_files(tmp.path(), "*.none"));
    // Refused: no folder, or a mask reaching into another folder.
    EXPECT_FALSE(delete_files("", "*.dat"));
    EXPECT_FALSE(delete_files(tmp.path() + "folder.txt", "../*.dat"));
    EXPECT_TRUE(exists(tmp.file("keep.dat")));
    // The folder without its "/" works the same; "*.*" empties it of files.
    EXPECT_TRUE(delete_files(tmp.path().substr(0, tmp.path().size() - 1), "*.*"));
    EXPECT_FALSE(exists(tmp.file("keep.dat")));
    EXPECT_TRUE(is_folder(tmp.path() + "folder.txt"));
}

TEST(FileHelpers, UniqueFileNames) {
    temp_dir tmp;
    const std::string dir = tmp.path().substr(0, tmp.path().size() - 1);   // no "/"
    EXPECT_EQ(unique_filename(dir, "a.txt", false), tmp.file("a.txt"));
    write_file(tmp.file("a.txt"), "old");
    EXPECT_EQ(unique_filename(dir, "a.txt", false), tmp.file("a[1].txt"));
    write_file(tmp.file("a[1].txt"), "old");
    EXPECT_EQ(unique_filename(tmp.path(), "a.txt", false), tmp.file("a[2].txt"));
    // With replace, the existing file goes and its name is taken.
    EXPECT_EQ(unique_filename(tmp.path(), "a.txt", true), tmp.file("a.txt"));
    EXPECT_FALSE(exists(tmp.file("a.txt")));
    EXPECT_TRUE(exists(tmp.file("a[1].txt")));
    // Slashes of a stored name become dots.
    EXPECT_EQ(unique_filename(tmp.path(), "2024/01/report.txt", false), tmp.file("2024.01.report.txt"));
    EXPECT_EQ(unique_filename(tmp.path(), "/etc/passwd", false), tmp.file(".etc.passwd"));
    // Cyrillic names and names without extension.
    write_file(tmp.file("счёт"), "x");
    EXPECT_EQ(unique_filename(tmp.path(), "счёт", false), tmp.file("счёт[1]"));
}

// A name longer than a file system takes (255 bytes) is cut at a
// character's boundary, its extension kept, and the file can be made.
TEST(FileHelpers, UniqueFileNameFitsTheFileSystem) {
    temp_dir tmp;
    std::string cyrillic;
    for (int i = 0; i < 200; ++i) cyrillic += "ж";   // 2 bytes each
    struct row {
        std::string name;
        std::string ending;   // what the name taken ends with
    };
    const row rows[] = {
        {cyrillic.substr(0, 127 * 2) + ".txt", ".txt"},
        {cyrillic + ".docx", ".docx"},
        {cyrillic, "ж"},
        {"ab" + cyrillic + ".pdf", ".pdf"},   // the cut falls between characters
        {"." + cyrillic, "ж"},               // the whole name is the "extension"
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name.size());
        for (bool replace : {true, false}) {
            const std::string path = unique_filename(tmp.path(), r.name, replace);
            const std::string name = path.substr(tmp.path().size());
            EXPECT_LE(name.size(), 255u);
            EXPECT_GE(name.size(), 250u);
            EXPECT_TRUE(tb::utf8::valid(name));
            if (replace) {
                EXPECT_EQ(name.substr(name.size() - r.ending.size()), r.ending);
            }
            write_file(path, "x");
            EXPECT_TRUE(exists(path));
        }
        // The second name, with "[1]" before the extension, fits too.
        const std::string second = unique_filename(tmp.path(), r.name, false);
        EXPECT_LE(second.size() - tmp.path().size(), 255u);
    }
    // A name that fits is not touched.
    temp_dir other;
    const std::string fits = cyrillic.substr(0, 250) + ".txt";
    EXPECT_EQ(unique_filename(other.path(), fits, false), other.path() + fits);
}

TEST(FileHelpers, UniqueFileNameTakesNoWildcardFromAStoredName) {
    temp_dir tmp;
    write_file(tmp.file("one.txt"), "1");
    write_file(tmp.file("two.txt"), "2");
    // "*.txt" names no file here, so it is free, and nothing is deleted.
    EXPECT_EQ(unique_filename(tmp.path(), "*.txt", true), tmp.file("*.txt"));
    EXPECT_TRUE(exists(tmp.file("one.txt")));
    EXPECT_TRUE(exists(tmp.file("two.txt")));
    // A file really named "*.txt" is the only one replaced.
    write_file(tmp.file("*.txt"), "star");
    EXPECT_EQ(unique_filename(tmp.path(), "*.txt", true), tmp.file("*.txt"));
    EXPECT_FALSE(exists(tmp.file("*.txt")));
    EXPECT_TRUE(exists(tmp.file("one.txt")));
    EXPECT_TRUE(exists(tmp.file("two.txt")));
    write_file(tmp.file("a?.txt"), "q");
    EXPECT_EQ(unique_filename(tmp.path(), "a?.txt", false), tmp.file("a?[1].txt"));
}

TEST(FileHelpers, UniqueFileNameNeverTakesAnExistingEntry) {
    temp_dir tmp;
    // A hidden file exists too: it is not handed out to be overwritten.
    write_file(tmp.file(".profile"), "keep");
    EXPECT_EQ(unique_filename(tmp.path(), ".profile", false), tmp.file("[1].profile"));
    EXPECT_EQ(read_file(tmp.file(".profile")), "keep");
    // A folder of that name is never deleted; the next free name is taken.
    ASSERT_TRUE(make_path(tmp.path() + "pic.jpg"));
    EXPECT_EQ(unique_filename(tmp.path(), "pic.jpg", true), tmp.file("pic[1].jpg"));
    EXPECT_TRUE(is_folder(tmp.path() + "pic.jpg"));
}

TEST(FileHelpers, PrependKeepsTheFirstThreeHundredLines) {
    temp_dir tmp;
    std::string old;
    for (int i = 1; i <= 500; ++i) old += "line " + std::to_string(i) + "\r\n";
    write_file(tmp.file("except.err"), old);
    ASSERT_TRUE(file_prepend("31.12.2024 10:00\rОшибка\r", tmp.file("except.err")));
    std::string now = read_file(tmp.file("except.err"));
    std::string expected = "31.12.2024 10:00\nОшибка\n";
    for (int i = 1; i <= 300; ++i) expected += "line " + std::to_string(i) + "\n";
    EXPECT_EQ(now, expected);

    // A missing file is created; a text without a final break joins the
    // first old line.
    ASSERT_TRUE(file_prepend("first\n", tmp.file("new.log")));
    EXPECT_EQ(read_file(tmp.file("new.log")), "first\n");
    ASSERT_TRUE(file_prepend("x", tmp.file("new.log")));
    EXPECT_EQ(read_file(tmp.file("new.log")), "xfirst\n");
    // The file keeps its mode; nothing is left beside it.
    ASSERT_EQ(::chmod(tmp.file("new.log").c_str(), 0640), 0);
    ASSERT_TRUE(file_prepend("y\n", tmp.file("new.log")));
    struct stat st;
    ASSERT_EQ(::stat(tmp.file("new.log").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(listed(tmp.path(), "*.*"), (std::vector<std::string>{"except.err", "new.log"}));
    // A hidden log is read as well (no data lost).
    write_file(tmp.file(".log"), "old\n");
    ASSERT_TRUE(file_prepend("new\n", tmp.file(".log")));
    EXPECT_EQ(read_file(tmp.file(".log")), "new\nold\n");
    // A folder that does not exist cannot take the file; a folder in the
    // file's place is not replaced.
    EXPECT_FALSE(file_prepend("x", tmp.path() + "missing/log"));
    ASSERT_TRUE(make_path(tmp.path() + "dir.log"));
    EXPECT_FALSE(file_prepend("x", tmp.path() + "dir.log"));
    EXPECT_TRUE(is_folder(tmp.path() + "dir.log"));
}

TEST(SpecialFolders, XdgFoldersAndTheirDefaults) {
    temp_dir tmp;
    {
        env_override home("HOME", tmp.path().c_str());
        env_override data("XDG_DATA_HOME", nullptr);
        env_override config("XDG_CONFIG_HOME", "relative/ignored");
        env_override cache("XDG_CACHE_HOME", (tmp.path() + "cache").c_str());
        env_override temp("TMPDIR", (tmp.path() + "t").c_str());
        EXPECT_EQ(folder_of_kind(folder_kind::home), tmp.path());
        EXPECT_EQ(folder_of_kind(folder_kind::appdata), tmp.path() + ".local/share/");
        EXPECT_EQ(folder_of_kind(folder_kind::config), tmp.path() + ".config/");
        EXPECT_EQ(folder_of_kind(folder_kind::cache), tmp.path() + "cache/");
        EXPECT_EQ(folder_of_kind(folder_kind::temp), tmp.path() + "t/");
        EXPECT_EQ(appdata_folder("Norvane/Tallybrook"), tmp.path() + ".local/share/Norvane/Tallybrook/");
        EXPECT_TRUE(is_folder(tmp.path() + ".local/share/Norvane/Tallybrook"));
        EXPECT_EQ(special_folder("", folder_kind::cache), tmp.path() + "cache/");
        EXPECT_TRUE(is_folder(tmp.path() + "cache"));
    }
    {
        env_override temp("TMPDIR", nullptr);
        EXPECT_EQ(folder_of_kind(folder_kind::temp), "/tmp/");
    }
    {
        // A data folder that cannot be made gives "".
        write_file(tmp.file("blocked"), "");
        env_override data("XDG_DATA_HOME", tmp.file("blocked").c_str());
        EXPECT_EQ(appdata_folder("x"), "");
    }
}

TEST(SpecialFolders, ProgramFolder) {
    std::string exe = program_file();
    ASSERT_FALSE(exe.empty());
    EXPECT_EQ(exe.front(), '/');
    EXPECT_NE(exe.find("test_core_base"), std::string::npos);
    EXPECT_EQ(program_dir(), extract_path(exe));
    EXPECT_EQ(program_dir().back(), '/');
    // The tests run from a folder their user can write: no install prefix,
    // so writable files stay beside the program.
    if (::access(program_dir().c_str(), W_OK) == 0) {
        EXPECT_EQ(folder_of_kind(folder_kind::programfiles), "");
        EXPECT_EQ(appdata_path(program_dir()), "");
        EXPECT_EQ(programfiles_folder("x"), "");
    }
}

TEST(SpecialFolders, AppdataPathMapsTheInstallPrefix) {
    temp_dir tmp;
    const std::string prefix = tmp.path() + "opt/";
    const std::string data = tmp.path() + "home/.local/share";
    ASSERT_TRUE(make_path(prefix + "Prog"));
    EXPECT_EQ(appdata_path(prefix + "Prog", prefix, data), data + "/Prog/");
    EXPECT_TRUE(is_folder(data + "/Prog"));
    EXPECT_EQ(appdata_path(prefix + "Prog/reports/", prefix.substr(0, prefix.size() - 1), data),
              data + "/Prog/reports/");
    // Elsewhere, or only a name that begins the same way: "".
    EXPECT_EQ(appdata_path(tmp.path() + "other/Prog", prefix, data), "");
    EXPECT_EQ(appdata_path(tmp.path() + "optional/Prog", tmp.path() + "opt", data), "");
    // Compared with case.
    EXPECT_EQ(appdata_path(tmp.path() + "OPT/Prog", prefix, data), "");
    EXPECT_EQ(appdata_path(prefix + "Prog", "", data), "");
    // A data folder that cannot be created gives "".
    write_file(tmp.file("file"), "");
    EXPECT_EQ(appdata_path(prefix + "Prog", prefix, tmp.file("file")), "");
}

}  // namespace
