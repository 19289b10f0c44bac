#pragma once
#include <QImage>
#include <QPicture>
#include <QPixmap>
#include <QSize>

#include "ui/vcl/canvas.h"
#include "ui/vcl/colors.h"

// Small drawing helpers of the own controls, the grid and the balloons:
// colour blending, tinted and greyed bitmaps, gradients, the check-box
// glyph, and conversions between device pixels and layout units.
namespace tb {

// A copy of the graphic with its content (a picture of the same kind).
QImage copy_graphic(const QImage& graphic);
QPixmap copy_graphic(const QPixmap& graphic);
QPicture copy_graphic(const QPicture& graphic);

// The bitmap becomes 24 bits per pixel; every channel := (p * channel +
// (100 - p) * the colour's channel) div 100, p = percent clamped to 0..100.
void tint_bitmap(QImage& bitmap, vcl::tcolor color, int percent);
// The inner rectangle's size placed 2 pixels right of the cell's left edge,
// centred vertically in the cell.
vcl::Rect place_rect(const vcl::Rect& inner, const vcl::Rect& cell);
// A two-colour gradient: colour 1 at the top-left, colour 2 at the
// bottom-right; horizontal (vertical false) or vertical.
void gradient_fill(vcl::Canvas& canvas, const vcl::Rect& r, vcl::tcolor color1, vcl::tcolor color2, bool vertical);
// Per channel (percent * colour 1 + (100 - percent) * colour 2) div 100.
vcl::tcolor blend_colors(vcl::tcolor color1, vcl::tcolor color2, int percent);
// A line from (x1, y1) towards (x2, y2) (the end point left out) whose
// pixels become blend_colors(pixel, colour, percent), fading at both ends.
// Exact on an image canvas; elsewhere the colour is laid over with the
// matching opacity.
void blend_line(vcl::Canvas& canvas, int x1, int y1, int x2, int y2, int percent, vcl::tcolor color);
void shadow_line(vcl::Canvas& canvas, int x1, int y1, int x2, int y2, int percent);

// Lengths and sizes through the canvas's mapping.
int device_to_layout(const vcl::Canvas& canvas, int length, bool vertical);
int layout_to_device(const vcl::Canvas& canvas, int length, bool vertical);
QSize device_to_layout_size(const vcl::Canvas& canvas, QSize size);
QSize layout_to_device_size(const vcl::Canvas& canvas, QSize size);
// The extent of `count` characters in the canvas font ((0, 0) for none).
QSize text_extent(const vcl::Canvas& canvas, const QChar* chars, int count);

inline int rect_width(const vcl::Rect& r) { return r.right - r.left; }
inline int rect_height(const vcl::Rect& r) { return r.bottom - r.top; }
// The rectangle narrowed along its longer side, equally on both sides, to a
// square.
vcl::Rect square_in_rect(const vcl::Rect& r);

// Flags of draw_check_box.
enum : unsigned {
    cb_grey = 0x100,      // grey glyph and light box
    cb_light = 0x200,     // light box
    cb_checked = 0x400,
    cb_keep_back = 0x800, // leave the cell's background alone
};
// A flat check box in the cell: the square of the cell inflated by
// `inflate` (negative shrinks), a tick when checked, a flat raised edge.
void draw_check_box(vcl::Canvas& canvas, const vcl::Rect& cell, int inflate, unsigned flags);
// The bitmap redrawn as an embossed grey image on the face colour (the
// colour of its top-left pixel counts as background).
void disabled_bitmap(QImage& bitmap, vcl::tcolor face);
// The bitmap gets the rectangle's size and a copy of the screen under it.
void capture_screen(const vcl::Rect& r, QImage& bitmap);

}  // namespace tb
