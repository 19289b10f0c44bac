// The grid exports, each written and read back: the HTML page decoded from
// windows-1251, the workbook through a small .xlsx reader, the Paradox
// table through pxlib, the dBase table through a reader of the format, the
// metafiles' headers, the printed PDF's pages and the clipboard's texts.
#include <QPrinter>
#include <QRegularExpression>

#include <sys/stat.h>
#include <unistd.h>

#include "core/base/errors.h"
#include "core/base/utf8.h"
#include "tests/platform/automation/xlsx_reader.h"
#include "tests/platform/tables/dbf_reader.h"
#include "tests/platform/tables/paradox_reader.h"
#include "tests/ui/windows/export_fixture.h"
#include "ui/vcl/printers.h"
#include "ui/windows/grid_export.h"
#include "ui/windows/grid_metafile.h"

using namespace tb;

namespace wintest {
namespace {

class GridExport : public export_test {};

std::uint32_t le32(const QByteArray& b, int at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(b[at + i]);
    return v;
}
std::uint16_t le16(const QByteArray& b, int at) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(b[at]) | (static_cast<std::uint8_t>(b[at + 1]) << 8));
}

std::string error_of(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

// ---------------------------------------------------------------- HTML

TEST_F(GridExport, HtmlPageLinesEscapeTextsAndFollowTheGrid) {
    make_window();
    grid->Columns()[0]->setWidth(2);   // a narrow column stays in the page
    grid->Columns()[1]->setCaption("Имя & <товар>");
    const std::vector<std::string> lines = html_lines(*grid);
    auto has = [&](const std::string& l) { return std::find(lines.begin(), lines.end(), l) != lines.end(); };
    EXPECT_EQ(lines[2], "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">");
    EXPECT_TRUE(has("<h3>Покупки &lt;дом&gt; &amp; Ко/2024</h3>"));
    int total = 0;
    for (int c = 0; c < grid->Columns().count(); ++c)
        total += static_cast<int>(std::nearbyint(grid->Columns()[c]->Width() * 1.35));
    EXPECT_TRUE(has("<table bgcolor=white width=" + std::to_string(total) +
                    " cellspacing=0 cellpadding=1 border=0 align=center valign=center>"));
    const std::string w0 = std::to_string(static_cast<int>(std::nearbyint(2 * 1.35)));
    const std::string w1 = std::to_string(static_cast<int>(std::nearbyint(grid->Columns()[1]->Width() * 1.35)));
    EXPECT_TRUE(has("<td width=" + w0 + " bgcolor=#BBBBBB valign=top align=left class=border4><font class=class1>ID</td>"));
    EXPECT_TRUE(has("<td width=" + w1 +
                    " bgcolor=#BBBBBB valign=top align=left class=border3><font class=class1>Имя &amp; &lt;товар&gt;</td>"));
    EXPECT_TRUE(has("<td width=" + w0 + " bgcolor=#FFFFFF valign=top align=right class=border2><font class=class3>1</td>"));
    EXPECT_TRUE(has("<td width=" + w1 +
                    " bgcolor=#FFFFFF valign=top align=left class=border1><font class=class3>Сыр &quot;Российский&quot;</td>"));
    // A null shows the grid's null text, escaped; without xoNullShow it reads as "-".
    auto cell_with = [&](const std::vector<std::string>& page, const std::string& text) {
        return std::any_of(page.begin(), page.end(), [&](const std::string& l) {
            return l.find("class=border1><font class=class3>" + text + "</td>") != std::string::npos;
        });
    };
    EXPECT_TRUE(cell_with(lines, "&lt;нет&gt;"));
    grid->setoptions(grid->Options() & ~xo(xoNullShow));
    EXPECT_TRUE(cell_with(html_lines(*grid), "-"));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "<tr>"), 3);   // after every row but the last
    EXPECT_EQ(lines.back(), "</body>");
    EXPECT_EQ(lines[lines.size() - 2], "</table>");
}

