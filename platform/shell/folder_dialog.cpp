#include "platform/shell/folder_dialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QMainWindow>

namespace tb {

namespace {

QString desktop_folder_dialog(QWidget* owner, const QString& title, const QString& folder) {
    return QFileDialog::getExistingDirectory(owner, title, folder, QFileDialog::ShowDirsOnly);
}

folder_dialog_fn& installed_dialog() {
    static folder_dialog_fn dialog;
    return dialog;
}

// The active window, else the program's main window, else none.
QWidget* dialog_owner() {
    if (QWidget* active = QApplication::activeWindow()) return active;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(top) && top->isVisible()) return top;
    return nullptr;
}

}  // namespace

folder_dialog_fn set_folder_dialog(folder_dialog_fn dialog) {
    folder_dialog_fn previous = std::move(installed_dialog());
    installed_dialog() = std::move(dialog);
    return previous;
}

bool select_folder(std::string& folder) {
    const folder_dialog_fn& installed = installed_dialog();
    const QString title = QStringLiteral("Выбор папки.");
    const QString start = QString::fromStdString(folder);
    QString chosen = installed ? installed(dialog_owner(), title, start) : desktop_folder_dialog(dialog_owner(), title, start);
    if (chosen.isEmpty()) return false;
    if (!chosen.endsWith(QLatin1Char('/'))) chosen += QLatin1Char('/');
    folder = chosen.toStdString();
    return true;
}

}  // namespace tb
