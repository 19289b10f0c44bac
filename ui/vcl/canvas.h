#pragma once
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>
#include <vector>

#include "ui/vcl/colors.h"
#include "ui/vcl/fonts.h"

// A drawing surface with the library's semantics over QPainter: a brush, a
// pen and a font as plain values that every drawing call applies, rectangles
// as left/top/right/bottom with right and bottom outside, and an optional
// stretched mapping of layout units onto device pixels.
namespace tb::vcl {

// A rectangle as left, top, right, bottom; right and bottom lie outside.
struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;

    constexpr int width() const { return right - left; }
    constexpr int height() const { return bottom - top; }
    constexpr bool empty() const { return right <= left || bottom <= top; }
    QRect qrect() const { return QRect(left, top, right - left, bottom - top); }
    static Rect from(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }
    Rect inflated(int dx, int dy) const { return {left - dx, top - dy, right + dx, bottom + dy}; }
    Rect moved(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    constexpr bool operator==(const Rect&) const = default;
};

enum brush_style { bsSolid, bsClear };
struct Brush {
    tcolor color = clWhite;
    brush_style style = bsSolid;
};

enum pen_style { psSolid, psDot, psClear };
enum pen_mode { pmCopy, pmXor };
struct Pen {
    tcolor color = clBlack;
    int width = 1;
    pen_style style = psSolid;
    pen_mode mode = pmCopy;
};

// Flags of DrawText (a subset of the system's).
enum draw_text_flags : unsigned {
    dtLeft = 0,
    dtCenter = 1,
    dtRight = 2,
    dtVCenter = 4,
    dtBottom = 8,
    dtWordBreak = 0x10,
    dtSingleLine = 0x20,
    dtNoClip = 0x100,
    dtCalcRect = 0x400,
    dtNoPrefix = 0x800,
};

class Canvas {
public:
    // Over a painter that is already active (a paint event, a printer page);
    // the painter's state is restored when the canvas goes.
    explicit Canvas(QPainter& painter);
    // Opens its own painter on the device (an image, a picture, a widget in
    // its paint event).
    explicit Canvas(QPaintDevice* device);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    Font font;
    Brush brush;
    Pen pen;

    QPainter& painter() { return *painter_; }
    QPaintDevice* device() const { return device_; }

    // Stretched mapping: window_ext layout units cover viewport_ext device
    // pixels. Both equal (the default) means layout units are pixels.
    void set_mapping(QSize window_ext, QSize viewport_ext);
    QSize window_ext() const { return window_ext_; }
    QSize viewport_ext() const { return viewport_ext_; }
    bool stretched_x() const { return window_ext_.width() != viewport_ext_.width(); }
    QPoint device_to_layout(QPoint p) const;
    QPoint layout_to_device(QPoint p) const;
    // The device's resolution (dots per inch).
    int dpi_x() const;
    int dpi_y() const;

    // Metrics in layout units, with the current font.
    QSize TextExtent(const QString& text) const;   // (0, 0) for an empty text
    int TextWidth(const QString& text) const { return TextExtent(text).width(); }
    int TextHeight(const QString& text) const;      // the font's line height
    // The text cut at its end with an ellipsis so that it is at most width
    // wide; the whole text when it fits.
    QString ElidedText(const QString& text, int width) const;

    void FillRect(const Rect& r);                   // with the brush
    void FrameRect(const Rect& r);                  // 1-pixel frame in the brush colour
    void MoveTo(int x, int y);
    void LineTo(int x, int y);                      // with the pen; the end point is left out
    void Polyline(const std::vector<QPoint>& points);
    void Rectangle(const Rect& r);                  // pen outline, brush inside
    void SetPixel(int x, int y, tcolor c);

    // Text with the font; an opaque brush fills the text's extent first.
    void TextOut(int x, int y, const QString& text);
    // Text clipped to r, starting at (x, y); an opaque brush fills r first.
    void TextRect(const Rect& r, int x, int y, const QString& text);
    // Formatted text in r; with dtCalcRect nothing is drawn and r's right and
    // bottom are set to what the text needs. Returns the text's height.
    int DrawText(const QString& text, Rect& r, unsigned flags);

    void Draw(int x, int y, const QImage& image);
    void StretchDraw(const Rect& r, const QImage& image);
    // Draws the image stretched into r, the colour of its top-left pixel (or
    // the given colour) left transparent.
    void DrawTransparent(const Rect& r, const QImage& image);
    void DrawTransparent(const Rect& r, const QImage& image, tcolor transparent);
    void CopyRect(const Rect& dest, const QImage& source, const Rect& src);
    // Dotted frame drawn by inverting (drawn twice it vanishes).
    void DrawFocusRect(const Rect& r);
    // A raised edge inside r: light top and left, shadow bottom and right;
    // right_only draws only the right side's shadow line.
    void DrawEdge(const Rect& r, bool right_only = false);
    // A flat raised 1-pixel frame: highlight top/left, shadow bottom/right.
    void DrawFlatRaised(const Rect& r);
    // A two-colour gradient, left to right or top to bottom.
    void GradientFill(const Rect& r, tcolor from, tcolor to, bool vertical);

private:
    void apply_pen();
    void apply_font() const;

    std::unique_ptr<QPainter> own_;
    QPainter* painter_;
    QPaintDevice* device_;
    QTransform base_;
    QSize window_ext_{1, 1};
    QSize viewport_ext_{1, 1};
    QPoint pen_pos_;
};

// An offscreen drawing surface that grows when asked and never shrinks.
class Bitmap {
public:
    Bitmap() = default;
    explicit Bitmap(QSize size) { ensure_size(size); }
    // Grows the image to at least the size (keeping its content).
    void ensure_size(QSize size);
    QImage& image() { return image_; }
    const QImage& image() const { return image_; }
    QSize size() const { return image_.size(); }

private:
    QImage image_;
};

// A copy in ARGB32 whose pixels of the key colour (alpha ignored) are clear:
// a bitmap with a transparent colour, made fit for an icon.
QImage keyed_transparent(const QImage& image, QRgb key);

}  // namespace tb::vcl
