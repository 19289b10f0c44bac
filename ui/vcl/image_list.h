#pragma once
#include <QImage>
#include <QString>

#include <vector>

#include "ui/vcl/canvas.h"

// A list of small pictures of one size, each drawn with the colour of its
// top-left pixel transparent.
namespace tb::vcl {

class ImageList {
public:
    explicit ImageList(int width = 16, int height = 16) : width_(width), height_(height) {}

    int width() const { return width_; }
    int height() const { return height_; }
    int count() const { return static_cast<int>(images_.size()); }

    // Adds a picture (centred on a picture of the list's size when smaller,
    // cut when larger); returns its index.
    int add(const QImage& image);
    // Adds the bundled picture of that resource name (an empty slot when
    // there is none); returns its index.
    int add_resource(const QString& name);
    const QImage& image(int index) const;

    // Draws picture `index` with its top-left corner at (x, y); an index out
    // of range draws nothing.
    void draw(Canvas& canvas, int x, int y, int index) const;

private:
    int width_, height_;
    std::vector<QImage> images_;
};

}  // namespace tb::vcl
