#include "ui/windows/grid_export.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QScreen>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "core/base/file_helpers.h"
#include "core/base/lang.h"
#include "core/base/messages.h"
#include "core/base/pchar.h"
#include "core/base/progress.h"
#include "core/base/text_utils.h"
#include "core/base/utf8.h"
#include "core/params/error_log.h"
#include "core/params/params_getters.h"
#include "core/params/safe_file.h"
#include "core/tables/memo_table.h"
#include "platform/automation/spreadsheet_book.h"
#include "platform/report/metafile_writer.h"
#include "platform/report/report_printer.h"
#include "platform/tables/table_file.h"
#include "ui/grid/memo_grid.h"
#include "ui/vcl/form.h"
#include "ui/vcl/printers.h"
#include "ui/windows/grid_metafile.h"

namespace tb {

namespace {

const char* tr(const char* ru, const char* en) { return lang_russian ? ru : en; }

// One level of the progress line, closed however the export ends.
class progress_scope {
public:
    progress_scope(const std::string& text, int maximum) { show_progress(text, maximum); }
    ~progress_scope() {
        if (progress_active()) hide_progress();
    }
    progress_scope(const progress_scope&) = delete;
    progress_scope& operator=(const progress_scope&) = delete;
};

// The filter of a file dialog in Qt's form: "Таблицы dBase (*.dbf);;Все файлы (*)".
QString qt_filter(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& p : patterns)
            if (p == QLatin1String("*.*")) p = QStringLiteral("*");
        out << parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QStringLiteral(")");
    }
    return out.join(QStringLiteral(";;"));
}

bool dialog_chooser(const std::string& title, const std::string& filter, const std::string& default_ext,
                    std::string& file) {
    QString chosen = QFileDialog::getSaveFileName(nullptr, QString::fromStdString(title), QString::fromStdString(file),
                                                  qt_filter(filter));
    if (chosen.isEmpty()) return false;
    if (QFileInfo(chosen).suffix().isEmpty()) chosen += QString::fromStdString(default_ext);
    file = chosen.toStdString();
    return true;
}

export_file_chooser& chooser_slot() {
    static export_file_chooser chooser = dialog_chooser;
    return chooser;
}

bool choose_file(const std::string& filter, const std::string& default_ext, std::string& file) {
    const export_file_chooser& c = chooser_slot();
    return c(tr("Экспорт данных", "Export"), filter, default_ext, file);
}

// A text for the page: the characters HTML gives a meaning escaped.
std::string html_escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c; break;
        }
    }
    return out;
}

// The page in windows-1251; a character it lacks becomes a character
// reference.
std::string html_cp1251(std::string_view page) {
    std::string out;
    out.reserve(page.size());
    std::size_t pos = 0;
    while (pos < page.size()) {
        const char32_t ch = utf8::decode(page, pos);
        const int code = utf8::cp1251_code(ch);
        if (code >= 0)
            out += static_cast<char>(code);
        else
            out += "&#" + std::to_string(static_cast<unsigned long>(ch)) + ";";
    }
    return out;
}

int html_width(int pixels) { return static_cast<int>(std::nearbyint(pixels * 1.35)); }

const char* align_name(t_alignment a) {
    switch (a) {
        case caRight: return "right";
        case caCenter: return "center";
        case caLeft: break;
    }
    return "left";
}

bool owner_is_window(const t_grid& grid) {
    for (const QWidget* p = grid.parentWidget(); p; p = p->parentWidget())
        if (dynamic_cast<const vcl::Form*>(p)) return true;
    return false;
}

// A column shown in the spreadsheet and the tables: wider than 2 pixels.
bool shown_column(const t_columnitem* item) { return item && item->Width() > 2; }

// Writes the book into the folder through a fresh folder of its own, so
// the file gets its name in one step and nothing behind an old link is
// written to.
void save_book(const spreadsheet_book& book, const std::string& target) {
    std::string temp = extract_path(target) + ".book-XXXXXX";
    if (!::mkdtemp(temp.data()))
        raise_error(lang_russian ? "Не могу создать файл \"" + target + "\"" : "Can not create file \"" + target + "\"");
    const std::string inside = temp + "/" + extract_name(target);
    try {
        book.save(inside);
    } catch (...) {
        ::unlink(inside.c_str());
        ::rmdir(temp.c_str());
        throw;
    }
    const bool moved = ::rename(inside.c_str(), target.c_str()) == 0;
    if (!moved) ::unlink(inside.c_str());
    ::rmdir(temp.c_str());
    if (!moved)
        raise_error(lang_russian ? "Не могу создать файл \"" + target + "\"" : "Can not create file \"" + target + "\"");
}

