#pragma once
#include "platform/report/report_printer.h"

// The printer the program prints on: the one the print dialogs choose and
// page sources print to. It starts on the default printer (the PDF printer
// when the system has none). Its PDF output settings (a fixed file, or the
// question for one) are handed to the report pages printed through it.
namespace tb {

report::ReportPrinter& platform_printer();

// The printer's output settings given to another printer object (a report's
// own), which then prints where the platform printer would.
void copy_printer_output(report::ReportPrinter& target);

}  // namespace tb
