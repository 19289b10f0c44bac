#include "ui/vcl/printers.h"

#include <QPrinter>
#include <QPrinterInfo>

#include <utility>

namespace tb::vcl {

namespace {

printer_factory& factory_slot() {
    static printer_factory f;
    return f;
}

std::unique_ptr<QPrinter> system_default_printer() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) return nullptr;
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

}  // namespace

printer_factory set_printer_factory(printer_factory factory) { return std::exchange(factory_slot(), std::move(factory)); }

std::unique_ptr<QPrinter> make_default_printer() {
    return factory_slot() ? factory_slot()() : system_default_printer();
}

bool check_default_printer() {
    if (factory_slot()) return true;
    return !QPrinterInfo::defaultPrinter().isNull();
}

}  // namespace tb::vcl
