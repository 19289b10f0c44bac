#pragma once
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QStringList>

#include "platform/report/report_graphic.h"
#include "platform/report/report_template.h"

// Laying out and drawing the objects of a band on a page.
namespace tb::report {

// A text object's text broken into lines for a width.
struct TextLayout {
    QStringList lines;
    double lineHeight = 0;
    double height = 0;   // what the lines need, with the inner margins
};

// Breaks the text at line ends and, with word wrap, between words (a word
// wider than the object is broken between characters).
TextLayout layoutText(const ReportObject& object, const QString& text, double width);

// Fill, text, then frame.
void drawTextObject(QPainter& painter, const ReportObject& object, const QRectF& rect, const TextLayout& layout);
// Fill, the picture by its flags (clipped to the rectangle), then frame.
void drawPictureObject(QPainter& painter, const ReportObject& object, const QRectF& rect, const Graphic& picture,
                       unsigned flags, bool clip = true);
// A line from the rectangle's top left to its bottom right, or a rectangle.
void drawShapeObject(QPainter& painter, const ReportObject& object, const QRectF& rect);

// Where a picture of the size goes in the rectangle under the flags.
QRectF pictureTarget(const QRectF& rect, QSize size, unsigned flags);

}  // namespace tb::report
