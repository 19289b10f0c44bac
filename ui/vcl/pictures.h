#pragma once
#include <QIcon>
#include <QImage>
#include <QString>

// The program's own pictures, bundled as resources and found by their
// resource name, without regard to case ("res_warn", "MGARROW", "501").
namespace tb::vcl {

// Makes the bundled resources available (done by the application object;
// callable more than once).
void init_pictures();

// True when the name can only be a resource name: letters, digits and "_".
// Paths, dots and separators never name a picture.
bool is_picture_name(const QString& name);

// The picture of that resource name; a null image when there is none.
QImage load_picture(const QString& name);
// The picture of that resource number (bitmap 501 of the splash).
QImage load_picture(int number);

// The program's own icon, which every window of the program shows.
QIcon program_icon();

}  // namespace tb::vcl
