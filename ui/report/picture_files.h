#pragma once
#include <QString>
#include <QStringList>

#include "platform/report/report_graphic.h"

// The picture formats registered with the program, by file extension: what
// picture files load from (bitmaps, JPEG, GIF, icons) and what the file
// dialogs offer. Metafiles are registered too, for saving pages; they do not
// load.
namespace tb {

// The registered extensions with their dots, lower case, in filter order.
QStringList picture_extensions();
// The file-dialog filter of the registered formats: all of them first, then
// each format ("description|pattern" pairs joined by "|").
QString picture_filter();
// True when the extension (with or without its dot, any case) is registered.
bool is_picture_extension(const QString& ext);

// Loads the picture file by its extension; raises tb::e_error when the
// extension is not one that loads or the file is not a picture of it.
report::Graphic load_picture_file(const QString& path);

}  // namespace tb
