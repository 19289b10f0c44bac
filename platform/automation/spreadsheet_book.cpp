#include "platform/automation/spreadsheet_book.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/base/display.h"
#include "core/base/messages.h"
#include "core/base/utf8.h"
#include "core/base/file_helpers.h"

namespace tb {

namespace {

// Valid UTF-8 of at most `limit` characters: the file is XML, where a
// stray byte would spoil the whole sheet.
std::string sheet_text(std::string_view text, std::size_t limit) {
    std::string out;
    out.reserve(std::min(text.size(), limit * 4));
    std::size_t pos = 0, chars = 0;
    while (pos < text.size() && chars < limit) {
        utf8::append(out, utf8::decode(text, pos));
        ++chars;
    }
    return out;
}

std::uint8_t lxw_align(sheet_align a) {
    switch (a) {
        case sheet_align::left: return LXW_ALIGN_LEFT;
        case sheet_align::right: return LXW_ALIGN_RIGHT;
        case sheet_align::center: return LXW_ALIGN_CENTER;
        case sheet_align::general: break;
    }
    return LXW_ALIGN_NONE;
}

struct workbook_closer {
    void operator()(lxw_workbook* wb) const {
        if (wb) workbook_close(wb);
    }
};

}  // namespace

spreadsheet_book::spreadsheet_book(std::string sheet_name) : sheet_name_(std::move(sheet_name)) {}

void spreadsheet_book::check_cell(int row, int col) const {
    if (row < 0 || row >= max_rows || col < 0 || col >= max_cols)
        raise_error("Ячейка (" + std::to_string(row + 1) + ", " + std::to_string(col + 1) +
                    ") лежит вне листа книги.");
}

int spreadsheet_book::style_index(const sheet_style& style) {
    const auto it = style_ids_.find(style);
    if (it != style_ids_.end()) return it->second;
    const int id = static_cast<int>(styles_.size());
    styles_.push_back(style);
    style_ids_.emplace(style, id);
    return id;
}

void spreadsheet_book::set_text(int row, int col, std::string_view text, const sheet_style& style) {
    check_cell(row, col);
    cell& c = cells_[{row, col}];
    c.what = kind::text;
    c.text = sheet_text(text, max_text);
    c.style = style_index(style);
}

void spreadsheet_book::set_number(int row, int col, double value, const sheet_style& style) {
    if (!std::isfinite(value)) {
        set_text(row, col, std::isnan(value) ? "NaN" : (value > 0 ? "INF" : "-INF"), style);
        return;
    }
    check_cell(row, col);
    cell& c = cells_[{row, col}];
    c.what = kind::number;
    c.text.clear();
    c.number = value;
    c.style = style_index(style);
}

void spreadsheet_book::set_blank(int row, int col, const sheet_style& style) {
    check_cell(row, col);
    cell& c = cells_[{row, col}];
    c.what = kind::blank;
    c.text.clear();
    c.style = style_index(style);
}

void spreadsheet_book::set_column_width(int col, double chars) {
    check_cell(0, col);
    widths_[col] = std::clamp(chars, 0.0, max_width);
}

void spreadsheet_book::select(int row, int col) {
    check_cell(row, col);
    select_row_ = row;
    select_col_ = col;
}

void spreadsheet_book::save(const std::string& path) const {
    auto fail = [&](lxw_error err) {
        raise_error("Не удалось записать книгу \"" + path + "\": " + lxw_strerror(err));
    };
    // The writer's own temporary files go beside the book, in a folder the
    // caller chose, rather than into a shared one.
    std::string tmpdir = extract_path(path);
    if (tmpdir.empty()) tmpdir = "./";
    lxw_workbook_options options{};
    options.constant_memory = LXW_FALSE;
    options.tmpdir = tmpdir.data();
    options.use_zip64 = LXW_FALSE;
    std::unique_ptr<lxw_workbook, workbook_closer> book(workbook_new_opt(path.c_str(), &options));
    if (!book) raise_error("Не удалось создать книгу \"" + path + "\".");

    const std::string name = sheet_text(sheet_name_, 31);
    lxw_worksheet* sheet = workbook_add_worksheet(book.get(), name.empty() ? nullptr : name.c_str());
    if (!sheet) raise_error("Не удалось создать лист книги \"" + path + "\".");

    std::vector<lxw_format*> formats;
    formats.reserve(styles_.size());
    for (const sheet_style& s : styles_) {
        lxw_format* f = workbook_add_format(book.get());
        if (s.bold) format_set_bold(f);
        if (s.grey) {
            format_set_pattern(f, LXW_PATTERN_SOLID);
            format_set_bg_color(f, 0xC0C0C0);
        }
        if (s.align != sheet_align::general) format_set_align(f, lxw_align(s.align));
        if (!s.number_format.empty()) format_set_num_format(f, s.number_format.c_str());
        formats.push_back(f);
    }

    for (const auto& [col, width] : widths_) {
        lxw_error err = worksheet_set_column(sheet, static_cast<lxw_col_t>(col), static_cast<lxw_col_t>(col), width,
                                             nullptr);
        if (err != LXW_NO_ERROR) fail(err);
    }
    for (const auto& [at, c] : cells_) {
        const auto row = static_cast<lxw_row_t>(at.first);
        const auto col = static_cast<lxw_col_t>(at.second);
        lxw_format* f = c.style >= 0 ? formats[static_cast<std::size_t>(c.style)] : nullptr;
        lxw_error err = LXW_NO_ERROR;
        switch (c.what) {
            case kind::text:
                // An empty text is no string of the format: an empty cell
                // with the style stands for it.
                err = c.text.empty() ? worksheet_write_blank(sheet, row, col, f)
                                     : worksheet_write_string(sheet, row, col, c.text.c_str(), f);
                break;
            case kind::number: err = worksheet_write_number(sheet, row, col, c.number, f); break;
            case kind::blank: err = worksheet_write_blank(sheet, row, col, f); break;
        }
        if (err != LXW_NO_ERROR) fail(err);
    }
    worksheet_set_selection(sheet, static_cast<lxw_row_t>(select_row_), static_cast<lxw_col_t>(select_col_),
                            static_cast<lxw_row_t>(select_row_), static_cast<lxw_col_t>(select_col_));

    const lxw_error err = workbook_close(book.release());
    if (err != LXW_NO_ERROR) fail(err);
}

std::string column_letters(int n) {
    std::string out;
    while (n > 0) {
        const int d = (n - 1) % 26;
        out.insert(out.begin(), static_cast<char>('A' + d));
        n = (n - 1) / 26;
    }
    return out;
}

bool open_spreadsheet(const std::string& path) { return current_display().open_document(path); }

}  // namespace tb
