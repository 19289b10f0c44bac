#pragma once
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QRect>
#include <QSize>

#include <functional>
#include <initializer_list>

// The steps the program's own small pictures are drawn with: the tool
// buttons' pictures at run time, and the bundled pictures, which the drawing
// programs in resources/ make by hand. Needs Qt Gui only, so that those
// programs can be built without the rest of the library.
namespace tb::vcl {

using draw_steps = std::function<void(QPainter&)>;

// The ground of keyed pictures: the colour of the top-left pixel counts as
// transparent.
QColor key_colour();

// A picture of that size filled with `ground`, then drawn on.
QImage draw_picture(QSize size, const QColor& ground, const draw_steps& draw,
                    QImage::Format format = QImage::Format_RGB32);
// A picture on a transparent ground, drawn with antialiasing.
QImage draw_clear_picture(QSize size, const draw_steps& draw, QImage::Format format = QImage::Format_ARGB32);

// The path through the points, closed back to the first unless `closed` is
// false.
QPainterPath polygon(std::initializer_list<QPointF> points, bool closed = true);

// A rectangle of `face` inside a one-pixel frame.
void framed_rect(QPainter& p, const QRect& outer, const QColor& frame, const QColor& face);

// The two diagonals of the box from (x0, y0) to (x1, y1), drawn with `pen`.
void cross(QPainter& p, const QPen& pen, int x0, int y0, int x1, int y1);

// A pocket calculator, 10 by 14 at (3, 1): a display and nine keys, the
// bottom right one in `last_key`.
void calculator(QPainter& p, const QColor& body, const QColor& last_key = Qt::white);

// The font of the pictures' letters, in pixels.
QFont picture_font(int pixels, bool bold = true);

}  // namespace tb::vcl
