#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "core/base/errors.h"
#include "core/base/lang.h"
#include "core/params/ini_file.h"
#include "tests/support/temp_dir.h"

namespace {

template <class F>
std::string error_of(F f) {
    try {
        f();
    } catch (const tb::e_error& e) {
        return e.what();
    }
    return {};
}

class lang_guard {
public:
    explicit lang_guard(bool russian) : saved_(tb::lang_russian()) { tb::set_lang_russian(russian); }
    ~lang_guard() { tb::set_lang_russian(saved_); }

private:
    bool saved_;
};

// Names the profile really holds: grid sections (owner "_" grid name and
// key), panel sections (owner "\" panel name and key), keys with "#" and
// "/", blanks and Cyrillic.
TEST(IniFile, NamesAndValuesRoundTripExactlyOnDisk) {
    tbtest::temp_dir dir("tbini");
    const std::string file = dir.file("tbapp.ini");
    {
        tb::t_inifile ini(file);
        ini.write_integer("V_NacdOutsN_mg_main10234", "outs_date#index", 0);
        ini.write_integer("V_NacdOutsN_mg_main10234", "outs_date#width", 72);
        ini.write_integer("V_NacdOutsN\\PN_Left5", "width", 180);
        ini.write_string("string", "V_NacdOutsN/date_1", "01.02.2024");
        ini.write_string("Окна «Касса»", "Ширина колонки", "пять = 5; шесть");
        ini.write_string("Application", "Begin date", "  leading blanks kept");
        ini.write_string("Application", "End date", "");
    }
    EXPECT_EQ(tbtest::read_file(file),
              "[V_NacdOutsN_mg_main10234]\n"
              "outs_date#index=0\n"
              "outs_date#width=72\n"
              "\n"
              "[V_NacdOutsN\\PN_Left5]\n"
              "width=180\n"
              "\n"
              "[string]\n"
              "V_NacdOutsN/date_1=01.02.2024\n"
              "\n"
              "[Окна «Касса»]\n"
              "Ширина колонки=пять = 5; шесть\n"
              "\n"
              "[Application]\n"
              "Begin date=  leading blanks kept\n"
              "End date=\n");

    tb::t_inifile again(file);
    EXPECT_EQ(again.read_integer("V_NacdOutsN_mg_main10234", "outs_date#width", -1), 72);
    EXPECT_EQ(again.read_integer("V_NacdOutsN\\PN_Left5", "width", -1), 180);
    EXPECT_EQ(again.read_string("string", "V_NacdOutsN/date_1", "?"), "01.02.2024");
    EXPECT_EQ(again.read_string("Окна «Касса»", "Ширина колонки", "?"), "пять = 5; шесть");
    EXPECT_EQ(again.read_string("Application", "Begin date", "?"), "  leading blanks kept");
    EXPECT_EQ(again.read_string("Application", "End date", "?"), "");   // present, empty
    EXPECT_TRUE(again.value_exists("Application", "End date"));
    EXPECT_FALSE(again.value_exists("Application", "dlist_1"));
    EXPECT_TRUE(again.section_exists("V_NacdOutsN\\PN_Left5"));
    EXPECT_FALSE(again.section_exists("V_NacdOutsN/PN_Left5"));   // "\" is not "/"
}

TEST(IniFile, NamesCompareWithoutCaseCyrillicToo) {
    tbtest::temp_dir dir("tbini");
    tb::t_inifile ini(dir.file("a.ini"));
    ini.write_string("Окна", "Ширина", "1");
    ini.write_string("ОКНА", "ширина", "2");   // the same key: replaced in place
    EXPECT_EQ(ini.read_string("окна", "ШИРИНА", "?"), "2");
    EXPECT_EQ(tbtest::read_file(dir.file("a.ini")), "[Окна]\nШирина=2\n");
}

TEST(IniFile, MissingKeysAndMalformedIntegersGiveTheDefault) {
    tbtest::temp_dir dir("tbini");
    tbtest::write_file(dir.file("a.ini"),
                       "[s]\nn1= 42 \nn2=-2147483648\nn3=2147483648\nn4=12px\nn5=\nn6=+7\n");
    tb::t_inifile ini(dir.file("a.ini"));
    EXPECT_EQ(ini.read_integer("s", "n1", 5), 42);
    EXPECT_EQ(ini.read_integer("s", "n2", 5), -2147483647 - 1);
    EXPECT_EQ(ini.read_integer("s", "n3", 5), 5);
    EXPECT_EQ(ini.read_integer("s", "n4", 5), 5);
    EXPECT_EQ(ini.read_integer("s", "n5", 5), 5);
    EXPECT_EQ(ini.read_integer("s", "n6", 5), 7);
    EXPECT_EQ(ini.read_integer("s", "missing", 5), 5);
    EXPECT_EQ(ini.read_integer("missing", "n1", 5), 5);
    EXPECT_EQ(ini.read_string("missing", "n1", "dflt"), "dflt");
}

TEST(IniFile, ReadsFilesWrittenElsewhere) {
    tbtest::temp_dir dir("tbini");
    // A byte-order mark, CR LF line ends, comments, a stray line, a repeated
    // key (the first counts) and a section given twice (one section).
    tbtest::write_file(dir.file("a.ini"),
                       "\xEF\xBB\xBF; made by hand\r\n"
                       "orphan=before any section\r\n"
                       "[One]\r\n"
                       "k=first\r\n"
                       "k=second\r\n"
                       "no equals sign\r\n"
                       "[Two]\r\n"
                       "x=1\r\n"
                       "[one]\r\n"
                       "m=3");
    tb::t_inifile ini(dir.file("a.ini"));
    EXPECT_EQ(ini.read_string("One", "k", "?"), "first");
    EXPECT_EQ(ini.read_string("One", "m", "?"), "3");
    EXPECT_EQ(ini.read_string("Two", "x", "?"), "1");
    EXPECT_FALSE(ini.value_exists("One", "no equals sign"));
    EXPECT_FALSE(ini.value_exists("", "orphan"));
}

TEST(IniFile, MissingFileIsCreatedOwnerOnlyOnFirstWrite) {
    tbtest::temp_dir dir("tbini");
    const std::string file = dir.file("new.ini");
    tb::t_inifile ini(file);
    EXPECT_EQ(ini.read_string("s", "k", "d"), "d");
    EXPECT_FALSE(std::filesystem::exists(file));
    ini.write_string("s", "k", "v");
    struct stat st;
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // No temporary files stay behind.
    int entries = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.path())) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

