#include "ui/report/platform_printer.h"

namespace tb {

report::ReportPrinter& platform_printer() {
    static report::ReportPrinter printer;
    return printer;
}

void copy_printer_output(report::ReportPrinter& target) {
    const report::ReportPrinter& p = platform_printer();
    if (&target == &p) return;
    target.setOutputFileName(p.outputFileName());
    target.chooseOutputFile = p.chooseOutputFile;
}

}  // namespace tb
