#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

// A workbook of one sheet, written as an .xlsx file: the part of the
// spreadsheet application that grid export drives. Every cell is written
// with its type (text, number or an empty formatted cell); nothing is ever
// written as a formula, so a text that begins with "=" stays a text.
//
// Rows and columns count from 0 (row 0, column 0 is the sheet's A1).
namespace tb {

enum class sheet_align : std::uint8_t { general, left, right, center };

// The look of a cell.
struct sheet_style {
    bool bold = false;
    bool grey = false;            // the grey fill of the sheet's title rows (colour index 15)
    sheet_align align = sheet_align::general;
    std::string number_format;    // a number format code ("#,##0.00"); empty for none

    bool operator<(const sheet_style& other) const {
        return std::tie(bold, grey, align, number_format) <
               std::tie(other.bold, other.grey, other.align, other.number_format);
    }
};

class spreadsheet_book {
public:
    // The sheet's limits (those of the file format).
    static constexpr int max_rows = 1048576;
    static constexpr int max_cols = 16384;
    // Characters a text cell holds; longer texts are cut.
    static constexpr std::size_t max_text = 32767;
    // Widest column, in characters.
    static constexpr double max_width = 255;

    explicit spreadsheet_book(std::string sheet_name);

    // A cell outside the sheet raises e_error. A later write to the same
    // cell replaces the earlier one.
    void set_text(int row, int col, std::string_view text, const sheet_style& style = {});
    // A value that is not finite is written as its text.
    void set_number(int row, int col, double value, const sheet_style& style = {});
    // An empty cell that still carries the style (a fill, a font).
    void set_blank(int row, int col, const sheet_style& style);
    // The column's width in characters of the default font (at most max_width).
    void set_column_width(int col, double chars);
    // The cell selected when the file opens.
    void select(int row, int col);

    int cell_count() const { return static_cast<int>(cells_.size()); }

    // Writes the workbook into the file (replaced when there). Raises
    // e_error with the writer's reason when it cannot.
    void save(const std::string& path) const;

private:
    enum class kind : std::uint8_t { text, number, blank };
    struct cell {
        kind what = kind::blank;
        std::string text;
        double number = 0;
        int style = -1;
    };
    int style_index(const sheet_style& style);
    void check_cell(int row, int col) const;

    std::string sheet_name_;
    std::map<std::pair<int, int>, cell> cells_;
    std::vector<sheet_style> styles_;
    std::map<sheet_style, int> style_ids_;
    std::map<int, double> widths_;
    int select_row_ = 0, select_col_ = 0;
};

// The sheet's name of column n counted from 1: 1 "A" ... 26 "Z", 27 "AA",
// 52 "AZ", 53 "BA" ... 256 "IV". Empty for n < 1.
std::string column_letters(int n);

// Opens a written workbook with the desktop's default program for its type
// (through the installed display, so tests see the call instead). False
// when the desktop could not open it.
bool open_spreadsheet(const std::string& path);

}  // namespace tb