TEST_F(GridExport, AnEmptyGridGivesOnlyTheTitleRowAndAHiddenTitleDashes) {
    for (int i = 0; i < table->count(); ++i) table->get_item(i)->visible = false;
    make_window();
    std::vector<std::string> lines = html_lines(*grid);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "<tr>"), 0);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("<td ", 0) == 0; }), 4);

    grid->setoptions(grid->Options() | xo(xoHideTitle));
    lines = html_lines(*grid);
    const auto title = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("<td ", 0) == 0; });
    ASSERT_NE(title, lines.end());
    EXPECT_NE(title->find("class=border4><font class=class1>-</td>"), std::string::npos) << *title;
}

TEST_F(GridExport, HtmlFileIsWindows1251InThePrivateFolderAndOpened) {
    make_window("Отчёт Ω/\x01итоги");
    table->get_item(0)->settext(1, "Чай ☕");
    const std::string outside = dir.file("outside.txt");
    tbtest::write_file(outside, "keep");
    ASSERT_EQ(::mkdir(temp.c_str(), 0700), 0);
    const std::string file = temp + "Отчёт Ωитоги.html";
    ASSERT_EQ(::symlink(outside.c_str(), file.c_str()), 0);   // an old link at the name

    export_html(*grid);
    ASSERT_EQ(screen->opened.size(), 1u);
    EXPECT_EQ(screen->opened[0], file);
    struct stat st {};
    ASSERT_EQ(::lstat(file.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));   // the link was replaced, not followed
    EXPECT_EQ(tbtest::read_file(outside), "keep");
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    const std::string raw = tbtest::read_file(file);
    EXPECT_NE(raw.find("\r\n"), std::string::npos);
    EXPECT_NE(raw.find("\xD7\xE0\xE9"), std::string::npos);   // "Чай" in windows-1251
    EXPECT_EQ(raw.find("Чай"), std::string::npos);             // not in UTF-8
    const std::string page = cp1251_file(file);
    EXPECT_NE(page.find("<h3>Отчёт &#937;/\x01итоги</h3>"), std::string::npos);
    EXPECT_NE(page.find(">Чай &#9749;</td>"), std::string::npos);
    EXPECT_NE(page.find(">1 234.25</td>"), std::string::npos);
}

TEST_F(GridExport, FileNamesComeFromCaptionsWithoutSeparatorsOrControls) {
    EXPECT_EQ(export_file_name("Счета/2024\\итог\t\x7F"), "Счета2024итог");
    EXPECT_EQ(export_file_name("../.."), "....");
    EXPECT_EQ(export_file_name("/"), "grid");
    EXPECT_EQ(export_file_name(".."), "grid");
    EXPECT_LE(export_file_name(std::string(300, 'x')).size(), 200u);
    EXPECT_TRUE(utf8::valid(export_file_name(std::string(150, 'x') + std::string(100, 'x') + "ябвгд")));
    make_window();
    EXPECT_EQ(grid_owner_caption(*grid), "Покупки <дом> & Ко/2024");
    TMemoGridX lone;
    EXPECT_EQ(grid_owner_caption(lone), "*");
}

// ---------------------------------------------------------------- spreadsheet

TEST_F(GridExport, WorkbookHoldsTheCaptionTitlesAndTypedCells) {
    make_window();
    grid->Columns()[3]->setWidth(2);          // left out
    grid->Columns()[2]->setDisplayFormat("0.00");
    export_spreadsheet(*grid);
    ASSERT_EQ(screen->opened.size(), 1u);
    const std::string file = screen->opened[0];
    EXPECT_EQ(file, temp + "Покупки <дом> & Ко2024.xlsx");
    const xlsxtest::book b = xlsxtest::read_book(file);

    EXPECT_FALSE(b.any_formula);
    EXPECT_EQ(b.text("A1"), "Покупки <дом> & Ко/2024");
    EXPECT_TRUE(b.style("A1").bold);
    EXPECT_EQ(b.text("A3"), "ID");
    EXPECT_EQ(b.text("B3"), "NAME");
    EXPECT_EQ(b.text("C3"), "PRICE");
    EXPECT_FALSE(b.has("D4"));   // the narrow column is left out
    for (const char* ref : {"A3", "B3", "C3", "D3"}) {
        EXPECT_TRUE(b.style(ref).bold) << ref;
        EXPECT_TRUE(b.style(ref).grey) << ref;
    }
    ASSERT_TRUE(b.is_number("A4"));
    EXPECT_DOUBLE_EQ(b.number("A4"), 1);
    EXPECT_EQ(b.style("A4").numfmt, "#,##0");
    EXPECT_EQ(b.style("A4").align, "right");
    EXPECT_EQ(b.text("B5"), "Сыр \"Российский\"");
    EXPECT_EQ(b.text("B6"), "=SUM(A1)");
    EXPECT_EQ(b.cells.at("B6").type, "s");
    ASSERT_TRUE(b.is_number("C6"));
    EXPECT_DOUBLE_EQ(b.number("C6"), 1234.25);
    EXPECT_EQ(b.style("C6").numfmt, "#,##0.00");
    EXPECT_FALSE(b.is_number("C5"));   // null: its display text, empty
    EXPECT_EQ(b.active_cell, "A4");
    const int j = grid->text_width(QStringLiteral("J"));
    EXPECT_NEAR(b.widths.at(2), grid->Columns()[1]->Width() / j, 1);
}

