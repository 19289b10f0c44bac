#pragma once
#include <QString>
#include <QWidget>

#include <functional>
#include <string>

// The folder choice dialog. The dialog itself can be replaced, so that tests
// answer it without a modal window.
namespace tb {

// Shows a folder dialog over the owner (none: the application) with that
// title, opened at the folder; gives the chosen folder, or an empty text when
// the user cancelled.
using folder_dialog_fn = std::function<QString(QWidget* owner, const QString& title, const QString& folder)>;

// Installs the dialog that select_folder shows; an empty function puts back
// the desktop's own (QFileDialog, folders only). Returns the one before.
folder_dialog_fn set_folder_dialog(folder_dialog_fn dialog);

// The folder dialog titled "Выбор папки.", owned by the active window (else
// the main window), opened at the given folder (UTF-8). True and the chosen
// folder's path, ending with "/", when one was chosen; false and the folder
// left as it was when cancelled.
bool select_folder(std::string& folder);

}  // namespace tb
