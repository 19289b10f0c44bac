#pragma once

// Qt's own texts (the buttons of boxes, the file and print dialogs) in the
// program's language: Qt's Russian translations when it is Russian, Qt's
// English otherwise.
namespace tb::vcl {

// Loads (or, for English, drops) Qt's translations for the application;
// false when Russian was asked for and the translation files are missing.
bool install_qt_translations(bool russian);

}  // namespace tb::vcl
