#include "platform/report/report_printer.h"

#include <QDir>
#include <QFileDialog>
#include <QPaintDevice>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/report/report_text.h"

namespace tb::report {

namespace {

std::vector<PrinterEntry>& addedPrinters() {
    static std::vector<PrinterEntry> added;
    return added;
}

PrinterEntry pdfPrinter() {
    PrinterEntry e;
    e.name = tr_text("Печать в файл PDF", "Print to PDF file");
    e.pdf = true;
    e.paper = QPageSize(QPageSize::A4);
    return e;
}

QString defaultOutputFile(const QString& suggested) {
    return QFileDialog::getSaveFileName(nullptr, tr_text("Печать в файл PDF", "Print to PDF file"), suggested,
                                        QStringLiteral("PDF (*.pdf)"));
}

bool takesPaper(const PrinterEntry& e, const QPageSize& size) {
    if (e.pdf || e.supported.isEmpty()) return true;
    for (const QPageSize& s : e.supported)
        if (s.isEquivalentTo(size)) return true;
    return e.customSizes && size.id() == QPageSize::Custom;
}

}  // namespace

QString fileNameFromTitle(const QString& title) {
    QString out = title.trimmed();
    for (QChar& c : out)
        if (c.unicode() < 32 || QStringLiteral("/\\:*?\"<>|").contains(c)) c = u'_';
    if (out.isEmpty() || out == u"." || out == u"..") out = QStringLiteral("report");
    return out;
}

void paintPage(QPainter& painter, const PreparedPage& page, double dpiX, double dpiY) {
    const QPicture& picture = page.metafile.picture();
    // Replaying a picture already scales it from its own resolution to the
    // device's: only the rest of the way from 96 dpi is ours, or a printer
    // page would be scaled twice.
    double replayX = 1.0, replayY = 1.0;
    if (const QPaintDevice* device = painter.device(); device && picture.logicalDpiX() > 0 && picture.logicalDpiY() > 0) {
        replayX = double(device->logicalDpiX()) / picture.logicalDpiX();
        replayY = double(device->logicalDpiY()) / picture.logicalDpiY();
    }
    painter.save();
    painter.scale(dpiX / 96.0 / replayX, dpiY / 96.0 / replayY);
    painter.drawPicture(0, 0, picture);
    painter.restore();
}

std::vector<PrinterEntry> ReportPrinter::printers() {
    std::vector<PrinterEntry> out;
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
        PrinterEntry e;
        e.name = info.printerName();
        e.paper = info.defaultPageSize().isValid() ? info.defaultPageSize() : QPageSize(QPageSize::A4);
        e.supported = info.supportedPageSizes();
        e.customSizes = info.supportsCustomPageSizes();
        out.push_back(std::move(e));
    }
    out.push_back(pdfPrinter());
    for (const PrinterEntry& e : addedPrinters()) out.push_back(e);
    return out;
}

int ReportPrinter::defaultIndex() {
    const QString name = QPrinterInfo::defaultPrinterName();
    if (!name.isEmpty()) {
        int i = indexOf(name);
        if (i >= 0) return i;
    }
    return pdfIndex();
}

int ReportPrinter::pdfIndex() { return static_cast<int>(QPrinterInfo::availablePrinterNames().size()); }

int ReportPrinter::indexOf(const QString& name) {
    std::vector<PrinterEntry> list = printers();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name) return static_cast<int>(i);
    return -1;
}

int ReportPrinter::addPdfPrinter(const QString& name, const QPageSize& paper) {
    PrinterEntry e;
    e.name = name;
    e.pdf = true;
    e.paper = paper;
    addedPrinters().push_back(std::move(e));
    return static_cast<int>(printers().size()) - 1;
}

void ReportPrinter::removeAddedPrinters() { addedPrinters().clear(); }

ReportPrinter::ReportPrinter() : chooseOutputFile(defaultOutputFile) { select(-1); }

void ReportPrinter::select(int index) {
    std::vector<PrinterEntry> list = printers();
    const int i = index == -1 ? defaultIndex() : index;
    if (i < 0 || i >= static_cast<int>(list.size()))
        raise_report_error(tr_text("Нет принтера с номером ", "There is no printer number ") + QString::number(index) +
                           QStringLiteral("."));
    index_ = i;
    entry_ = list[i];
}

QPageLayout ReportPrinter::pageLayout(const PageSetup& setup) const {
    QPageSize size = entry_.paper;
    if (setup.sizeKind != PageSetup::Size::Printer && takesPaper(entry_, setup.size)) size = setup.size;
    QPageLayout layout(size, setup.orientation, QMarginsF(), QPageLayout::Millimeter);
    layout.setMode(QPageLayout::FullPageMode);
    layout.setMargins(setup.margins);
    return layout;
}

bool ReportPrinter::print(const std::vector<PreparedPage>& pages, int first, int last, int copies, bool collate,
                          const QString& title) {
    first = std::max(first, 0);
    last = std::min(last, static_cast<int>(pages.size()) - 1);
    if (first > last) return false;
    copies = std::max(copies, 1);

    QPrinter printer(QPrinter::HighResolution);
    QString target;
    if (entry_.pdf) {
        target = outputFile_;
        if (target.isEmpty() && chooseOutputFile)
            target = chooseOutputFile(QDir::home().filePath(fileNameFromTitle(title) + QStringLiteral(".pdf")));
        if (target.isEmpty()) return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(target);
    } else {
        printer.setPrinterName(entry_.name);
        target = entry_.name;
    }
    printer.setDocName(title);
    printer.setFullPage(true);
    // Some drivers ignore their own copy count, so copies are printed here.
    printer.setCopyCount(1);
    printer.setCollateCopies(false);

    std::vector<int> order;
    if (collate) {
        for (int c = 0; c < copies; ++c)
            for (int p = first; p <= last; ++p) order.push_back(p);
    } else {
        for (int p = first; p <= last; ++p)
            for (int c = 0; c < copies; ++c) order.push_back(p);
    }

    auto fail = [&]() {
        raise_report_error(tr_text("Не удалось напечатать отчет на принтере ", "Cannot print the report on the printer ") +
                           QStringLiteral("\"") + target + QStringLiteral("\"."));
    };
    QPainter painter;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const PreparedPage& page = pages[order[k]];
        QPageLayout layout(page.paper, page.orientation, QMarginsF());
        layout.setMode(QPageLayout::FullPageMode);
        printer.setPageLayout(layout);
        if (k == 0) {
            if (!painter.begin(&printer)) fail();
        } else if (!printer.newPage()) {
            painter.end();
            fail();
        }
        paintPage(painter, page, printer.logicalDpiX(), printer.logicalDpiY());
    }
    if (!painter.end()) fail();
    return true;
}

}  // namespace tb::report
