#pragma once
#include <QString>

// Texts of the report engine in the program's language, and its errors.
namespace tb::report {

// The Russian text when the program runs in Russian, else the English one.
QString tr_text(const char* russian, const char* english);

// Raises the program's general error (tb::e_error) with the text.
[[noreturn]] void raise_report_error(const QString& text);

}  // namespace tb::report
