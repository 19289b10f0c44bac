#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include "core/base/errors.h"
#include "core/base/formats.h"
#include "core/base/lang.h"
#include "core/base/utf8.h"
#include "platform/tables/table_file.h"
#include "tests/platform/tables/dbf_reader.h"
#include "tests/platform/tables/paradox_reader.h"
#include "tests/support/temp_dir.h"

namespace {

using tb::table_column;
using tb::table_type;
using tb::table_value;

std::vector<table_column> sample_columns() {
    return {{"id", table_type::integer, 0},
            {"name", table_type::text, 10},
            {"price", table_type::number, 0},
            {"day", table_type::datetime, 0},
            {"note", table_type::text, 0}};
}

std::vector<std::vector<table_value>> sample_rows() {
    const double day = tb::encode_date(2024, 3, 15);
    return {
        {table_value::of_integer(1), table_value::of_text("Хлеб"), table_value::of_number(40.5),
         table_value::of_number(day), table_value::of_text("свежий")},
        {table_value::of_integer(-7), table_value::of_text("Очень длинное имя"), table_value::of_number(0.125),
         table_value::of_number(day + 1), table_value()},
        {table_value(), table_value(), table_value(), table_value(), table_value::of_text("")},
    };
}

void write(tb::table_kind kind, const std::string& path, const std::vector<table_column>& cols,
           const std::vector<std::vector<table_value>>& rows) {
    auto f = tb::create_table_file(kind, path, cols);
    for (const auto& r : rows) f->append(r);
    f->finish();
}

std::vector<std::string> folder_names(const std::string& folder) {
    std::vector<std::string> out;
    DIR* d = ::opendir(folder.c_str());
    while (dirent* e = d ? ::readdir(d) : nullptr)
        if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") out.push_back(e->d_name);
    if (d) ::closedir(d);
    return out;
}

std::string cp(const std::string& utf8) {
    std::string out;
    tb::utf8::to_cp1251(utf8, out);
    return out;
}

TEST(ParadoxFile, WrittenTablesReadBackThroughPxlib) {
    tbtest::temp_dir dir("tbtables");
    const std::string path = dir.file("export.db");
    write(tb::table_kind::paradox, path, sample_columns(), sample_rows());

    const pxtest::table t = pxtest::read_db(path);
    EXPECT_EQ(t.codepage, 1251);
    ASSERT_EQ(t.fields.size(), 5u);
    const std::vector<std::pair<int, int>> types = {
        {pxfLong, 4}, {pxfAlpha, 10}, {pxfNumber, 8}, {pxfTimestamp, 8}, {pxfAlpha, 80}};
    for (std::size_t i = 0; i < types.size(); ++i) {
        EXPECT_EQ(t.fields[i].type, types[i].first) << i;
        EXPECT_EQ(t.fields[i].length, types[i].second) << i;
    }
    EXPECT_EQ(t.fields[0].name, "id");
    EXPECT_EQ(t.fields[4].name, "note");
    ASSERT_EQ(t.records.size(), 3u);
    EXPECT_EQ(t.records[0][0], "1");
    EXPECT_EQ(t.records[0][1], cp("Хлеб"));
    EXPECT_EQ(t.records[0][2], "40.5");
    EXPECT_EQ(t.records[0][3], "15.03.2024 00:00:00");
    EXPECT_EQ(t.records[0][4], cp("свежий"));
    EXPECT_EQ(t.records[1][0], "-7");
    EXPECT_EQ(t.records[1][1], cp("Очень длин"));   // cut to the field's 10 characters
    EXPECT_EQ(t.records[1][2], "0.125");
    EXPECT_EQ(t.records[1][3], "16.03.2024 00:00:00");
    EXPECT_FALSE(t.records[1][4].has_value());
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(t.records[2][static_cast<std::size_t>(i)].has_value()) << i;
}

TEST(ParadoxFile, TimesOfDaySurvive) {
    tbtest::temp_dir dir("tbtables");
    const double moment = tb::encode_date(2023, 12, 31) + tb::encode_time(23, 59, 58, 0);
    write(tb::table_kind::paradox, dir.file("t.db"), {{"moment", table_type::datetime, 0}},
          {{table_value::of_number(moment)}});
    EXPECT_EQ(pxtest::read_db(dir.file("t.db")).records.at(0).at(0), "31.12.2023 23:59:58");
}

TEST(DbaseFile, WrittenTablesReadBack) {
    tbtest::temp_dir dir("tbtables");
    const std::string path = dir.file("export.dbf");
    write(tb::table_kind::dbase, path, sample_columns(), sample_rows());

    const dbftest::table t = dbftest::read_dbf(path);
    EXPECT_EQ(t.version, 3);
    EXPECT_EQ(t.language_driver, 0xC9);
    EXPECT_EQ(t.record_count, 3u);
    EXPECT_TRUE(t.ends_with_eof);
    ASSERT_EQ(t.fields.size(), 5u);
    const std::vector<std::tuple<std::string, char, int, int>> fields = {
        {"ID", 'N', 11, 0}, {"NAME", 'C', 10, 0}, {"PRICE", 'N', 20, 3}, {"DAY", 'D', 8, 0}, {"NOTE", 'C', 80, 0}};
    int length = 1;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(t.fields[i].name, std::get<0>(fields[i])) << i;
        EXPECT_EQ(t.fields[i].type, std::get<1>(fields[i])) << i;
        EXPECT_EQ(t.fields[i].length, std::get<2>(fields[i])) << i;
        EXPECT_EQ(t.fields[i].decimals, std::get<3>(fields[i])) << i;
        length += t.fields[i].length;
    }
    EXPECT_EQ(t.record_length, length);
    EXPECT_EQ(t.records[0], (std::vector<std::string>{"1", cp("Хлеб"), "40.500", "20240315", cp("свежий")}));
    EXPECT_EQ(t.records[1], (std::vector<std::string>{"-7", cp("Очень длин"), "0.125", "20240316", ""}));
    EXPECT_EQ(t.records[2], (std::vector<std::string>{"", "", "", "", ""}));
}