double screen_dpi() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->logicalDotsPerInchX() : 96.0;
}

}  // namespace

export_file_chooser set_export_file_chooser(export_file_chooser chooser) {
    export_file_chooser previous = std::move(chooser_slot());
    chooser_slot() = chooser ? std::move(chooser) : export_file_chooser(dialog_chooser);
    return previous;
}

std::string grid_owner_caption(const t_grid& grid) {
    for (const QWidget* p = grid.parentWidget(); p; p = p->parentWidget())
        if (const auto* f = dynamic_cast<const vcl::Form*>(p)) return f->Caption().toStdString();
    return "*";
}

std::string export_file_name(const std::string& caption) {
    std::string out;
    std::size_t pos = 0;
    while (pos < caption.size()) {
        const std::size_t start = pos;
        const char32_t ch = utf8::decode(caption, pos);
        if (ch < 0x20 || ch == 0x7F || ch == U'/' || ch == U'\\' || (ch >= 0x80 && ch < 0xA0)) continue;
        if (out.size() + (pos - start) > 200) break;
        out.append(caption, start, pos - start);
    }
    out = strip_char(out, U' ').empty() ? std::string() : out;
    if (out.empty() || out == "." || out == "..") out = "grid";
    return out;
}

std::string export_folder() {
    std::string folder = get_tempdir();
    if (folder.empty()) raise_error(tr("Не определена папка временных файлов.", "The temporary folder is not set."));
    folder = add_backslash(folder);
    if (!make_private_path(folder))
        raise_error((lang_russian ? "Не могу создать папку \"" : "Can not create folder \"") + folder + "\"");
    return folder;
}

// ---------------------------------------------------------------- HTML

std::vector<std::string> html_lines(t_grid& grid) {
    std::vector<std::string> lines = {
        "<html>",
        "<head>",
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">",
        "<style><!--",
        ".class1  {color:#000000; font-size: 13px; font-family: Verdana, Arial, Tahoma, Sans Serif;}",
        ".class3  {color:#555555; font-size: 13px; font-family: Verdana, Arial, Tahoma, Sans Serif;}",
        ".border1 {border-bottom: solid 1px #DDDDDD; border-right: solid 1px #DDDDDD;}",
        ".border2 {border-bottom: solid 1px #DDDDDD; border-right: solid 1px #DDDDDD; border-left:  solid 1px #DDDDDD;}",
        ".border3 {border-bottom: solid 1px #DDDDDD; border-right: solid 1px #DDDDDD; border-top:  solid 1px #DDDDDD;}",
        ".border4 {border: solid 1px #DDDDDD;}",
        "--></style>",
        "</head>",
        "<body background=white leftmargin=0 topmargin=0 marginheight=\"0\" marginwidth=\"0\" bgproperties=\"fixed\">",
    };
    if (owner_is_window(grid)) {
        lines.push_back("<br>");
        lines.push_back("<font class=class3>");
        lines.push_back("<center>");
        lines.push_back("<h3>" + html_escape(grid_owner_caption(grid)) + "</h3>");
    }
    const t_columns& cols = grid.Columns();
    int total = 0;
    for (int c = 0; c < cols.count(); ++c) total += html_width(cols[c]->Width());
    lines.push_back("<table bgcolor=white width=" + std::to_string(total) +
                    " cellspacing=0 cellpadding=1 border=0 align=center valign=center>");

    const bool hidden_title = grid.has(xoHideTitle);
    const int rows = grid.rowcount();
    progress_scope progress(tr(" Запись данных...", " Writing data..."), rows + 1);
    for (int r = -1; r < rows; ++r) {
        const bool title = r < 0;
        const int grid_row = title ? 0 : grid.recordrow(r);
        for (int c = 0; c < cols.count(); ++c) {
            const int grid_col = grid.itemcol(c);
            std::string text;
            if (!(title && hidden_title)) grid.displaytext(grid_col, grid_row, text);
            if (text.empty()) text = "-";
            const char* border = title ? (c == 0 ? "border4" : "border3") : (c == 0 ? "border2" : "border1");
            const t_alignment align = title && hidden_title ? caLeft : grid.cellalign(grid_col, grid_row);
            lines.push_back("<td width=" + std::to_string(html_width(cols[c]->Width())) + " bgcolor=" +
                            (title ? "#BBBBBB" : "#FFFFFF") + " valign=top align=" + align_name(align) +
                            " class=" + border + ">" + (title ? "<font class=class1>" : "<font class=class3>") +
                            html_escape(text) + "</td>");
        }
        if (r < rows - 1) lines.push_back("<tr>");
        step_progress();
    }
    lines.push_back("</table>");
    lines.push_back("</body>");
    return lines;
}

