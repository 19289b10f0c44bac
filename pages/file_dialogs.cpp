#include "pages/file_dialogs.h"

#include "ui/report/dialogs_ex.h"

namespace tb {

namespace {

bool run_dialog(TOpenInfoDialog& dialog, const std::string& title, const std::string& filter, std::string& file) {
    dialog.Title = QString::fromStdString(title);
    dialog.Filter = QString::fromStdString(filter);
    dialog.setFileName(QString::fromStdString(file));
    if (!dialog.Execute()) return false;
    file = dialog.FileName().toStdString();
    return !file.empty();
}

}  // namespace

bool choose_open_file(const std::string& title, const std::string& filter, std::string& file) {
    TOpenInfoDialog dialog;
    dialog.Options |= ofFileMustExist | ofPathMustExist;
    return run_dialog(dialog, title, filter, file);
}

bool choose_save_file(const std::string& title, const std::string& filter, const std::string& default_ext,
                      std::string& file) {
    TSaveInfoDialog dialog;
    dialog.DefaultExt = QString::fromStdString(default_ext);
    dialog.Options |= ofOverwritePrompt;
    return run_dialog(dialog, title, filter, file);
}

}  // namespace tb
