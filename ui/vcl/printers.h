#pragma once
#include <functional>
#include <memory>

class QPrinter;

// The printer the program prints on without a dialog: the desktop's default
// printer. Tests put a factory in its place that prints into a PDF file.
namespace tb::vcl {

using printer_factory = std::function<std::unique_ptr<QPrinter>()>;

// Replaces the factory (an empty one restores the default); returns the
// previous one.
printer_factory set_printer_factory(printer_factory factory);
// A printer on the default printer; null when the desktop has none.
std::unique_ptr<QPrinter> make_default_printer();
// True when there is a printer to print on.
bool check_default_printer();

}  // namespace tb::vcl