void export_html(t_grid& grid) {
    const std::vector<std::string> lines = html_lines(grid);
    std::string page;
    for (const std::string& l : lines) {
        page += l;
        page += "\r\n";
    }
    const std::string file = export_folder() + export_file_name(grid_owner_caption(grid)) + ".html";
    if (!replace_file(file, html_cp1251(page)))
        raise_error((lang_russian ? "Не могу создать файл \"" : "Can not create file \"") + file + "\"");
    if (!current_display().open_document(file))
        raise_error((lang_russian ? "Не удалось открыть файл \"" : "Cannot open the file \"") + file + "\".  ");
}

// ---------------------------------------------------------------- spreadsheet

std::string spreadsheet_number_format(int fieldtype, const std::string& display_format, bool raw_data) {
    if (fieldtype != ftIntg && fieldtype != ftPres) return {};
    std::string f = display_format;
    if (f.empty()) f = fieldtype == ftIntg ? "0" : (raw_data ? "#,##0.00########################" : "0.00");
    if (f == "0.0000")
        f = "#,##0.0000";
    else if (f == "0.00")
        f = "#,##0.00";
    else if (f == "0")
        f = "#,##0";
    // Literal text is written in double quotes in the book's formats.
    for (char& c : f)
        if (c == '\'') c = '"';
    return f;
}

void export_spreadsheet(t_grid& grid) {
    const t_columns& cols = grid.Columns();
    const int rows = grid.rowcount();
    if (rows > 65536 || cols.count() > 256)
        raise_error(
            "Невозможно сохранить данные в формате книги MS Excel.\r\n\r\nСлишком много строк или столбцов данных.\r\n"
            "Ограничения книги MS Excel (не более 65536 строк, не более 256 столбцов) не позволяют сохранить данные."
            "        ");
    TMemoTableX* table = grid.table();
    spreadsheet_book book(tr("Лист1", "Sheet1"));
    {
        progress_scope progress(tr(" Экспорт данных...", " Export data..."), rows);
        sheet_style bold;
        bold.bold = true;
        if (owner_is_window(grid)) book.set_text(0, 0, grid_owner_caption(grid), bold);

        // The title row, in bold on grey from A3 over every column.
        sheet_style title_style;
        title_style.bold = true;
        title_style.grey = true;
        for (int c = 0; c < std::max(cols.count(), 1); ++c) book.set_blank(2, c, title_style);

        struct sheet_column {
            int item;
            int field;
            sheet_style style;
        };
        std::vector<sheet_column> shown;
        int j_width = grid.text_width(QStringLiteral("J"));
        if (j_width <= 0) j_width = 7;
        for (int c = 0; c < cols.count(); ++c) {
            const t_columnitem* item = cols[c];
            if (!shown_column(item)) continue;
            sheet_column sc{c, item->fieldindex(), {}};
            sc.style.align = item->Alignment() == caRight    ? sheet_align::right
                             : item->Alignment() == caCenter ? sheet_align::center
                                                             : sheet_align::left;
            if (sc.field >= 0 && table)
                sc.style.number_format = spreadsheet_number_format(table->fields(sc.field)->type(),
                                                                   item->DisplayFormat(), grid.has(xoShowRawData));
            const int k = static_cast<int>(shown.size());
            book.set_column_width(k, std::min(item->Width() / j_width, 250));
            if (!grid.has(xoHideTitle)) book.set_text(2, k, item->Caption(), title_style);
            shown.push_back(sc);
        }
        for (int r = 0; r < rows; ++r) {
            const int grid_row = grid.recordrow(r);
            const TMemoRecdX* rec = grid.getrecord(r);
            for (std::size_t k = 0; k < shown.size(); ++k) {
                const sheet_column& sc = shown[k];
                const int sheet_row = 3 + r, sheet_col = static_cast<int>(k);
                const t_fieldtype type = sc.field >= 0 && table ? table->fields(sc.field)->type() : ftChar;
                if (rec && sc.field >= 0 && (type == ftIntg || type == ftPres) && !rec->isnull(sc.field)) {
                    book.set_number(sheet_row, sheet_col,
                                    type == ftIntg ? rec->getint(sc.field) : rec->getfloat(sc.field), sc.style);
                } else {
                    book.set_text(sheet_row, sheet_col, grid.displaytext(grid.itemcol(sc.item), grid_row), sc.style);
                }
            }
            step_progress();
        }
        book.select(3, 0);
    }
    const std::string file = export_folder() + export_file_name(grid_owner_caption(grid)) + ".xlsx";
    save_book(book, file);
    if (!open_spreadsheet(file)) raise_error("Не удалось запустить MS Excel.  ");
}

