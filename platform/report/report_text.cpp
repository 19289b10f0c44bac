#include "platform/report/report_text.h"

#include "core/base/lang.h"
#include "core/base/messages.h"

namespace tb::report {

QString tr_text(const char* russian, const char* english) {
    return QString::fromUtf8(lang_russian() ? russian : english);
}

void raise_report_error(const QString& text) { raise_error(text.toStdString()); }

}  // namespace tb::report
