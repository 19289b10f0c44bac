#pragma once
#include <string>

// The file dialogs of the pages and the shell, over the information
// dialogs of the interface kit: a filter in the form
// "Файлы GBK|*.gbk|Все файлы|*.*", a default extension and a preset file.
namespace tb {

// A file to open; true and the full path when one was chosen. The dialog
// starts in the preset's folder with its name selected.
bool choose_open_file(const std::string& title, const std::string& filter, std::string& file);
// A file to save, the default extension (".gbk") added to a name without
// one; an existing file is overwritten only after the dialog's question.
bool choose_save_file(const std::string& title, const std::string& filter, const std::string& default_ext,
                      std::string& file);

}  // namespace tb
