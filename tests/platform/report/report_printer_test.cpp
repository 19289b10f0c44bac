#include "platform/report/report_printer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinterInfo>

#include "core/base/errors.h"
#include "core/base/formats.h"
#include "core/base/lang.h"
#include "platform/report/report_engine.h"
#include "tests/platform/report/report_fixture.h"
#include "tests/support/recording_display.h"

namespace {

using namespace tb::report;
using report_test::readPdfPages;

// Points of the media boxes: A4 595 x 842, A5 420 x 595, Letter 612 x 792,
// the exact test page (127 x 254 mm) 360 x 720.
const std::pair<int, int> a4{595, 842}, a5{420, 595}, letter{612, 792}, exact{360, 720};

class ReportPrinting : public ::testing::Test {
protected:
    void SetUp() override {
        tb::set_date_formats();
        tb::set_lang_russian(true);
        report.showProgress = false;
        report.addDataset("ds_main", &ds);
        report.onGetValue = [this](const QString& name, QVariant& value) { value = ds.value(name); };
    }
    void TearDown() override { ReportPrinter::removeAddedPrinters(); }
    QString pdf(const char* name) { return QString::fromStdString(dir.file(name)); }

    tbtest::temp_dir dir;
    tbtest::recording_display screen;
    Report report;
    report_test::RowsDataset ds;
};

TEST_F(ReportPrinting, ThePdfPrinterIsAlwaysOffered) {
    std::vector<PrinterEntry> list = ReportPrinter::printers();
    const int pdf = ReportPrinter::pdfIndex();
    ASSERT_LT(pdf, static_cast<int>(list.size()));
    EXPECT_TRUE(list[pdf].pdf);
    EXPECT_EQ(list[pdf].name, "Печать в файл PDF");
    EXPECT_EQ(list[pdf].paper.id(), QPageSize::A4);
    if (QPrinterInfo::defaultPrinterName().isEmpty()) {
        // Without a default printer of the system the PDF printer is the default.
        EXPECT_EQ(ReportPrinter::defaultIndex(), pdf);
        Report r;
        EXPECT_EQ(r.printerIndex(), pdf);
    }
    EXPECT_EQ(ReportPrinter::indexOf(list[pdf].name), pdf);
    EXPECT_EQ(ReportPrinter::indexOf("no such printer"), -1);
}

TEST_F(ReportPrinting, PreparedReportPrintsToPdfWithItsPageCount) {
    report_test::loadXml(report, dir, report_test::pagedTemplate());
    ds.rows = report_test::namedRows(20);
    ASSERT_TRUE(report.prepare()) << report.lastError().toStdString();
    ASSERT_EQ(report.pageCount(), 3);
    report.setTitle("Остатки по счетам");
    report.setPrinter(ReportPrinter::pdfIndex());

    report.printer().setOutputFileName(pdf("all.pdf"));
    ASSERT_TRUE(report.printPrepared(1, report.pageCount(), 1, false));
    report_test::PdfPages all = readPdfPages(pdf("all.pdf"));
    EXPECT_EQ(all.count, 3);
    EXPECT_EQ(all.boxes, (std::vector<std::pair<int, int>>(3, exact)));
    // The job's title is the report's title.
    QFile f(pdf("all.pdf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString title = "Остатки по счетам";
    QByteArray utf16("\xfe\xff", 2);
    for (QChar c : title) utf16 += char(c.unicode() >> 8), utf16 += char(c.unicode() & 0xff);
    EXPECT_TRUE(f.readAll().contains(utf16));

    report.printer().setOutputFileName(pdf("copies.pdf"));
    ASSERT_TRUE(report.printPrepared(2, 3, 2, true));
    EXPECT_EQ(readPdfPages(pdf("copies.pdf")).count, 4);

    // A range beyond the last page is cut to it; one wholly beyond prints nothing.
    report.printer().setOutputFileName(pdf("last.pdf"));
    ASSERT_TRUE(report.printPrepared(3, 9, 1, false));
    EXPECT_EQ(readPdfPages(pdf("last.pdf")).count, 1);
    report.printer().setOutputFileName(pdf("none.pdf"));
    EXPECT_FALSE(report.printPrepared(4, 5, 1, false));
    EXPECT_FALSE(QFile::exists(pdf("none.pdf")));
}

// Three pages on three papers, so that the order of the sheets shows.
std::vector<PreparedPage> threePapers() {
    std::vector<PreparedPage> pages(3);
    const QPageSize::PageSizeId ids[] = {QPageSize::A4, QPageSize::A5, QPageSize::Letter};
    for (int i = 0; i < 3; ++i) {
        pages[i].paper = QPageSize(ids[i]);
        QSizeF mm = pages[i].paper.size(QPageSize::Millimeter);
        pages[i].metafile.setSize(QSize(qRound(mm.width() * 96 / 25.4), qRound(mm.height() * 96 / 25.4)));
        QPainter p(&pages[i].metafile.picture());
        p.drawText(QPointF(50, 50), QString::number(i + 1));
    }
    return pages;
}

TEST_F(ReportPrinting, PagesAreScaledFrom96DpiToTheDevice) {
    PreparedPage page;
    page.metafile.setSize(QSize(200, 100));
    {
        QPainter p(&page.metafile.picture());
        p.fillRect(QRectF(96, 48, 10, 10), Qt::red);
    }
    // At 300 dpi a point one inch from the left and half an inch down lands
    // at pixel (300, 150), whatever resolution the device itself reports (a
    // printer reports its own, which the picture already scales to).
    for (const int device_dpi : {96, 300}) {
        SCOPED_TRACE(device_dpi);
        QImage img(625, 313, QImage::Format_RGB32);
        img.setDotsPerMeterX(qRound(device_dpi / 0.0254));
        img.setDotsPerMeterY(qRound(device_dpi / 0.0254));
        img.fill(Qt::white);
        QPainter p(&img);
        paintPage(p, page, 300, 300);
        p.end();
        EXPECT_EQ(img.pixelColor(302, 152), QColor(Qt::red));
        EXPECT_EQ(img.pixelColor(297, 152), QColor(Qt::white));
        EXPECT_EQ(img.pixelColor(330, 152), QColor(Qt::red));   // 10 pixels at 96 dpi are 31 at 300
        EXPECT_EQ(img.pixelColor(334, 152), QColor(Qt::white));
    }
}

// A device of its own resolution (a printer, a PDF file) gets the page at
// the same place and size as a plain picture of that resolution.
TEST_F(ReportPrinting, PagesLandInPlaceWhateverTheDevicesResolution) {
    PreparedPage page;
    page.metafile.setSize(QSize(200, 100));
    {
        QPainter p(&page.metafile.picture());
        p.fillRect(QRectF(96, 48, 10, 10), Qt::red);
    }
    for (int dpi : {96, 150, 300, 600}) {
        SCOPED_TRACE(dpi);
        QImage img(dpi * 2 + 20, dpi + 20, QImage::Format_RGB32);
        img.setDotsPerMeterX(qRound(dpi / 0.0254));
        img.setDotsPerMeterY(qRound(dpi / 0.0254));
        img.fill(Qt::white);
        QPainter p(&img);
        paintPage(p, page, dpi, dpi);
        p.end();
        // One inch from the left, half an inch down; 10 pixels at 96 dpi.
        const int x = dpi, y = dpi / 2, size = qRound(10.0 * dpi / 96);
        EXPECT_EQ(img.pixelColor(x + 1, y + 1), QColor(Qt::red));
        EXPECT_EQ(img.pixelColor(x - 2, y + 1), QColor(Qt::white));
        EXPECT_EQ(img.pixelColor(x + size - 2, y + size - 2), QColor(Qt::red));
        EXPECT_EQ(img.pixelColor(x + size + 1, y + 1), QColor(Qt::white));
    }
}

TEST_F(ReportPrinting, CopiesAndCollationAreOurOwnLoop) {
    ReportPrinter printer;
    printer.select(ReportPrinter::pdfIndex());
    const std::vector<PreparedPage> pages = threePapers();

    printer.setOutputFileName(pdf("collated.pdf"));
    ASSERT_TRUE(printer.print(pages, 0, 2, 2, true, "t"));
    EXPECT_EQ(readPdfPages(pdf("collated.pdf")).boxes, (std::vector<std::pair<int, int>>{a4, a5, letter, a4, a5, letter}));

    printer.setOutputFileName(pdf("grouped.pdf"));
    ASSERT_TRUE(printer.print(pages, 0, 2, 2, false, "t"));
    EXPECT_EQ(readPdfPages(pdf("grouped.pdf")).boxes, (std::vector<std::pair<int, int>>{a4, a4, a5, a5, letter, letter}));

    printer.setOutputFileName(pdf("one.pdf"));
    ASSERT_TRUE(printer.print(pages, 1, 1, 0, false, "t"));   // at least one copy
    EXPECT_EQ(readPdfPages(pdf("one.pdf")).boxes, (std::vector<std::pair<int, int>>{a5}));
}

TEST_F(ReportPrinting, PdfFileIsAskedForWhenNoneIsSet) {
    ReportPrinter printer;
    printer.select(ReportPrinter::pdfIndex());
    const std::vector<PreparedPage> pages = threePapers();
    QString suggested;
    printer.chooseOutputFile = [&](const QString& s) {
        suggested = s;
        return QString();   // the user cancelled
    };
    EXPECT_FALSE(printer.print(pages, 0, 2, 1, false, "Отчет: 01/2009"));
    EXPECT_EQ(suggested, QDir::home().filePath("Отчет_ 01_2009.pdf"));

    printer.chooseOutputFile = [&](const QString&) { return pdf("chosen.pdf"); };
    EXPECT_TRUE(printer.print(pages, 0, 0, 1, false, "x"));
    EXPECT_EQ(readPdfPages(pdf("chosen.pdf")).count, 1);

    tb::set_lang_russian(false);
    printer.setOutputFileName(pdf("no/such/folder/x.pdf"));
    try {
        printer.print(pages, 0, 0, 1, false, "x");
        ADD_FAILURE();
    } catch (const tb::e_error& e) {
        EXPECT_NE(std::string(e.what()).find("Cannot print the report on the printer"), std::string::npos) << e.what();
    }
    EXPECT_EQ(fileNameFromTitle(" a\\b:c*d?e\"f<g>h|i\tj "), "a_b_c_d_e_f_g_h_i_j");
    EXPECT_EQ(fileNameFromTitle(".."), "report");
}

TEST_F(ReportPrinting, PrinterChangeLaysThePagesOutAgain) {
    // A template on the printer's own paper, and one on A4.
    const QString body = QStringLiteral(R"(
  <band kind="master-data" height="100" dataset="ds_main"><text x="0" y="0" width="100" height="20"><line>[v_name]</line></text></band>)");
    report_test::loadXml(report, dir, report_test::templateXml(body, R"(<page size="printer" top-margin="0" bottom-margin="0"/>)"));
    ds.rows = report_test::namedRows(11);
    report.setPrinter(ReportPrinter::pdfIndex());
    EXPECT_FALSE(report.canRebuild());
    ASSERT_TRUE(report.prepare());
    EXPECT_TRUE(report.canRebuild());
    EXPECT_EQ(report.page(0).size(), QSize(794, 1123));
    EXPECT_EQ(report.pageCount(), 1);   // 11 rows of 100 in 1123 pixels

    const int old = report.printerIndex();
    const int letterPrinter = ReportPrinter::addPdfPrinter("PDF Letter", QPageSize(QPageSize::Letter));
    ASSERT_TRUE(report.changePrinter(old, letterPrinter));
    EXPECT_EQ(report.printerIndex(), letterPrinter);
    EXPECT_TRUE(report.canRebuild());
    ASSERT_TRUE(report.prepare());
    EXPECT_EQ(report.page(0).size(), QSize(816, 1056));
    EXPECT_EQ(report.pageCount(), 2);   // 10 rows on the first page, 1 on the second
    EXPECT_EQ(report.page(1).items.size(), 1u);
    report.printer().setOutputFileName(pdf("letter.pdf"));
    ASSERT_TRUE(report.printPrepared(1, 2, 1, false));
    EXPECT_EQ(readPdfPages(pdf("letter.pdf")).boxes, (std::vector<std::pair<int, int>>(2, letter)));

    // A template's own paper stays when the printer takes it.
    report_test::loadXml(report, dir, report_test::templateXml(body, R"(<page size="A4"/>)"));
    EXPECT_FALSE(report.canRebuild());   // another template than the one of the pages
    ASSERT_TRUE(report.prepare());
    EXPECT_EQ(report.page(0).size(), QSize(794, 1123));
    report.clearTemplate();
    EXPECT_FALSE(report.canRebuild());
}

TEST_F(ReportPrinting, FailedPrinterChangeGoesBackToTheOldPrinter) {
    const int old = report.printerIndex();
    EXPECT_FALSE(report.changePrinter(old, 99));
    EXPECT_EQ(report.printerIndex(), old);
    ASSERT_EQ(screen.boxes.size(), 1u);
    EXPECT_EQ(screen.boxes[0].caption, " Ошибка");
    EXPECT_EQ(screen.boxes[0].text, "Нет принтера с номером 99.");
    EXPECT_THROW(report.setPrinter(-5), tb::e_error);
    EXPECT_EQ(report.printerIndex(), old);
}

}  // namespace
