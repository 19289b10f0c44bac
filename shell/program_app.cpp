#include "shell/program_app.h"

#include <QApplication>

namespace tb {

namespace {

std::function<void()>& end_routine() {
    static std::function<void()> routine;
    return routine;
}

}  // namespace

QIcon program_icon() {
    QIcon icon = QApplication::windowIcon();
    if (icon.isNull() || icon.availableSizes().isEmpty()) icon = QIcon(QStringLiteral(":/icons/tbapp"));
    return icon;
}

void set_program_end(std::function<void()> end) { end_routine() = std::move(end); }

void EndProgram() {
    // A copy: the routine may clear itself.
    const std::function<void()> routine = end_routine();
    if (routine)
        routine();
    else
        QCoreApplication::quit();
}

}  // namespace tb
