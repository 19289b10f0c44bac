#pragma once
#include <QImage>
#include <QString>

#include <vector>

#include "ui/vcl/canvas.h"

class QIcon;

// A list of small pictures of one size. An opaque picture (a bitmap) is drawn
// with the colour of its top-left pixel transparent; a picture that carries
// transparency of its own, and every icon, keeps its alpha channel instead.
namespace tb::vcl {

class ImageList {
public:
    explicit ImageList(int width = 16, int height = 16) : width_(width), height_(height) {}

    int width() const { return width_; }
    int height() const { return height_; }
    int count() const { return static_cast<int>(images_.size()); }

    // Adds a picture (centred on a picture of the list's size when smaller,
    // cut when larger); returns its index. A picture with transparent pixels
    // gets a slot with an alpha channel; an opaque one an opaque slot filled
    // with its top-left colour, which stays transparent.
    int add(const QImage& image);
    // Adds an icon at the list's size, its transparency kept (an empty slot
    // for a null icon); returns its index.
    int add(const QIcon& icon);
    // Adds the bundled picture of that resource name (an empty slot when
    // there is none); returns its index.
    int add_resource(const QString& name);
    // The slot as kept: ARGB32 for a picture with transparency of its own,
    // else RGB32 with the transparent colour at the top-left.
    const QImage& image(int index) const;
    // The picture as others draw it (an icon, a button face): ARGB32 with the
    // transparent colour of an opaque slot made clear.
    QImage picture(int index) const;

    // Draws picture `index` with its top-left corner at (x, y); an index out
    // of range draws nothing.
    void draw(Canvas& canvas, int x, int y, int index) const;

private:
    int add_alpha(const QImage& image);

    int width_, height_;
    std::vector<QImage> images_;
};

}  // namespace tb::vcl
