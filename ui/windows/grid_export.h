#pragma once
#include <QRect>
#include <QSize>

#include <functional>
#include <string>
#include <vector>

// What a grid shows, handed to other programs: an HTML page opened in the
// browser, a spreadsheet workbook opened with the desktop's program for
// it, a Paradox or dBase table, a metafile, the printer, or text on the
// clipboard. Every export works on what the grid shows (its rows in their
// order and filter, its columns with captions, widths, alignments and
// display formats), never on the bound table directly.
namespace tb {

class t_grid;

// The chooser of a file to write: the caption, the filter in the form
// "Таблицы dBase|*.dbf|Все файлы|*.*", the default extension (".dbf") and
// the suggested file; true and the chosen path in `file`. The default is
// the desktop's save dialog, which asks before overwriting.
using export_file_chooser =
    std::function<bool(const std::string& title, const std::string& filter, const std::string& default_ext,
                       std::string& file)>;
// Installs a chooser (an empty one restores the dialog); returns the one
// installed before.
export_file_chooser set_export_file_chooser(export_file_chooser chooser);

// The caption of the window that holds the grid; "*" when none does.
std::string grid_owner_caption(const t_grid& grid);
// A file name made of a caption: path separators and control characters
// left out, at most 200 bytes; "grid" when nothing remains.
std::string export_file_name(const std::string& caption);
// The program's private temporary folder (the parameter "temp dir"),
// created for the user alone when missing; raises when it cannot be.
std::string export_folder();

// The HTML page: written in windows-1251 (characters it lacks as character
// references) to the private temporary folder as the owner caption +
// ".html", then opened with the desktop's default program.
void export_html(t_grid& grid);
// The page's lines, as export_html writes them.
std::vector<std::string> html_lines(t_grid& grid);

// The workbook: written to the private temporary folder as the owner
// caption + ".xlsx", then opened with the desktop's program for it. More
// than 65536 rows or 256 columns are refused.
void export_spreadsheet(t_grid& grid);
// The number format of a spreadsheet column: for integer and floating
// point fields from the display format ("0", "0.00" and "0.0000" with
// thousands grouping; an empty one by the type); none for other fields,
// whose cells are written as text.
std::string spreadsheet_number_format(int fieldtype, const std::string& display_format, bool raw_data);

// A Paradox (kind 0) or dBase (kind 1) table of the shown columns (wider
// than 2 pixels) that have a field, in a file the user chooses.
void export_table(t_grid& grid, int kind);

// An enhanced (.emf) or Windows (.wmf) metafile of the whole grid, in a
// file the user chooses.
void export_metafile(t_grid& grid, bool enhanced);

// The grid's picture on one page of the default printer, without a dialog;
// without a printer the PDF printer writes a file the user chooses.
void export_printer(t_grid& grid);
// Where the picture goes on the page: a margin of 0.5 cm, the picture
// scaled from the screen's resolution to the printer's, then shrunk in
// proportion to the width and then the height left inside the margins.
QRect print_picture_rect(QSize picture, QSize page, double printer_dpi, double screen_dpi);

// Texts on the clipboard: 0 the current cell, 1 the current row (a tab
// after every value), 2 the current column (a line per row, title
// included), 3 the whole grid, 4 the current record as name=value lines
// (texts and dates in single quotes, an embedded quote doubled; null as
// null). Lines end with CR LF.
void export_clipboard(t_grid& grid, int mode);
// The text export_clipboard puts on the clipboard.
std::string clipboard_text(t_grid& grid, int mode);

}  // namespace tb