TEST(DbaseFile, DateTimesWithATimeOfDayAreKeptAsText) {
    tbtest::temp_dir dir("tbtables");
    const double day = tb::encode_date(2024, 1, 2);
    write(tb::table_kind::dbase, dir.file("t.dbf"), {{"made", table_type::datetime, 0}},
          {{table_value::of_number(day)}, {table_value::of_number(day + tb::encode_time(8, 30, 0, 0))}});
    const dbftest::table t = dbftest::read_dbf(dir.file("t.dbf"));
    EXPECT_EQ(t.fields.at(0).type, 'C');
    EXPECT_EQ(t.fields.at(0).length, 19);
    EXPECT_EQ(t.records.at(0).at(0), "02.01.2024 00:00:00");
    EXPECT_EQ(t.records.at(1).at(0), "02.01.2024 08:30:00");
}

TEST(TableFile, FieldNamesFitTheFormats) {
    const std::vector<table_column> cols = {{"a_rather_long_field_name", table_type::text, 5},
                                            {"a_rather_long_field_other", table_type::text, 5},
                                            {"сумма", table_type::number, 0},
                                            {"x-y", table_type::number, 0}};
    EXPECT_EQ(tb::table_field_names(tb::table_kind::dbase, cols),
              (std::vector<std::string>{"A_RATHER_L", "A_RATHER_1", cp("СУММА"), "X_Y"}));
    EXPECT_EQ(tb::table_field_names(tb::table_kind::paradox, cols),
              (std::vector<std::string>{"a_rather_long_field_name", "a_rather_long_field_other", cp("сумма"), "x_y"}));
    const std::vector<table_column> same = {{"a_rather_long_field_name_one", table_type::text, 5},
                                            {"a_rather_long_field_name_two", table_type::text, 5}};
    EXPECT_EQ(tb::table_field_names(tb::table_kind::paradox, same),
              (std::vector<std::string>{"a_rather_long_field_name_", "a_rather_long_field_name1"}));
}

TEST(TableFile, AFailedExportLeavesNoFileAndTheOldOneUntouched) {
    tb::set_lang_russian(true);
    tbtest::temp_dir dir("tbtables");
    for (const auto kind : {tb::table_kind::paradox, tb::table_kind::dbase}) {
        const std::string path = dir.file(kind == tb::table_kind::paradox ? "old.db" : "old.dbf");
        tbtest::write_file(path, "old content");
        try {
            write(kind, path, {{"name", table_type::text, 20}},
                  {{table_value::of_text("ok")}, {table_value::of_text("смайл 😀")}});
            ADD_FAILURE() << "a character without windows-1251 form was written";
        } catch (const tb::e_error& e) {
            EXPECT_NE(std::string(e.what()).find("windows-1251"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("😀"), std::string::npos) << e.what();
        }
        EXPECT_EQ(tbtest::read_file(path), "old content");
    }
    EXPECT_EQ(folder_names(dir.path()).size(), 2u);   // no temporary file stays behind

    // A table that is never finished leaves nothing.
    { auto unfinished = tb::create_table_file(tb::table_kind::dbase, dir.file("never.dbf"), sample_columns()); }
    EXPECT_EQ(folder_names(dir.path()).size(), 2u);

    try {
        tb::create_table_file(tb::table_kind::dbase, "/nonexistent-folder-of-tests/x.dbf", sample_columns());
        ADD_FAILURE() << "no error";
    } catch (const tb::e_error& e) {
        EXPECT_EQ(std::string(e.what()), "Не могу создать файл \"/nonexistent-folder-of-tests/x.dbf\"");
    }
}

TEST(TableFile, AFinishedTableReplacesTheFileOnly) {
    tbtest::temp_dir dir("tbtables");
    const std::string path = dir.file("t.dbf");
    tbtest::write_file(path, "old");
    write(tb::table_kind::dbase, path, {{"n", table_type::integer, 0}}, {{table_value::of_integer(5)}});
    EXPECT_EQ(dbftest::read_dbf(path).records.at(0).at(0), "5");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

}  // namespace