TEST(IniFile, SeesChangesMadeByAnotherWriterAndKeepsThem) {
    tbtest::temp_dir dir("tbini");
    const std::string file = dir.file("shared.ini");
    tb::t_inifile a(file), b(file);
    a.write_string("s", "from_a", "1");
    EXPECT_EQ(b.read_string("s", "from_a", "?"), "1");
    b.write_string("s", "from_b", "2");
    a.write_string("s", "from_a", "3");   // does not lose b's key
    tb::t_inifile c(file);
    EXPECT_EQ(c.read_string("s", "from_a", "?"), "3");
    EXPECT_EQ(c.read_string("s", "from_b", "?"), "2");

    tbtest::write_file(file, "[s]\nfrom_a=edited\n");   // replaced behind our back
    EXPECT_EQ(a.read_string("s", "from_a", "?"), "edited");
    EXPECT_FALSE(a.value_exists("s", "from_b"));
}

TEST(IniFile, RefusesWhatTheFormatCannotHold) {
    lang_guard ru(true);
    tbtest::temp_dir dir("tbini");
    const std::string file = dir.file("a.ini");
    tb::t_inifile ini(file);
    ini.write_string("s", "keep", "1");
    EXPECT_EQ(error_of([&] { ini.write_string("s", "a=b", "x"); }), "Недопустимое имя для \"INI\" файла: \"a=b\".");
    EXPECT_NE(error_of([&] { ini.write_string("s", "", "x"); }), "");
    EXPECT_NE(error_of([&] { ini.write_string("s", ";k", "x"); }), "");
    EXPECT_NE(error_of([&] { ini.write_string("s", "[k", "x"); }), "");
    EXPECT_NE(error_of([&] { ini.write_string("s\n[t]", "k", "x"); }), "");
    EXPECT_EQ(error_of([&] { ini.write_string("s", "k", "one\ntwo=2"); }),
              "Значение для \"INI\" файла не может содержать перевод строки.");
    EXPECT_EQ(tbtest::read_file(file), "[s]\nkeep=1\n");
}

TEST(IniFile, AFailedWriteRaisesAndLeavesNothingHalfDone) {
    lang_guard en(false);
    tbtest::temp_dir dir("tbini");
    const std::string file = dir.file("gone/a.ini");   // the folder does not exist
    tb::t_inifile ini(file);
    EXPECT_EQ(error_of([&] { ini.write_string("s", "k", "v"); }), "Cannot write the file \"" + file + "\".");
    EXPECT_FALSE(ini.value_exists("s", "k"));   // memory follows the disk again
    std::filesystem::create_directory(dir.file("gone"));
    ini.write_string("s", "other", "1");
    EXPECT_EQ(tbtest::read_file(file), "[s]\nother=1\n");
}

TEST(IniFile, AnUnreadableFileIsNeverOverwritten) {
    tbtest::temp_dir dir("tbini");
    const std::string file = dir.file("a.ini");
    std::filesystem::create_directory(file);   // exists, but cannot be read as a file
    tb::t_inifile ini(file);
    EXPECT_EQ(ini.read_string("s", "k", "d"), "d");
    EXPECT_NE(error_of([&] { ini.write_string("s", "k", "v"); }), "");
    EXPECT_TRUE(std::filesystem::is_directory(file));
}

}  // namespace