// ---------------------------------------------------------------- tables

void export_table(t_grid& grid, int kind) {
    TMemoTableX* table = grid.table();
    if (!table) return;
    std::string suggested = grid_owner_caption(grid) + (kind == 0 ? ".db" : ".dbf");
    for (char& c : suggested)
        if (c == '"') c = '\'';
    std::string file = export_file_name(suggested);
    const std::string filter = kind == 0 ? "Таблицы Paradox|*.db|Все файлы|*.*" : "Таблицы dBase|*.dbf|Все файлы|*.*";
    if (!choose_file(filter, kind == 0 ? ".db" : ".dbf", file)) return;

    std::vector<table_column> columns;
    std::vector<int> fields;
    const t_columns& cols = grid.Columns();
    for (int c = 0; c < cols.count(); ++c) {
        const t_columnitem* item = cols[c];
        const int fi = shown_column(item) ? item->fieldindex() : -1;
        if (fi < 0) continue;
        const TMemoFieldX* f = table->fields(fi);
        table_column tc;
        tc.name = f->name;
        switch (f->type()) {
            case ftIntg: tc.type = table_type::integer; break;
            case ftDttm: tc.type = table_type::datetime; break;
            case ftPres: tc.type = table_type::number; break;
            default:
                tc.type = table_type::text;
                tc.size = f->size;
                break;
        }
        columns.push_back(tc);
        fields.push_back(fi);
    }
    std::unique_ptr<table_file> out =
        create_table_file(kind == 0 ? table_kind::paradox : table_kind::dbase, file, columns);
    const int rows = grid.rowcount();
    progress_scope progress(tr(" Запись данных...", " Writing data..."), rows);
    std::vector<table_value> record(columns.size());
    for (int r = 0; r < rows; ++r) {
        const TMemoRecdX* rec = grid.getrecord(r);
        for (std::size_t k = 0; k < columns.size(); ++k) {
            const int fi = fields[k];
            if (!rec || rec->isnull(fi)) {
                record[k] = table_value();
                continue;
            }
            switch (columns[k].type) {
                case table_type::integer: record[k] = table_value::of_integer(rec->getint(fi)); break;
                case table_type::datetime: record[k] = table_value::of_number(rec->getdttm(fi)); break;
                case table_type::number: record[k] = table_value::of_number(rec->getfloat(fi)); break;
                case table_type::text: record[k] = table_value::of_text(rec->gettext(fi)); break;
            }
        }
        out->append(record);
        step_progress();
    }
    out->finish();
}

// ---------------------------------------------------------------- metafile

void export_metafile(t_grid& grid, bool enhanced) {
    std::string file = export_file_name(grid_owner_caption(grid) + (enhanced ? ".emf" : ".wmf"));
    if (!choose_file("Метафайлы|*.wmf;*.emf|Все файлы|*.*", enhanced ? ".emf" : ".wmf", file)) return;
    const QImage image = picture_bitmap(draw_grid_metafile(grid));
    const QByteArray bytes = enhanced ? report::emf_bytes(image) : report::wmf_bytes(image);
    if (!replace_file(file, bytes.toStdString()))
        raise_error((lang_russian ? "Не могу создать файл \"" : "Can not create file \"") + file + "\"");
}

// ---------------------------------------------------------------- printer

QRect print_picture_rect(QSize picture, QSize page, double printer_dpi, double screen_dpi) {
    const int margin = static_cast<int>(std::nearbyint(printer_dpi / 2.54 * 0.5));
    const double scale = screen_dpi > 0 ? printer_dpi / screen_dpi : 1.0;
    double w = std::nearbyint(picture.width() * scale);
    double h = std::nearbyint(picture.height() * scale);
    const double aw = page.width() - 2.0 * margin, ah = page.height() - 2.0 * margin;
    if (w > aw && w > 0) {
        h = h * aw / w;
        w = aw;
    }
    if (h > ah && h > 0) {
        w = w * ah / h;
        h = ah;
    }
    return QRect(margin, margin, static_cast<int>(std::nearbyint(w)), static_cast<int>(std::nearbyint(h)));
}

