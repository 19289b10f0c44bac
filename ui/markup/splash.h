#pragma once
#include <QString>
#include <QStringList>

#include <string>

class QWidget;

// The start-up splash: bitmap 501 with a status strip of 30 pixels below
// it, centred on the screen. The start-up and shut-down steps write their
// progress into the strip. "/ns" as the first or second argument (any
// case) means no splash.
namespace tb {

// True when the arguments (the program first) ask for no splash.
bool splash_suppressed(const QStringList& arguments);

// Makes and shows the splash unless one exists, the arguments suppress it
// or bitmap 501 is missing. The form without arguments reads the
// application's own.
void splash_create();
void splash_create(const QStringList& arguments);
// The same under the other name the callers use.
inline void splash_show() { splash_create(); }

// Shows the text in the strip, repaints, dispatches pending events (no user
// input) and waits 50 ms; nothing without a splash.
void splash_status(const QString& text);
void splash_status(const std::string& text);
inline void splash_status(const char* text) { splash_status(QString::fromUtf8(text)); }
// Sleeps that long only while a splash exists.
void splash_pause(int milliseconds);
// Destroys the splash and forgets it; a later splash_create makes a new one.
void splash_destroy();
inline void splash_close() { splash_destroy(); }

// The splash window, or null; and the text in its strip.
QWidget* splash_window();
QString splash_text();

}  // namespace tb
