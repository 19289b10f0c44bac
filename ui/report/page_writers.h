#pragma once
#include <QImage>
#include <QString>

#include "platform/report/metafile_writer.h"
#include "platform/report/report_graphic.h"

// Writers of saved pages and pictures: bitmaps through Qt, JPEG through
// libjpeg, GIF through giflib, and a small writer of Windows metafiles (an
// enhanced metafile, or a placeable Windows metafile, each holding the
// picture as one device-independent bitmap). Every writer replaces the file
// and raises tb::e_error when it cannot write it.
namespace tb {

// The graphic drawn at its own size onto a white bitmap; a null image for
// an empty graphic.
QImage graphic_bitmap(const report::Graphic& graphic);

void save_bmp_file(const QImage& image, const QString& path);
void save_jpeg_file(const QImage& image, const QString& path, int quality = 90);
// Colours are reduced to a palette of at most 256.
void save_gif_file(const QImage& image, const QString& path);

using report::emf_bytes;
using report::wmf_bytes;
void save_emf_file(const QImage& image, const QString& path);
void save_wmf_file(const QImage& image, const QString& path);

}  // namespace tb
