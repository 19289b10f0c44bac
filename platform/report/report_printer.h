#pragma once
#include <QList>
#include <QPainter>
#include <QPageLayout>
#include <QPageSize>
#include <QString>

#include <functional>
#include <vector>

#include "platform/report/prepared_page.h"
#include "platform/report/report_template.h"

// The printers reports go to: the system's printers, then a PDF printer that
// writes a file. The PDF printer is always there, and it is the default when
// the system has no default printer. A report binds one printer: its pages
// are laid out for that printer's paper, and printed on it page by page, each
// page's picture scaled from 96 dpi to the printer's resolution.
namespace tb::report {

struct PrinterEntry {
    QString name;
    bool pdf = false;              // writes a PDF file
    QPageSize paper;               // the default paper
    QList<QPageSize> supported;    // paper sizes it takes (empty: any)
    bool customSizes = true;
};

class ReportPrinter {
public:
    // The system's printers in the system's order, then the PDF printer, then
    // the PDF printers added below.
    static std::vector<PrinterEntry> printers();
    // The index of the system's default printer, else of the PDF printer.
    static int defaultIndex();
    // The index of the PDF printer (the one after the system's printers).
    static int pdfIndex();
    // The index of the printer of that name; -1 when there is none.
    static int indexOf(const QString& name);
    // Adds a further PDF printer with its own default paper and returns its
    // index: where the system has no printer, tests switch to it as they
    // would to a second printer.
    static int addPdfPrinter(const QString& name, const QPageSize& paper);
    static void removeAddedPrinters();

    ReportPrinter();

    // Selects a printer by index, -1 for the default; raises tb::e_error on
    // an index that names no printer.
    void select(int index);
    int index() const { return index_; }
    const PrinterEntry& entry() const { return entry_; }

    // The page of a template on this printer: the template's paper when the
    // printer takes it, else the printer's own paper (always the printer's
    // for size "printer"); the template's orientation and margins.
    QPageLayout pageLayout(const PageSetup& setup) const;

    // The file the PDF printer writes; when empty, each print asks for one
    // through chooseOutputFile (by default the save-file dialog).
    void setOutputFileName(const QString& path) { outputFile_ = path; }
    const QString& outputFileName() const { return outputFile_; }
    std::function<QString(const QString& suggested)> chooseOutputFile;

    // Prints pages first..last (0-based, inclusive) without a dialog, the
    // copies and their collation done here. False when no output file was
    // chosen; raises tb::e_error when the printer cannot print.
    bool print(const std::vector<PreparedPage>& pages, int first, int last, int copies, bool collate,
               const QString& title);

private:
    int index_ = -1;
    PrinterEntry entry_;
    QString outputFile_;
};

// Draws a prepared page on a device of the resolution (dots per inch), its
// picture scaled from 96 dpi, the page's top left corner at the origin.
void paintPage(QPainter& painter, const PreparedPage& page, double dpiX, double dpiY);

// A file name made from a title: path separators and characters not allowed
// in file names become "_".
QString fileNameFromTitle(const QString& title);

}  // namespace tb::report