void export_printer(t_grid& grid) {
    const grid_picture pic = draw_grid_metafile(grid);
    const QPageLayout::Orientation orientation =
        pic.size.width() > pic.size.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
    auto draw = [&](QPainter& painter, const QRect& target) {
        if (pic.size.isEmpty()) return;
        painter.save();
        painter.translate(target.topLeft());
        painter.scale(static_cast<double>(target.width()) / pic.size.width(),
                      static_cast<double>(target.height()) / pic.size.height());
        painter.drawPicture(0, 0, pic.picture);
        painter.restore();
    };

    if (std::unique_ptr<QPrinter> printer = vcl::make_default_printer()) {
        printer->setDocName(QStringLiteral("print_grid"));
        printer->setFullPage(true);
        printer->setPageOrientation(orientation);
        QPainter painter;
        if (!painter.begin(printer.get()))
            raise_error(tr("Не удалось начать печать на принтере.", "Cannot start printing."));
        const QRect page = printer->pageLayout().fullRectPixels(printer->resolution());
        draw(painter, print_picture_rect(pic.size, page.size(), printer->resolution(), screen_dpi()));
        painter.end();
        return;
    }

    // No printer on the desktop: the report engine's PDF printer, whose
    // pages are pictures at 96 dpi.
    report::ReportPrinter pdf;
    pdf.chooseOutputFile = [](const QString& suggested) {
        std::string file = suggested.toStdString();
        const export_file_chooser& c = chooser_slot();
        return c(tr("Печать в файл PDF", "Print to PDF file"), "PDF|*.pdf", ".pdf", file) ? QString::fromStdString(file)
                                                                                          : QString();
    };
    report::PreparedPage page;
    page.paper = pdf.entry().paper;
    page.orientation = orientation;
    const QSize page_px = QPageLayout(page.paper, orientation, QMarginsF()).fullRectPixels(96).size();
    QPicture sheet;
    {
        QPainter painter(&sheet);
        painter.setClipRect(0, 0, page_px.width(), page_px.height());
        draw(painter, print_picture_rect(pic.size, page_px, 96, screen_dpi()));
    }
    page.metafile = report::Metafile(sheet, page_px);
    pdf.print({page}, 0, 0, 1, false, QStringLiteral("print_grid"));
}

// ---------------------------------------------------------------- clipboard

std::string clipboard_text(t_grid& grid, int mode) {
    t_pchar out;
    const t_columns& cols = grid.Columns();
    const int last_row = grid.FixedRows() + grid.rowcount();   // grid rows from the title up to the last
    const TMemoRecdX* rec = grid.rowcount() > 0 ? grid.currecord() : nullptr;
    const TMemoTableX* table = grid.table();
    const int steps = mode == 1 ? cols.count() : (mode == 2 || mode == 3) ? last_row : (mode == 4 && table) ? table->fieldcount() : 0;
    progress_scope progress(tr(" Копирование данных в буфер...", " Copy data to clipboard..."), steps);
    switch (mode) {
        case 0: out.add(grid.celltext(grid.Col(), grid.Row())); break;
        case 1:
            for (int c = 0; c < cols.count(); ++c) {
                out.add(grid.celltext(grid.itemcol(c), grid.Row()));
                out.add("\t");
                step_progress();
            }
            break;
        case 2:
            for (int r = 0; r < last_row; ++r) {
                out.add(grid.celltext(grid.Col(), r));
                out.add("\r\n");
                step_progress();
            }
            break;
        case 3:
            for (int r = 0; r < last_row; ++r) {
                for (int c = 0; c < cols.count(); ++c) {
                    out.add(grid.celltext(grid.itemcol(c), r));
                    out.add("\t");
                }
                out.add("\r\n");
                step_progress();
            }
            break;
        case 4:
            if (!rec || !table) break;
            for (int i = 0; i < table->fieldcount(); ++i) {
                const TMemoFieldX* f = table->fields(i);
                out.add(f->name);
                out.add("=");
                if (rec->isnull(i)) {
                    out.add("null");
                } else if (f->type() == ftDttm || f->type() == ftChar) {
                    // Quoted, with every quote inside doubled, so that the
                    // line reads back as one value.
                    std::string quoted = "'";
                    for (char c : rec->gettext(i)) {
                        if (c == '\'') quoted += '\'';
                        quoted += c;
                    }
                    quoted += "'";
                    out.add(quoted);
                } else {
                    out.add(rec->gettext(i));
                }
                out.add("\r\n");
                step_progress();
            }
            break;
        default: break;
    }
    return std::string(out.text());
}

void export_clipboard(t_grid& grid, int mode) {
    const std::string text = clipboard_text(grid, mode);
    current_display().set_clipboard_text(text);
}

}  // namespace tb
