#pragma once
#include <QImage>
#include <string>

namespace tb::vcl {
class ImageList;
}

// The shared bitmaps: the small pictures that windows, grids and pages draw
// (row markers, note colours, address kinds, menu images), loaded once per
// name on first request and handed out to every caller for the rest of the
// process. The bitmaps belong to the cache; callers never free them.
namespace tb {

// Makes the shell's bundled pictures and icons available (GetBitmap does it
// on first use; the start of the program calls it for the refusal icons).
void init_app_bitmaps();

// The shared bitmap of that resource name: the program's picture of that
// name (without regard to case), else of the resource number the name
// spells, else "bmp_none", else an empty picture. Never null; the same
// object for every request of the same name.
const QImage* GetBitmap(const std::string& name);

// Adds GetBitmap(name) to the image list, the colour of its top-left pixel
// being the transparent colour.
void AddBitmapToList(vcl::ImageList& list, const std::string& name);

}  // namespace tb
