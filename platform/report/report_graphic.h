#pragma once
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QRectF>
#include <QSize>

#include <variant>

// The pictures of the report engine: a metafile (a recorded QPicture with its
// own size) for prepared pages and charts, and a graphic that is either a
// bitmap image or a metafile, for picture objects.
namespace tb::report {

// A recorded picture with the size it was drawn for, in pixels at 96 dpi.
// The recording uses coordinates from (0, 0) to the size.
class Metafile {
public:
    Metafile() = default;
    Metafile(QPicture picture, QSize size) : picture_(std::move(picture)), size_(size) {}

    const QPicture& picture() const { return picture_; }
    QPicture& picture() { return picture_; }
    QSize size() const { return size_; }
    void setSize(QSize size) { size_ = size; }
    // True when nothing was recorded (an empty metafile draws nothing).
    bool isEmpty() const { return picture_.isNull(); }
    // Replays the recording stretched from its size into the target.
    void draw(QPainter& painter, const QRectF& target) const;

private:
    QPicture picture_;
    QSize size_;
};

// A picture object's graphic: none, a bitmap image or a metafile.
class Graphic {
public:
    Graphic() = default;
    explicit Graphic(QImage image) : value_(std::move(image)) {}
    explicit Graphic(Metafile metafile) : value_(std::move(metafile)) {}
    // An empty metafile: a graphic that is there but draws nothing.
    static Graphic emptyMetafile() { return Graphic(Metafile()); }

    bool isNone() const { return std::holds_alternative<std::monostate>(value_); }
    bool isImage() const { return std::holds_alternative<QImage>(value_); }
    bool isMetafile() const { return std::holds_alternative<Metafile>(value_); }
    // True for none, a null image and an empty metafile.
    bool isEmpty() const;
    const QImage* image() const { return std::get_if<QImage>(&value_); }
    const Metafile* metafile() const { return std::get_if<Metafile>(&value_); }
    // The natural size in pixels at 96 dpi ((0, 0) when empty).
    QSize size() const;
    // Draws the graphic stretched into the target.
    void draw(QPainter& painter, const QRectF& target) const;

private:
    std::variant<std::monostate, QImage, Metafile> value_;
};

}  // namespace tb::report