TEST_F(GridExport, WorkbookLimitsAndOpeningFailures) {
    make_window();
    auto big = std::make_unique<TMemoTableX>();
    big->addfield("n", ftIntg, 0);
    big->setcapacity(65537);
    for (int i = 0; i < 65537; ++i) big->append()->setint(0, i);
    grid->settable(nullptr);
    grid->Columns().clear();
    grid->settable(big.get());
    const std::string e = error_of([&] { export_spreadsheet(*grid); });
    EXPECT_EQ(e.rfind("Невозможно сохранить данные в формате книги MS Excel.", 0), 0u) << e;
    EXPECT_NE(e.find("не более 65536 строк, не более 256 столбцов"), std::string::npos);
    EXPECT_TRUE(screen->opened.empty());
    grid->settable(nullptr);
    grid->Columns().clear();
    grid->settable(table.get());

    screen->open_result = false;
    EXPECT_EQ(error_of([&] { export_spreadsheet(*grid); }), "Не удалось запустить MS Excel.  ");
    EXPECT_FALSE(screen->progress_visible);
}

TEST_F(GridExport, NumberFormatsOfSpreadsheetColumns) {
    const struct {
        int type;
        const char* format;
        bool raw;
        const char* expected;
    } cases[] = {
        {ftIntg, "", false, "#,##0"},      {ftPres, "", false, "#,##0.00"},
        {ftPres, "", true, "#,##0.00########################"},
        {ftPres, "0.0000", false, "#,##0.0000"}, {ftPres, "###,##0.0", false, "###,##0.0"},
        {ftPres, "0.00' руб.'", false, "0.00\" руб.\""}, {ftDttm, "dd.mm.yyyy", false, ""}, {ftChar, "", false, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(spreadsheet_number_format(c.type, c.format, c.raw), c.expected) << c.format;
}

// ---------------------------------------------------------------- tables

TEST_F(GridExport, TablesHoldTheShownColumnsWithFields) {
    make_window("Итоги \"за год\"");
    grid->Columns()[3]->setWidth(2);          // left out
    grid->Columns().add("nofield", "Нет поля", 80);   // no field: left out
    grid->datachanged();
    std::vector<std::string> suggested;
    set_export_file_chooser([&](const std::string&, const std::string& filter, const std::string& ext,
                                std::string& file) {
        suggested.push_back(file + "|" + filter + "|" + ext);
        file = dir.file(ext == ".db" ? "out.db" : "out.dbf");
        return true;
    });
    export_table(*grid, 0);
    export_table(*grid, 1);
    ASSERT_EQ(suggested.size(), 2u);
    EXPECT_EQ(suggested[0], "Итоги 'за год'.db|Таблицы Paradox|*.db|Все файлы|*.*|.db");
    EXPECT_EQ(suggested[1], "Итоги 'за год'.dbf|Таблицы dBase|*.dbf|Все файлы|*.*|.dbf");

    const pxtest::table p = pxtest::read_db(dir.file("out.db"));
    ASSERT_EQ(p.fields.size(), 3u);
    EXPECT_EQ(p.fields[0].name, "id");
    EXPECT_EQ(p.fields[1].length, 20);
    ASSERT_EQ(p.records.size(), 3u);
    EXPECT_EQ(p.records[1][1], std::optional<std::string>([] {
                  std::string s;
                  utf8::to_cp1251("Сыр \"Российский\"", s);
                  return s;
              }()));
    EXPECT_FALSE(p.records[1][2].has_value());
    EXPECT_EQ(p.records[2][2], "1234.25");

    const dbftest::table d = dbftest::read_dbf(dir.file("out.dbf"));
    ASSERT_EQ(d.fields.size(), 3u);
    EXPECT_EQ(d.fields[2].name, "PRICE");
    EXPECT_EQ(d.records[0][2], "40.50");
    EXPECT_EQ(d.records[1][2], "");
    EXPECT_EQ(d.records[2][1], "=SUM(A1)");

    // The rows the grid shows, in its order.
    table->get_item(0)->visible = false;
    grid->sortby("id-");
    export_table(*grid, 1);
    const dbftest::table sorted = dbftest::read_dbf(dir.file("out.dbf"));
    ASSERT_EQ(sorted.records.size(), 2u);
    EXPECT_EQ(sorted.records[0][0], "3");
    EXPECT_EQ(sorted.records[1][0], "2");
}

TEST_F(GridExport, ACancelledChoiceWritesNothing) {
    make_window();
    int asked = 0;
    set_export_file_chooser([&](const std::string&, const std::string&, const std::string&, std::string&) {
        ++asked;
        return false;
    });
    export_table(*grid, 1);
    export_metafile(*grid, true);
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(screen->progress_visible);
}

// ---------------------------------------------------------------- metafiles

TEST_F(GridExport, MetafilesHaveValidHeaders) {
    make_window();
    set_export_file_chooser([&](const std::string&, const std::string&, const std::string& ext, std::string& file) {
        file = dir.file("grid" + ext);
        return true;
    });
    const grid_picture pic = draw_grid_metafile(*grid);
    int width = 0;
    for (int c = 0; c < grid->ColCount(); ++c) width += std::max(grid->ColWidth(c), 0) + 1;
    EXPECT_EQ(pic.size.width(), width);
    EXPECT_EQ(pic.size.height(), grid->RowCount() * (grid->DefaultRowHeight() + 1));

    export_metafile(*grid, true);
    const QByteArray emf = QByteArray::fromStdString(tbtest::read_file(dir.file("grid.emf")));
    ASSERT_GT(emf.size(), 108);
    EXPECT_EQ(le32(emf, 0), 1u);                      // EMR_HEADER
    EXPECT_EQ(le32(emf, 40), 0x464D4520u);            // " EMF"
    EXPECT_EQ(le32(emf, 48), static_cast<std::uint32_t>(emf.size()));
    EXPECT_EQ(le32(emf, 52), 3u);                     // records
    EXPECT_EQ(le32(emf, 16), static_cast<std::uint32_t>(pic.size.width() - 1));   // bounds
    EXPECT_EQ(le32(emf, 20), static_cast<std::uint32_t>(pic.size.height() - 1));
    const int second = static_cast<int>(le32(emf, 4));
    EXPECT_EQ(le32(emf, second), 81u);                // EMR_STRETCHDIBITS
    const int third = second + static_cast<int>(le32(emf, second + 4));
    EXPECT_EQ(le32(emf, third), 14u);                 // EMR_EOF
    EXPECT_EQ(third + 20, emf.size());

    export_metafile(*grid, false);
    const QByteArray wmf = QByteArray::fromStdString(tbtest::read_file(dir.file("grid.wmf")));
    EXPECT_EQ(le32(wmf, 0), 0x9AC6CDD7u);
    std::uint16_t sum = 0;
    for (int i = 0; i < 20; i += 2) sum ^= le16(wmf, i);
    EXPECT_EQ(le16(wmf, 20), sum);
    EXPECT_EQ(le16(wmf, 10), pic.size.width());
    EXPECT_EQ(le16(wmf, 12), pic.size.height());
    EXPECT_EQ(le16(wmf, 14), 96);
    EXPECT_EQ(le16(wmf, 22), 1);       // a memory metafile
    EXPECT_EQ(le16(wmf, 24), 9);       // header words
    EXPECT_EQ(le32(wmf, 28) * 2, static_cast<std::uint32_t>(wmf.size() - 22));
    EXPECT_EQ(le16(wmf, wmf.size() - 2), 0);   // META_EOF
    EXPECT_EQ(le32(wmf, wmf.size() - 6), 3u);

    // What was drawn: the title row's grey, the white data cells.
    const QImage img = picture_bitmap(pic);
    EXPECT_EQ(img.size(), pic.size);
    const QColor data = img.pixelColor(grid->ColWidth(0) + 1 + 3, grid->DefaultRowHeight() + 5);
    EXPECT_EQ(data, QColor(Qt::white));
}

// ---------------------------------------------------------------- printer

TEST_F(GridExport, ThePictureFitsThePageInsideItsMargins) {
    // 300 dpi printer, 96 dpi screen: margin 59, scale 3.125; halves round
    // to the even number.
    QRect r = print_picture_rect(QSize(100, 50), QSize(2480, 3508), 300, 96);
    EXPECT_EQ(r, QRect(59, 59, 312, 156));
    // Twice as wide as the printable width: printed at half size.
    const int avail = 2480 - 2 * 59;
    r = print_picture_rect(QSize(2 * avail * 96 / 300, 100), QSize(2480, 3508), 300, 96);
    EXPECT_NEAR(r.width(), avail, 1);
    EXPECT_NEAR(r.height(), 156, 1);
    // Too high after the width is fitted: the height decides.
    r = print_picture_rect(QSize(100, 5000), QSize(2480, 3508), 300, 96);
    EXPECT_EQ(r.height(), 3508 - 2 * 59);
}

TEST_F(GridExport, PrintingGivesOnePageLandscapeForAWideGrid) {
    make_window();
    const std::string pdf = dir.file("grid.pdf");
    vcl::printer_factory previous = vcl::set_printer_factory([&] {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(QString::fromStdString(pdf));
        return p;
    });
    export_printer(*grid);
    vcl::set_printer_factory(previous);
    const std::string text = tbtest::read_file(pdf);
    const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    EXPECT_EQ(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())).count(page), 1);
    const QRegularExpression box(QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([0-9.]+)\\s+([0-9.]+)"));
    const auto m = box.match(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
    ASSERT_TRUE(m.hasMatch());
    EXPECT_GT(m.captured(1).toDouble(), m.captured(2).toDouble());   // landscape
}

TEST_F(GridExport, WithoutAPrinterThePdfPrinterWritesTheChosenFile) {
    if (vcl::check_default_printer()) GTEST_SKIP() << "the desktop has a printer";
    make_window();
    std::string chosen;
    set_export_file_chooser([&](const std::string&, const std::string& filter, const std::string&, std::string& file) {
        EXPECT_EQ(filter, "PDF|*.pdf");
        file = chosen = dir.file("fallback.pdf");
        return true;
    });
    export_printer(*grid);
    const std::string text = tbtest::read_file(chosen);
    const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    EXPECT_EQ(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())).count(page), 1);
}

