#pragma once
#include <QString>

class QTextBrowser;

// The program's own window for its help pages, for a desktop that has no
// program to open them with: one window, reused, showing a page of the local
// help folder with its links to the other pages. Esc closes it.
namespace tb::vcl {

// Shows the local HTML file; false (and nothing shown) when the path is not
// a readable local file.
bool show_help_window(const QString& file);

// The window's page view while the window exists (tests look at it).
QTextBrowser* help_window_view();

}  // namespace tb::vcl
