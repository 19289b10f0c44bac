#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/base/errors.h"
#include "platform/automation/spreadsheet_book.h"
#include "tests/platform/automation/xlsx_reader.h"
#include "tests/support/recording_display.h"
#include "tests/support/temp_dir.h"

namespace {

using tb::sheet_align;
using tb::sheet_style;

TEST(SpreadsheetBook, CellsKeepTheirTypesAndNothingBecomesAFormula) {
    tbtest::temp_dir dir("tbxlsx");
    tb::spreadsheet_book book("Лист1");
    sheet_style bold;
    bold.bold = true;
    book.set_text(0, 0, "Счета \"домашние\"", bold);
    book.set_text(3, 0, "=1+2");
    book.set_text(3, 1, "@SUM(A1)");
    book.set_number(3, 2, 1234.5);
    book.set_number(4, 2, -0.25);
    book.set_number(5, 2, std::numeric_limits<double>::quiet_NaN());
    book.set_text(4, 0, "");   // an empty text is an empty cell, not a string
    book.save(dir.file("b.xlsx"));

    const xlsxtest::book b = xlsxtest::read_book(dir.file("b.xlsx"));
    EXPECT_FALSE(b.any_formula);
    EXPECT_EQ(b.text("A1"), "Счета \"домашние\"");
    EXPECT_TRUE(b.style("A1").bold);
    EXPECT_EQ(b.cells.at("A4").type, "s");
    EXPECT_EQ(b.text("A4"), "=1+2");
    EXPECT_EQ(b.text("B4"), "@SUM(A1)");
    ASSERT_TRUE(b.is_number("C4"));
    EXPECT_DOUBLE_EQ(b.number("C4"), 1234.5);
    EXPECT_DOUBLE_EQ(b.number("C5"), -0.25);
    EXPECT_EQ(b.cells.at("C6").type, "s");   // not finite: its text
    EXPECT_EQ(b.text("C6"), "NaN");
    EXPECT_TRUE(!b.has("A5") || (b.cells.at("A5").type.empty() && b.cells.at("A5").value.empty()));
}

TEST(SpreadsheetBook, StylesWidthsAndSelectionReachTheFile) {
    tbtest::temp_dir dir("tbxlsx");
    tb::spreadsheet_book book("Sheet1");
    sheet_style title;
    title.bold = true;
    title.grey = true;
    sheet_style money;
    money.align = sheet_align::right;
    money.number_format = "#,##0.00";
    sheet_style centred;
    centred.align = sheet_align::center;
    book.set_blank(2, 0, title);
    book.set_text(2, 1, "Сумма", title);
    book.set_number(3, 1, 10, money);
    book.set_text(3, 2, "x", centred);
    book.set_column_width(0, 12);
    book.set_column_width(1, 400);   // at most the widest column
    book.select(3, 0);
    book.save(dir.file("s.xlsx"));

    const xlsxtest::book b = xlsxtest::read_book(dir.file("s.xlsx"));
    ASSERT_TRUE(b.has("A3"));   // the grey fill also on an empty cell
    EXPECT_TRUE(b.style("A3").grey);
    EXPECT_TRUE(b.style("A3").bold);
    EXPECT_TRUE(b.style("B3").grey);
    EXPECT_EQ(b.style("B4").align, "right");
    EXPECT_EQ(b.style("B4").numfmt, "#,##0.00");
    EXPECT_EQ(b.style("C4").align, "center");
    EXPECT_NEAR(b.widths.at(1), 12, 1);
    EXPECT_NEAR(b.widths.at(2), tb::spreadsheet_book::max_width, 1);
    EXPECT_EQ(b.active_cell, "A4");
}

TEST(SpreadsheetBook, TextsAreCutAndInvalidBytesReplaced) {
    tbtest::temp_dir dir("tbxlsx");
    tb::spreadsheet_book book("Лист1");
    book.set_text(0, 0, std::string(40000, 'b'));
    book.set_text(1, 0, std::string("ab\xFF" "c"));
    book.save(dir.file("t.xlsx"));
    const xlsxtest::book b = xlsxtest::read_book(dir.file("t.xlsx"));
    EXPECT_EQ(b.text("A1").size(), tb::spreadsheet_book::max_text);
    EXPECT_EQ(b.text("A2"), "ab\xEF\xBF\xBD" "c");
}

TEST(SpreadsheetBook, CellsOutsideTheSheetAndUnwritableFilesRaise) {
    tb::spreadsheet_book book("Лист1");
    EXPECT_THROW(book.set_text(-1, 0, "x"), tb::e_error);
    EXPECT_THROW(book.set_number(0, tb::spreadsheet_book::max_cols, 1), tb::e_error);
    EXPECT_THROW(book.set_text(tb::spreadsheet_book::max_rows, 0, "x"), tb::e_error);
    book.set_text(0, 0, "x");
    EXPECT_THROW(book.save("/nonexistent-folder-of-tests/b.xlsx"), tb::e_error);
}

TEST(SpreadsheetBook, ColumnLetters) {
    const std::pair<int, const char*> cases[] = {{1, "A"},   {26, "Z"},   {27, "AA"},  {52, "AZ"},
                                                 {53, "BA"}, {256, "IV"}, {702, "ZZ"}, {703, "AAA"}};
    for (const auto& [n, letters] : cases) EXPECT_EQ(tb::column_letters(n), letters) << n;
    EXPECT_EQ(tb::column_letters(0), "");
}

TEST(SpreadsheetBook, OpensThroughTheDesktop) {
    tbtest::recording_display screen;
    EXPECT_TRUE(tb::open_spreadsheet("/tmp/x.xlsx"));
    ASSERT_EQ(screen.opened.size(), 1u);
    EXPECT_EQ(screen.opened[0], "/tmp/x.xlsx");
    screen.open_result = false;
    EXPECT_FALSE(tb::open_spreadsheet("/tmp/y.xlsx"));
}

}  // namespace