// ---------------------------------------------------------------- clipboard

TEST_F(GridExport, ClipboardModes) {
    table->get_item(0)->settext(1, "O'Brien");
    make_window();
    grid->movecell(grid->itemcol(1), grid->recordrow(0));
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "O'Brien"},
        {1, "1\tO'Brien\t40.5\t10.01.2024\t"},
        {2, "NAME\r\nO'Brien\r\nСыр \"Российский\"\r\n=SUM(A1)\r\n"},
        {3, "ID\tNAME\tPRICE\tDAY\t\r\n1\tO'Brien\t40.5\t10.01.2024\t\r\n2\tСыр \"Российский\"\t\t15.01.2024\t\r\n"
            "3\t=SUM(A1)\t1234.25\t\t\r\n"},
        {4, "id=1\r\nname='O''Brien'\r\nprice=40.5\r\nday='10.01.2024'\r\n"},
    };
    for (const auto& [mode, text] : cases) {
        export_clipboard(*grid, mode);
        EXPECT_EQ(screen->clipboard, text) << mode;
    }
    // A null date of a record stands unquoted.
    grid->movecell(grid->itemcol(1), grid->recordrow(2));
    export_clipboard(*grid, 4);
    EXPECT_EQ(screen->clipboard, "id=3\r\nname='=SUM(A1)'\r\nprice=1234.25\r\nday=null\r\n");
    EXPECT_FALSE(screen->progress_visible);
    EXPECT_GT(screen->count(tbtest::recording_display::call::show), 0);
}

}  // namespace
}  // namespace wintest
